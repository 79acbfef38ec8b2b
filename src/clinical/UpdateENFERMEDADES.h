#pragma once

namespace nidora::clinical {

// One pathology found in the patient (ENFERMEDADES), with the age at its date. Called on its
// caller's thread as every clinical-history form is (ClinicalForm.h).
void UpdateENFERMEDADES();

} // namespace nidora::clinical

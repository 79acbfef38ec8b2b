#pragma once

namespace nidora::clinical {

// One vaccination of the patient (VACUNACION). Called on its caller's thread as every
// clinical-history form is (ClinicalForm.h).
void UpdateVACUNAS();

} // namespace nidora::clinical

#pragma once

namespace nidora::clinical {

// The report of the prescription: consultation PrescriptionConsultation with RECETA and the
// doctor's header as they stand (Prescription.h), handed to the program's previewer.
void PrintRECETA();

} // namespace nidora::clinical

#pragma once

namespace nidora::clinical {

// The prescription window: the text of consultation PrescriptionConsultation (Prescription.h) to
// write or correct; its button stores it in the consultation's memo, prints it and closes.
// Closing it otherwise stores and prints nothing.
void PantallaRECETA();

} // namespace nidora::clinical

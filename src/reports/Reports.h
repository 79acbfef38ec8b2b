#pragma once

// The reports, each called by its prompt on the prompt's thread: one pass over one file (or
// OUTPUT) in the order of one key, held to a range and a filter on the prompt values, one
// detail band per record, the pages handed to the previewer. Each answers in CallResponse.
// Parts: the pass in ReportRun.h, the bands and pages in ReportLayout.h, the bands several
// reports print alike in ReportParts.h, the OUTPUT rows their prompts compute in ReportRows.h.
// Below, for each report: the file it passes over, its order, and what one band shows.
namespace nidora::reports {

// About one patient, SELECTPACIENTE; each report in the file named for it (PrintFICHA.cpp ...).
void PrintFICHA(); // PACIENTES by code: the card, his data and photo, mother's and father's box
void PrintEMBARAZO(); // PACIENTES by code: the pregnancy box and the birth box
void PrintHISCLINICA(); // CONSULTAS by date, DF to HF: a consultation with its studies and notes
void PrintHISPATOLOGIAS(); // ENFERMEDADES by date, DF to HF: date, age, pathology, notes
void PrintDESARROLLO(); // OUTPUT (Pantalla3) by date: date, age, weight, height, head size

// About the practice; each report in the file named for it (PrintPADRON.cpp ...).
void PrintPADRON(); // PACIENTES by name, DLETRA to HLETRA: a patient's data in two lines
void PrintAGENDA(); // OUTPUT (Pantalla21) by date, time: date, time, patient, note; a gap a day
void PrintCUMPLE(); // OUTPUT (Pantalla24) by day, code: day, code, name, age reached
void PrintGRUPOS(); // OUTPUT (Pantalla23) by name: one name of the blood group SELECTGRUPO
void PrintPATOLOGIAS(); // ENFERMEDADES of SELECTPATOLOGIA by date, DF to HF: patient, case; count

// PrintCONSULTAS.cpp: a band is the patient and then the consultation as PrintHISCLINICA prints
// it; the count of consultations closes the list.
void PrintCONSULTAS(); // CONSULTAS of SELECTMOTIVO by date, DF to HF
void PrintCONSULTAS2(); // OUTPUT (Pantalla33) by consultation code, each read with its patient, DF to HF

} // namespace nidora::reports

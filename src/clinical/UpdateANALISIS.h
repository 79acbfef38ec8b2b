#pragma once

namespace nidora::clinical {

// One study ordered at the consultation in the thread's CONSULTAS buffer (ANALISIS), with its
// results and an attached file, which OK copies into the working directory. Called on its
// caller's thread as every clinical-history form is (ClinicalForm.h).
void UpdateANALISIS();

} // namespace nidora::clinical

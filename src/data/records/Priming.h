#pragma once

#include "data/records/Catalogue.h"
#include "data/records/Schema.h"

#include <vector>

// What a new record starts with once its buffer is cleared, and where automatic numbering
// looks for the numbers already given out.
namespace nidora::data {

// Sets the file's initial values in a cleared record (PACIENTES, CONSULTAS and
// PLANVACUNACION have some; the other files none).
void setInitialValues(FileId file, Record& record);

// A field of another file that carries numbers of this file's numbered key in records that
// outlive the one they name: a deleted patient's appointments keep his code (their delete rule
// is none), and a deleted doctor's patients, consultations and appointments keep his number
// (doctors have no relations). The next number must be above every one of them, or a new
// patient or doctor would inherit another's records.
struct NumbersHeldElsewhere {
    FileId file;
    const char* field;
};
std::vector<NumbersHeldElsewhere> numbersHeldElsewhere(FileId file);

} // namespace nidora::data

/*
 * Reads every doctor of the open doctors file, in MED:KCODIGO order, into number and name pairs.
 * The buffer is cleared first so that reading starts from the first code.
 */
#include "practice/Doctors.h"

#include "data/access/AccessBuffer.h"
#include "data/access/AccessObject.h"
#include "data/records/ReferenceRecords.h"

namespace nidora::practice {

std::vector<Doctor> readDoctors(data::AccessObject& doctors)
{
    std::vector<Doctor> read;
    data::clearRecord(doctors.desc(), doctors.buffer());
    doctors.setOrder(&doctors.key("MED:KCODIGO"));
    while (doctors.next() == data::AccessResult::Ok) {
        const auto& doctor = static_cast<const data::MEDICOS&>(doctors.buffer());
        read.push_back({ doctor.CODIGO, doctor.NOMBRE });
    }
    return read;
}

} // namespace nidora::practice

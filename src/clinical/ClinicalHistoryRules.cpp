/*
 * Reads patients and consultations into the thread's buffers by code, and adds a pathology row
 * from a consultation's confirmed diagnosis. Every lookup clears the file's buffer, sets only its
 * key fields and fetches by one key. The hold functions read only when the buffer holds another
 * code, and recordConfirmedDiagnosis checks the pathology table first, then the patient's rows,
 * before it inserts.
 */
#include "clinical/ClinicalHistoryRules.h"

#include "data/access/AccessBuffer.h"
#include "data/access/Dictionary.h"
#include "data/records/ReferenceRecords.h"

namespace nidora::clinical {
namespace {

using data::AccessObject;
using data::AccessResult;

// A pathology is named by the first 20 characters of a diagnosis, the size of its name.
constexpr int kPathologyNameLength = 20;

template <class R> bool readByCode(data::Dictionary& data, std::int32_t code, const char* key)
{
    AccessObject& access = data.access<R>();
    // Clearing first leaves only the code set for the fetch; on a miss the buffer is cleared
    // again, so no half-filled record is left behind.
    data::clearRecord(access.desc(), access.buffer());
    data.buffer<R>().CODIGO = code;
    if (access.tryFetch(access.key(key)) == AccessResult::Ok)
        return true;
    data::clearRecord(access.desc(), access.buffer());
    return false;
}

} // namespace

bool readPatient(data::Dictionary& data, std::int32_t code)
{
    return readByCode<data::PACIENTES>(data, code, "PAC:KCODIGO");
}

bool readConsultation(data::Dictionary& data, std::int32_t code)
{
    return readByCode<data::CONSULTAS>(data, code, "CON:KCODIGO");
}

void holdPatient(data::Dictionary& data, std::int32_t code)
{
    if (data.buffer<data::PACIENTES>().CODIGO != code)
        readPatient(data, code);
}

void holdConsultation(data::Dictionary& data, std::int32_t code)
{
    if (data.buffer<data::CONSULTAS>().CODIGO != code)
        readConsultation(data, code);
}

bool recordConfirmedDiagnosis(data::Dictionary& data, const data::CONSULTAS& consultation)
{
    // A 30-character diagnosis, for example, is cut to its first 20, and that same text is both
    // looked up in the table and stored as the row's name.
    const QString named = consultation.DIAGNOSTICOF.left(kPathologyNameLength);
    AccessObject& table = data.access<data::TABENFERMED>();
    data::clearRecord(table.desc(), table.buffer());
    data.buffer<data::TABENFERMED>().NOMBRE = named;
    if (table.tryFetch(table.key("TEN:KNOMBRE")) != AccessResult::Ok)
        return false;

    AccessObject& pathologies = data.access<data::ENFERMEDADES>();
    // A hit on the fetch below fills this buffer, so the age fields are set only after a miss, on
    // the cleared row holding just patient, date and name.
    data::ENFERMEDADES& row = data.buffer<data::ENFERMEDADES>();
    data::clearRecord(pathologies.desc(), row);
    row.PACIENTE = consultation.PACIENTE;
    row.FECHA = consultation.FECHA;
    row.ENFERMEDAD = named;
    if (pathologies.tryFetch(pathologies.key("ENF:KPACIENTE")) == AccessResult::Ok)
        return false;
    row.ANIOS = consultation.ANIOS;
    row.MESES = consultation.MESES;
    row.DIAS = consultation.DIAS;
    return pathologies.insert() == AccessResult::Ok;
}

} // namespace nidora::clinical

/*
 * Gives a cleared record its file's starting values, and names, for PACIENTES and MEDICOS, the
 * fields of other files that keep their numbers. Both functions switch on the FileId, and any
 * other file gets nothing.
 */
#include "data/records/Priming.h"

#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "data/records/ReferenceRecords.h"

namespace nidora::data {

void setInitialValues(FileId file, Record& record)
{
    switch (file) {
    case FileId::PACIENTES: {
        // The cast is unchecked, so record must be the struct of the file passed, here and in each
        // case below.
        auto& patient = static_cast<PACIENTES&>(record);
        patient.MEDICO = 1;
        patient.SEXO = QStringLiteral("M");
        patient.TIPODOCUMENTO = QStringLiteral("DI");
        // Plan "A" is also the code each new PLANVACUNACION row starts with, and
        // PAC:PLANVACUNACION is the field linked to PLA:CODIGO.
        patient.PLANVACUNACION = QStringLiteral("A");
        patient.NROGESTACION = 1;
        break;
    }
    case FileId::CONSULTAS: {
        auto& consultation = static_cast<CONSULTAS&>(record);
        consultation.MOTIVO = QStringLiteral("CONTROL");
        consultation.MEDICO = 1;
        break;
    }
    case FileId::PLANVACUNACION:
        static_cast<PLANVACUNACION&>(record).CODIGO = QStringLiteral("A");
        break;
    default:
        break;
    }
}

std::vector<NumbersHeldElsewhere> numbersHeldElsewhere(FileId file)
{
    switch (file) {
    case FileId::PACIENTES:
        return { { FileId::AGENDA, "AGE:PACIENTE" } };
    case FileId::MEDICOS:
        return { { FileId::PACIENTES, "PAC:MEDICO" }, { FileId::CONSULTAS, "CON:MEDICO" },
            { FileId::AGENDA, "AGE:MEDICO" } };
    default:
        return {};
    }
}

} // namespace nidora::data

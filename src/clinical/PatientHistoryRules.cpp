/*
 * Works out the age at which a milestone was reached, the date a vaccination plan's row gives a
 * patient, and the planned vaccinations written from that plan. generatePlannedVaccinations reads
 * the plan's rows in code order and dates each one with plannedDate. Before inserting a dose, it
 * looks it up by the patient key. The file is flushed once at the end.
 */
#include "clinical/PatientHistoryRules.h"

#include "data/access/AccessBuffer.h"
#include "data/access/Dictionary.h"
#include "data/records/ClinicalRecords.h"

namespace nidora::clinical {

using data::AccessResult;
using data::PLANVACUNACION;
using data::VACUNACION;

MilestoneAge milestoneAge(Date birth, Date observed)
{
    // A birth date of 0 or less counts as missing. A missing observed date then falls before any
    // real birth.
    if (birth <= 0 || observed < birth)
        return {};
    const DateParts born = dateParts(birth);
    const DateParts seen = dateParts(observed);
    int months = seen.month - born.month;
    int years = seen.year - born.year;
    // Born March 2020, seen February 2021: months -1 becomes 11 and years 1 becomes 0.
    if (months < 0) {
        months += 12;
        years -= 1;
    }
    return { static_cast<std::int16_t>(years), static_cast<std::int16_t>(months) };
}

Date plannedDate(Date birth, const PLANVACUNACION& row)
{
    const DateParts born = dateParts(birth);
    int month = born.month + row.MESES;
    int year = born.year + row.ANIOS;
    // Born November, plus 3 months: month 14 becomes February of the next year.
    if (month > 12) {
        month -= 12;
        year += 1;
    }
    const Date onDay = makeDate(year, month, born.day);
    return onDay == noDate ? noDate : onDay + row.DIAS;
}

int generatePlannedVaccinations(data::Dictionary& data, const data::PACIENTES& patient)
{
    if (patient.FNACIMIENTO <= 0)
        return 0;
    data::AccessObject& vaccinations = data.access<VACUNACION>();
    data::AccessObject& plans = data.access<PLANVACUNACION>();
    data::DataFile* file = vaccinations.file();
    if (!file || !plans.isOpen())
        return 0;
    // One commit for the whole plan, however many doses it has.
    const bool buffered = file->beginBuffered().ok();

    PLANVACUNACION& row = data.buffer<PLANVACUNACION>();
    VACUNACION& dose = data.buffer<VACUNACION>();
    data::clearRecord(plans.desc(), plans.buffer());
    row.CODIGO = patient.PLANVACUNACION;
    plans.setOrder(&plans.key("PLA:KCODIGO"), true);
    int added = 0;
    // Rows are read in PLA:KCODIGO order, starting from the code placed in the cleared buffer.
    // Reading stops at the first row of another plan or at the file's end.
    while (plans.next() == AccessResult::Ok
        && row.CODIGO.compare(patient.PLANVACUNACION, Qt::CaseInsensitive) == 0) {
        const Date planned = plannedDate(patient.FNACIMIENTO, row);
        data::clearRecord(vaccinations.desc(), vaccinations.buffer());
        dose.PACIENTE = patient.CODIGO;
        dose.FECHAPROG = planned;
        dose.VACUNA = row.VACUNA;
        // The buffer holds only the patient, the date and the vaccine, so a hit on VAC:KPACIENTE
        // means the dose is already planned.
        if (vaccinations.tryFetch(vaccinations.key("VAC:KPACIENTE")) == AccessResult::Ok)
            continue;
        data::clearRecord(vaccinations.desc(), vaccinations.buffer());
        dose.PACIENTE = patient.CODIGO;
        dose.FECHAPROG = planned;
        dose.FECHAREAL = noDate;
        dose.VACUNA = row.VACUNA;
        dose.DOSIS = row.DOSIS;
        if (vaccinations.insert() == AccessResult::Ok)
            ++added;
    }
    if (buffered)
        file->flush();
    return added;
}

} // namespace nidora::clinical

/*
 * Computes the rows of five report prompts into the scratch file OUTPUT. Each writer seeds its
 * file's thread buffer with the key components where the range starts, reads forward in that key's
 * order through readFrom or readAll, and inserts one OUTPUT row per record it keeps through
 * insertRow. A pass stops at the first record past its range or at the first failed insert. A
 * writer answers true only when both the reads and the inserts succeeded. refillOutput and
 * dropOwnOutput wrap the thread's own copy of OUTPUT around these passes.
 */
#include "reports/ReportRows.h"

#include "core/Clock.h"
#include "core/Cp1252.h"
#include "core/Picture.h"
#include "core/PictureFormat.h"
#include "data/access/ScratchRefill.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "data/records/ScratchRecords.h"
#include "views/ProgramGlobals.h"

namespace nidora::reports {

using data::AccessObject;
using data::AccessResult;
using data::Dictionary;
using data::FileId;
using views::AppGlobals;

namespace {

// One row: the buffer cleared, the filler's columns set, inserted.
bool insertRow(AccessObject& output, const std::function<void(data::OUTPUT&)>& set)
{
    // The buffer is reset before `set` runs, so any column a filler leaves alone is empty rather
    // than carried over from the previous row.
    auto& row = static_cast<data::OUTPUT&>(output.buffer());
    row = data::OUTPUT {};
    set(row);
    return output.insert() == AccessResult::Ok;
}

// Compares the way the key orders texts, so a group that differs only in ways the key ignores
// still counts as the same.
bool sameKeyText(const QString& a, const QString& b)
{
    return cp1252::compareAsKey(a, b) == 0;
}

// Reads forward in the key's order, from the components the buffer holds or from the start;
// `visit` answers whether to go on (false at the first record past the range). False when a
// read failed.
bool readOn(AccessObject& file, const char* key, bool fromBuffer, const std::function<bool()>& visit)
{
    // With fromBuffer the read starts at the components the buffer holds; without it, at the key's
    // first record.
    file.setOrder(&file.key(key), fromBuffer);
    for (;;) {
        const AccessResult read = file.next();
        // NotFound from next() is the end of the file, so the pass ends as a success.
        if (read == AccessResult::NotFound)
            return true;
        if (read != AccessResult::Ok)
            return false;
        // A false answer from `visit` ends the pass without an error, so callers use it to stop
        // past their range.
        if (!visit())
            return true;
    }
}

bool readFrom(AccessObject& file, const char* key, const std::function<bool()>& visit)
{
    return readOn(file, key, true, visit);
}

bool readAll(AccessObject& file, const char* key, const std::function<bool()>& visit)
{
    return readOn(file, key, false, visit);
}

// The consultations of one patient, in date order.
bool readConsultationsOf(
    Dictionary& data, std::int32_t patient, const std::function<bool(const data::CONSULTAS&)>& visit)
{
    auto& consultation = data.buffer<data::CONSULTAS>();
    consultation = data::CONSULTAS {};
    // Only PACIENTE is set and the rest of the buffer is cleared, so the read starts at this
    // patient's first consultation. The lambda then stops at the first consultation of another
    // patient.
    consultation.PACIENTE = patient;
    return readFrom(data.access<data::CONSULTAS>(), "CON:KPACIENTE",
        [&] { return consultation.PACIENTE == patient && visit(consultation); });
}

} // namespace

void dropOwnOutput(Dictionary& data)
{
    data.access<data::OUTPUT>().dropOwnCopy();
}

bool refillOutput(Dictionary& data, const std::function<bool(AccessObject& output)>& fill)
{
    return data::refillScratch(data, FileId::OUTPUT, fill);
}

bool writeGrowthRows(Dictionary& data, AccessObject& output)
{
    auto& patient = data.buffer<data::PACIENTES>();
    patient = data::PACIENTES {};
    patient.CODIGO = AppGlobals.SELECTPACIENTE;
    AccessObject& patients = data.access<data::PACIENTES>();
    // An unknown patient writes no rows and is not treated as a failure.
    if (patients.fetch(patients.key("PAC:KCODIGO")) != AccessResult::Ok)
        return true;
    if (!insertRow(output, [&](data::OUTPUT& row) {
            row.LONG1 = patient.FNACIMIENTO;
            // The birth row scales PESO by 1000 and PC by 100, so PESO 3250 gives 3.25. The
            // consultation rows below scale ALTURA and PC by 10.
            row.REAL1 = double(patient.PESO) / 1000;
            row.REAL2 = patient.ALTURA;
            row.REAL3 = double(patient.PC) / 100;
        }))
        return false;
    bool written = true;
    const bool read = readConsultationsOf(data, patient.CODIGO, [&](const data::CONSULTAS& c) {
        // A consultation with no weight, height or head circumference gives no row.
        if (c.PESO == 0 && c.ALTURA == 0 && c.PC == 0)
            return true;
        written = insertRow(output, [&](data::OUTPUT& row) {
            row.LONG1 = c.FECHA;
            row.REAL1 = double(c.PESO) / 1000;
            row.REAL2 = double(c.ALTURA) / 10;
            row.REAL3 = double(c.PC) / 10;
            row.SHORT1 = c.ANIOS;
            row.SHORT2 = c.MESES;
            row.SHORT3 = c.DIAS;
        });
        // Returning the insert's result ends the pass at the first failed insert; `written` keeps
        // that failure for the answer.
        return written;
    });
    return read && written;
}

bool writeBloodGroupRows(Dictionary& data, AccessObject& output, PeopleTicked ticked)
{
    const QString group = AppGlobals.SELECTGRUPO;
    // The people of one file whose group is the chosen one, from the first of that group in the
    // group-and-name key to the first of another group.
    const auto people = [&](auto& person, const char* key) {
        using Person = std::remove_reference_t<decltype(person)>;
        // A cleared record with only GRUPO set starts the read at the first person of that group.
        person = Person {};
        person.GRUPO = group;
        bool written = true;
        const bool read = readFrom(data.access<Person>(), key, [&] {
            if (!sameKeyText(person.GRUPO, group))
                return false;
            written = insertRow(output, [&](data::OUTPUT& row) { row.STRING1 = person.NOMBRE; });
            return written;
        });
        return read && written;
    };
    // Each unticked file is skipped. Because of the short-circuit, a failure in one file keeps the
    // files after it from being read.
    return (!ticked.patients || people(data.buffer<data::PACIENTES>(), "PAC:KGRUPO"))
        && (!ticked.mothers || people(data.buffer<data::MADRES>(), "MAD:KGRUPO"))
        && (!ticked.fathers || people(data.buffer<data::PADRES>(), "PAD:KGRUPO"));
}

bool writeAppointmentRows(Dictionary& data, AccessObject& output)
{
    auto& slot = data.buffer<data::AGENDA>();
    slot = data::AGENDA {};
    slot.FECHA = AppGlobals.DF;
    bool written = true;
    const bool read = readFrom(data.access<data::AGENDA>(), "AGE:KFECHA", [&] {
        // HF is included; the first slot dated after HF ends the pass.
        if (slot.FECHA > AppGlobals.HF)
            return false;
        written = insertRow(output, [&](data::OUTPUT& row) {
            row.LONG1 = slot.FECHA;
            row.LONG2 = slot.HORA;
            row.LONG3 = slot.MEDICO;
        });
        return written;
    });
    return read && written;
}

bool writeBirthdayRows(Dictionary& data, AccessObject& output)
{
    // Taken once before the pass, so every row's age is counted against the same year.
    const int thisYear = dateParts(Clock::today()).year;
    const auto& patient = data.buffer<data::PACIENTES>();
    bool written = true;
    const bool read = readAll(data.access<data::PACIENTES>(), "PAC:KCODIGO", [&] {
        const DateParts born = dateParts(patient.FNACIMIENTO);
        // A month of 0 is skipped along with every month other than MES.
        if (born.month == 0 || born.month != AppGlobals.MES)
            return true;
        written = insertRow(output, [&](data::OUTPUT& row) {
            row.SHORT1 = std::int16_t(born.day);
            row.LONG1 = patient.CODIGO;
            row.STRING1 = patient.NOMBRE;
            // The age is this year less the birth year, whether or not the birthday has passed
            // yet.
            row.LONG2 = thisYear - born.year;
            row.SHORT2 = AppGlobals.MES;
        });
        return written;
    });
    return read && written;
}

bool writeCoverageRows(Dictionary& data, AccessObject& output)
{
    // The picture is parsed on the first call only.
    static const Picture tenDigits = *parsePicture(u"@N010");
    // Both sides are fitted to the field's 20 characters, so the coverage comparison is made over
    // the stored width.
    const QString coverage = cp1252::fitToField(AppGlobals.SELECTOBRAS, 20);
    const auto& patient = data.buffer<data::PACIENTES>();
    AccessObject& patients = data.access<data::PACIENTES>();
    bool ok = true;
    const bool read = readAll(patients, "PAC:KCODIGO", [&] {
        if (cp1252::fitToField(patient.OBRASOCIAL, 20) != coverage)
            return true;
        // The consultations are read in their own buffer: the patients' order goes on after.
        ok = readConsultationsOf(data, patient.CODIGO, [&](const data::CONSULTAS& c) {
            return insertRow(output, [&](data::OUTPUT& row) {
                row.LONG1 = c.CODIGO;
                row.STRING1 = formatLong(tenDigits, c.CODIGO);
            });
        });
        return ok;
    });
    return read && ok;
}

} // namespace nidora::reports

/*
 * Tests of prime(), which clears this thread's buffer of a file and sets the file's initial
 * values. For a numbered file it also adds a record at once, with a code one above the highest in
 * use, and sets numbered(). insert() then writes over that primed record and clears the flag.
 * cancelNumbering() instead removes the record, so the next prime gives the same code again, and
 * closing and reopening the file clears the flag. Each test opens the file through the fixture's
 * Dictionary and checks the result through the fixture's direct disk handles.
 */
#include "AccessTestFixture.h"

#include <gmock/gmock.h>

namespace nidora::data::test {
namespace {

using core::Answer;
using testing::ElementsAre;

// patients() is the PACIENTES access object of this thread's Dictionary, and patientBuffer() is
// the buffer that object reads into and writes from.
class AccessPrimingTest : public AccessTest {
protected:
    AccessObject& patients() { return access(FileId::PACIENTES); }
    PACIENTES& patientBuffer() { return data.buffer<PACIENTES>(); }
};

// With an empty file the code is 0 + 1 = 1. The primed row is stored before any insert, so all()
// already finds it, holding only the initial values.
TEST_F(AccessPrimingTest, EmptyFileGivesCodeOneAddedAtOnceWithTheInitialValues)
{
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    // Set before prime to show that prime clears text left in the buffer: the stored NOMBRE is
    // empty, not "left over".
    patientBuffer().NOMBRE = QStringLiteral("left over");
    ASSERT_EQ(patients().prime(), AccessResult::Ok);

    EXPECT_EQ(patientBuffer().CODIGO, 1);
    EXPECT_TRUE(patients().numbered());
    const auto stored = all<PACIENTES>();
    ASSERT_EQ(stored.size(), 1u);
    const PACIENTES& p = stored.front();
    EXPECT_EQ(p.CODIGO, 1);
    EXPECT_EQ(p.NOMBRE, QString());
    EXPECT_EQ(p.MEDICO, 1);
    EXPECT_EQ(p.SEXO, QStringLiteral("M"));
    EXPECT_EQ(p.TIPODOCUMENTO, QStringLiteral("DI"));
    EXPECT_EQ(p.PLANVACUNACION, QStringLiteral("A"));
    EXPECT_EQ(p.NROGESTACION, 1);
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(AccessPrimingTest, PrimingAgainBeforeTheFirstIsConfirmedGivesTheNextCode)
{
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    // The first primed row, code 1, is already on disk though never confirmed, so the highest code
    // is 1 and this prime gives 2, leaving two rows.
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    EXPECT_EQ(patientBuffer().CODIGO, 2);
    EXPECT_EQ(count<PACIENTES>(), 2u);
}

TEST_F(AccessPrimingTest, NumberIsOneAboveTheHighestEvenWhenLowerOnesAreFree)
{
    // Codes 3 and 41 leave 1, 2 and 4 to 40 free, yet prime gives 41 + 1 = 42: gaps are never
    // refilled.
    store(consultation(3, 0));
    store(consultation(41, 0));
    AccessObject& consultations = access(FileId::CONSULTAS);
    ASSERT_EQ(consultations.open(), AccessResult::Ok);
    ASSERT_EQ(consultations.prime(), AccessResult::Ok);
    const CONSULTAS& c = data.buffer<CONSULTAS>();
    EXPECT_EQ(c.CODIGO, 42);
    // CONTROL and doctor 1 are the consultation file's initial values, set by the same prime that
    // numbered it.
    EXPECT_EQ(c.MOTIVO, QStringLiteral("CONTROL"));
    EXPECT_EQ(c.MEDICO, 1);
}

TEST_F(AccessPrimingTest, GrowthTableNumbersByMonthAndKeepsAnAgeZeroRow)
{
    TABCRECIMIENTO row;
    // EDAD is the growth table's number, counted in months: with 72 stored, prime gives 73.
    row.EDAD = 72;
    store(row);
    AccessObject& growth = access(FileId::TABCRECIMIENTO);
    ASSERT_EQ(growth.open(), AccessResult::Ok);
    ASSERT_EQ(growth.prime(), AccessResult::Ok);
    EXPECT_EQ(data.buffer<TABCRECIMIENTO>().EDAD, 73);

    // Edited down to age 0 before it is confirmed: the row keeps the age it was given.
    data.buffer<TABCRECIMIENTO>().EDAD = 0;
    // Only two rows come back, 72 and 0. The insert rewrote the primed row 73 in place, so a
    // numbered row may end with a number below the highest.
    ASSERT_EQ(growth.insert(), AccessResult::Ok);
    std::vector<int> ages;
    for (const auto& r : all<TABCRECIMIENTO>())
        ages.push_back(r.EDAD);
    EXPECT_THAT(ages, ElementsAre(72, 0));
}

// PLANVACUNACION is not numbered: prime adds no row. prime(true) leaves the typed VACUNA in the
// buffer instead of clearing it.
TEST_F(AccessPrimingTest, UnnumberedFilesOnlyClearAndSetTheirInitialValues)
{
    AccessObject& plans = access(FileId::PLANVACUNACION);
    ASSERT_EQ(plans.open(), AccessResult::Ok);
    data.buffer<PLANVACUNACION>().VACUNA = QStringLiteral("BCG");
    ASSERT_EQ(plans.prime(), AccessResult::Ok);
    // "A" is the initial value prime sets for CODIGO; VACUNA, typed before prime, is cleared.
    EXPECT_EQ(data.buffer<PLANVACUNACION>().CODIGO, QStringLiteral("A"));
    EXPECT_EQ(data.buffer<PLANVACUNACION>().VACUNA, QString());
    EXPECT_FALSE(plans.numbered());
    EXPECT_EQ(count<PLANVACUNACION>(), 0u);

    data.buffer<PLANVACUNACION>().VACUNA = QStringLiteral("BCG");
    ASSERT_EQ(plans.prime(true), AccessResult::Ok);
    EXPECT_EQ(data.buffer<PLANVACUNACION>().VACUNA, QStringLiteral("BCG"));
}

TEST_F(AccessPrimingTest, ConfirmingWritesOverThePrimedRecordKeepingItsCode)
{
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    patientBuffer().NOMBRE = QStringLiteral("Ana");
    ASSERT_EQ(patients().insert(), AccessResult::Ok);
    // Once insert has confirmed the primed row, numbered() is false, so a later cancelNumbering
    // has nothing to remove.
    EXPECT_FALSE(patients().numbered());

    const auto stored = all<PACIENTES>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().CODIGO, 1);
    EXPECT_EQ(stored.front().NOMBRE, QStringLiteral("Ana"));
}

// The form's OK writes over the primed record only what differs from it: a field filled in,
// an initial value changed or cleared all reach the file, a field left as primed stays, and
// every key follows the fields it holds.
TEST_F(AccessPrimingTest, ConfirmingWritesWhatTheFormChangedAndTheKeysFollow)
{
    // Patient 6 already exists, so the primed code is 7 with MEDICO 1, the initial value.
    store(patient(6, "Luis"));
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    PACIENTES& p = patientBuffer();
    p.NOMBRE = QStringLiteral("Ana");
    p.MEDICO = 3;
    p.SEXO = QStringLiteral("F");
    p.TIPODOCUMENTO.clear();
    p.NROGESTACION = 0;
    p.MADRE = QStringLiteral("Rosa");
    p.FNACIMIENTO = 80'000;
    p.OBRASOCIAL = QStringLiteral("COBERTURA X");
    ASSERT_EQ(patients().insert(), AccessResult::Ok);

    const auto stored = all<PACIENTES>();
    ASSERT_EQ(stored.size(), 2u);
    const PACIENTES& ana = stored.back();
    EXPECT_EQ(ana.CODIGO, 7);
    EXPECT_EQ(ana.NOMBRE, QStringLiteral("Ana"));
    EXPECT_EQ(ana.MEDICO, 3);
    EXPECT_EQ(ana.SEXO, QStringLiteral("F"));
    EXPECT_EQ(ana.TIPODOCUMENTO, QString());
    EXPECT_EQ(ana.NROGESTACION, 0);
    EXPECT_EQ(ana.PLANVACUNACION, QStringLiteral("A"));

    // Composite keys list their fields in order. For example, PAC:KMEDICO holds MEDICO then
    // CODIGO, so it must find (3, 7) after the edit.
    const struct {
        const char* key;
        std::vector<FieldValue> values;
    } keys[] = {
        { "PAC:KCODIGO", { std::int64_t(7) } },
        { "PAC:KNOMBRE", { QStringLiteral("Ana") } },
        { "PAC:KMEDICO", { std::int64_t(3), std::int64_t(7) } },
        { "PAC:KMADRE", { QStringLiteral("Rosa"), std::int64_t(80'000) } },
        { "PAC:KOBRASOCIAL", { QStringLiteral("COBERTURA X"), QStringLiteral("Ana") } },
    };
    for (const auto& [name, values] : keys) {
        PACIENTES found;
        EXPECT_TRUE(disk(FileId::PACIENTES).fetch(key(FileId::PACIENTES, name), values, found).ok()) << name;
        EXPECT_EQ(found.CODIGO, 7) << name;
    }
    // No key keeps an entry of the record as it was primed.
    PACIENTES primed;
    EXPECT_EQ(disk(FileId::PACIENTES)
                  .fetch(key(FileId::PACIENTES, "PAC:KMEDICO"), { std::int64_t(1) }, primed)
                  .status,
        Status::NotFound);
    // Keys and rows must still agree after the in-place rewrite.
    EXPECT_TRUE(disk(FileId::PACIENTES).checkIntegrity().ok());
}

// Cancel removes the primed row 7 (count back to 1) but leaves the buffer as typed. The next prime
// again finds 6 as highest and gives 7.
TEST_F(AccessPrimingTest, CancelledInsertRemovesTheRecordAndGivesItsNumberToTheNextInsert)
{
    store(patient(6, "Luis"));
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    ASSERT_EQ(patientBuffer().CODIGO, 7);
    patientBuffer().NOMBRE = QStringLiteral("typed, then cancelled");

    ASSERT_EQ(patients().cancelNumbering(), AccessResult::Ok);
    EXPECT_FALSE(patients().numbered());
    EXPECT_EQ(count<PACIENTES>(), 1u);
    EXPECT_EQ(patientBuffer().NOMBRE, QStringLiteral("typed, then cancelled"));

    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    EXPECT_EQ(patientBuffer().CODIGO, 7);
    EXPECT_TRUE(presenter.shown().empty());
}

// Close and reopen clear numbered(), so cancelNumbering returns Ok without removing anything, and
// the primed row 1 stays.
TEST_F(AccessPrimingTest, OpeningTheFileAnewClearsTheNumberedFlag)
{
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    patients().close();
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    EXPECT_FALSE(patients().numbered());
    // Nothing to cancel any more: the primed record stays.
    EXPECT_EQ(patients().cancelNumbering(), AccessResult::Ok);
    EXPECT_EQ(count<PACIENTES>(), 1u);
}

TEST_F(AccessPrimingTest, TwoThreadsPrimingAtOnceReceiveDifferentCodes)
{
    // A second Dictionary on the same error manager stands for another thread, with its own
    // connection and buffer on the same file.
    Dictionary other { errors };
    ASSERT_EQ(patients().open(), AccessResult::Ok);
    ASSERT_EQ(other.access(FileId::PACIENTES).open(), AccessResult::Ok);

    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    // The first thread's primed row 1 is already stored, so the other thread's prime sees it and
    // gives 2.
    ASSERT_EQ(other.access(FileId::PACIENTES).prime(), AccessResult::Ok);
    EXPECT_EQ(patientBuffer().CODIGO, 1);
    EXPECT_EQ(other.buffer<PACIENTES>().CODIGO, 2);

    // Each confirms its own record.
    patientBuffer().NOMBRE = QStringLiteral("first");
    other.buffer<PACIENTES>().NOMBRE = QStringLiteral("second");
    // Confirmed in the reverse order of priming: each insert rewrites its own primed row, and
    // never the other thread's.
    ASSERT_EQ(other.access(FileId::PACIENTES).insert(), AccessResult::Ok);
    ASSERT_EQ(patients().insert(), AccessResult::Ok);
    const auto stored = all<PACIENTES>();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].NOMBRE, QStringLiteral("first"));
    EXPECT_EQ(stored[1].NOMBRE, QStringLiteral("second"));
}

// A deleted patient's appointments keep his code. Numbering by the highest patient alone
// would give that code to the next child, who would inherit the appointments.
TEST_F(AccessPrimingTest, NextPatientCodeIsAboveEveryCodeTheAgendaStillCarries)
{
    store(patient(4, "Ana"));
    store(patient(5, "Luis"));
    AGENDA slot;
    slot.FECHA = 80000;
    slot.HORA = 1;
    // The appointment carries patient 5, who is then deleted while the slot stays.
    slot.PACIENTE = 5;
    slot.MEDICO = 1;
    store(slot);

    RelationObject& relation = data.relation(FileId::PACIENTES);
    ASSERT_EQ(relation.open(), AccessResult::Ok);
    patientBuffer().CODIGO = 5;
    ASSERT_EQ(patients().fetch(patients().key("PAC:KCODIGO")), AccessResult::Ok);
    // With false, deleteRecord asks no confirmation. The related agenda row survives, as the count
    // below shows.
    ASSERT_EQ(relation.deleteRecord(false), AccessResult::Ok);
    ASSERT_EQ(count<AGENDA>(), 1u);

    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    // The highest stored patient is 4, but the agenda still carries 5, so the code is 6, not 5.
    EXPECT_EQ(patientBuffer().CODIGO, 6);
    // A cancelled insert still gives its number to the next one.
    ASSERT_EQ(patients().cancelNumbering(), AccessResult::Ok);
    ASSERT_EQ(patients().prime(), AccessResult::Ok);
    EXPECT_EQ(patientBuffer().CODIGO, 6);
}

// Doctor codes are one byte: once 255 is taken every attempt fails (a further code would
// wrap to 0, a blank key). Three failures ask message 35; Yes makes three more attempts.
TEST_F(AccessPrimingTest, NumberingThatKeepsFailingAsksAfterEveryThirdAttempt)
{
    MEDICOS last;
    // 255 is the largest one-byte code; the fixture stores it directly so that every numbering
    // attempt fails.
    last.CODIGO = 255;
    store(last);
    AccessObject& doctors = access(FileId::MEDICOS);
    ASSERT_EQ(doctors.open(), AccessResult::Ok);
    // One answer per message 35: Yes after the first three failures gives three more attempts, and
    // No after the next three makes prime fail.
    presenter.answer(Answer::Yes).answer(Answer::No);

    EXPECT_EQ(doctors.prime(), AccessResult::Failed);
    EXPECT_THAT(shownNumbers(), ElementsAre(35, 35));
    EXPECT_EQ(lastShown().title, QStringLiteral("Auto Increment Error"));
    EXPECT_EQ(lastShown().text,
        QStringLiteral("Attempts to automatically number this record have failed.\nFile: MEDICOS\n"
                       "Key: MED:KCODIGO\nError: no number above 255 fits MED:CODIGO (0).\nTry Again?"));
    // The failed prime leaves nothing numbered and adds no row: the file still holds only doctor
    // 255.
    EXPECT_FALSE(doctors.numbered());
    EXPECT_EQ(count<MEDICOS>(), 1u);
}

} // namespace
} // namespace nidora::data::test

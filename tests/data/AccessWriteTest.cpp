/*
 * Tests of an access object's reads and writes on its thread's buffer: duplicates on insert,
 * conflicting changes, fetch, key-ordered browsing, a restored buffer, use before open, and
 * deletion. The try forms leave the message unshown and record it as the error manager's last
 * error. The plain forms show a numbered message through the scripted presenter, so each one
 * expected to fail is preceded by acknowledge(). Another station is modeled by a second Dictionary
 * sharing the same error manager. Expected rows are laid out and checked through the fixture's
 * direct disk handles.
 */
#include "AccessTestFixture.h"

#include "data/access/BufferGuard.h"

#include <gmock/gmock.h>

namespace nidora::data::test {
namespace {

using core::Answer;
using testing::ElementsAre;

// A reason row with only MOTIVO set, for storing straight to disk.
MOTIVOS reasonNamed(const QString& name)
{
    MOTIVOS r;
    r.MOTIVO = name;
    return r;
}

// reasons() is the MOTIVOS access object and reason() is its buffer in this thread's Dictionary.
class AccessWriteTest : public AccessTest {
protected:
    AccessObject& reasons() { return access(FileId::MOTIVOS); }
    MOTIVOS& reason() { return data.buffer<MOTIVOS>(); }
};

TEST_F(AccessWriteTest, DuplicateRegardlessOfCaseNamesTheKeyAndLeavesTheBuffer)
{
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    reason().MOTIVO = QStringLiteral("Gripe");
    ASSERT_EQ(reasons().insert(), AccessResult::Ok);

    reason().MOTIVO = QStringLiteral("GRIPE");
    // "GRIPE" equals "Gripe" on MOT:KMOTIVO because keys ignore case. tryInsert fails and shows
    // nothing, but the file is still named in lastError().
    EXPECT_EQ(reasons().tryInsert(), AccessResult::Failed);
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_EQ(errors.lastError().file, QStringLiteral("MOTIVOS"));

    acknowledge();
    // The plain insert shows message 15 naming the key. The buffer keeps "GRIPE" for the user to
    // edit, and no row is added.
    EXPECT_EQ(reasons().insert(), AccessResult::Failed);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(lastShown().number, 15);
    EXPECT_EQ(lastShown().title, QStringLiteral("Duplicate Key Error"));
    EXPECT_EQ(lastShown().text,
        QStringLiteral("Adding this record creates a duplicate entry for the key: MOT:KMOTIVO"));
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("GRIPE"));
    EXPECT_EQ(count<MOTIVOS>(), 1u);
}

TEST_F(AccessWriteTest, DuplicatePatientDescriptionIsTheKeysOwn)
{
    FOTOS photo;
    photo.PACIENTE = 3;
    store(photo);
    AccessObject& photos = access(FileId::FOTOS);
    ASSERT_EQ(photos.open(), AccessResult::Ok);
    // FOT:KPACIENTE admits one photo row per patient, so a second row for patient 3 is a duplicate
    // named by that key.
    data.buffer<FOTOS>().PACIENTE = 3;
    acknowledge();
    EXPECT_EQ(photos.insert(), AccessResult::Failed);
    EXPECT_EQ(lastShown().text,
        QStringLiteral("Adding this record creates a duplicate entry for the key: FOT:KPACIENTE"));
}

TEST_F(AccessWriteTest, ChangeAfterAnotherStationChangedTheRecordFailsAndShowsTheirVersion)
{
    store(patient(1, "Ana"));
    AccessObject& patients = access(FileId::PACIENTES);
    ASSERT_EQ(patients.open(), AccessResult::Ok);
    PACIENTES& p = data.buffer<PACIENTES>();

    // Run once without and once with showOther, which selects message 7 or message 8.
    for (const bool showOther : { false, true }) {
        p.CODIGO = 1;
        ASSERT_EQ(patients.fetch(patients.key("PAC:KCODIGO")), AccessResult::Ok);
        // This station reads the same record after us and saves CIUDAD first, so our copy is out
        // of date.
        Dictionary station { errors };
        AccessObject& theirs = station.access(FileId::PACIENTES);
        ASSERT_EQ(theirs.open(), AccessResult::Ok);
        station.buffer<PACIENTES>().CODIGO = 1;
        ASSERT_EQ(theirs.fetch(theirs.key("PAC:KCODIGO")), AccessResult::Ok);
        station.buffer<PACIENTES>().CIUDAD = showOther ? QStringLiteral("Salta") : QStringLiteral("Tandil");
        ASSERT_EQ(theirs.change(), AccessResult::Ok);

        p.CIUDAD = QStringLiteral("Mine");
        acknowledge();
        // Our change fails because the record changed since our fetch, and the buffer is read
        // again into their version.
        EXPECT_EQ(patients.change(showOther), AccessResult::Failed);
        EXPECT_EQ(lastShown().number, showOther ? 8 : 7);
        EXPECT_EQ(lastShown().title, QStringLiteral("Record Was Not Updated"));
        // Read again: the buffer shows their version, and saving now goes through.
        EXPECT_EQ(p.CIUDAD, station.buffer<PACIENTES>().CIUDAD);
        p.CIUDAD = QStringLiteral("Mine");
        // After the re-read the buffer matches the stored record, so the same change now goes
        // through.
        EXPECT_EQ(patients.change(), AccessResult::Ok);
        EXPECT_EQ(all<PACIENTES>().front().CIUDAD, QStringLiteral("Mine"));
    }
    // shown()[1] is the second pass's message, where showOther is true, that is message 8.
    EXPECT_EQ(presenter.shown()[1].text,
        QStringLiteral("This record was changed by another station. Those changes will now be displayed. "
                       "Use the Ditto Button or Ctrl+H to recall your changes."));
}

TEST_F(AccessWriteTest, FetchFindsRegardlessOfCaseAndAFailedFetchLeavesTheBuffer)
{
    store(reasonNamed(QStringLiteral("Gripe")));
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    const KeyDesc& byReason = reasons().key("MOT:KMOTIVO");
    reason().MOTIVO = QStringLiteral("gripe");
    // The fetch is found regardless of case, and the buffer takes the stored spelling "Gripe".
    ASSERT_EQ(reasons().fetch(byReason), AccessResult::Ok);
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Gripe"));

    reason().MOTIVO = QStringLiteral("Tos");
    // Both forms give NotFound with no message and leave the typed "Tos" in the buffer.
    EXPECT_EQ(reasons().fetch(byReason), AccessResult::NotFound);
    EXPECT_EQ(reasons().tryFetch(byReason), AccessResult::NotFound);
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Tos"));
    EXPECT_TRUE(presenter.shown().empty());
}

// A no-break space looks like a space, so a name typed or pasted with one is the same key as
// the name with a space: stored as a space, found by it, and refused as its duplicate.
TEST_F(AccessWriteTest, ANoBreakSpaceIsStoredAsASpaceInTextsAndKeys)
{
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    const KeyDesc& byReason = reasons().key("MOT:KMOTIVO");
    // The trailing no-break space does not survive either: the stored text is "Control sano" with
    // no end space.
    reason().MOTIVO = QStringLiteral("Control\u00A0sano\u00A0");
    ASSERT_EQ(reasons().insert(), AccessResult::Ok);
    EXPECT_THAT(
        all<MOTIVOS>(), ElementsAre(testing::Field(&MOTIVOS::MOTIVO, QStringLiteral("Control sano"))));
    // A lower-case spelling, a narrow no-break space and a figure space each match the stored key,
    // so insert refuses them and fetch finds the row.
    for (const QString& typed : { QStringLiteral("control sano"), QStringLiteral("Control\u202Fsano"),
             QStringLiteral("Control\u2007sano") }) {
        reason().MOTIVO = typed;
        EXPECT_EQ(reasons().tryInsert(), AccessResult::Failed) << qPrintable(typed);
        EXPECT_EQ(reasons().fetch(byReason), AccessResult::Ok) << qPrintable(typed);
        EXPECT_EQ(reason().MOTIVO, QStringLiteral("Control sano"));
    }

    MADRES mother;
    mother.NOMBRE = QStringLiteral("Gómez, Marta");
    store(mother);
    AccessObject& mothers = access(FileId::MADRES);
    ASSERT_EQ(mothers.open(), AccessResult::Ok);
    // The same holds in another file: a no-break space in the key finds "Gómez, Marta", and change
    // stores ANTECEDENTES with a plain space.
    data.buffer<MADRES>().NOMBRE = QStringLiteral("Gómez,\u00A0Marta");
    ASSERT_EQ(mothers.fetch(mothers.key("MAD:KNOMBRE")), AccessResult::Ok);
    data.buffer<MADRES>().ANTECEDENTES = QStringLiteral("Asma\u00A0leve");
    ASSERT_EQ(mothers.change(), AccessResult::Ok);
    EXPECT_EQ(all<MADRES>().front().ANTECEDENTES, QStringLiteral("Asma leve"));
}

TEST_F(AccessWriteTest, NextAndPreviousFollowTheKeyOrderAndStopSilentlyAtTheEnds)
{
    for (const char* name : { "Tos", "angina", "Fiebre" })
        store(reasonNamed(QString::fromUtf8(name)));
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    // Key order ignores case: angina, Fiebre, Tos. The next past Tos ends the loop with no
    // message.
    reasons().setOrder(&reasons().key("MOT:KMOTIVO"));
    QStringList read;
    while (reasons().next() == AccessResult::Ok)
        read << reason().MOTIVO;
    EXPECT_EQ(read, QStringList({ "angina", "Fiebre", "Tos" }));
    // The failed next leaves the position at Tos, so previous gives Fiebre.
    ASSERT_EQ(reasons().previous(), AccessResult::Ok);
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Fiebre"));

    reason().MOTIVO = QStringLiteral("B");
    // With true, browsing starts from the buffer's value "B", so next gives the first name after
    // it, Fiebre.
    reasons().setOrder(&reasons().key("MOT:KMOTIVO"), true);
    ASSERT_EQ(reasons().next(), AccessResult::Ok);
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Fiebre"));
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(AccessWriteTest, RestoredBufferStillChangesTheRecordItWasReadFrom)
{
    store(reasonNamed(QStringLiteral("Gripe")));
    store(reasonNamed(QStringLiteral("Tos")));
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    reason().MOTIVO = QStringLiteral("Gripe");
    ASSERT_EQ(reasons().fetch(reasons().key("MOT:KMOTIVO")), AccessResult::Ok);
    reason().MOTIVO = QStringLiteral("Gripe A");

    {
        // BufferGuard restores the buffer when the scope ends, including which record it was read
        // from. The change below therefore updates Gripe, not Tos.
        const BufferGuard kept(reasons());
        reason().MOTIVO = QStringLiteral("Tos");
        ASSERT_EQ(reasons().fetch(reasons().key("MOT:KMOTIVO")), AccessResult::Ok);
    }

    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Gripe A"));
    ASSERT_EQ(reasons().change(), AccessResult::Ok);
    std::vector<QString> stored;
    for (const auto& r : all<MOTIVOS>())
        stored.push_back(r.MOTIVO);
    EXPECT_THAT(stored, ElementsAre("Gripe A", "Tos"));
}

TEST_F(AccessWriteTest, UsingAFileBeforeOpeningItIsReported)
{
    acknowledge();
    // Message 42 names the unopened file. The tryFetch below fails without adding a second
    // message.
    EXPECT_EQ(reasons().insert(), AccessResult::Failed);
    EXPECT_EQ(lastShown().number, 42);
    EXPECT_EQ(lastShown().title, QStringLiteral("File Usage Error"));
    EXPECT_EQ(lastShown().text, QStringLiteral("Attempt to use file (MOTIVOS) before it was opened"));
    EXPECT_EQ(reasons().tryFetch(reasons().key("MOT:KMOTIVO")), AccessResult::Failed);
    EXPECT_EQ(presenter.shown().size(), 1u);
}

TEST_F(AccessWriteTest, DeleteAsksFirstWhenTold)
{
    store(reasonNamed(QStringLiteral("Gripe")));
    ASSERT_EQ(reasons().open(), AccessResult::Ok);
    reason().MOTIVO = QStringLiteral("Gripe");
    ASSERT_EQ(reasons().fetch(reasons().key("MOT:KMOTIVO")), AccessResult::Ok);
    // The first delete gets No and is Cancelled; the second gets Yes. Each one asks with message
    // 11.
    presenter.answer(Answer::No).answer(Answer::Yes);
    EXPECT_EQ(reasons().deleteRecord(true), AccessResult::Cancelled);
    EXPECT_EQ(count<MOTIVOS>(), 1u);
    EXPECT_EQ(reasons().deleteRecord(true), AccessResult::Ok);
    EXPECT_EQ(count<MOTIVOS>(), 0u);
    EXPECT_THAT(shownNumbers(), ElementsAre(11, 11));
}

} // namespace
} // namespace nidora::data::test

/*
 * Checks that changing a record through its relation object rewrites the linking fields of the
 * records that name it in related files, and that a failed or refused change leaves every file as
 * it was. Each test lays records out with store, reads the parent into the thread's buffer with
 * fetchInto or changeThrough, edits the buffer and calls change on the relation, then reads the
 * files back through all, column and versions. Children are matched whatever their case, so "osde"
 * and "Osde" follow a rename of "OSDE", while a name that only gains trailing spaces rewrites no
 * child. Failures are checked by the message number, title and text on the presenter, and by
 * versions taken before and after, which are equal only when nothing was written.
 */
#include "RelationTestFixture.h"

#include "data/records/KeyCollation.h"

#include <gmock/gmock.h>

#include <ostream>
#include <tuple>

namespace nidora::data::test {
namespace {

using testing::ElementsAre;

// Collects one field from each record, in the order given, so a whole column can be matched with
// ElementsAre; the member must convert to QString.
template <class R, class F> std::vector<QString> column(const std::vector<R>& records, F field)
{
    std::vector<QString> values;
    for (const R& r : records)
        values.push_back(r.*field);
    return values;
}

// Adds a read, edit and change helper, and a layout where one provider is named by mothers and
// patients in differing case.
class RelationChangeTest : public RelationTest {
protected:
    // Reads the record `select` names, lets `edit` change the buffer and writes it through
    // the relation object.
    template <class R>
    AccessResult changeThrough(
        const char* keyName, const std::function<void(R&)>& select, const std::function<void(R&)>& edit)
    {
        fetchInto<R>(keyName, select);
        edit(data.buffer<R>());
        // The result is returned unchecked so each test can expect Ok or Failed itself.
        return data.relation<R>().change();
    }

    AccessResult renameProvider(const char* to)
    {
        // Selects the provider stored as "OSDE" by its name key and renames it; the tests call it
        // after layOutProvider, which stores that provider.
        return changeThrough<OBRASSOCIALES>(
            "OBR:KNOMBRE", [](OBRASSOCIALES& o) { o.NOMBRE = QStringLiteral("OSDE"); },
            [to](OBRASSOCIALES& o) { o.NOMBRE = QString::fromUtf8(to); });
    }

    // Mother Marta names the provider as "osde", and patients 1 and 3 as "OSDE" and "Osde", so a
    // rename must match in any case; Rosa, Beto and IOMA are the records that must stay untouched.
    void layOutProvider()
    {
        OBRASSOCIALES provider;
        provider.NOMBRE = QStringLiteral("OSDE");
        store(provider);
        MADRES mother;
        mother.NOMBRE = QStringLiteral("Marta");
        mother.OBRASOCIAL = QStringLiteral("osde");
        store(mother);
        mother.NOMBRE = QStringLiteral("Rosa");
        mother.OBRASOCIAL = QStringLiteral("IOMA");
        store(mother);
        store(patient(1, "Ana", "OSDE", "Marta"));
        store(patient(2, "Beto", "IOMA", "Rosa"));
        store(patient(3, "Carla", "Osde", "Marta"));
        // A consultation of patient 1 gives the layout a grandchild, whose versions show whether a
        // change of the patient reached it.
        store(consultation(10, 1));
    }
};

TEST_F(RelationChangeTest, RenamingAProviderRewritesTheMothersAndPatientsThatNamedIt)
{
    layOutProvider();
    ASSERT_EQ(renameProvider("OSDE Plus"), AccessResult::Ok);
    // A rename that goes through shows no message.
    EXPECT_TRUE(presenter.shown().empty());
    // Marta's "osde" is replaced by the new name in full, not only in its case.
    EXPECT_THAT(column(all<MADRES>(), &MADRES::OBRASOCIAL), ElementsAre("OSDE Plus", "IOMA"));
    EXPECT_THAT(
        column(all<PACIENTES>(), &PACIENTES::OBRASOCIAL), ElementsAre("OSDE Plus", "IOMA", "OSDE Plus"));
    EXPECT_THAT(column(all<OBRASSOCIALES>(), &OBRASSOCIALES::NOMBRE), ElementsAre("OSDE Plus"));
}

TEST_F(RelationChangeTest, RenamingAMotherRewritesHerChildren)
{
    layOutProvider();
    ASSERT_EQ(changeThrough<MADRES>(
                  "MAD:KNOMBRE", [](MADRES& m) { m.NOMBRE = QStringLiteral("Marta"); },
                  [](MADRES& m) { m.NOMBRE = QStringLiteral("Marta Gómez"); }),
        AccessResult::Ok);
    // Patients 1 and 3 named Marta as mother; Beto's "Rosa" stays.
    EXPECT_THAT(
        column(all<PACIENTES>(), &PACIENTES::MADRE), ElementsAre("Marta Gómez", "Rosa", "Marta Gómez"));
}

TEST_F(RelationChangeTest, RenamingAReasonRewritesItsConsultations)
{
    // Each rewritten consultation is validated again, so its patient must exist.
    store(patient(1));
    store(patient(2));
    // Consultations 10 and 12 name the reason as "Gripe" and "gripe"; both must become "Influenza"
    // while 11 keeps "CONTROL".
    store(consultation(10, 1, "Gripe"));
    store(consultation(11, 1, "CONTROL"));
    store(consultation(12, 2, "gripe"));
    MOTIVOS reason;
    reason.MOTIVO = QStringLiteral("Gripe");
    store(reason);
    ASSERT_EQ(changeThrough<MOTIVOS>(
                  "MOT:KMOTIVO", [](MOTIVOS& m) { m.MOTIVO = QStringLiteral("Gripe"); },
                  [](MOTIVOS& m) { m.MOTIVO = QStringLiteral("Influenza"); }),
        AccessResult::Ok);
    EXPECT_THAT(
        column(all<CONSULTAS>(), &CONSULTAS::MOTIVO), ElementsAre("Influenza", "CONTROL", "Influenza"));
}

class RelationLibraryTest : public RelationChangeTest {
protected:
    // Two Pediatría titles each with an article, plus a Cardiología article sharing the title
    // Vacunas, which only a match on both topic and title leaves alone; no topic or title record
    // is stored for Cardiología.
    void SetUp() override
    {
        TEMAS topic;
        topic.TEMA = QStringLiteral("Pediatría");
        store(topic);
        for (const char* name : { "Vacunas", "Nutrición" }) {
            TITULOS title;
            title.TEMA = QStringLiteral("Pediatría");
            title.TITULO = QString::fromUtf8(name);
            store(title);
            ARTICULOS article;
            article.TEMA = QStringLiteral("Pediatría");
            article.TITULO = QString::fromUtf8(name);
            article.ARTICULO = QStringLiteral("Guía");
            store(article);
        }
        ARTICULOS elsewhere;
        elsewhere.TEMA = QStringLiteral("Cardiología");
        elsewhere.TITULO = QStringLiteral("Vacunas");
        elsewhere.ARTICULO = QStringLiteral("Otra");
        store(elsewhere);
    }
};

TEST_F(RelationLibraryTest, RenamingATopicRewritesItsTitlesAndArticles)
{
    ASSERT_EQ(changeThrough<TEMAS>(
                  "TEM:KTITULOS", [](TEMAS& t) { t.TEMA = QStringLiteral("Pediatría"); },
                  [](TEMAS& t) { t.TEMA = QStringLiteral("Neonatología"); }),
        AccessResult::Ok);
    // Both titles and both Pediatría articles take the new topic; the Cardiología article keeps
    // its own.
    EXPECT_THAT(column(all<TITULOS>(), &TITULOS::TEMA), ElementsAre("Neonatología", "Neonatología"));
    EXPECT_THAT(column(all<ARTICULOS>(), &ARTICULOS::TEMA),
        ElementsAre("Neonatología", "Neonatología", "Cardiología"));
}

TEST_F(RelationLibraryTest, RenamingATitleRewritesOnlyTheArticlesOfItsTopicAndTitle)
{
    ASSERT_EQ(changeThrough<TITULOS>(
                  "TIT:KTITULO",
                  [](TITULOS& t) {
                      t.TEMA = QStringLiteral("Pediatría");
                      t.TITULO = QStringLiteral("Vacunas");
                  },
                  [](TITULOS& t) { t.TITULO = QStringLiteral("Inmunizaciones"); }),
        AccessResult::Ok);
    // Only the Pediatría article titled Vacunas is renamed; the Cardiología one with the same
    // title keeps "Vacunas".
    EXPECT_THAT(
        column(all<ARTICULOS>(), &ARTICULOS::TITULO), ElementsAre("Inmunizaciones", "Nutrición", "Vacunas"));
}

TEST_F(RelationChangeTest, AChangeThatLeavesTheLinkingFieldsWritesNoChild)
{
    layOutProvider();
    // Taken before the change: equal lists afterwards mean no record of that file was written.
    const auto patients = versions<PACIENTES>();
    const auto consultations = versions<CONSULTAS>();
    ASSERT_EQ(changeThrough<PACIENTES>(
                  "PAC:KCODIGO", [](PACIENTES& p) { p.CODIGO = 1; },
                  [](PACIENTES& p) { p.CIUDAD = QStringLiteral("Tandil"); }),
        AccessResult::Ok);
    // The city links no consultation to the patient, so no consultation is written while the
    // patient itself is.
    EXPECT_EQ(versions<CONSULTAS>(), consultations);
    EXPECT_NE(versions<PACIENTES>(), patients);

    // A provider whose name only gains trailing spaces is not renamed either.
    const auto afterPatientChange = versions<PACIENTES>();
    const auto mothers = versions<MADRES>();
    // The stored name is "OSDE", so "OSDE   " leaves every child's link as it was, and neither
    // mothers nor patients are rewritten.
    ASSERT_EQ(renameProvider("OSDE   "), AccessResult::Ok);
    EXPECT_EQ(versions<PACIENTES>(), afterPatientChange);
    EXPECT_EQ(versions<MADRES>(), mothers);
}

TEST_F(RelationChangeTest, AFailedChildWriteRollsTheWholeRenameBack)
{
    layOutProvider();
    disk(FileId::PACIENTES);
    // The mothers are rewritten before the patients, so theirs must be undone.
    refuseWrites(FileId::PACIENTES, "UPDATE");
    acknowledge();
    EXPECT_EQ(renameProvider("OSDE Plus"), AccessResult::Failed);
    // Message 28 alone is shown, and its text names the file whose write was refused.
    ASSERT_THAT(shownNumbers(), ElementsAre(28));
    EXPECT_EQ(lastShown().title, QStringLiteral("Record was not updated"));
    EXPECT_TRUE(lastShown().text.endsWith(QStringLiteral("making changes to the PACIENTES file.")))
        << qPrintable(lastShown().text);

    // All three files read as before the rename: the provider, Marta's "osde" and both differently
    // cased patient links.
    EXPECT_THAT(column(all<OBRASSOCIALES>(), &OBRASSOCIALES::NOMBRE), ElementsAre("OSDE"));
    EXPECT_THAT(column(all<MADRES>(), &MADRES::OBRASOCIAL), ElementsAre("osde", "IOMA"));
    EXPECT_THAT(column(all<PACIENTES>(), &PACIENTES::OBRASOCIAL), ElementsAre("OSDE", "IOMA", "Osde"));
    // The form keeps what the user typed; the record as read is still the stored one, so a
    // second try after the fault is mended goes through.
    EXPECT_EQ(data.buffer<OBRASSOCIALES>().NOMBRE, QStringLiteral("OSDE Plus"));
    sql::Connection connection(
        QDir::current().absoluteFilePath(fileDesc(FileId::PACIENTES).fileName()), false, false);
    ASSERT_TRUE(connection.exec("DROP TRIGGER refuse"));
    // The same buffer is written again with no new fetch, and now patients 1 and 3 are rewritten.
    EXPECT_EQ(data.relation<OBRASSOCIALES>().change(), AccessResult::Ok);
    EXPECT_THAT(
        column(all<PACIENTES>(), &PACIENTES::OBRASOCIAL), ElementsAre("OSDE Plus", "IOMA", "OSDE Plus"));
}

// The children are rewritten where they stand when the rename is written, not as this thread
// last saw them: one that another station changed meanwhile is renamed too and keeps the
// other station's change.
TEST_F(RelationChangeTest, AChildChangedByAnotherStationMeanwhileIsRenamedAndKeepsThatChange)
{
    layOutProvider();
    // The provider is read before the other station writes, so this thread's view of patient 3 is
    // stale when the rename is written.
    fetchInto<OBRASSOCIALES>("OBR:KNOMBRE", [](OBRASSOCIALES& o) { o.NOMBRE = QStringLiteral("OSDE"); });
    {
        sql::Connection otherStation(
            QDir::current().absoluteFilePath(fileDesc(FileId::PACIENTES).fileName()), false, false);
        // The key collation is registered on this raw connection before it updates records of the
        // file.
        ASSERT_TRUE(registerKeyCollation(otherStation.handle()));
        // The update raises _version as a station's write would, and the block closes this
        // connection before the rename is written.
        ASSERT_TRUE(otherStation.exec("UPDATE records SET \"NOMBRE\" = 'Carla Ruiz', \"_version\" = "
                                      "\"_version\" + 1 WHERE \"CODIGO\" = 3"))
            << qPrintable(otherStation.error().text);
    }
    data.buffer<OBRASSOCIALES>().NOMBRE = QStringLiteral("OSDE Plus");
    ASSERT_EQ(data.relation<OBRASSOCIALES>().change(), AccessResult::Ok);
    EXPECT_THAT(
        column(all<PACIENTES>(), &PACIENTES::OBRASOCIAL), ElementsAre("OSDE Plus", "IOMA", "OSDE Plus"));
    // Patient 3 carries both the new provider name and the other station's NOMBRE.
    EXPECT_THAT(column(all<PACIENTES>(), &PACIENTES::NOMBRE), ElementsAre("Ana", "Beto", "Carla Ruiz"));
    EXPECT_THAT(column(all<MADRES>(), &MADRES::OBRASOCIAL), ElementsAre("OSDE Plus", "IOMA"));
}

TEST_F(RelationChangeTest, ACascadeLeavesTheBufferOfAChildBeingEditedOnTheThread)
{
    layOutProvider();
    // Patient 3 is one the rename rewrites on disk, and its buffer here is edited without being
    // written.
    fetchInto<PACIENTES>("PAC:KCODIGO", [](PACIENTES& p) { p.CODIGO = 3; });
    data.buffer<PACIENTES>().TELEFONO = QStringLiteral("being typed");
    const auto edited = cloneRecord(fileDesc(FileId::PACIENTES), data.buffer<PACIENTES>());
    ASSERT_EQ(renameProvider("OSDE Plus"), AccessResult::Ok);
    // The buffer, typed TELEFONO and old "Osde" included, is left exactly as cloned, and the
    // access still stands on record 3 though the disk record changed under it.
    expectSameFields(fileDesc(FileId::PACIENTES), *edited, data.buffer<PACIENTES>());
    EXPECT_EQ(data.access<PACIENTES>().current().id, 3);
}

TEST_F(RelationChangeTest, ATransactionThatCannotBeginShowsMessage24AndWritesNothing)
{
    layOutProvider();
    const auto providers = versions<OBRASSOCIALES>();
    // The fixture's own connection holds a buffered write on the mothers file, so the transaction
    // the rename needs across related files cannot begin.
    ASSERT_TRUE(disk(FileId::MADRES).beginBuffered().ok());
    // The limit bounds how long that begin waits for the lock before giving up.
    data.relation<OBRASSOCIALES>().setTransactionLimit(std::chrono::milliseconds(50));
    acknowledge();
    EXPECT_EQ(renameProvider("OSDE Plus"), AccessResult::Failed);
    // Message 24 names the file being changed, OBRASSOCIALES, not the one holding the lock.
    ASSERT_THAT(shownNumbers(), ElementsAre(24));
    EXPECT_EQ(lastShown().title, QStringLiteral("Transaction cancelled"));
    EXPECT_TRUE(
        lastShown().text.endsWith(QStringLiteral(") attempting to frame the transaction on OBRASSOCIALES.")))
        << qPrintable(lastShown().text);
    // The held write is flushed first; then the providers' versions and the mothers' lowercase
    // "osde" show that nothing was written.
    ASSERT_TRUE(disk(FileId::MADRES).flush().ok());
    EXPECT_EQ(versions<OBRASSOCIALES>(), providers);
    EXPECT_THAT(column(all<MADRES>(), &MADRES::OBRASOCIAL), ElementsAre("osde", "IOMA"));
}

// A change that would give a unique key a value another record has: message 15 naming the
// key, as an insert gets, and the file as it was.
struct DuplicatingChange {
    // Names the case in test output through PrintTo.
    const char* what;
    // Receives the fixture and uses its public put, since a captureless lambda cannot reach the
    // protected store.
    void (*layOut)(RelationTest&);
    // Runs on the Dictionary and returns the relation's result, or Fatal when the record could not
    // be opened or read.
    AccessResult (*change)(Dictionary&);
    // The text the message must end with: a key name for two cases, a key description for the
    // patient code.
    const char* keyDescription;
};

void PrintTo(const DuplicatingChange& c, std::ostream* out)
{
    *out << c.what;
}

// Does what changeThrough does without the fixture, returning Fatal instead of asserting, since
// gtest's ASSERT macros work only in functions returning void; a Fatal then fails the expectation
// of Failed.
template <class R>
AccessResult changeFetched(Dictionary& data, const char* keyName, const std::function<void(R&)>& select,
    const std::function<void(R&)>& edit)
{
    if (data.relation<R>().open() != AccessResult::Ok)
        return AccessResult::Fatal;
    select(data.buffer<R>());
    if (data.access<R>().fetch(data.access<R>().key(keyName)) != AccessResult::Ok)
        return AccessResult::Fatal;
    edit(data.buffer<R>());
    return data.relation<R>().change();
}

// Parameterised over DuplicatingChange, with the RelationTest helpers at hand.
class DuplicatingChanges : public RelationTest, public testing::WithParamInterface<DuplicatingChange> { };

TEST_P(DuplicatingChanges, ShowMessage15NamingTheKeyAndWriteNothing)
{
    GetParam().layOut(*this);
    // Versions of every file the cases touch, so in any case a write to any of them breaks the
    // equality.
    const auto before
        = std::make_tuple(versions<MOTIVOS>(), versions<OBRASSOCIALES>(), versions<PACIENTES>());
    acknowledge();
    EXPECT_EQ(GetParam().change(data), AccessResult::Failed);
    // Only one message is shown, the duplicate key one.
    ASSERT_THAT(shownNumbers(), ElementsAre(core::message::DuplicateKey));
    EXPECT_EQ(lastShown().title, QStringLiteral("Duplicate Key Error"));
    // The text is the one an insert gets, though the operation here is a change.
    EXPECT_EQ(lastShown().text,
        QStringLiteral("Adding this record creates a duplicate entry for the key: %1")
            .arg(QString::fromUtf8(GetParam().keyDescription)));
    EXPECT_EQ(std::make_tuple(versions<MOTIVOS>(), versions<OBRASSOCIALES>(), versions<PACIENTES>()), before);
}

INSTANTIATE_TEST_SUITE_P(OfUniqueKeys, DuplicatingChanges,
    testing::Values(DuplicatingChange { "a reason renamed to another in other case",
                        [](RelationTest& test) {
                            MOTIVOS reason;
                            reason.MOTIVO = QStringLiteral("CONTROL");
                            test.put(reason);
                            reason.MOTIVO = QStringLiteral("FIEBRE");
                            test.put(reason);
                        },
                        [](Dictionary& data) {
                            // FIEBRE renamed to "control" collides with the stored "CONTROL", so
                            // the unique key compares without regard to case.
                            return changeFetched<MOTIVOS>(
                                data, "MOT:KMOTIVO", [](MOTIVOS& m) { m.MOTIVO = QStringLiteral("FIEBRE"); },
                                [](MOTIVOS& m) { m.MOTIVO = QStringLiteral("control"); });
                        },
                        "MOT:KMOTIVO" },
        DuplicatingChange { "a provider renamed to another",
            [](RelationTest& test) {
                OBRASSOCIALES provider;
                provider.NOMBRE = QStringLiteral("OSDE");
                test.put(provider);
                provider.NOMBRE = QStringLiteral("IOMA");
                test.put(provider);
                // A patient names IOMA, so the rename would also rewrite a child; unchanged
                // patient versions show the cascade left nothing behind.
                test.put(patient(1, "Ana", "IOMA"));
            },
            [](Dictionary& data) {
                return changeFetched<OBRASSOCIALES>(
                    data, "OBR:KNOMBRE", [](OBRASSOCIALES& o) { o.NOMBRE = QStringLiteral("IOMA"); },
                    [](OBRASSOCIALES& o) { o.NOMBRE = QStringLiteral("OSDE"); });
            },
            "OBR:KNOMBRE" },
        DuplicatingChange { "a patient code changed to a taken one",
            [](RelationTest& test) {
                test.put(patient(1, "Ana"));
                test.put(patient(2, "Beto"));
            },
            [](Dictionary& data) {
                // Patient 2's code changed to 1, which patient 1 holds; the message names this key
                // by its description.
                return changeFetched<PACIENTES>(
                    data, "PAC:KCODIGO", [](PACIENTES& p) { p.CODIGO = 2; },
                    [](PACIENTES& p) { p.CODIGO = 1; });
            },
            "Indice por código" }));

} // namespace
} // namespace nidora::data::test

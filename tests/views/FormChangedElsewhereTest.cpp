// A change form whose record another station changed meanwhile: the other station is a
// second process on the same folder.
#include "views/FormSession.h"

#include "data/records/Catalogue.h"
#include "views/FieldHistory.h"

#include "data/AccessTestFixture.h"
#include "support/OtherStation.h"

#include <gmock/gmock.h>

#include <optional>

namespace nidora::views {
namespace {

using data::AccessResult;
using data::FileId;
using data::PACIENTES;
using nidora::test::OtherStation;
using testing::ElementsAre;

class FormChangedElsewhereTest : public data::test::AccessTest {
protected:
    void SetUp() override
    {
        PACIENTES ana = nidora::test::patient(1, "Ana");
        ana.CIUDAD = QStringLiteral("Rosario");
        store(ana);
        ASSERT_EQ(data.relation(FileId::PACIENTES).open(), AccessResult::Ok);
        data.buffer<PACIENTES>().CODIGO = 1;
        ASSERT_EQ(access(FileId::PACIENTES).fetch(key(FileId::PACIENTES, "PAC:KCODIGO")), AccessResult::Ok);
        form.emplace(data.relation(FileId::PACIENTES), ChangeRecord, FormCaptions {});
    }
    void TearDown() override { data.relation(FileId::PACIENTES).close(); }

    PACIENTES& onScreen() { return data.buffer<PACIENTES>(); }
    PACIENTES stored() { return all<PACIENTES>().at(0); }
    std::int64_t storedVersion()
    {
        PACIENTES read;
        data::RecordRef ref;
        EXPECT_TRUE(disk(FileId::PACIENTES).read(1, read, &ref).ok());
        return ref.version;
    }

    // Here the city is typed as Tandil while the reception writes Salta; then OK, message 7
    // acknowledged and, for a form without a history, message 37 answered `retry`.
    FormStep okAfterTheReceptionChangedIt(std::optional<core::Answer> retry = std::nullopt)
    {
        onScreen().CIUDAD = QStringLiteral("Tandil");
        return okAfterTheReceptionWroteSalta(retry);
    }
    FormStep okAfterTheReceptionWroteSalta(std::optional<core::Answer> retry)
    {
        OtherStation reception({ "change-city", "1", "Salta" });
        EXPECT_EQ(reception.finish(), 0);
        acknowledge(); // message 7 or 8
        if (retry)
            presenter.answer(*retry);
        return form->ok();
    }

    // Opened on the record as read, as the list calls it.
    std::optional<FormSession> form;
};

// The user's changes go on the reception's version: trying again writes what the user changed
// and keeps what the reception wrote to the fields the user left alone.
TEST_F(FormChangedElsewhereTest, TryingAgainWritesTheUsersChangesOnTheOtherStationsVersion)
{
    onScreen().TELEFONO = QStringLiteral("4412345");
    EXPECT_EQ(okAfterTheReceptionWroteSalta(core::Answer::Yes), (FormStep { true, Completed, false }));
    EXPECT_THAT(shownNumbers(), ElementsAre(core::message::ChangedElsewhere, core::message::RetryUpdate));
    EXPECT_EQ(stored().CIUDAD, QStringLiteral("Salta"));
    EXPECT_EQ(stored().TELEFONO, QStringLiteral("4412345"));
}

// Where both changed the same field, the user who chose to try again has the last word.
TEST_F(FormChangedElsewhereTest, TryingAgainWritesTheCityTheUserTypedOverTheirs)
{
    EXPECT_EQ(okAfterTheReceptionChangedIt(core::Answer::Yes), (FormStep { true, Completed, false }));
    EXPECT_EQ(stored().CIUDAD, QStringLiteral("Tandil"));
}

TEST_F(FormChangedElsewhereTest, NoClosesTheFormAndWritesNothingOverTheirChange)
{
    const std::int64_t theirs = [&] {
        OtherStation reception({ "change-city", "1", "Salta" });
        EXPECT_EQ(reception.finish(), 0);
        return storedVersion();
    }();
    onScreen().CIUDAD = QStringLiteral("Tandil");
    acknowledge();
    presenter.answer(core::Answer::No);
    EXPECT_EQ(form->ok(), (FormStep { true, Cancelled, false }));
    EXPECT_EQ(storedVersion(), theirs);
    EXPECT_EQ(stored().CIUDAD, QStringLiteral("Salta"));
}

// Staying in the form, the user sees what the reception wrote beside what he typed, which a
// later OK writes.
TEST_F(FormChangedElsewhereTest, CancelStaysShowingTheirChangesWithTheUsersAndALaterOkWritesThem)
{
    onScreen().TELEFONO = QStringLiteral("4412345");
    EXPECT_EQ(
        okAfterTheReceptionWroteSalta(core::Answer::Cancel), (FormStep { false, Cancelled, false, true }));
    EXPECT_EQ(onScreen().CIUDAD, QStringLiteral("Salta"));
    EXPECT_EQ(onScreen().TELEFONO, QStringLiteral("4412345"));
    EXPECT_NE(stored().TELEFONO, QStringLiteral("4412345"));
    EXPECT_TRUE(form->changed());
    EXPECT_EQ(form->ok(), (FormStep { true, Completed, false }));
    EXPECT_EQ(stored().CIUDAD, QStringLiteral("Salta"));
    EXPECT_EQ(stored().TELEFONO, QStringLiteral("4412345"));
    EXPECT_THAT(shownNumbers(), ElementsAre(core::message::ChangedElsewhere, core::message::RetryUpdate));
}

// A user who typed what the reception wrote has nothing left to write: the form completes
// without asking.
TEST_F(FormChangedElsewhereTest, WithNothingLeftToWriteTheFormCompletesWithoutAsking)
{
    onScreen().CIUDAD = QStringLiteral("Salta");
    OtherStation reception({ "change-city", "1", "Salta" });
    EXPECT_EQ(reception.finish(), 0);
    const std::int64_t theirs = storedVersion();
    acknowledge();
    EXPECT_EQ(form->ok(), (FormStep { true, Completed, false }));
    EXPECT_EQ(storedVersion(), theirs);
    EXPECT_THAT(shownNumbers(), ElementsAre(core::message::ChangedElsewhere));
}

TEST_F(FormChangedElsewhereTest, AFormWithAHistorySaysSoWithMessage8AndKeepsWhatWasTypedToRecall)
{
    FieldHistory history;
    form.emplace(data.relation(FileId::PACIENTES), ChangeRecord, FormCaptions {}, &history);
    const data::FieldDesc& city = *data::fileDesc(FileId::PACIENTES).field(QStringLiteral("PAC:CIUDAD"));
    EXPECT_FALSE(form->recall(city)) << "nothing completed on this thread yet";

    EXPECT_EQ(okAfterTheReceptionChangedIt(), (FormStep { false, Cancelled, false, true }));
    EXPECT_THAT(shownNumbers(), ElementsAre(core::message::ChangedElsewhereShown));
    EXPECT_EQ(onScreen().CIUDAD, QStringLiteral("Salta"));
    EXPECT_EQ(history.last(FileId::PACIENTES), nullptr)
        << "the thread's history holds completed records only";

    ASSERT_TRUE(form->recall(city));
    EXPECT_EQ(onScreen().CIUDAD, QStringLiteral("Tandil"));
    EXPECT_EQ(form->ok(), (FormStep { true, Completed, false }));
    EXPECT_EQ(stored().CIUDAD, QStringLiteral("Tandil"));
    const data::Record* kept = history.last(FileId::PACIENTES);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(static_cast<const PACIENTES*>(kept)->CIUDAD, QStringLiteral("Tandil"));
}

} // namespace
} // namespace nidora::views

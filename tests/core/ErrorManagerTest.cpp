/*
 * These tests drive `ErrorManager`. `raise` and `raiseWithCancel` look up a message number, show
 * it through a presenter, and return the chosen answer. Fatal messages then call an end-program
 * hook, and file errors are kept as the last error of the calling thread. It also keeps one
 * procedure list shared by all threads, each entry tagged with its thread, and `removeProcedure`
 * pops the caller's latest entry. The fixture swaps in a scripted presenter, a thread-number
 * provider that reads `thread`, and an end hook that only counts. A test can thus switch threads
 * by setting a field before each call.
 */
#include "core/ErrorManager.h"
#include "support/ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace nidora::framework {
namespace {

// An error manager whose calling thread a test chooses, whose messages go to a script and
// whose "end the program" only counts.
class ErrorManagerTest : public testing::Test {
protected:
    // `shownBeforeEnd` records how many boxes had been shown when the end hook ran. This proves
    // that the message appeared before the program was ended.
    ErrorManagerTest()
    {
        errors.setPresenter(&presenter);
        errors.setThreadNumberProvider([this] { return thread; });
        errors.setEndProgram([this] {
            ++ends;
            shownBeforeEnd = presenter.shown().size();
        });
    }

    static core::MessageArgs fileError(const char* file, const char* text, int code)
    {
        core::MessageArgs args;
        args.file = QString::fromUtf8(file);
        args.errorText = QString::fromUtf8(text);
        args.errorCode = code;
        return args;
    }

    test::ScriptedPresenter presenter;
    core::ErrorManager errors;
    int thread = 1;
    int ends = 0;
    std::size_t shownBeforeEnd = 0;
};

// Message 26 is fatal. One acknowledged box leads to exactly one end call, and the text asks for
// OK to end.
TEST_F(ErrorManagerTest, FatalMessageEndsTheProgramOnceAcknowledged)
{
    presenter.answer(core::Answer::Ok);
    errors.raise(26, fileError("TABENFERMED", "unable to open database file", 14));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shownBeforeEnd, 1u);
    EXPECT_TRUE(
        presenter.shown().front().text.endsWith(QStringLiteral(".  Press OK to end this application")));
}

// Another thread meets the same damaged file while the first box still waits for its OK: the
// program ends with the first box, and no second one is shown for that file.
TEST_F(ErrorManagerTest, AFatalMessageForAFileWhoseBoxIsShownShowsNoSecondBox)
{
    // This presenter runs `otherThreads` only during the first box. `std::exchange` empties it
    // before the call, so the nested `raise` calls cannot start it again. It records only the text
    // up to the first '.'.
    struct Meanwhile : core::MessagePresenter {
        std::function<void()> otherThreads;
        std::vector<QString> shown;
        core::Answer present(const core::MessageRequest& request) override
        {
            shown.push_back(request.text.section(QLatin1Char('.'), 0, 0));
            if (auto run = std::exchange(otherThreads, nullptr))
                run();
            return core::Answer::Ok;
        }
    } boxes;
    errors.setPresenter(&boxes);
    // While TITULOS's box is open, TITULOS fails again and TEMAS fails too. Only TEMAS gets a new
    // box, so two boxes are shown and the hook runs twice.
    boxes.otherThreads = [this] {
        errors.raise(26, fileError("TITULOS", "damaged", 11));
        errors.raise(26, fileError("TEMAS", "damaged", 11));
    };

    errors.raise(26, fileError("TITULOS", "damaged", 11));

    EXPECT_EQ(boxes.shown,
        (std::vector<QString> { QStringLiteral("File TITULOS could not be opened"),
            QStringLiteral("File TEMAS could not be opened") }));
    EXPECT_EQ(ends, 2) << "the first box's and the other file's";
    // Once acknowledged, the file's message is shown again (as the program would not be there).
    errors.raise(26, fileError("TITULOS", "damaged", 11));
    EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(ErrorManagerTest, OtherLevelsNeverEndTheProgram)
{
    // These numbers are notices, and 11 is a question answered No. None of them calls the end
    // hook.
    for (int number : { 1, 2, 15, 25, 42 }) {
        presenter.answer(core::Answer::Ok);
        EXPECT_EQ(errors.raise(number), core::Answer::Ok) << number;
    }
    presenter.answer(core::Answer::No);
    errors.raise(11);
    EXPECT_EQ(ends, 0);
}

TEST_F(ErrorManagerTest, QuestionReturnsTheChosenAnswer)
{
    // `answer` chains, and the answers are used in the order given. Message 11 is shown with Yes
    // and No buttons, and Yes is the default.
    presenter.answer(core::Answer::Yes).answer(core::Answer::No);
    EXPECT_EQ(errors.raise(11), core::Answer::Yes);
    EXPECT_EQ(errors.raise(11), core::Answer::No);
    EXPECT_EQ(presenter.shown().front().buttons, core::MessageButtons::YesNo);
    EXPECT_EQ(presenter.shown().front().defaultAnswer, core::Answer::Yes);
}

TEST_F(ErrorManagerTest, FailedDeleteCanOfferCancelAsWell)
{
    // The relation object asks message 36 with Yes and No; a form asks it with Cancel too.
    presenter.answer(core::Answer::Yes).answer(core::Answer::Cancel);
    EXPECT_EQ(errors.raise(36), core::Answer::Yes);
    EXPECT_EQ(errors.raiseWithCancel(36), core::Answer::Cancel);
    const core::MessageRequest& withCancel = presenter.shown().back();
    EXPECT_EQ(withCancel.buttons, core::MessageButtons::YesNoCancel);
    EXPECT_EQ(withCancel.defaultAnswer, core::Answer::Cancel);
    EXPECT_EQ(withCancel.title, QStringLiteral("Record Delete Error"));
}

// Numbers 17 and 99 have no message, and 15 cannot take Cancel, so each call throws. The presenter
// is never called, which shows the checks come before any box.
TEST_F(ErrorManagerTest, UnknownNumbersAndCancelOnANoticeAreRefused)
{
    EXPECT_THROW(errors.raise(17), std::invalid_argument);
    EXPECT_THROW(errors.raise(99), std::invalid_argument);
    EXPECT_THROW(errors.raiseWithCancel(15), std::invalid_argument);
    EXPECT_TRUE(presenter.shown().empty());
}

// With no presenter set, a question gets its stopping answer instead of its default: 35 gives No
// and 37 gives Cancel. A notice still gives Ok, and fatal 12 still calls the end hook.
TEST(ErrorManagerUnattended, QuestionsStopTheOperationWhenNobodyCanAnswer)
{
    // Taking the default would answer "Try Again?" with Yes for ever.
    core::ErrorManager errors;
    int ends = 0;
    errors.setEndProgram([&ends] { ++ends; });
    EXPECT_EQ(errors.raise(35), core::Answer::No);
    EXPECT_EQ(errors.raise(37), core::Answer::Cancel);
    EXPECT_EQ(errors.raise(15), core::Answer::Ok);
    errors.raise(12);
    EXPECT_EQ(ends, 1);
}

// `lastError()` with no argument uses the current thread, here 3. Thread 1 never raised, so it
// still has an empty status.
TEST_F(ErrorManagerTest, EachThreadKeepsItsOwnLastError)
{
    presenter.answer(core::Answer::Ok).answer(core::Answer::Ok);
    thread = 2;
    errors.raise(28, fileError("CONSULTAS", "disk I/O error", 10));
    thread = 3;
    core::MessageArgs duplicate;
    duplicate.file = QStringLiteral("MOTIVOS");
    duplicate.key = QStringLiteral("MOT:KMOTIVO");
    duplicate.message = QStringLiteral("MOT:KMOTIVO");
    errors.raise(15, duplicate);

    EXPECT_EQ(errors.lastError(2),
        (core::ErrorStatus { .messageNumber = 28,
            .errorCode = 10,
            .errorText = QStringLiteral("disk I/O error"),
            .file = QStringLiteral("CONSULTAS") }));
    EXPECT_EQ(errors.lastError(),
        (core::ErrorStatus {
            .messageNumber = 15, .file = QStringLiteral("MOTIVOS"), .key = QStringLiteral("MOT:KMOTIVO") }));
    EXPECT_EQ(errors.lastError(1), core::ErrorStatus {});
}

// Question 36 leaves thread 1's last error as message 13.
TEST_F(ErrorManagerTest, QuestionsLeaveTheLastErrorAlone)
{
    presenter.answer(core::Answer::Ok).answer(core::Answer::No);
    errors.raise(13, fileError("PACIENTES", "constraint failed", 19));
    errors.raise(36);
    EXPECT_EQ(errors.lastError().messageNumber, 13);
}

// `setLastError` records a status without showing anything. The status is kept under thread 4
// only.
TEST_F(ErrorManagerTest, SilentFailuresAreRecordedOnTheirThread)
{
    thread = 4;
    errors.setLastError({ .errorCode = 5,
        .errorText = QStringLiteral("database is locked"),
        .file = QStringLiteral("AGENDA") });
    EXPECT_EQ(errors.lastError(4).errorCode, 5);
    thread = 1;
    EXPECT_EQ(errors.lastError(), core::ErrorStatus {});
    EXPECT_TRUE(presenter.shown().empty());
}

// Each thread's entries are kept apart even when the names match. `removeProcedure` returns false
// once the calling thread has no entries left.
TEST_F(ErrorManagerTest, ProceduresOfTwoThreadsWithTheSameNamesAreKeptApart)
{
    thread = 2;
    errors.addProcedure(QStringLiteral("BrowseUSUARIOS"));
    thread = 3;
    errors.addProcedure(QStringLiteral("BrowseUSUARIOS"));
    thread = 2;
    errors.addProcedure(QStringLiteral("USUARIOS:Ficha"));
    thread = 3;
    errors.addProcedure(QStringLiteral("USUARIOS:Ficha"));

    // Thread 2's form ends, then thread 3's list: each takes its own thread's latest entry.
    thread = 2;
    EXPECT_TRUE(errors.removeProcedure());
    thread = 3;
    EXPECT_TRUE(errors.removeProcedure());
    EXPECT_TRUE(errors.removeProcedure());
    EXPECT_FALSE(errors.removeProcedure());

    const std::vector<core::ProcedureEntry> left = errors.procedures();
    EXPECT_EQ(left, (std::vector<core::ProcedureEntry> { { 2, QStringLiteral("BrowseUSUARIOS") } }));
}

// `forgetThread(2)` drops both thread 2's last error and its procedures, while thread 3's entry
// stays.
TEST_F(ErrorManagerTest, AnEndedThreadLeavesNothingForTheNextOneOfItsNumber)
{
    presenter.answer(core::Answer::Ok);
    thread = 2;
    errors.addProcedure(QStringLiteral("PantallaBackup"));
    errors.raise(21, fileError("OUTPUT", "out of memory", 7));
    thread = 3;
    errors.addProcedure(QStringLiteral("Informes"));

    errors.forgetThread(2);
    EXPECT_EQ(errors.lastError(2), core::ErrorStatus {});
    EXPECT_EQ(errors.procedures(), (std::vector<core::ProcedureEntry> { { 3, QStringLiteral("Informes") } }));
}

// Each worker sets its own `thread_local` number, so the provider reports the real calling thread.
// After the balanced adds and removes, each thread should leave only "Main". The entries are
// sorted by thread first, because their order across threads is not fixed.
TEST(ErrorManagerProcedures, ListStaysWholeUnderConcurrentChanges)
{
    // The list is shared by every thread; here real threads change it at once.
    core::ErrorManager errors;
    thread_local int threadNumber = 1;
    errors.setThreadNumberProvider([] { return threadNumber; });
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    auto work = [&errors](int number) {
        threadNumber = number;
        errors.addProcedure(QStringLiteral("Main"));
        for (int i = 0; i < kRounds; ++i) {
            errors.addProcedure(QStringLiteral("BrowsePACIENTES"));
            errors.addProcedure(QStringLiteral("UpdatePACIENTES"));
            errors.removeProcedure();
            errors.removeProcedure();
        }
    };
    std::vector<std::thread> threads;
    for (int number = 2; number < 2 + kThreads; ++number)
        threads.emplace_back(work, number);
    for (std::thread& t : threads)
        t.join();

    std::vector<core::ProcedureEntry> left = errors.procedures();
    std::sort(left.begin(), left.end(),
        [](const core::ProcedureEntry& a, const core::ProcedureEntry& b) { return a.thread < b.thread; });
    std::vector<core::ProcedureEntry> expected;
    for (int number = 2; number < 2 + kThreads; ++number)
        expected.push_back({ number, QStringLiteral("Main") });
    EXPECT_EQ(left, expected) << "entries lost or duplicated";
}

} // namespace
} // namespace nidora::framework

/*
 * Runs the report-progress window on real consultations and checks its percent label, bar, the
 * records the layout printed, the pages each previewer was handed, the report's answer and any
 * message shown. Each test starts the report on its own logical thread with startReport, drives it
 * with tick (one timer event each) and waits in ended until the scheduler no longer knows that
 * thread. Percentages are read over all 122 stored consultations and truncated: after 50 records
 * 50/122 gives 40%, after 100 it gives 81%.
 */
#include "views/ReportProgress.h"

#include "ReportTestSupport.h"
#include "framework/WindowTestSupport.h"

#include <QLabel>
#include <QProgressBar>

#include <gmock/gmock.h>

#include <numeric>

namespace nidora::views {
namespace {

using data::CONSULTAS;
using data::FileId;
using framework::event::Timer;
using testing::ElementsAre;

const QString kCaption = QStringLiteral("Report Progress...");

// The consultations file of a small practice, a report over it started on a logical thread of
// its own as its prompt would, and the timer driven by hand: each tick() is one timer event.
class ReportProgressTest : public data::test::AccessTest {
protected:
    // Entries in the error manager's procedure list carry the logical thread number; the
    // destructor puts back a provider that always answers 1.
    ReportProgressTest() { core::AppErrorManager.setThreadNumberProvider(&framework::CurrentThreadNumber); }
    ~ReportProgressTest() override
    {
        core::AppErrorManager.setThreadNumberProvider([] { return 1; });
    }

    void SetUp() override { test::storeConsultations(disk(FileId::CONSULTAS)); }

    // Starts the report over the consultations of one patient; answer is set when it returns.
    int startReport(std::int64_t patientCode, RecordFilter filter = {}, int timer = 0,
        ReportPreviewer* handedTo = nullptr)
    {
        // The report is kept in the fixture so it outlives this call; the started thread reads it
        // through report_.
        report_.emplace(Report { .procedure = QStringLiteral("PrintHISCLINICA"),
            .file = data.relation(FileId::CONSULTAS),
            .order = test::consultationsOf(key(FileId::CONSULTAS, "CON:KPACIENTE"), patientCode),
            .filter = std::move(filter),
            .bands = bands,
            .previewer = handedTo ? *handedTo : previewer,
            .timerHundredths = timer });
        // Returns the logical thread number that driver.start gave the report; answerLeft keeps
        // the thread's CallResponse after runReport returns, so a test can compare it with the
        // answer itself.
        return driver.start([this] {
            const Response response = runReport(*report_);
            answer = response;
            answerLeft = framework::currentThread().CallResponse;
        });
    }

    void tick(int thread)
    {
        // Once the thread has ended nothing is posted and the call only settles the driver.
        if (framework::ThreadContext* context = scheduler.find(thread))
            context->events().post(framework::ThreadEvent { Timer, nullptr, {} });
        driver.settle();
    }

    QString percentText() const
    {
        // Gives an empty string once the window has gone, as barValue gives -1.
        auto* label = qobject_cast<QLabel*>(driver.find(QLatin1String(ReportProgressWindow::kPercentText)));
        return label ? label->text() : QString();
    }
    int barValue() const
    {
        auto* bar = qobject_cast<QProgressBar*>(driver.find(QLatin1String(ReportProgressWindow::kBar)));
        return bar ? bar->value() : -1;
    }
    bool ended(int thread)
    {
        // True once the scheduler has dropped the thread, that is once runReport returned.
        return driver.runUntil([&] { return scheduler.find(thread) == nullptr; });
    }

    // With patient 2 this keeps consultations 120 down to 111: 10 records, so 4 pages at three a
    // page.
    static bool after110(const data::Record& r) { return static_cast<const CONSULTAS&>(r).CODIGO > 110; }

    framework::Scheduler scheduler;
    nidora::test::WindowDriver driver;
    test::NotingBands bands;
    test::PreviewSink previewer;
    std::optional<Report> report_;
    std::optional<Response> answer;
    int answerLeft = -1;
};

TEST_F(ReportProgressTest, PassInKeyOrderWithRangeAndFilterHandsItsPagesToThePreviewer)
{
    const int thread = startReport(2, after110);
    ASSERT_NE(driver.window(kCaption), nullptr);
    EXPECT_TRUE(bands.printed.empty()) << "nothing is printed before the first tick";
    // The first readings are taken before any tick, which is why the expected lists start at 0.
    std::vector<QString> percents { percentText() };
    std::vector<int> bar { barValue() };
    // The 100% reading can only be seen here, while the preview is shown and the window is still
    // up.
    previewer.onPreview = [&] {
        percents.push_back(percentText());
        bar.push_back(barValue());
    };
    // Ten ticks bound a pass that should end on its third.
    for (int ticks = 0; ticks < 10 && scheduler.find(thread); ++ticks) {
        tick(thread);
        // After each tick the window is sampled only while nothing has been previewed yet, so the
        // final reading is not taken twice.
        if (previewer.previewed.empty() && driver.window(kCaption)) {
            percents.push_back(percentText());
            bar.push_back(barValue());
        }
    }
    ASSERT_TRUE(ended(thread));
    // 122 consultations, 50 read a tick: the range of patient 2 ends on the third.
    EXPECT_THAT(percents, ElementsAre("0%", "40%", "81%", "100%"));
    EXPECT_THAT(bar, ElementsAre(0, 40, 81, 100));
    EXPECT_THAT(bands.printed, ElementsAre(120, 119, 118, 117, 116, 115, 114, 113, 112, 111));
    EXPECT_THAT(previewer.previewed, ElementsAre(4));
    EXPECT_THAT(test::pageNumbersOf(previewer.handed), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(previewer.zooms, ElementsAre("Zoom (100%)"));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(answerLeft, Completed);
    EXPECT_EQ(driver.window(kCaption), nullptr);
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_FALSE(access(FileId::CONSULTAS).isOpen()) << "the report closes what it opened";
}

TEST_F(ReportProgressTest, CancelHandsNothingOnAndAnswersCancelled)
{
    const int thread = startReport(2);
    tick(thread);
    ASSERT_EQ(percentText(), "40%");
    driver.click(QLatin1String(ReportProgressWindow::kCancel));
    ASSERT_TRUE(ended(thread));
    // One tick read one step of records before the cancel, and nothing more is read after it.
    EXPECT_EQ(bands.printed.size(), std::size_t(ReportPass::kRecordsPerStep));
    EXPECT_TRUE(previewer.previewed.empty());
    EXPECT_EQ(answer, Cancelled);
    EXPECT_EQ(answerLeft, Cancelled);
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(ReportProgressTest, ClosingTheWindowCancelsLikeTheButton)
{
    const int thread = startReport(2);
    // Closed before any tick, so not a single record is printed.
    driver.close(kCaption);
    ASSERT_TRUE(ended(thread));
    EXPECT_TRUE(bands.printed.empty());
    EXPECT_TRUE(previewer.previewed.empty());
    EXPECT_EQ(answer, Cancelled);
}

TEST_F(ReportProgressTest, EmptySelectionShowsMessage25AndLeavesNoWindowOpen)
{
    acknowledge();
    // Patient 9 has no consultations, so the first tick finds the selection empty.
    const int thread = startReport(9);
    tick(thread);
    ASSERT_TRUE(ended(thread));
    EXPECT_THAT(shownNumbers(), ElementsAre(25));
    EXPECT_TRUE(previewer.previewed.empty());
    EXPECT_EQ(answer, Cancelled);
    EXPECT_EQ(driver.window(kCaption), nullptr);
    // The report's procedure entry is gone once its thread has ended.
    EXPECT_TRUE(core::AppErrorManager.procedures().empty());
}

TEST_F(ReportProgressTest, AnotherThreadsWindowStaysUsableWhileTheReportRuns)
{
    bool otherEnded = false;
    driver.start([&] {
        framework::test::SampleWindow other(QStringLiteral("Other"));
        other.run();
        otherEnded = true;
    });
    const int thread = startReport(2);
    tick(thread);
    ASSERT_NE(driver.window(kCaption), nullptr);
    ASSERT_TRUE(driver.window(QStringLiteral("Other"))->isEnabled());
    // The sample window's thread, started first, is thread 2; the report's thread comes after it.
    EXPECT_THAT(core::AppErrorManager.procedures(),
        ElementsAre(core::ProcedureEntry { 2, QStringLiteral("Sample:Other") },
            core::ProcedureEntry { thread, QStringLiteral("PrintHISCLINICA") }));

    // The other window is answered and ends while the report is still waiting for its ticks.
    driver.type(QStringLiteral("?CODIGO"), QStringLiteral("7"));
    driver.click(QStringLiteral("?OK:Other"));
    ASSERT_TRUE(driver.runUntil([&] { return otherEnded; }));
    EXPECT_NE(driver.window(kCaption), nullptr) << "the report goes on meanwhile";

    // Without a filter all 120 consultations of patient 2 are read, 50 a tick, and go out as 40
    // pages.
    for (int ticks = 0; ticks < 5 && scheduler.find(thread); ++ticks)
        tick(thread);
    ASSERT_TRUE(ended(thread));
    EXPECT_THAT(previewer.previewed, ElementsAre(40));
}

TEST_F(ReportProgressTest, APreviewerTakingPagesAsTheyComeHasThemFromTheFirstFinishedPageOn)
{
    test::FeedSink feed;
    std::size_t printedAtFirst = 0;
    feed.onFirst = [&] { printedAtFirst = bands.printed.size(); };
    const int thread = startReport(2, {}, 0, &feed);
    tick(thread);
    ASSERT_TRUE(ended(thread));
    // The first tick read 50 of the 120 consultations: 17 pages begun, 16 of them finished.
    EXPECT_EQ(printedAtFirst, std::size_t(ReportPass::kRecordsPerStep));
    EXPECT_EQ(feed.firstPages, 16);
    EXPECT_EQ(feed.percentAtFirst, 40);
    std::vector<int> all(40);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(test::pageNumbersOf(feed.pages), all);
    EXPECT_EQ(bands.printed.size(), 120u);
    EXPECT_EQ(feed.previewedWhole, 0);
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(driver.window(kCaption), nullptr);
    EXPECT_FALSE(access(FileId::CONSULTAS).isOpen());
}

TEST_F(ReportProgressTest, LeavingThePreviewWhilePagesComeEndsThePass)
{
    test::FeedSink feed;
    feed.leaveAtOnce = true;
    const int thread = startReport(2, {}, 0, &feed);
    tick(thread);
    ASSERT_TRUE(ended(thread));
    EXPECT_EQ(bands.printed.size(), std::size_t(ReportPass::kRecordsPerStep));
    EXPECT_EQ(answer, Cancelled);
    EXPECT_EQ(answerLeft, Cancelled);
    EXPECT_EQ(driver.window(kCaption), nullptr);
    EXPECT_FALSE(access(FileId::CONSULTAS).isOpen());
}

// A previewer that would take pages as they come but shows them as a whole: the pass runs to its
// end first.
TEST_F(ReportProgressTest, ByDefaultPagesAsTheyComeAreHandedOverWholeAtTheEnd)
{
    // Only takesPagesAsTheyCome is overridden; previewAsTheyCome keeps its default, which the test
    // expects to hand all 40 pages to preview in one call.
    struct Whole final : test::PreviewSink {
        bool takesPagesAsTheyCome() const override { return true; }
    } whole;
    const int thread = startReport(2, {}, 0, &whole);
    tick(thread);
    ASSERT_TRUE(ended(thread));
    EXPECT_THAT(whole.previewed, ElementsAre(40));
    std::vector<int> all(40);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(test::pageNumbersOf(whole.handed), all);
    EXPECT_EQ(answer, Completed);
}

TEST_F(ReportProgressTest, TheWindowsOwnTimerRunsThePassToTheEnd)
{
    // A timer of one hundredth starts the window's own timer, so the pass runs to its end without
    // tick.
    const int thread = startReport(2, after110, 1);
    ASSERT_TRUE(ended(thread));
    EXPECT_THAT(previewer.previewed, ElementsAre(4));
    EXPECT_EQ(answer, Completed);
}

} // namespace
} // namespace nidora::views

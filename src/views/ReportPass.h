#pragma once

#include "framework/Requests.h"
#include "views/ReportPage.h"
#include "views/SortOrder.h"
#include "views/ViewRows.h"

#include <QString>

#include <chrono>
#include <vector>

// One report's pass over its view: records in key order, held to the range and the filter,
// read a step at a time from the progress window's timer so that the window can show how far
// the pass has come and be cancelled; each record becomes a detail band in the report's page
// queue, and the pages go to the previewer at the end, or, to a previewer that shows pages as
// they come, from the first finished page on while the pass goes on.
//
//   ReportPass pass(data.access(FileId::CONSULTAS), { &byPatient, LocatorKind::None, {}, patientRange },
//                   dateFilter, bands);
//   while (pass.step()) progress.setValue(pass.percent());   // from the timer, in truth
//   CallResponse = pass.finish(previewer);
namespace nidora::views {

// The report's layout: it prints bands into its page queue, opening pages as they fill.
class ReportBands {
public:
    virtual ~ReportBands() = default;
    virtual void detail(const data::Record& record) = 0;
    virtual int pageCount() const = 0;
    // Hands over the pages finished so far (none is changed again), keeping the one still open;
    // a layout that keeps its pages to the end hands over none.
    virtual std::vector<ReportPage> takeFinishedPages() { return {}; }
    // Ends the last page (its footer) and hands over the queue: the pages not yet taken.
    virtual std::vector<ReportPage> closePages() = 0;
};

// How the previewer opens: its zoom caption and the report's title (no report has one yet).
struct PreviewOptions {
    QString zoom = QStringLiteral("Zoom (100%)");
    QString title {};
};

// The rest of a report's pages while its pass still runs, for a previewer showing the first ones.
class PageFeed {
public:
    virtual ~PageFeed() = default;
    // Runs the pass for a stretch short enough for the screen to stay live, and appends the pages
    // it finished; false once the pass is over, its last page appended when it ended whole.
    virtual bool more(std::vector<ReportPage>& pages) = 0;
    // Once over: the pages are the whole report (the pass neither failed nor was cancelled).
    virtual bool whole() const = 0;
    // How far the pass has come, 0 to 100.
    virtual int percent() const = 0;
    // The user left the preview: the pass ends without its other pages.
    virtual void cancel() = 0;
};

class ReportPreviewer {
public:
    virtual ~ReportPreviewer() = default;
    // Shows the pages until the user closes the preview; the answer goes to the caller.
    virtual Response preview(std::vector<ReportPage> pages, const PreviewOptions& options) = 0;
    // A previewer that shows the first pages while the pass makes the others says so; it then
    // gets them through previewAsTheyCome once the pass has finished a page.
    virtual bool takesPagesAsTheyCome() const { return false; }
    // Shows the pages from `first` on, taking the rest from `rest` as the pass makes them. By
    // default the pass runs to its end and a whole report goes to preview(); a pass that
    // failed or was cancelled answers Cancelled.
    virtual Response previewAsTheyCome(
        std::vector<ReportPage> first, PageFeed& rest, const PreviewOptions& options);
};

class ReportPass {
public:
    // The progress window's timer.
    static constexpr std::chrono::milliseconds kTimerInterval { 100 };
    // Records read per tick: small enough that the window stays responsive.
    static constexpr int kRecordsPerStep = 50;

    // The file must be open through `access`.
    ReportPass(data::AccessObject& access, SortOrder order, RecordFilter filter, ReportBands& bands);

    // Reads and prints the next records; false once the pass is over (or failed).
    bool step();
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // How far the pass has come, from the records read against the file's records (0 to 100).
    int percent() const;
    std::int64_t printed() const { return printed_; }

    // After the pass: nothing printed shows message 25 and answers 2 without a preview; a
    // cancelled or failed pass answers 2; otherwise the previewer's answer.
    Response finish(ReportPreviewer& previewer, const PreviewOptions& options = {});
    // During the pass: whether a previewer that shows pages as they come can have them now (a
    // page is finished).
    bool pagesReady(const ReportPreviewer& previewer);
    // Hands the pages finished so far to such a previewer, which takes the rest from `rest` (the
    // pass's stretches and takePages); its answer is the report's.
    Response handOver(ReportPreviewer& previewer, PageFeed& rest, const PreviewOptions& options = {});
    // Appends the pages finished since the last ones taken; once the pass has ended whole, the
    // last page too.
    void takePages(std::vector<ReportPage>& pages);
    // Whether the pass ended with every record it was to print printed.
    bool whole() const { return done_ && !failed_ && !cancelled_; }

private:
    data::AccessObject& access_;
    SortOrder order_;
    RecordFilter filter_;
    ReportBands& bands_;
    data::Position position_;
    // Pages the layout finished, not yet handed over.
    std::vector<ReportPage> finished_;
    std::int64_t total_ = 0;
    std::int64_t read_ = 0;
    std::int64_t printed_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
};

} // namespace nidora::views

/*
 * Hands one report run's pages to the screen, or to a previewer a test has put in its place. The
 * first hand-over of a ScreenPreviewer opens the preview window. Each later one prints straight to
 * the program's printer, using the print options that window left in printOptions_.
 * screenPreviewer reads a single shared slot that PreviewerOverride fills and restores. While the
 * slot holds a previewer, each run gets a thin Forwarding wrapper around it.
 */
#include "reports/ScreenPreviewer.h"

#include "reports/PageNumbering.h"
#include "reports/PagePrinting.h"
#include "reports/PreviewWindow.h"

#include <utility>

namespace nidora::reports {

namespace {

// The one slot shared by screenPreviewer and PreviewerOverride; null means the screen's previewer
// is used.
views::ReportPreviewer*& replacement()
{
    static views::ReportPreviewer* current = nullptr;
    return current;
}

// Hands the pages on to the previewer a test put in the screen's place.
class Forwarding final : public views::ReportPreviewer {
public:
    // target_ is a reference, so the wrapper must not outlive the previewer it was made for.
    explicit Forwarding(views::ReportPreviewer& target)
        : target_(target)
    {
    }
    Response preview(std::vector<views::ReportPage> pages, const views::PreviewOptions& options) override
    {
        return target_.preview(std::move(pages), options);
    }
    // Forwarded so that the pass chooses between preview and previewAsTheyCome by the test
    // previewer's answer, not the wrapper's.
    bool takesPagesAsTheyCome() const override { return target_.takesPagesAsTheyCome(); }
    Response previewAsTheyCome(std::vector<views::ReportPage> first, views::PageFeed& rest,
        const views::PreviewOptions& options) override
    {
        return target_.previewAsTheyCome(std::move(first), rest, options);
    }

private:
    views::ReportPreviewer& target_;
};

} // namespace

Response ScreenPreviewer::preview(std::vector<views::ReportPage> pages, const views::PreviewOptions& options)
{
    // previewed_ is set before the window runs, so any later hand-over in the same run takes the
    // printing path below, and takesPagesAsTheyCome answers false from then on.
    if (!previewed_) {
        previewed_ = true;
        PreviewWindow window(std::move(pages), options, printOptions_);
        return Response(window.run());
    }
    numberPages(pages);
    PrintOptions all = printOptions_;
    // Only the page choice is reset, so every page is printed; the copies and order last chosen in
    // the window are kept.
    all.choice = PageChoice {};
    printOnProgramPrinter(
        nullptr, pages, printOrder(std::vector<bool>(pages.size(), false), all), options.title.left(50));
    return Completed;
}

Response ScreenPreviewer::previewAsTheyCome(
    std::vector<views::ReportPage> first, views::PageFeed& rest, const views::PreviewOptions& options)
{
    // After the first hand-over, pages that come one by one get the base previewer's handling
    // instead of a second window.
    if (previewed_)
        return ReportPreviewer::previewAsTheyCome(std::move(first), rest, options);
    previewed_ = true;
    // The window gets the feed too, so it can keep taking pages from rest while it is already
    // shown.
    PreviewWindow window(std::move(first), options, printOptions_, &rest);
    return Response(window.run());
}

std::unique_ptr<views::ReportPreviewer> screenPreviewer()
{
    // A wrapper is returned rather than the test's previewer, because the unique_ptr owns what it
    // holds and must not delete the test's object.
    if (views::ReportPreviewer* test = replacement())
        return std::make_unique<Forwarding>(*test);
    return std::make_unique<ScreenPreviewer>();
}

PreviewerOverride::PreviewerOverride(views::ReportPreviewer& replacementPreviewer)
    : previous_(std::exchange(replacement(), &replacementPreviewer))
{
}

PreviewerOverride::~PreviewerOverride()
{
    replacement() = previous_;
}

} // namespace nidora::reports

/*
 * Keeps the preview's pages, marks, current page, zoom and thumbnail grid, apart from any window.
 * pages_ and marks_ stay the same length, because the constructor, append and deleteCurrent each
 * change both together. current_ counts from 1; while thumbnails show, it is the first cell of the
 * grid, and paging moves by the cells shown. The zoom is kept by name, and its factor is looked up
 * in zoomChoices each time it is needed.
 */
#include "reports/PreviewState.h"

#include "reports/PageNumbering.h"

#include <algorithm>

namespace nidora::reports {

const std::vector<ZoomChoice>& zoomChoices()
{
    // Built once on first call. The sentinel factors 0 and -1 stand for thumbnails and page width,
    // not for scales.
    static const std::vector<ZoomChoice> choices {
        { kNoZoom, kThumbnailZoom },
        { kPageWidth, kPageWidthZoom },
        { QStringLiteral("Zoom (50%)"), 0.5 },
        { QStringLiteral("Zoom (75%)"), 0.75 },
        { QStringLiteral("Zoom (100%)"), 1.0 },
        { QStringLiteral("Zoom (200%)"), 2.0 },
        { QStringLiteral("Zoom (300%)"), 3.0 },
    };
    return choices;
}

// Every page starts unmarked at 100%, with current_ at 1 even when there are no pages.
PreviewState::PreviewState(std::vector<views::ReportPage> pages)
    : pages_(std::move(pages))
    , marks_(pages_.size(), false)
    , zoom_(QStringLiteral("Zoom (100%)"))
{
}

void PreviewState::append(std::vector<views::ReportPage> more)
{
    for (views::ReportPage& page : more)
        pages_.push_back(std::move(page));
    marks_.resize(pages_.size(), false);
}

void PreviewState::numberPages()
{
    reports::numberPages(pages_);
}

int PreviewState::markedCount() const
{
    return int(std::count(marks_.begin(), marks_.end(), true));
}

void PreviewState::toggleMark()
{
    // Does nothing with no pages, since there would be no mark to flip.
    if (pageCount() > 0)
        marks_[std::size_t(current_ - 1)] = !marks_[std::size_t(current_ - 1)];
}

void PreviewState::setZoom(const QString& name)
{
    const auto& choices = zoomChoices();
    if (std::any_of(choices.begin(), choices.end(), [&](const ZoomChoice& c) { return c.name == name; }))
        zoom_ = name;
}

double PreviewState::zoomFactor() const
{
    for (const ZoomChoice& choice : zoomChoices())
        if (choice.name == zoom_)
            return choice.factor;
    // Reached only when zoom_ names no choice; setZoom never stores such a name.
    return 1.0;
}

void PreviewState::setGrid(int across, int down)
{
    across_ = std::clamp(across, 1, kMaxGrid);
    down_ = std::clamp(down, 1, kMaxGrid);
}

int PreviewState::thumbnailsShown() const
{
    if (!showsThumbnails())
        return 0;
    // With a 3×2 grid, 10 pages and current 8, this gives min(6, 10 - 8 + 1) = 3.
    return std::min(across_ * down_, pageCount() - current_ + 1);
}

void PreviewState::first()
{
    current_ = 1;
}

void PreviewState::previous()
{
    // Steps back by the cells shown now, which near the end can be fewer than the grid holds. With
    // 6 cells, 10 pages and current 8, three show, so the step leads to page 5.
    const int step = showsThumbnails() ? thumbnailsShown() : 1;
    current_ = std::max(1, current_ - step);
}

void PreviewState::next()
{
    if (!showsThumbnails()) {
        current_ = std::min(pageCount(), current_ + 1);
        return;
    }
    // A grid moves on only while its next cells hold pages.
    if (current_ + thumbnailsShown() <= pageCount())
        current_ += thumbnailsShown();
}

void PreviewState::last()
{
    // With no pages, current stays at 1.
    current_ = std::max(1, pageCount());
}

void PreviewState::jump(int number)
{
    if (number >= 1 && number <= pageCount())
        current_ = number;
}

bool PreviewState::canGoFirst() const
{
    return current_ > 1;
}

bool PreviewState::canGoPrevious() const
{
    return current_ > 1;
}

bool PreviewState::canGoNext() const
{
    return showsThumbnails() ? current_ + thumbnailsShown() <= pageCount() : current_ < pageCount();
}

bool PreviewState::canGoLast() const
{
    return current_ < pageCount();
}

bool PreviewState::deleteCurrent()
{
    if (!canDelete())
        return false;
    // The page and its mark are erased at the same index, so the marks stay aligned with the
    // pages.
    pages_.erase(pages_.begin() + (current_ - 1));
    marks_.erase(marks_.begin() + (current_ - 1));
    if (current_ > 1)
        --current_;
    return true;
}

} // namespace nidora::reports

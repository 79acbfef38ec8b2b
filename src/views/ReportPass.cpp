#include "views/ReportPass.h"

#include "core/ErrorManager.h"

#include <algorithm>
#include <utility>

namespace nidora::views {

ReportPass::ReportPass(data::AccessObject& access, SortOrder order, RecordFilter filter, ReportBands& bands)
    : access_(access)
    , order_(std::move(order))
    , filter_(std::move(filter))
    , bands_(bands)
    , position_ { rangeValues(order_), 0 }
{
    if (data::DataFile* file = access_.file())
        file->count(total_);
}

bool ReportPass::step()
{
    if (done_ || cancelled_)
        return false;
    // The filter is applied here rather than by the read, so that a step reads a bounded
    // number of records however few of them pass. Each record is printed as the read holds it,
    // without a copy of its own.
    const ViewRead result = visitRows(access_, order_, position_, data::Direction::Forward, kRecordsPerStep,
        [this](const data::RecordRef&, const data::Record& record) {
            if (!filter_ || filter_(record)) {
                bands_.detail(record);
                ++printed_;
            }
            return true;
        });
    read_ += result.seen;
    failed_ = !result.ok;
    done_ = result.reachedEnd;
    return !done_;
}

int ReportPass::percent() const
{
    if (done_)
        return 100;
    if (total_ <= 0)
        return 0;
    // The range and filter are not counted ahead (that would read the file twice), so a
    // pass over part of the file may jump to the end.
    return int(std::min<std::int64_t>(read_ * 100 / total_, 99));
}

Response ReportPreviewer::previewAsTheyCome(
    std::vector<ReportPage> first, PageFeed& rest, const PreviewOptions& options)
{
    while (rest.more(first)) { }
    if (!rest.whole())
        return Cancelled;
    return preview(std::move(first), options);
}

bool ReportPass::pagesReady(const ReportPreviewer& previewer)
{
    if (done_ || !previewer.takesPagesAsTheyCome())
        return false;
    takePages(finished_);
    return !finished_.empty();
}

void ReportPass::takePages(std::vector<ReportPage>& pages)
{
    for (ReportPage& page : bands_.takeFinishedPages())
        pages.push_back(std::move(page));
    if (whole())
        for (ReportPage& page : bands_.closePages())
            pages.push_back(std::move(page));
}

Response ReportPass::handOver(ReportPreviewer& previewer, PageFeed& rest, const PreviewOptions& options)
{
    return previewer.previewAsTheyCome(std::exchange(finished_, {}), rest, options);
}

Response ReportPass::finish(ReportPreviewer& previewer, const PreviewOptions& options)
{
    if (cancelled_ || failed_)
        return Cancelled;
    if (printed_ == 0 || bands_.pageCount() == 0) {
        access_.errors().raise(core::message::NoRecords, { .file = access_.desc().label });
        return Cancelled;
    }
    std::vector<ReportPage> pages = std::exchange(finished_, {});
    takePages(pages);
    return previewer.preview(std::move(pages), options);
}

} // namespace nidora::views

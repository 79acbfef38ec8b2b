/*
 * Turns a list's buttons into form calls. The list's request decides which buttons are enabled,
 * and each action primes or reloads the file's buffer, calls the form through the thread, then
 * refreshes the cursor. Change, delete and view repeat while the form leaves a navigation request
 * and the highlight actually moves.
 */
#include "views/ListActions.h"

#include "data/access/AccessBuffer.h"
#include "framework/ThreadContext.h"
#include "framework/Window.h"

namespace nidora::views {
namespace {

// StayOnRecord and any value not listed give no move, which ends the repeat loop in
// callOnHighlighted.
std::optional<ListMove> moveFor(std::int32_t navigation)
{
    switch (navigation) {
    case NextRecord:
        return ListMove::RowDown;
    case PreviousRecord:
        return ListMove::RowUp;
    case NextPage:
        return ListMove::PageDown;
    case PreviousPage:
        return ListMove::PageUp;
    case FirstRecord:
        return ListMove::First;
    case LastRecord:
        return ListMove::Last;
    default:
        return std::nullopt;
    }
}

} // namespace

ListButtons listButtons(std::uint8_t listRequest, bool hasRows, bool hasViewControl)
{
    // A ViewRecord list enables nothing; a SelectRecord list with rows enables insert, change,
    // delete and select, and view only with a view control.
    const bool calls = listRequest != ViewRecord;
    return ListButtons { calls, calls && hasRows, calls && hasRows, listRequest == SelectRecord && hasRows,
        hasViewControl && calls && hasRows };
}

ListActions::ListActions(
    PagingCursor& view, framework::ThreadContext& thread, std::uint8_t listRequest, FormCall forms)
    : view_(view)
    , thread_(thread)
    , listRequest_(listRequest)
    , forms_(std::move(forms))
{
}

ListButtons ListActions::buttons(bool hasViewControl) const
{
    return listButtons(listRequest_, !view_.empty(), hasViewControl);
}

Response ListActions::callForm(int number, std::uint8_t request)
{
    if (listRequest_ == ViewRecord)
        return Cancelled;
    const int answer = framework::callWithRequest(thread_, request, [this, number] { forms_(number); });
    // Any answer other than Completed, including one the form never set, counts as Cancelled.
    return answer == Completed ? Completed : Cancelled;
}

Response ListActions::insert(int formNumber)
{
    if (!buttons().insert)
        return Cancelled;
    data::AccessObject& access = view_.access();
    // The buffer is cleared before the caller fills it, so nothing of the last loaded record is
    // carried into the new one; prime learns whether that happened.
    if (priming_) {
        data::clearRecord(access.desc(), access.buffer());
        priming_(access.buffer());
    }
    if (access.prime(bool(priming_)) != data::AccessResult::Ok)
        return Cancelled;
    const Response response = callForm(formNumber, InsertRecord);
    refreshAfter(InsertRecord, response);
    return response;
}

Response ListActions::callOnHighlighted(std::uint8_t request, int formNumber)
{
    const ListButtons enabled = buttons(true);
    if (!(request == ChangeRecord ? enabled.change : request == DeleteRecord ? enabled.remove : enabled.view))
        return Cancelled;
    for (;;) {
        if (!loadHighlighted())
            return Cancelled;
        // Reset before the call so a form that sets nothing ends the loop, and again after reading
        // it so the request isn't left on the thread.
        thread_.NavigationRequest = StayOnRecord;
        const Response response = callForm(formNumber, request);
        refreshAfter(request, response);
        const std::optional<ListMove> move = moveFor(thread_.NavigationRequest);
        thread_.NavigationRequest = StayOnRecord;
        if (!move || view_.empty())
            return response;
        const std::int64_t before = view_.highlighted()->ref.id;
        // A move that leaves the same row highlighted, as at either end of the list, stops the
        // loop rather than calling the form on that row again.
        view_.move(*move);
        if (view_.highlighted()->ref.id == before)
            return response;
    }
}

Response ListActions::select()
{
    if (!buttons().select || !loadHighlighted())
        return Cancelled;
    return Completed;
}

bool ListActions::loadHighlighted()
{
    const PagingCursor::Row* row = view_.highlighted();
    if (!row)
        return false;
    // The row holds the record as the list last read it; a window of another thread may have
    // changed it since (renaming a mother rewrites her children), and a form that started from
    // the row would show the old values and find its own change refused as another station's.
    switch (view_.access().reread(row->ref.id)) {
    case data::AccessResult::Ok:
        return true;
    case data::AccessResult::NotFound: // deleted meanwhile, as message 9 has said
        view_.refresh();
        return false;
    default:
        return false;
    }
}

void ListActions::refreshAfter(std::uint8_t request, Response response)
{
    data::AccessObject& access = view_.access();
    // After a completed insert or change the cursor repositions on the written record; otherwise
    // it only refreshes.
    if (response == Completed && (request == InsertRecord || request == ChangeRecord))
        view_.refreshOn(access.buffer(), access.current().id);
    else
        view_.refresh();
}

} // namespace nidora::views

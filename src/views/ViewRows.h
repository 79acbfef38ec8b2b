#pragma once

#include "data/access/AccessObject.h"
#include "views/SortOrder.h"

#include <functional>
#include <memory>
#include <vector>

// Reading the rows of a view (a key, its range and a filter) from a position, shared by the
// lists and the report passes.
namespace nidora::views {

struct ViewRow {
    data::RecordRef ref;
    std::unique_ptr<data::Record> record;
};

struct ViewRead {
    bool ok = true; // false: the read failed and message 1 (42 for a closed file) was shown
    bool reachedEnd = false; // the key's end or the range's end came before `wanted` rows
    std::int64_t seen = 0; // records read, the filtered-out ones included
};

// The range's values, never more than the key's components.
std::vector<data::FieldValue> rangeValues(const SortOrder& order);

// Hands rows that lie in the range to `visit` as they are read, each as the read holds it (it
// lives until `visit` returns), until `visit` has answered true for `wanted` of them (a few
// more when a page of the file held them); `position` moves on past each row. `mayLeaveOut`
// says that `visit` may answer false, so the file is read in larger batches.
using RowVisit = std::function<bool(const data::RecordRef& ref, const data::Record& record)>;
ViewRead visitRows(data::AccessObject& access, const SortOrder& order, data::Position& position,
    data::Direction direction, int wanted, const RowVisit& visit, bool mayLeaveOut = true);

// Appends up to `wanted` rows (a few more when a page of the file held them) that lie in the
// range and pass the filter, read from `from` in the direction given.
ViewRead readRows(data::AccessObject& access, const SortOrder& order, const RecordFilter& filter,
    const data::Position& from, data::Direction direction, int wanted, std::vector<ViewRow>& out);

} // namespace nidora::views

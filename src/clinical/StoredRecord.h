#pragma once

#include "data/access/Dictionary.h"
#include "views/ViewRows.h"

#include <cstdint>
#include <optional>

namespace nidora::clinical {

// The record of file R whose key `key` begins with `code`, as the file holds it (the file open),
// read past the thread's buffer of R: a form that calls the reader may be editing that buffer,
// and it stays as it was. Nothing when no record has the code, or when the read failed (which
// said so).
template <class R> std::optional<R> storedRecord(data::Dictionary& data, const char* key, std::int64_t code)
{
    data::AccessObject& access = data.access<R>();
    const views::SortOrder byCode { &access.key(key), views::LocatorKind::None, {},
        [code] { return std::vector<data::FieldValue> { code }; } };
    std::vector<views::ViewRow> found;
    const views::ViewRead read = views::readRows(
        access, byCode, {}, data::Position { { code }, 0 }, data::Direction::Forward, 1, found);
    if (!read.ok || found.empty())
        return std::nullopt;
    return static_cast<const R&>(*found.front().record);
}

// The record of file R with that code as the thread's buffer holds it, when it holds that code:
// the calling form put it there with what was typed and not yet saved (a new patient is on file
// still blank until his form is accepted). Otherwise as the file holds it, as storedRecord.
template <class R> std::optional<R> heldRecord(data::Dictionary& data, const char* key, std::int64_t code)
{
    const R& held = data.buffer<R>();
    if (code != 0 && held.CODIGO == code)
        return held;
    return storedRecord<R>(data, key, code);
}

} // namespace nidora::clinical

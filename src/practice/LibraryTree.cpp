/*
 * Builds the library tree's rows, one flat list with the heading first, by reading TEMAS, then
 * TITULOS, then ARTICULOS through their single keys. visitRange reads every record of a key range
 * in batches of kBatch. holdsAny reads just one record, to decide whether a closed entry gets the
 * negative level that shows an expander. open and close insert or remove the rows below an entry
 * and keep open_ in step with them. Both call reread, which loads the row's record into its file's
 * buffer, and open must call it before load(int), which takes the topic or title from that buffer.
 */
#include "practice/LibraryTree.h"

#include "core/RecordMessages.h"
#include "data/access/AccessBuffer.h"
#include "data/records/ReferenceRecords.h"
#include "views/ViewRows.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace nidora::practice {
namespace {

using data::FieldValue;
using data::FileId;

// Rows asked of a file at a time while the entries below one entry are read.
constexpr int kBatch = 64;

const data::KeyDesc& keyOf(data::AccessObject& access)
{
    // Each of the library's files has the one key its tree is read in.
    return access.desc().keys.front();
}

// Visits, in key order, every record whose leading key components equal range as the key
// compares them; false when a read failed (its message has been shown).
bool visitRange(data::AccessObject& access, std::vector<FieldValue> range,
    const std::function<void(const views::ViewRow&)>& visit)
{
    const data::KeyDesc& key = keyOf(access);
    // The order's range callback hands back the captured components, so each batch keeps to
    // records of this entry rather than running on through the file.
    const views::SortOrder order { &key, views::LocatorKind::None, {}, [range] { return range; } };
    data::Position from { range, 0 };
    for (;;) {
        std::vector<views::ViewRow> found;
        const views::ViewRead read
            = views::readRows(access, order, {}, from, data::Direction::Forward, kBatch, found);
        if (!read.ok)
            return false;
        for (const views::ViewRow& row : found)
            visit(row);
        // An empty batch also ends the loop, so a read that returns no rows without reaching the
        // end cannot repeat forever.
        if (read.reachedEnd || found.empty())
            return true;
        // The next batch resumes from the last row's key position and record identity.
        from = access.file()->positionOf(key, *found.back().record, found.back().ref.id);
    }
}

// Whether the file holds a record whose leading key components equal range: one record read,
// however many the entry holds. Nothing when the read failed (its message has been shown).
std::optional<bool> holdsAny(data::AccessObject& access, const std::vector<FieldValue>& range)
{
    // A closed file is reported and answers nothing, so the caller treats it as a failed read and
    // not as an entry without entries.
    if (!access.file()) {
        access.report(core::message::FileNotOpen, {}, true);
        return std::nullopt;
    }
    const data::KeyDesc& key = keyOf(access);
    const std::unique_ptr<data::Record> record = access.desc().makeRecord();
    // The step lands on the first record at or after range, which may belong to a later entry;
    // that is why the components are compared below.
    const data::Outcome outcome
        = access.file()->step(&key, data::Position { range, 0 }, data::Direction::Forward, *record);
    // Nothing at or after range: the entry has no entries below it.
    if (outcome.status == data::Status::NotFound)
        return false;
    if (!outcome.ok()) {
        access.reportOutcome(core::message::RetrievalError, outcome, true);
        return std::nullopt;
    }
    const std::vector<FieldValue> values
        = data::keyComponents(access.desc(), key, *record, int(range.size()));
    // The comparison is the key's own, so a title keyed "pediatría" counts for the topic
    // "Pediatría".
    for (std::size_t c = 0; c < range.size(); ++c)
        if (!data::sameKeyValue(access.desc().fields[std::size_t(key.components[c])], values[c], range[c]))
            return false;
    return true;
}

} // namespace

LibraryTree::LibraryTree(data::Dictionary& data)
    : data_(data)
{
}

data::FileId LibraryTree::fileOf(int level)
{
    // The absolute value lets a closed entry's negative level map like an open one; the heading's
    // 0 falls to the default, ARTICULOS.
    switch (std::abs(level)) {
    case Topic:
        return FileId::TEMAS;
    case Title:
        return FileId::TITULOS;
    default:
        return FileId::ARTICULOS;
    }
}

bool LibraryTree::load()
{
    rows_.clear();
    // The heading is always row 0, with position 0; reread and find both skip it.
    rows_.push_back(LibraryRow { QStringLiteral("TEMAS"), Heading, false, 0 });
    data::AccessObject& titles = data_.access(FileId::TITULOS);
    bool ok = true;
    std::vector<LibraryRow> topics;
    // The topics first, then what each holds: a read in progress is never interleaved with
    // another of the same file.
    if (!visitRange(data_.access(FileId::TEMAS), {}, [&](const views::ViewRow& row) {
            topics.push_back(
                LibraryRow { static_cast<const data::TEMAS&>(*row.record).TEMA, Topic, false, row.ref.id });
        }))
        return false;
    for (LibraryRow& topic : topics) {
        // After a failed title read, the remaining topics are not added at all.
        if (!ok)
            break;
        // A remembered open topic goes in already loaded, followed by its titles; appendTitles
        // opens remembered titles the same way.
        if (isOpen(Topic, topic.position)) {
            topic.loaded = true;
            rows_.push_back(topic);
            ok = appendTitles(topic.display, rows_);
            continue;
        }
        const std::optional<bool> any = holdsAny(titles, { topic.display });
        if (!any)
            return false;
        // A closed topic gets -1 when at least one title is keyed to it, and 1 otherwise.
        topic.level = *any ? -Topic : Topic;
        rows_.push_back(topic);
    }
    return ok;
}

bool LibraryTree::appendTitles(const QString& topic, std::vector<LibraryRow>& out)
{
    std::vector<data::TITULOS> found;
    std::vector<std::int64_t> positions;
    // All titles are gathered before ARTICULOS is probed for any of them.
    if (!visitRange(data_.access(FileId::TITULOS), { topic }, [&](const views::ViewRow& row) {
            found.push_back(static_cast<const data::TITULOS&>(*row.record));
            positions.push_back(row.ref.id);
        }))
        return false;
    data::AccessObject& articles = data_.access(FileId::ARTICULOS);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const data::TITULOS& title = found[k];
        LibraryRow row { title.TITULO, Title, false, positions[k] };
        if (isOpen(Title, row.position)) {
            row.loaded = true;
            out.push_back(row);
            // The range comes from the title record's own TEMA, not from the topic argument.
            if (!appendArticles(title.TEMA, title.TITULO, out))
                return false;
            continue;
        }
        const std::optional<bool> any = holdsAny(articles, { title.TEMA, title.TITULO });
        if (!any)
            return false;
        row.level = *any ? -Title : Title;
        out.push_back(row);
    }
    return true;
}

bool LibraryTree::appendArticles(const QString& topic, const QString& title, std::vector<LibraryRow>& out)
{
    return visitRange(data_.access(FileId::ARTICULOS), { topic, title }, [&](const views::ViewRow& row) {
        out.push_back(LibraryRow {
            static_cast<const data::ARTICULOS&>(*row.record).ARTICULO, Article, false, row.ref.id });
    });
}

RowRead LibraryTree::open(int row)
{
    // A row out of range, like an article, the heading or an entry already open, answers Ok and
    // changes nothing.
    if (row < 0 || row >= rowCount())
        return RowRead::Ok;
    LibraryRow& entry = rows_[std::size_t(row)];
    const int level = std::abs(entry.level);
    if ((level != Topic && level != Title) || entry.loaded)
        return RowRead::Ok;
    // When the record is gone or unreadable, the row stays closed and unchanged, and open_ is not
    // touched.
    if (const RowRead read = reread(row); read != RowRead::Ok)
        return read;
    entry.level = level;
    entry.loaded = true;
    // open_ is keyed by the unsigned level and the position, so a change of the row's text does
    // not lose it.
    open_.insert({ level, entry.position });
    // Even when load fails, the row stays marked open and keeps the entries read before the
    // failure.
    return load(row);
}

// The entries of an open row, read from the record just read again into its file's buffer.
RowRead LibraryTree::load(int row)
{
    std::vector<LibraryRow> below;
    bool ok = true;
    if (rows_[std::size_t(row)].level == Topic) {
        // The topic comes from the TEMAS buffer that reread just filled, so it is the text stored
        // now.
        ok = appendTitles(data_.buffer<data::TEMAS>().TEMA, below);
    } else {
        const data::TITULOS& title = data_.buffer<data::TITULOS>();
        ok = appendArticles(title.TEMA, title.TITULO, below);
    }
    // The entries are inserted right after the row, even when the read stopped partway.
    rows_.insert(rows_.begin() + row + 1, below.begin(), below.end());
    return ok ? RowRead::Ok : RowRead::Failed;
}

RowRead LibraryTree::close(int row)
{
    // A row that is not loaded answers Ok and is left as it is.
    if (row < 0 || row >= rowCount() || !rows_[std::size_t(row)].loaded)
        return RowRead::Ok;
    LibraryRow& entry = rows_[std::size_t(row)];
    const int level = std::abs(entry.level);
    auto end = rows_.begin() + row + 1;
    // The rows below are the unbroken run with a deeper absolute level. For example, closing the
    // topic at row 1 when rows 2 (2), 3 (3) and 4 (1) follow removes rows 2 and 3.
    while (end != rows_.end() && std::abs(end->level) > level)
        ++end;
    const bool hadEntries = end != rows_.begin() + row + 1;
    rows_.erase(rows_.begin() + row + 1, end);
    // Only an entry that had entries below it shows an expander once closed.
    entry.level = hadEntries ? -level : level;
    entry.loaded = false;
    // Only this entry is forgotten; entries open below it stay in open_, so opening it again opens
    // them too.
    open_.erase({ level, entry.position });
    // The rows below have already been removed, so a Gone answer leaves the row closed but still
    // listed.
    return reread(row);
}

LibraryEntry LibraryTree::entryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return LibraryEntry { rows_[std::size_t(row)].level, rows_[std::size_t(row)].position };
}

int LibraryTree::find(const LibraryEntry& entry) const
{
    // Level 0 is no entry, so the heading is never found.
    if (entry.level == Heading)
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        const LibraryRow& each = rows_[std::size_t(row)];
        // The sign is ignored, so an entry is found whether it is open or closed.
        if (std::abs(each.level) == std::abs(entry.level) && each.position == entry.position)
            return row;
    }
    return -1;
}

int LibraryTree::titleRowOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const int level = std::abs(rows_[std::size_t(row)].level);
    if (level == Title)
        return row;
    if (level != Article)
        return -1;
    // Articles lie directly under their open title, so the nearest title above an article is its
    // own.
    for (int above = row - 1; above >= 0; --above)
        if (std::abs(rows_[std::size_t(above)].level) == Title)
            return above;
    return -1;
}

RowRead LibraryTree::reread(int row)
{
    // Row 0 is the heading, which has no record.
    if (row <= 0 || row >= rowCount())
        return RowRead::Ok;
    LibraryRow& entry = rows_[std::size_t(row)];
    data::AccessObject& access = data_.access(fileOf(entry.level));
    if (!access.file()) {
        access.report(core::message::FileNotOpen, {}, true);
        return RowRead::Failed;
    }
    const std::unique_ptr<data::Record> record = access.desc().makeRecord();
    data::RecordRef ref;
    const data::Outcome outcome = access.file()->read(entry.position, *record, &ref);
    // A deleted record answers Gone without a message, and the row keeps its old text.
    if (outcome.status == data::Status::NotFound)
        return RowRead::Gone;
    if (!outcome.ok()) {
        access.reportOutcome(core::message::RetrievalError, outcome, true);
        return RowRead::Failed;
    }
    // The record and its reference become the file buffer's last read, which load(int) and later
    // changes rely on.
    access.load(ref, *record);
    switch (std::abs(entry.level)) {
    case Topic:
        entry.display = static_cast<const data::TEMAS&>(*record).TEMA;
        break;
    case Title:
        entry.display = static_cast<const data::TITULOS&>(*record).TITULO;
        break;
    default:
        entry.display = static_cast<const data::ARTICULOS&>(*record).ARTICULO;
        break;
    }
    return RowRead::Ok;
}

} // namespace nidora::practice

/*
 * Keeps a file's records as rows of one table, a column per field, with each key as an index.
 * Keyed reads join the table to itself: the entry side is reached through the index, the record
 * side through its identity. They hold the record's own key values against the entry's or those
 * asked, so a damaged index shows as KeysDamaged rather than as a wrong record. Page reads collect
 * their rows, then pass them through a KeyOrderGuard on the way to the visitor. Changes and
 * removals by key first check that no entry they match leads elsewhere.
 */
#include "data/storage/PlainStore.h"

#include "data/records/KeyCollation.h"
#include "data/storage/KeyOrderGuard.h"
#include "data/storage/RecordCodec.h"
#include "data/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

namespace nidora::data {

namespace {

// A keyed read names the key's index "k" and the record an entry leads to "r". SQLite reads a
// column its index holds from the index entry, not from the record, so an entry that a damaged
// page leads to another record would lend that record its own key values, and one child's row
// would read as another's. Reached through a cursor of its own, the record shows its own values,
// which are held against the entry's.
constexpr const char* kEntry = "\"k\"";
constexpr const char* kRow = "\"r\"";

// "\"r\".\"_id\", \"r\".\"_version\"": the record's identity and version, first in every keyed read.
QByteArray rowRef()
{
    return QByteArray(kRow) + '.' + kIdColumn + ", " + kRow + '.' + kVersionColumn;
}

// The identity given is that of the record the entry led to, read from the record side.
Outcome misplacedEntry(const KeyDesc& key, std::int64_t id)
{
    return Outcome { Status::KeysDamaged, nullptr, SQLITE_CORRUPT_INDEX,
        QStringLiteral("an entry of the key %1 leads to record %2, which holds other values")
            .arg(key.name)
            .arg(id) };
}

} // namespace

// One table, and one index per key named after the key. firstOrderSql is filled only when the
// key's first-order index differs from the current one. Left empty, compareIndexes takes any
// mismatch as damage, not as the first order.
SchemaDefinition PlainStore::definition() const
{
    SchemaDefinition definition;
    definition.tables.push_back({ "records", schema_.createTable() });
    for (std::size_t k = 0; k < schema_.file().keys.size(); ++k) {
        SchemaObject index { schema_.file().keys[k].name.toUtf8(), schema_.createIndex(int(k)) };
        if (QByteArray first = schema_.createIndexInFirstOrder(int(k)); first != index.sql)
            index.firstOrderSql = std::move(first);
        definition.indexes.push_back(std::move(index));
    }
    return definition;
}

// Reads every field column from first on and never refuses a row.
bool PlainStore::decodeRow(const sql::Statement& statement, int first, Record& record)
{
    readRecord(statement, first, schema_, record);
    return true;
}

// Every field column, quoted, in the schema's column order.
std::vector<QByteArray> PlainStore::writeColumns() const
{
    std::vector<QByteArray> columns;
    for (const Column& column : schema_.columns())
        columns.push_back(sql::quoted(column.name));
    return columns;
}

void PlainStore::bindRow(sql::Statement& statement, int first, const Record& record, std::int64_t)
{
    bindRecord(statement, first, schema_, record);
}

// Returns the indices into columns() of the fields that differ as stored, never an empty optional;
// an empty vector means the record would be stored as it is.
std::optional<std::vector<int>> PlainStore::changedColumns(const Record& record, const Record& asStored) const
{
    std::vector<int> changed;
    const std::vector<Column>& columns = schema_.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        // Values alike as held are alike as stored; only others are fitted to be compared.
        const FieldValue value = column.field->get(record, column.i, column.j);
        const FieldValue stored = column.field->get(asStored, column.i, column.j);
        if (value != stored && storedValue(column, value) != storedValue(column, stored))
            changed.push_back(int(c));
    }
    return changed;
}

// columns holds indices into columns(), as changedColumns() returns them; their values take
// consecutive parameters from first.
void PlainStore::bindColumns(
    sql::Statement& statement, int first, const std::vector<int>& columns, const Record& record)
{
    int parameter = first;
    for (int c : columns) {
        const Column& column = schema_.columns()[std::size_t(c)];
        bindValue(statement, parameter++, column, column.field->get(record, column.i, column.j));
    }
}

// Ends on " AND ", so the caller must append at least one condition; "1" stands in when the key
// has no blank condition.
QByteArray PlainStore::keyedSelect(const TableRoute& route, int key, const QByteArray& columns) const
{
    QByteArray sql = "SELECT " + QByteArray(kIdColumn) + ", " + kVersionColumn + ", " + columns + " FROM "
        + route.records() + " WHERE ";
    const QByteArray blank = schema_.blankCondition(key);
    sql += blank.isEmpty() ? QByteArray("1") : blank;
    return sql + " AND ";
}

// "1" stands in for a missing blank condition so each term can follow an AND. With count 2 it
// reads roughly blank AND term1 = ? AND term2 = ?, binding one parameter per component. With count
// 0 it matches every row the blank condition lets through.
QByteArray PlainStore::keyMatch(int key, std::size_t count, const QByteArray& table) const
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const QByteArray blank = schema_.blankCondition(key, table);
    QByteArray sql = blank.isEmpty() ? QByteArray("1") : blank;
    for (std::size_t c = 0; c < count; ++c)
        sql += " AND " + schema_.componentTerm(desc.components[c], table) + " = ?";
    return sql;
}

// SQLite keeps the left table of a CROSS JOIN as the outer loop, so the entries of "k" lead and
// each "r" is looked up by its identity, never the other way round.
QByteArray PlainStore::entryAndRow(const TableRoute& route)
{
    return " FROM " + route.records() + " AS " + kEntry + " CROSS JOIN " + route.records() + " AS " + kRow
        + " ON " + kRow + '.' + kIdColumn + " = " + kEntry + '.' + kIdColumn;
}

// Each component column of "k", each led by a comma, to be appended after a select list, so the
// row shows what the entry holds.
QByteArray PlainStore::entryColumns(int key) const
{
    QByteArray list;
    for (int component : schema_.file().keys[std::size_t(key)].components)
        list += ", " + columnIn(kEntry, schema_.componentColumn(component).name);
    return list;
}

// Reads the entry's component values from first on and compares each with the record's own through
// compareStored; the first that differs gives false.
bool PlainStore::entryHolds(const sql::Statement& statement, int first, int key, const Record& record) const
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    for (std::size_t c = 0; c < desc.components.size(); ++c) {
        const Column& column = schema_.componentColumn(desc.components[c]);
        const FieldValue held = readValue(statement, first + int(c), column);
        if (compareStored(column, held, column.field->get(record, column.i, column.j)) != 0)
            return false;
    }
    return true;
}

// Looks for any one entry matching the leading count components whose record differs on any
// component, all of them compared, not only count. Finding none, with the step ending without
// error, gives Ok. Finding one, the record's identity names the misplaced entry.
Outcome PlainStore::entriesHold(
    const TableRoute& route, int key, const std::vector<FieldValue>& values, std::size_t count)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    QByteArray same;
    for (int component : desc.components)
        same += (same.isEmpty() ? "" : " AND ") + schema_.componentTerm(component, kRow) + " = "
            + schema_.componentTerm(component, kEntry);
    sql::Statement* statement = route.connection->prepare("SELECT " + rowRef() + entryAndRow(route)
        + " WHERE " + keyMatch(key, count, kEntry) + " AND NOT (" + same + ") LIMIT 1");
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    int parameter = 1;
    bindComponents(*statement, parameter, key, values, count);
    if (statement->step())
        return misplacedEntry(desc, statement->int64(0));
    return statement->ok() ? Outcome {} : missing(route);
}

Outcome PlainStore::changeAll(const TableRoute& route, int key, const std::vector<FieldValue>& values,
    const std::vector<FieldSetting>& set, std::int64_t& changed)
{
    const FileDesc& file = schema_.file();
    // Values beyond the key's components are ignored; fewer values match on the leading components
    // only, so one call can change many records.
    const std::size_t count = std::min(values.size(), file.keys[std::size_t(key)].components.size());
    if (const Outcome held = entriesHold(route, key, values, count); !held.ok())
        return held;
    std::vector<const Column*> columns;
    QByteArray assignments;
    for (const FieldSetting& setting : set) {
        // columns[s] pairs with set[s]: the binding below takes them in the same order.
        columns.push_back(&schema_.componentColumn(file.fieldIndex(setting.field->name)));
        assignments += sql::quoted(columns.back()->name) + " = ?, ";
    }
    sql::Statement* statement = route.connection->prepare("UPDATE " + route.records() + " SET " + assignments
        + kVersionColumn + " = " + kVersionColumn + " + 1 WHERE " + keyMatch(key, count));
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    int parameter = 1;
    for (std::size_t s = 0; s < set.size(); ++s)
        bindValue(*statement, parameter++, *columns[s], set[s].value);
    bindComponents(*statement, parameter, key, values, count);
    statement->step();
    if (!statement->ok()) {
        Outcome outcome = missing(route);
        // A constraint failure is reported as Duplicate; any other failure keeps what missing()
        // gives.
        if (route.connection->error().constraint())
            outcome.status = Status::Duplicate;
        return outcome;
    }
    // The rows the UPDATE touched, which may be zero when no record matches.
    changed = route.connection->changes();
    return {};
}

// Like changeAll: the same entry check first, then every record matching the leading components is
// deleted and their number reported.
Outcome PlainStore::removeAll(
    const TableRoute& route, int key, const std::vector<FieldValue>& values, std::int64_t& removed)
{
    const std::size_t count
        = std::min(values.size(), schema_.file().keys[std::size_t(key)].components.size());
    if (const Outcome held = entriesHold(route, key, values, count); !held.ok())
        return held;
    sql::Statement* statement
        = route.connection->prepare("DELETE FROM " + route.records() + " WHERE " + keyMatch(key, count));
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    int parameter = 1;
    bindComponents(*statement, parameter, key, values, count);
    statement->step();
    if (!statement->ok())
        return missing(route);
    removed = route.connection->changes();
    return {};
}

QByteArray PlainStore::keyBound(
    int key, std::size_t count, bool withId, const char* comparison, const QByteArray& table) const
{
    // SQLite seeks an index by a row value only when every element on its left is a bare
    // column: with the collation written on the column side it reads the whole index and
    // filters it, a second and more a page on a large file. The collation stands on the
    // parameters, where it still decides how the texts compare.
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    QByteArray columns;
    QByteArray parameters;
    for (std::size_t c = 0; c < count; ++c) {
        const Column& column = schema_.componentColumn(desc.components[c]);
        const QByteArray separator = c == 0 ? "" : ", ";
        columns += separator + columnIn(table, column.name);
        parameters += separator + "?";
        if (column.field->type == FieldType::String)
            parameters += QByteArray(" COLLATE ") + kKeyCollation;
    }
    // With the identity added, the bound runs over the full key and then the record. For a key of
    // one text and one number, table "k", count 2 and ">", it comes out roughly as (k.text,
    // k.number, k._id) > (? COLLATE key collation, ?, ?). With no table, the identity column
    // stands bare.
    if (withId) {
        columns += ", " + (table.isEmpty() ? QByteArray() : table + '.') + kIdColumn;
        parameters += ", ?";
    }
    return "(" + columns + ") " + comparison + " (" + parameters + ")";
}

// Advances parameter past the count values it binds, so the caller binds what follows from there.
void PlainStore::bindComponents(sql::Statement& statement, int& parameter, int key,
    const std::vector<FieldValue>& values, std::size_t count) const
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    for (std::size_t c = 0; c < count; ++c)
        bindValue(statement, parameter++, schema_.componentColumn(desc.components[c]), values[c]);
}

// Matches the leading components on the entry side and takes the first in key order. It reads the
// whole record from the record side, after its identity and version.
Outcome PlainStore::fetch(
    const TableRoute& route, int key, const std::vector<FieldValue>& values, Record& record, RecordRef* ref)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const std::size_t count = std::min(values.size(), desc.components.size());
    QByteArray sql = "SELECT " + rowRef() + ", " + schema_.fieldList(kRow) + entryAndRow(route) + " WHERE "
        + keyMatch(key, count, kEntry);
    // A unique key matched on every component has one record at most, and asking SQLite
    // to order it would make it sort.
    if (!desc.unique || count < desc.components.size())
        sql += " ORDER BY " + schema_.componentList(key, false, kEntry);
    sql += " LIMIT 1";
    sql::Statement* statement = route.connection->prepare(sql);
    if (!statement)
        return missing(route);
    int parameter = 1;
    bindComponents(*statement, parameter, key, values, count);
    const Outcome read
        = readOne(statement, route, record, ref, QStringLiteral("no record for the key %1").arg(desc.name));
    // A damaged key page can lead to another record than the one asked for: its own values tell.
    if (read.ok() && compareKeyValues(schema_, key, keyValues(schema_, key, record), values, count) != 0)
        return Outcome { Status::KeysDamaged, nullptr, SQLITE_CORRUPT_INDEX,
            QStringLiteral("the key %1 gave a record of other values").arg(desc.name) };
    return read;
}

// Every column whose field is among fields or among the key's components, in the schema's column
// order whatever the order of fields. Fields are compared by address within file.fields.
std::vector<const Column*> PlainStore::fieldColumns(int key, const std::vector<int>& fields) const
{
    const FileDesc& file = schema_.file();
    const KeyDesc& desc = file.keys[std::size_t(key)];
    std::vector<const Column*> columns;
    for (const Column& column : schema_.columns()) {
        const auto wanted = [&](int field) { return column.field == &file.fields[std::size_t(field)]; };
        if (std::any_of(fields.begin(), fields.end(), wanted)
            || std::any_of(desc.components.begin(), desc.components.end(), wanted))
            columns.push_back(&column);
    }
    return columns;
}

QByteArray PlainStore::columnList(const std::vector<const Column*>& columns)
{
    QByteArray list;
    for (const Column* column : columns)
        list += (list.isEmpty() ? "" : ", ") + columnIn(kRow, column->name);
    return list;
}

// Value c of the row goes to columns[c], so columns must be in the order columnList() listed them.
void PlainStore::readColumns(
    const sql::Statement& statement, int first, const std::vector<const Column*>& columns, Record& record)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c]->field->set(
            record, columns[c]->i, columns[c]->j, readValue(statement, first + int(c), *columns[c]));
}

// A cache of one. The query is rebuilt only when the route's schema, the key, count or fields
// differ from the last call's, and the reference returned changes with the next call that differs.
const PlainStore::FieldsQuery& PlainStore::fieldsQuery(
    const TableRoute& route, int key, std::size_t count, const std::vector<int>& fields)
{
    FieldsQuery& query = fieldsQuery_;
    if (query.schema == route.schema && query.key == key && query.count == count && query.fields == fields)
        return query;
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    // The key's components are read too, to check that the index led to the record asked for.
    query = FieldsQuery { route.schema, key, count, fields, {}, fieldColumns(key, fields) };
    query.sql = "SELECT " + columnList(query.columns) + entryAndRow(route) + " WHERE "
        + keyMatch(key, count, kEntry);
    if (!desc.unique || count < desc.components.size())
        query.sql += " ORDER BY " + schema_.componentList(key, false, kEntry);
    query.sql += " LIMIT 1";
    return query;
}

Outcome PlainStore::fetchFields(const TableRoute& route, int key, const std::vector<FieldValue>& values,
    const std::vector<int>& fields, Record& record)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const std::size_t count = std::min(values.size(), desc.components.size());
    const FieldsQuery& query = fieldsQuery(route, key, count, fields);
    sql::Statement* statement = route.connection->prepare(query.sql);
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    int parameter = 1;
    bindComponents(*statement, parameter, key, values, count);
    if (!statement->step())
        return statement->ok()
            ? failure(Status::NotFound, QStringLiteral("no record for the key %1").arg(desc.name))
            : missing(route);
    // No identity or version is selected, so the values start at column 0. Only the selected
    // columns of record are set; the others keep what they held.
    readColumns(*statement, 0, query.columns, record);
    if (compareKeyValues(schema_, key, keyValues(schema_, key, record), values, count) != 0)
        return Outcome { Status::KeysDamaged, nullptr, SQLITE_CORRUPT_INDEX,
            QStringLiteral("the key %1 gave a record of other values").arg(desc.name) };
    return {};
}

Outcome PlainStore::pageByKey(const TableRoute& route, int key, const Position& from, Direction direction,
    int n, const RowVisitor& visit)
{
    // A null column list makes pageColumns read every field.
    return pageColumns(route, key, from, direction, n, nullptr, visit);
}

Outcome PlainStore::pageFields(const TableRoute& route, int key, const Position& from, Direction direction,
    int n, const std::vector<int>& fields, const RowVisitor& visit)
{
    const std::vector<const Column*> columns = fieldColumns(key, fields);
    return pageColumns(route, key, from, direction, n, &columns, visit);
}

Outcome PlainStore::pageColumns(const TableRoute& route, int key, const Position& from, Direction direction,
    int n, const std::vector<const Column*>* columns, const RowVisitor& visit)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const bool forward = direction == Direction::Forward;
    const std::size_t count = std::min(from.values.size(), desc.components.size());
    // Values beyond the key's components are ignored. Only a full key with a record identity
    // resumes: the bound then excludes the row the read stood on.
    const bool resume = count == desc.components.size() && from.id != 0;
    const QByteArray blank = schema_.blankCondition(key, kEntry);
    QByteArray sql = "SELECT " + rowRef() + ", " + (columns ? columnList(*columns) : schema_.fieldList(kRow))
        + entryColumns(key) + entryAndRow(route) + " WHERE " + (blank.isEmpty() ? QByteArray("1") : blank)
        + " AND ";
    // Three bounds. With no values there is none. With a full position forward, values ("B", 5)
    // and id 7, rows lie past ("B", 5, 7) in key then identity order. With a partial position,
    // rows lie at or past the leading components, so the start itself is included.
    if (count == 0) {
        sql += "1";
    } else if (resume) {
        sql += keyBound(key, count, true, forward ? ">" : "<", kEntry);
    } else {
        sql += keyBound(key, count, false, forward ? ">=" : "<=", kEntry);
    }
    // Descending when reading backward; the limit is bound last, after the components and any
    // identity.
    sql += " ORDER BY " + schema_.componentList(key, !forward, kEntry) + " LIMIT ?";
    sql::Statement* statement = route.connection->prepare(sql);
    if (!statement)
        return missing(route);
    int parameter = 1;
    bindComponents(*statement, parameter, key, from.values, count);
    if (resume)
        statement->bind(parameter++, from.id);
    statement->bind(parameter, std::int64_t(n));
    // Each row is read with its entry's values after it, which it must hold itself.
    const int entryAt = int(columns ? columns->size() : schema_.columns().size());
    // Only the first misplaced record is kept, and decoding goes on, so the page is collected
    // whole before the read fails.
    std::int64_t misplaced = 0;
    const RowDecoder decode = [&](const sql::Statement& row, int first, Record& record) {
        if (columns)
            readColumns(row, first, *columns, record);
        else
            readRecord(row, first, schema_, record);
        if (misplaced == 0 && !entryHolds(row, first + entryAt, key, record))
            misplaced = row.int64(0);
        return true;
    };
    std::vector<Row> rows;
    // Rows are all collected before any is visited. A misplaced entry fails the read before the
    // visitor sees a row, while an out-of-order row fails it after the rows ahead of it were
    // visited.
    const Outcome read = collect(statement, route, rows, decode);
    if (!read.ok())
        return read;
    if (misplaced != 0)
        return misplacedEntry(desc, misplaced);
    // The guard starts from the same position the query was bounded by, so a first row before that
    // bound, or back on a resumed row, is refused.
    KeyOrderGuard guard(schema_, key, from, direction);
    for (const Row& row : rows) {
        if (!guard.accept(*row.record, row.ref.id))
            return guard.outOfOrder();
        visit(row.ref, *row.record);
    }
    return {};
}

// The first component's value, read as an integer, of the last row in key order that passes the
// blank condition; NotFound when there is none.
Outcome PlainStore::highest(const TableRoute& route, int key, std::int64_t& value)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    // The ordering tail is built once per key and kept in highestOrder_, sized to the key count on
    // first use; the table part is put in front on each call, as it comes from the route.
    if (highestOrder_.empty())
        highestOrder_.resize(schema_.file().keys.size());
    QByteArray& order = highestOrder_[std::size_t(key)];
    if (order.isEmpty()) {
        const QByteArray blank = schema_.blankCondition(key);
        order = (blank.isEmpty() ? QByteArray() : " WHERE " + blank) + " ORDER BY "
            + schema_.componentList(key, true) + " LIMIT 1";
    }
    // The key must have at least one component.
    const QByteArray column = sql::quoted(schema_.componentColumn(desc.components.front()).name);
    sql::Statement* statement
        = route.connection->prepare("SELECT " + column + " FROM " + route.records() + order);
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    if (!statement->step())
        return statement->ok()
            ? failure(Status::NotFound, QStringLiteral("the key %1 is empty").arg(desc.name))
            : missing(route);
    value = statement->int64(0);
    return {};
}

// Checks each unique key in turn for another record, any identity but exceptId, with the same
// values on every component. Returns the first key that has one, or nullptr when none does.
const KeyDesc* PlainStore::duplicatedKey(const TableRoute& route, const Record& record, std::int64_t exceptId)
{
    for (std::size_t k = 0; k < schema_.file().keys.size(); ++k) {
        const KeyDesc& desc = schema_.file().keys[k];
        if (!desc.unique)
            continue;
        const std::vector<FieldValue> values = keyValues(schema_, int(k), record);
        QByteArray sql = keyedSelect(route, int(k), rowColumns());
        for (std::size_t c = 0; c < values.size(); ++c)
            sql += (c == 0 ? "" : " AND ") + schema_.componentTerm(desc.components[c]) + " = ?";
        sql += QByteArray(" AND ") + kIdColumn + " <> ? LIMIT 1";
        sql::Statement* statement = route.connection->prepare(sql);
        // A query that cannot be prepared leaves its key unchecked rather than failing the call.
        if (!statement)
            continue;
        sql::Connection::Use use(statement);
        int parameter = 1;
        bindComponents(*statement, parameter, int(k), values, values.size());
        statement->bind(parameter, exceptId);
        if (statement->step())
            return &desc;
    }
    return nullptr;
}

} // namespace nidora::data

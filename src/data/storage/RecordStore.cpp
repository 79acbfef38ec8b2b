/*
 * Carries out the part of record storage that does not depend on how a row's columns are laid out:
 * reads and pages by id, inserts, versioned updates, deletes and counts on the route's records
 * table. The subclass supplies the layout through rowColumns, decodeRow, writeColumns, bindRow,
 * changedColumns and bindColumns. Every SELECT here starts with the id and version columns, so
 * rows are decoded from column 2 on. Statements come from the connection's prepare and are held
 * under a Connection::Use while stepped. Failures turn the connection's last error into an
 * Outcome, and writeFailure turns a refused unique key into Duplicate through the subclass's
 * duplicatedKey.
 */
#include "data/storage/RecordStore.h"

#include "data/storage/RestoreRecord.h"
#include "data/storage/SqliteConnection.h"

namespace nidora::data {

// The schema name is quoted here; the table name is appended unchanged.
QByteArray TableRoute::table(const char* name) const
{
    return sql::quoted(QString::fromUtf8(schema)) + '.' + name;
}

// Status is chosen in this order: busy gives Locked, corrupt gives Damaged, read-only gives
// ReadOnly, anything else Error; a refused commit keeps the code but takes restorePendingText() as
// its text.
Outcome failure(const sql::Error& error)
{
    Outcome outcome;
    outcome.code = error.code;
    outcome.text = error.refusedCommit() ? restorePendingText() : error.text;
    if (error.busy())
        outcome.status = Status::Locked;
    else if (error.corrupt())
        outcome.status = Status::Damaged;
    else if (error.readOnly())
        outcome.status = Status::ReadOnly;
    else
        outcome.status = Status::Error;
    return outcome;
}

Outcome failure(Status status, const QString& text)
{
    Outcome outcome;
    outcome.status = status;
    outcome.text = text;
    return outcome;
}

// Reports the connection's last error, so it is meant to be called right after the failed prepare
// or step.
Outcome RecordStore::missing(const TableRoute& route) const
{
    return failure(route.connection->error());
}

// Columns 0 and 1 are the id and version. A row that does not decode stops the loop with Damaged,
// and any rows already pushed stay in rows.
Outcome RecordStore::collect(
    sql::Statement* statement, const TableRoute& route, std::vector<Row>& rows, const RowDecoder& decode)
{
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    while (statement->step()) {
        Row row;
        row.ref = RecordRef { statement->int64(0), statement->int64(1) };
        row.record = schema_.file().makeRecord();
        if (!(decode ? decode(*statement, 2, *row.record) : decodeRow(*statement, 2, *row.record)))
            return failure(Status::Damaged, QStringLiteral("record %1 cannot be read back").arg(row.ref.id));
        rows.push_back(std::move(row));
    }
    if (!statement->ok())
        return missing(route);
    return {};
}

// On any failure no row is shown, not even those read before it.
Outcome RecordStore::visitRows(
    sql::Statement* statement, const TableRoute& route, const RowVisitor& visit, const RowDecoder& decode)
{
    std::vector<Row> rows;
    const Outcome outcome = collect(statement, route, rows, decode);
    if (outcome.ok())
        for (const Row& row : rows)
            visit(row.ref, *row.record);
    return outcome;
}

// Steps once only, so a second matching row is ignored; a false step with ok() means no row and
// gives NotFound.
Outcome RecordStore::readOne(sql::Statement* statement, const TableRoute& route, Record& record,
    RecordRef* ref, const QString& notFound)
{
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    if (!statement->step())
        return statement->ok() ? failure(Status::NotFound, notFound) : missing(route);
    if (!decodeRow(*statement, 2, record))
        return failure(
            Status::Damaged, QStringLiteral("record %1 cannot be read back").arg(statement->int64(0)));
    // ref is set only after a successful decode, so a Damaged result leaves *ref untouched.
    if (ref)
        *ref = RecordRef { statement->int64(0), statement->int64(1) };
    return {};
}

Outcome RecordStore::read(const TableRoute& route, std::int64_t id, Record& record, RecordRef* ref)
{
    sql::Statement* statement = route.connection->prepare("SELECT " + QByteArray(kIdColumn) + ", "
        + kVersionColumn + ", " + rowColumns() + " FROM " + route.records() + " WHERE " + kIdColumn + " = ?");
    if (statement)
        statement->bind(1, id);
    return readOne(statement, route, record, ref, QStringLiteral("no record %1").arg(id));
}

// from.id 0 means from the first (or last) record; otherwise the page starts strictly after it.
// Example: from.id 10 backward with n 5 gives up to five ids below 10, in descending order. The
// LIMIT is parameter 2 when an id bound is used and parameter 1 otherwise.
Outcome RecordStore::pageById(
    const TableRoute& route, const Position& from, Direction direction, int n, const RowVisitor& visit)
{
    const bool forward = direction == Direction::Forward;
    QByteArray sql = "SELECT " + QByteArray(kIdColumn) + ", " + kVersionColumn + ", " + rowColumns()
        + " FROM " + route.records();
    if (from.id != 0)
        sql += QByteArray(" WHERE ") + kIdColumn + (forward ? " > ?" : " < ?");
    sql += QByteArray(" ORDER BY ") + kIdColumn + (forward ? "" : " DESC") + " LIMIT ?";
    sql::Statement* statement = route.connection->prepare(sql);
    if (!statement)
        return missing(route);
    int parameter = 1;
    if (from.id != 0)
        statement->bind(parameter++, from.id);
    statement->bind(parameter, std::int64_t(n));
    return visitRows(statement, route, visit);
}

// exceptId keeps the record being changed out of the duplicate probe (0 on add). Only a constraint
// error for which duplicatedKey names a key becomes Duplicate; any other error is returned as the
// connection reports it.
Outcome RecordStore::writeFailure(const TableRoute& route, const Record& record, std::int64_t exceptId)
{
    Outcome outcome = missing(route);
    if (route.connection->error().constraint()) {
        if (const KeyDesc* key = duplicatedKey(route, record, exceptId)) {
            outcome.status = Status::Duplicate;
            outcome.key = key;
        }
    }
    return outcome;
}

// Built on first use and kept, so writeColumns must give the same list for the store's whole life.
// Example: columns A and B give " (A, B) VALUES (?, ?)".
const QByteArray& RecordStore::insertColumns()
{
    if (insertColumns_.isEmpty()) {
        QByteArray columns;
        QByteArray values;
        for (const QByteArray& column : writeColumns()) {
            columns += (columns.isEmpty() ? "" : ", ") + column;
            values += values.isEmpty() ? "?" : ", ?";
        }
        insertColumns_ = " (" + columns + ") VALUES (" + values + ")";
    }
    return insertColumns_;
}

// Each assignment ends in ", " because change always appends the version increment after the last
// one.
const std::vector<QByteArray>& RecordStore::assignments()
{
    if (assignments_.empty()) {
        for (const QByteArray& column : writeColumns())
            assignments_.push_back(column + " = ?, ");
    }
    return assignments_;
}

// bindRow gets id 0 for a record not yet stored; the new record's version starts at 1.
Outcome RecordStore::add(const TableRoute& route, const Record& record, RecordRef* added)
{
    sql::Statement* statement = route.connection->prepare("INSERT INTO " + route.records() + insertColumns());
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    bindRow(*statement, 1, record, 0);
    statement->step();
    if (!statement->ok())
        return writeFailure(route, record, 0);
    if (added)
        *added = RecordRef { route.connection->lastInsertId(), 1 };
    return {};
}

// The WHERE on both id and version makes the write land only when the stored version is still the
// one that was read.
Outcome RecordStore::change(
    const TableRoute& route, RecordRef& ref, const Record& record, const Record* asStored)
{
    // changedColumns' indices pick entries of assignments, so they must index writeColumns(); an
    // empty list still bumps the version.
    const std::optional<std::vector<int>> changed
        = asStored ? changedColumns(record, *asStored) : std::optional<std::vector<int>> {};
    const std::vector<QByteArray>& all = assignments();
    QByteArray sql = "UPDATE " + route.records() + " SET ";
    if (changed) {
        for (int column : *changed)
            sql += all[std::size_t(column)];
    } else {
        for (const QByteArray& assignment : all)
            sql += assignment;
    }
    sql += QByteArray(kVersionColumn) + " = " + kVersionColumn + " + 1 WHERE " + kIdColumn + " = ? AND "
        + kVersionColumn + " = ?";
    sql::Statement* statement = route.connection->prepare(sql);
    if (!statement)
        return missing(route);
    {
        sql::Connection::Use use(statement);
        if (changed)
            bindColumns(*statement, 1, *changed, record);
        else
            bindRow(*statement, 1, record, ref.id);
        // The id and version follow the assignments: with 3 changed columns the id is parameter 4
        // and the version parameter 5.
        const int next = int(changed ? changed->size() : all.size()) + 1;
        statement->bind(next, ref.id);
        statement->bind(next + 1, ref.version);
        statement->step();
        if (!statement->ok())
            return writeFailure(route, record, ref.id);
    }
    // Exactly one changed row means the version matched; ref.version is advanced to stay equal to
    // the stored one.
    if (route.connection->changes() == 1) {
        ++ref.version;
        return {};
    }
    // Nothing matched: the record is gone, or it is at another version than was read.
    auto current = schema_.file().makeRecord();
    RecordRef stored;
    // A fresh read by id tells a deleted record from one at another version; any other failure of
    // that read is returned as it is.
    const Outcome reread = read(route, ref.id, *current, &stored);
    if (reread.status == Status::NotFound)
        return failure(
            Status::NotFound, QStringLiteral("record %1 was deleted by another station").arg(ref.id));
    if (!reread.ok())
        return reread;
    return failure(Status::Changed, QStringLiteral("record %1 was changed by another station").arg(ref.id));
}

// Deletes whatever version is stored; NotFound only when no row had that id.
Outcome RecordStore::remove(const TableRoute& route, std::int64_t id)
{
    sql::Statement* statement
        = route.connection->prepare("DELETE FROM " + route.records() + " WHERE " + kIdColumn + " = ?");
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    statement->bind(1, id);
    statement->step();
    if (!statement->ok())
        return missing(route);
    if (route.connection->changes() == 0)
        return failure(Status::NotFound, QStringLiteral("no record %1").arg(id));
    return {};
}

Outcome RecordStore::count(const TableRoute& route, std::int64_t& records)
{
    sql::Statement* statement = route.connection->prepare("SELECT count(*) FROM " + route.records());
    if (!statement)
        return missing(route);
    sql::Connection::Use use(statement);
    // A step yielding no row is reported through the connection's error.
    if (!statement->step())
        return missing(route);
    records = statement->int64(0);
    return {};
}

// The base refuses every set-based write with Error; a store that keeps records by column
// overrides both.
Outcome RecordStore::changeAll(
    const TableRoute&, int, const std::vector<FieldValue>&, const std::vector<FieldSetting>&, std::int64_t&)
{
    return failure(Status::Error, QStringLiteral("%1 is changed record by record").arg(schema_.file().label));
}

Outcome RecordStore::removeAll(const TableRoute&, int, const std::vector<FieldValue>&, std::int64_t&)
{
    return failure(Status::Error, QStringLiteral("%1 is changed record by record").arg(schema_.file().label));
}

} // namespace nidora::data

/*
 * Derives the records table's columns from a FileDesc: one per element of each non-group field,
 * then one per memo. It builds the CREATE TABLE, CREATE INDEX and key-query fragments from them.
 * fieldColumn_ maps a field index to its first column, so key components, which name fields, reach
 * their column. Index definitions and queries share componentTerm and blankCondition, so their
 * text matches.
 */
#include "data/storage/SqlSchema.h"

#include "data/records/KeyCollation.h"
#include "data/storage/SqliteConnection.h"

namespace nidora::data {
namespace {

QByteArray columnType(const Column& column)
{
    // Memos are checked before the field type, so a memo column is plain text with no collation,
    // whatever its field's type.
    if (column.memo)
        return "TEXT NOT NULL DEFAULT ''";
    switch (column.field->type) {
    case FieldType::String:
        return QByteArray("TEXT NOT NULL DEFAULT '' COLLATE ") + kColumnCollation;
    case FieldType::Real:
        return "REAL NOT NULL DEFAULT 0";
    default:
        // BYTE, SHORT, LONG and DECIMAL (scaled): exact integers.
        return "INTEGER NOT NULL DEFAULT 0";
    }
}

// Suffixes are 1-based and appear only for dimensions in use: field NOTAS with both dims gives
// NOTAS_2_1 for i 1, j 0; a scalar keeps its bare label.
QString elementName(const FieldDesc& field, int i, int j)
{
    QString name = field.label();
    if (field.dim1 > 0)
        name += QStringLiteral("_%1").arg(i + 1);
    if (field.dim2 > 0)
        name += QStringLiteral("_%1").arg(j + 1);
    return name;
}

} // namespace

QByteArray columnIn(const QByteArray& table, const QString& column)
{
    return table.isEmpty() ? sql::quoted(column) : table + '.' + sql::quoted(column);
}

SqlSchema::SqlSchema(const FileDesc& file)
    : file_(file)
{
    for (const FieldDesc& field : file.fields) {
        // A group gets no column but still a slot, so fieldColumn_ stays indexed like file.fields.
        if (field.type == FieldType::Group) {
            fieldColumn_.push_back(-1);
            continue;
        }
        fieldColumn_.push_back(int(columns_.size()));
        // std::max gives a scalar field (dims 0) exactly one element; a field of dims 3 and 2 gets
        // six columns, j varying fastest.
        for (int i = 0; i < std::max(field.dim1, 1); ++i) {
            for (int j = 0; j < std::max(field.dim2, 1); ++j)
                columns_.push_back(Column { elementName(field, i, j), &field, i, j, false });
        }
    }
    for (const FieldDesc& memo : file.memos)
        columns_.push_back(Column { memo.label(), &memo, 0, 0, true });
}

const Column& SqlSchema::componentColumn(int fieldIndex) const
{
    // Precondition: fieldIndex names a field that is not a GROUP, whose entry here is -1.
    return columns_[std::size_t(fieldColumn_[std::size_t(fieldIndex)])];
}

int SqlSchema::keyIndex(const KeyDesc& key) const
{
    // Address comparison finds a reference into file_.keys directly; the name comparison below
    // covers copies.
    for (std::size_t k = 0; k < file_.keys.size(); ++k) {
        if (&file_.keys[k] == &key)
            return int(k);
    }
    // A KeyDesc copied out of the file still names its key.
    for (std::size_t k = 0; k < file_.keys.size(); ++k) {
        if (file_.keys[k].name == key.name)
            return int(k);
    }
    return -1;
}

QByteArray SqlSchema::fieldList(const QByteArray& table) const
{
    QByteArray list;
    for (const Column& column : columns_) {
        if (!list.isEmpty())
            list += ", ";
        list += columnIn(table, column.name);
    }
    return list;
}

QByteArray SqlSchema::createTable() const
{
    QByteArray sql = QByteArray("CREATE TABLE ") + kRecordTable + " (" + kIdColumn
        + " INTEGER PRIMARY KEY AUTOINCREMENT, " + kVersionColumn + " INTEGER NOT NULL DEFAULT 1";
    for (const Column& column : columns_)
        sql += ", " + sql::quoted(column.name) + ' ' + columnType(column);
    // STRICT makes SQLite reject values that do not fit a column's declared type instead of
    // converting them.
    sql += ") STRICT";
    return sql;
}

QByteArray SqlSchema::componentTerm(int fieldIndex, const QByteArray& table) const
{
    const Column& column = componentColumn(fieldIndex);
    QByteArray term = columnIn(table, column.name);
    if (column.field->type == FieldType::String)
        term += QByteArray(" COLLATE ") + kKeyCollation;
    return term;
}

QByteArray SqlSchema::createIndex(int key) const
{
    return indexDefinition(key, true);
}

QByteArray SqlSchema::createIndexInFirstOrder(int key) const
{
    return indexDefinition(key, false);
}

QByteArray SqlSchema::indexDefinition(int key, bool keyOrder) const
{
    const KeyDesc& desc = file_.keys[std::size_t(key)];
    QByteArray sql = desc.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += sql::quoted(desc.name) + " ON " + kRecordTable + " (";
    for (std::size_t c = 0; c < desc.components.size(); ++c) {
        if (c > 0)
            sql += ", ";
        // With keyOrder false the bare column is named, so the index takes the column's own
        // collation rather than kKeyCollation.
        sql += keyOrder ? componentTerm(desc.components[c])
                        : sql::quoted(componentColumn(desc.components[c]).name);
    }
    sql += ')';
    const QByteArray blank = blankCondition(key);
    // A partial index: records whose key components are all blank get no entry.
    if (!blank.isEmpty())
        sql += " WHERE " + blank;
    return sql;
}

QByteArray SqlSchema::blankCondition(int key, const QByteArray& table) const
{
    const KeyDesc& desc = file_.keys[std::size_t(key)];
    if (desc.blanksIndexed)
        return {};
    QByteArray terms;
    for (int component : desc.components) {
        const Column& column = componentColumn(component);
        if (!terms.isEmpty())
            terms += " AND ";
        terms += columnIn(table, column.name) + (column.field->type == FieldType::String ? " = ''" : " = 0");
    }
    // Example: components NOMBRE (text) and EDAD (number) give NOT ("NOMBRE" = '' AND "EDAD" = 0),
    // so a record is indexed unless every component is blank.
    return "NOT (" + terms + ')';
}

QByteArray SqlSchema::componentList(int key, bool descending, const QByteArray& table) const
{
    const KeyDesc& desc = file_.keys[std::size_t(key)];
    const QByteArray order = descending ? " DESC" : "";
    QByteArray list;
    for (int component : desc.components)
        list += componentTerm(component, table) + order + ", ";
    // _id last breaks ties between equal key values, so the order is total and runs in the same
    // direction.
    return list + (table.isEmpty() ? QByteArray(kIdColumn) : table + '.' + kIdColumn) + order;
}

} // namespace nidora::data

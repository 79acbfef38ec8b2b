/*
 * Converts field values to the form a column stores and moves them between records, SQL statements
 * and a flat byte string. Nearly every path goes through storedValue, so binding, encoding, blank
 * tests, key values and comparisons all see text fitted to the field, reals as double and
 * everything else as int64. kindOf picks that form from the column alone, and readValue and
 * decodeRecord rely on it to know what a slot holds. encodeRecord writes each column as one 8-byte
 * little-endian word, with text also followed by its UTF-8 bytes, and decodeRecord walks the same
 * layout in schema column order.
 */
#include "data/storage/RecordCodec.h"

#include "core/Cp1252.h"
#include "data/storage/SqliteConnection.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace nidora::data {
namespace {

// A double is rounded to the nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3);
// text or any other alternative gives 0.
std::int64_t asInteger(const FieldValue& value)
{
    if (const std::int64_t* n = std::get_if<std::int64_t>(&value))
        return *n;
    if (const double* d = std::get_if<double>(&value))
        return std::llround(*d);
    return 0;
}

// An integer is widened to double; text or any other alternative gives 0.0.
double asReal(const FieldValue& value)
{
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const std::int64_t* n = std::get_if<std::int64_t>(&value))
        return double(*n);
    return 0.0;
}

// Any non-text value gives an empty string, so a number put in a string field is stored blank.
QString asText(const FieldValue& value)
{
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

enum class Kind { Integer, Real, Text };

// A memo is text whatever its field type; Real fields are doubles; every other field type, DECIMAL
// included, is an int64.
Kind kindOf(const Column& column)
{
    if (column.memo || column.field->type == FieldType::String)
        return Kind::Text;
    return column.field->type == FieldType::Real ? Kind::Real : Kind::Integer;
}

// A fixed 8 bytes in little-endian order, so the encoded bytes do not depend on the host.
void appendInt64(QByteArray& out, std::int64_t value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// Fails without moving `at` when fewer than 8 bytes remain, which lets decodeRecord reject a
// cut-short string.
bool takeInt64(const QByteArray& in, qsizetype& at, std::int64_t& value)
{
    if (in.size() - at < 8)
        return false;
    value = qFromLittleEndian<std::int64_t>(in.constData() + at);
    at += 8;
    return true;
}

} // namespace

// Memos are cut with left() to the field size before the cp1252 helper; other strings go through
// fitToField with that size; numbers change alternative as the kind demands.
FieldValue storedValue(const Column& column, const FieldValue& value)
{
    switch (kindOf(column)) {
    case Kind::Text:
        return column.memo ? cp1252::withPlainSpaces(asText(value).left(column.field->size))
                           : cp1252::fitToField(asText(value), column.field->size);
    case Kind::Real:
        return asReal(value);
    case Kind::Integer:
        break;
    }
    return asInteger(value);
}

// Judged on the stored form, so 0.4 given to an integer column rounds to 0 and counts as blank.
bool isBlank(const Column& column, const FieldValue& value)
{
    const FieldValue stored = storedValue(column, value);
    if (const QString* text = std::get_if<QString>(&stored))
        return text->isEmpty();
    if (const double* d = std::get_if<double>(&stored))
        return *d == 0.0;
    return std::get<std::int64_t>(stored) == 0;
}

// Binds the stored form, so SQLite holds exactly what isBlank and compareStored judge.
void bindValue(sql::Statement& statement, int parameter, const Column& column, const FieldValue& value)
{
    const FieldValue stored = storedValue(column, value);
    if (const QString* text = std::get_if<QString>(&stored))
        statement.bind(parameter, *text);
    else if (const double* d = std::get_if<double>(&stored))
        statement.bind(parameter, *d);
    else
        statement.bind(parameter, std::get<std::int64_t>(stored));
}

// One parameter per schema column, numbered on from `first`, so the statement must list the
// columns in schema order.
void bindRecord(sql::Statement& statement, int first, const SqlSchema& schema, const Record& record)
{
    int parameter = first;
    for (const Column& column : schema.columns())
        bindValue(statement, parameter++, column, column.field->get(record, column.i, column.j));
}

// The reader is chosen by the column's kind, not by the type the row's value has.
FieldValue readValue(const sql::Statement& statement, int column, const Column& desc)
{
    switch (kindOf(desc)) {
    case Kind::Text:
        return statement.text(column);
    case Kind::Real:
        return statement.real(column);
    case Kind::Integer:
        break;
    }
    return statement.int64(column);
}

void readRecord(const sql::Statement& statement, int first, const SqlSchema& schema, Record& record)
{
    int index = first;
    for (const Column& column : schema.columns())
        column.field->set(record, column.i, column.j, readValue(statement, index++, column));
}

// Copies the values as the fields hold them, without fitting them to storage.
void copyRecord(const SqlSchema& schema, const Record& from, Record& to)
{
    for (const Column& column : schema.columns())
        column.field->set(to, column.i, column.j, column.field->get(from, column.i, column.j));
}

// Example: a text column holding "ab" and an integer column give 8 length bytes, 2 text bytes and
// 8 integer bytes, 18 in all; a real goes as its raw 64 bits.
QByteArray encodeRecord(const SqlSchema& schema, const Record& record)
{
    QByteArray out;
    for (const Column& column : schema.columns()) {
        const FieldValue value = storedValue(column, column.field->get(record, column.i, column.j));
        if (const QString* text = std::get_if<QString>(&value)) {
            const QByteArray utf8 = text->toUtf8();
            appendInt64(out, utf8.size());
            out += utf8;
        } else if (const double* d = std::get_if<double>(&value)) {
            std::int64_t bits = 0;
            std::memcpy(&bits, d, sizeof bits);
            appendInt64(out, bits);
        } else {
            appendInt64(out, std::get<std::int64_t>(value));
        }
    }
    return out;
}

// Fields set before a failure stay set, so a false result can leave the record partly overwritten.
bool decodeRecord(const SqlSchema& schema, const QByteArray& bytes, Record& record)
{
    qsizetype at = 0;
    for (const Column& column : schema.columns()) {
        std::int64_t n = 0;
        if (!takeInt64(bytes, at, n))
            return false;
        FieldValue value;
        switch (kindOf(column)) {
        case Kind::Text:
            // A negative length or one running past the end is refused before any text is read.
            if (n < 0 || n > bytes.size() - at)
                return false;
            value = QString::fromUtf8(bytes.constData() + at, qsizetype(n));
            at += qsizetype(n);
            break;
        case Kind::Real: {
            double d = 0;
            std::memcpy(&d, &n, sizeof d);
            value = d;
            break;
        }
        case Kind::Integer:
            value = n;
            break;
        }
        column.field->set(record, column.i, column.j, value);
    }
    // Bytes left over after the last column also make the decode fail.
    return at == bytes.size();
}

// key must be a valid index into the file's keys; it is used without a bounds check.
std::vector<FieldValue> keyValues(const SqlSchema& schema, int key, const Record& record)
{
    std::vector<FieldValue> values;
    for (int component : schema.file().keys[std::size_t(key)].components) {
        const Column& column = schema.componentColumn(component);
        values.push_back(storedValue(column, column.field->get(record, column.i, column.j)));
    }
    return values;
}

// Both sides pass through storedValue first, so they share the column's alternative even when
// given as different ones: 2.6 and 3 in an integer column both become 3 and compare equal.
int compareStored(const Column& column, const FieldValue& a, const FieldValue& b)
{
    const FieldValue sa = storedValue(column, a);
    const FieldValue sb = storedValue(column, b);
    if (const QString* ta = std::get_if<QString>(&sa))
        return cp1252::compareAsKey(*ta, std::get<QString>(sb));
    if (const double* da = std::get_if<double>(&sa)) {
        const double db = std::get<double>(sb);
        return *da < db ? -1 : (*da > db ? 1 : 0);
    }
    const std::int64_t ia = std::get<std::int64_t>(sa);
    const std::int64_t ib = std::get<std::int64_t>(sb);
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

} // namespace nidora::data

#pragma once

#include "data/storage/RecordStore.h"

// The records of an ordinary data file: a column per field element, an index per key,
// every keyed read a seek on its key's index.
namespace nidora::data {

class PlainStore : public RecordStore {
public:
    using RecordStore::RecordStore;

    SchemaDefinition definition() const override;
    Outcome prepare(sql::Connection&, bool, const QByteArray&) override { return {}; }

    Outcome fetch(const TableRoute& route, int key, const std::vector<FieldValue>& values, Record& record,
        RecordRef* ref) override;
    Outcome pageByKey(const TableRoute& route, int key, const Position& from, Direction direction, int n,
        const RowVisitor& visit) override;
    Outcome fetchFields(const TableRoute& route, int key, const std::vector<FieldValue>& values,
        const std::vector<int>& fields, Record& record) override;
    Outcome pageFields(const TableRoute& route, int key, const Position& from, Direction direction, int n,
        const std::vector<int>& fields, const RowVisitor& visit) override;
    Outcome highest(const TableRoute& route, int key, std::int64_t& value) override;

    bool setBased() const override { return true; }
    Outcome changeAll(const TableRoute& route, int key, const std::vector<FieldValue>& values,
        const std::vector<FieldSetting>& set, std::int64_t& changed) override;
    Outcome removeAll(const TableRoute& route, int key, const std::vector<FieldValue>& values,
        std::int64_t& removed) override;

protected:
    QByteArray rowColumns() const override { return schema_.fieldList(); }
    bool decodeRow(const sql::Statement& statement, int first, Record& record) override;
    std::vector<QByteArray> writeColumns() const override;
    void bindRow(sql::Statement& statement, int first, const Record& record, std::int64_t id) override;
    std::optional<std::vector<int>> changedColumns(
        const Record& record, const Record& asStored) const override;
    void bindColumns(
        sql::Statement& statement, int first, const std::vector<int>& columns, const Record& record) override;
    const KeyDesc* duplicatedKey(
        const TableRoute& route, const Record& record, std::int64_t exceptId) override;

private:
    // "SELECT _id, _version, columns FROM table WHERE <blank condition> AND " — the start of a
    // probe for a duplicate, the blank condition repeated so that the partial index serves it.
    QByteArray keyedSelect(const TableRoute& route, int key, const QByteArray& columns) const;
    // "<blank condition> AND A = ? AND B = ?": the records whose key's first count components
    // equal as many values, in the words that let the key's index serve the query; its columns
    // under the name the query gives the table, if any.
    QByteArray keyMatch(int key, std::size_t count, const QByteArray& table = {}) const;
    // " FROM records AS k CROSS JOIN records AS r ON r._id = k._id": a keyed read's index
    // entries (k) and the records they lead to (r), each record read from itself.
    static QByteArray entryAndRow(const TableRoute& route);
    // ", k.A, k.B": the values of the key's components as its entry holds them.
    QByteArray entryColumns(int key) const;
    // Whether the record holds the values its key entry holds, read from column `first` on.
    bool entryHolds(const sql::Statement& statement, int first, int key, const Record& record) const;
    // KeysDamaged when an entry of the key for these values leads to a record that does not
    // hold them: a set-based write over them would change or remove another's record.
    Outcome entriesHold(
        const TableRoute& route, int key, const std::vector<FieldValue>& values, std::size_t count);
    void bindComponents(sql::Statement& statement, int& parameter, int key,
        const std::vector<FieldValue>& values, std::size_t count) const;
    // "(\"A\", \"B\"[, _id]) <comparison> (? COLLATE …, ?[, ?])" over the key's first count components.
    QByteArray keyBound(
        int key, std::size_t count, bool withId, const char* comparison, const QByteArray& table = {}) const;

    // A page in key order of every column (columns null) or of these only.
    Outcome pageColumns(const TableRoute& route, int key, const Position& from, Direction direction, int n,
        const std::vector<const Column*>* columns, const RowVisitor& visit);
    // The columns of the fields and of the key's components, in column order; as a SELECT's list
    // of the record's (r) columns; read from the statement's columns from `first` on.
    std::vector<const Column*> fieldColumns(int key, const std::vector<int>& fields) const;
    static QByteArray columnList(const std::vector<const Column*>& columns);
    static void readColumns(const sql::Statement& statement, int first,
        const std::vector<const Column*>& columns, Record& record);

    // The query of fetchFields and the columns it reads, kept for the next call: a count calls
    // it for many records in a row.
    struct FieldsQuery {
        QByteArray schema;
        int key = -1;
        std::size_t count = 0;
        std::vector<int> fields;
        QByteArray sql;
        std::vector<const Column*> columns;
    };
    const FieldsQuery& fieldsQuery(
        const TableRoute& route, int key, std::size_t count, const std::vector<int>& fields);
    FieldsQuery fieldsQuery_;

    // " WHERE <blank condition> ORDER BY <components> DESC LIMIT 1" of each key's highest
    // value, made once: every numbering reads it, one or two keys at a time.
    std::vector<QByteArray> highestOrder_;
};

} // namespace nidora::data

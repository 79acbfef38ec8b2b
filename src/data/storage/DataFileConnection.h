#pragma once

#include "data/records/Schema.h"
#include "data/storage/SqliteConnection.h"
#include "data/storage/StorageOutcome.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <memory>

// A data file's connection and the schema its disk file holds: how every connection to a data
// file is set up, and how the tables and keys on disk are read, checked against the file's
// description and built. Shared by the opening of a data file, its creation and the repair of
// its keys.
namespace nidora::data {

class RecordStore;
struct OpenOptions;

// The store that lays out the description's records (enciphered or plain).
std::unique_ptr<RecordStore> makeStore(const FileDesc& desc);
// The disk file's absolute path in the working directory.
QString diskPath(const FileDesc& desc, const OpenOptions& options);

// Every connection to a data file: our collation (the indexes use it), the bounded lock
// wait, the journal settings that make a commit across attached files atomic, and no commit
// while a restore cut short stands beside the file.
Outcome configure(sql::Connection& connection, std::chrono::milliseconds wait);

Outcome execute(sql::Connection& connection, const QByteArray& sql);

// Runs work inside one write transaction, rolled back when work fails.
template <typename Work> Outcome withinTransaction(sql::Connection& connection, Work work)
{
    Outcome outcome = execute(connection, "BEGIN IMMEDIATE");
    if (!outcome.ok())
        return outcome;
    outcome = work();
    if (outcome.ok())
        outcome = execute(connection, "COMMIT");
    if (!outcome.ok())
        connection.exec("ROLLBACK");
    return outcome;
}

// The objects of the database, by type and name; an error when it cannot be read (a
// damaged or foreign file fails here, with SQLITE_NOTADB or SQLITE_CORRUPT).
Outcome readSchema(sql::Connection& connection, std::map<QByteArray, QByteArray>& tables,
    std::map<QByteArray, QByteArray>& indexes);

// Damaged when the file is not one of ours or its tables are not as described; KeysDamaged
// when only a key is missing or differs.
Outcome verifySchema(sql::Connection& connection, const RecordStore& store);

// Creates the tables and keys of a fresh file (inside the caller's transaction); a file
// that another process has just created meanwhile is left as it is.
Outcome buildSchema(sql::Connection& connection, RecordStore& store, const QByteArray& password);

// Builds the tables and keys of a file that has none yet, inside one write transaction (a
// scratch file emptied for a fill, or a new file under its temporary name).
Outcome buildFile(sql::Connection& connection, RecordStore& store, const QByteArray& password);

} // namespace nidora::data

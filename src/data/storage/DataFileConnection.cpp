#include "data/storage/DataFileConnection.h"

#include "data/records/KeyCollation.h"
#include "data/storage/DataFile.h"
#include "data/storage/EncipheredStore.h"
#include "data/storage/PlainStore.h"
#include "data/storage/RecordStore.h"
#include "data/storage/RestoreRecord.h"

#include <QDir>

#include <sqlite3.h>

namespace nidora::data {
namespace {

// Marks a database as one of this program's data files ("NIDO").
constexpr std::int64_t kApplicationId = 0x4E49444F;

// A commit into a file a restore's list names would be undone when that restore is finished: it
// is refused, and SQLite rolls it back. Every file of the commit counts, the attached ones of a
// transaction across files included. Under the commit's write lock no running restore holds the
// file, so a list that stands then is one cut short (or one that the start is finishing).
int refuseWhileRestorePending(void* handle)
{
    auto* connection = static_cast<sqlite3*>(handle);
    for (int k = 0;; ++k) {
        const char* schema = sqlite3_db_name(connection, k);
        if (!schema)
            return 0;
        const char* file = sqlite3_db_filename(connection, schema);
        if (file && *file && restorePending(QString::fromUtf8(file)))
            return 1;
    }
}

// The schema and the mark of a data file, read in one read transaction so that both come from
// one moment of the file: a verdict made of two reads with another connection's commit between
// them describes no file that ever was.
Outcome readDescription(sql::Connection& connection, std::map<QByteArray, QByteArray>& tables,
    std::map<QByteArray, QByteArray>& indexes, std::int64_t& applicationId)
{
    Outcome outcome = execute(connection, "BEGIN");
    if (!outcome.ok())
        return outcome;
    outcome = readSchema(connection, tables, indexes);
    if (outcome.ok()) {
        sql::Statement* id = connection.prepare("PRAGMA application_id");
        if (!id)
            outcome = failure(connection.error());
        else {
            sql::Connection::Use use(id);
            applicationId = id->step() ? id->int64(0) : 0;
            if (!id->ok())
                outcome = failure(connection.error());
        }
    }
    connection.exec("COMMIT");
    return outcome;
}

} // namespace

std::unique_ptr<RecordStore> makeStore(const FileDesc& desc)
{
    if (desc.enciphered)
        return std::make_unique<EncipheredStore>(desc);
    return std::make_unique<PlainStore>(desc);
}

QString diskPath(const FileDesc& desc, const OpenOptions& options)
{
    return QDir::current().absoluteFilePath(options.fileName.isEmpty() ? desc.fileName() : options.fileName);
}

Outcome configure(sql::Connection& connection, std::chrono::milliseconds wait)
{
    if (!connection.isOpen())
        return failure(connection.error());
    sqlite3_commit_hook(connection.handle(), refuseWhileRestorePending, connection.handle());
    if (!registerKeyCollation(connection.handle()))
        return failure(Status::Error, QStringLiteral("the key collation could not be registered"));
    connection.setBusyTimeout(wait);
    if (!connection.exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL"))
        return failure(connection.error());
    return {};
}

Outcome execute(sql::Connection& connection, const QByteArray& sql)
{
    return connection.exec(sql) ? Outcome {} : failure(connection.error());
}

Outcome readSchema(sql::Connection& connection, std::map<QByteArray, QByteArray>& tables,
    std::map<QByteArray, QByteArray>& indexes)
{
    sql::Statement* statement
        = connection.prepare("SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL");
    if (!statement)
        return failure(connection.error());
    sql::Connection::Use use(statement);
    while (statement->step()) {
        auto& into = statement->text(0) == QLatin1String("index") ? indexes : tables;
        into[statement->text(1).toUtf8()] = statement->text(2).toUtf8();
    }
    return statement->ok() ? Outcome {} : failure(connection.error());
}

Outcome verifySchema(sql::Connection& connection, const RecordStore& store)
{
    std::map<QByteArray, QByteArray> tables;
    std::map<QByteArray, QByteArray> indexes;
    std::int64_t applicationId = 0;
    Outcome outcome = readDescription(connection, tables, indexes, applicationId);
    if (!outcome.ok())
        return outcome;
    if (applicationId != kApplicationId)
        return failure(Status::Damaged, QStringLiteral("the file is not a data file of this program"));
    const SchemaDefinition expected = store.definition();
    for (const SchemaObject& table : expected.tables) {
        auto found = tables.find(table.name);
        if (found == tables.end() || found->second != table.sql)
            return failure(Status::Damaged,
                QStringLiteral("the table %1 is not as the file is described").arg(QString(table.name)));
    }
    for (const SchemaObject& index : expected.indexes) {
        auto found = indexes.find(index.name);
        if (found == indexes.end() || found->second != index.sql)
            return failure(Status::KeysDamaged,
                QStringLiteral("the key %1 is missing or differs").arg(QString(index.name)));
    }
    return {};
}

Outcome buildSchema(sql::Connection& connection, RecordStore& store, const QByteArray& password)
{
    std::map<QByteArray, QByteArray> tables;
    std::map<QByteArray, QByteArray> indexes;
    Outcome outcome = readSchema(connection, tables, indexes);
    const SchemaDefinition definition = store.definition();
    if (!outcome.ok() || tables.count(definition.tables.front().name))
        return outcome;
    outcome = execute(connection, "PRAGMA application_id = " + QByteArray::number(kApplicationId));
    for (const SchemaObject& table : definition.tables) {
        if (outcome.ok())
            outcome = execute(connection, table.sql);
    }
    for (const SchemaObject& index : definition.indexes) {
        if (outcome.ok())
            outcome = execute(connection, index.sql);
    }
    if (outcome.ok())
        outcome = store.prepare(connection, true, password);
    return outcome;
}

Outcome buildFile(sql::Connection& connection, RecordStore& store, const QByteArray& password)
{
    return withinTransaction(connection, [&] { return buildSchema(connection, store, password); });
}

} // namespace nidora::data

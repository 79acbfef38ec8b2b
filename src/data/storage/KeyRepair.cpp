#include "data/storage/KeyRepair.h"

#include "data/storage/CheckPragma.h"
#include "data/storage/DataFile.h"
#include "data/storage/DataFileConnection.h"
#include "data/storage/RecordStore.h"

#include <sqlite3.h>

#include <map>

namespace nidora::data {
namespace {

// Whether the damage goes with the keys: with every index dropped, inside a transaction that
// is rolled back whatever it finds, the quick check sees nothing wrong with the records.
bool recordsSound(sql::Connection& connection)
{
    if (!connection.exec("BEGIN IMMEDIATE"))
        return false;
    std::map<QByteArray, QByteArray> tables;
    std::map<QByteArray, QByteArray> indexes;
    bool sound = readSchema(connection, tables, indexes).ok();
    for (const auto& [name, sql] : indexes) {
        if (sound)
            sound = connection.exec("DROP INDEX " + sql::quoted(QString::fromUtf8(name)));
    }
    sound = sound && pragmaProblems(connection, "PRAGMA quick_check").isEmpty();
    connection.exec("ROLLBACK");
    return sound;
}

// How a file's indexes stand against its description: as described, or some of them as the
// first files defined them (before keys followed the key order), or otherwise (missing or
// damaged, which rebuildKeys() mends).
enum class IndexDefinitions { AsDescribed, FirstOrder, Other };

IndexDefinitions compareIndexes(
    const std::map<QByteArray, QByteArray>& indexes, const std::vector<SchemaObject>& expected)
{
    bool firstOrder = false;
    for (const SchemaObject& index : expected) {
        const auto found = indexes.find(index.name);
        if (found == indexes.end())
            return IndexDefinitions::Other;
        if (found->second == index.sql)
            continue;
        if (index.firstOrderSql.isEmpty() || found->second != index.firstOrderSql)
            return IndexDefinitions::Other;
        firstOrder = true;
    }
    return firstOrder ? IndexDefinitions::FirstOrder : IndexDefinitions::AsDescribed;
}

} // namespace

// The keys are a function of the records: problems that go away without them are mended by
// rebuilding them; any others are the records' own.
Outcome classifyDamage(sql::Connection& connection, const QStringList& found)
{
    const QString text = found.join(QStringLiteral("; "));
    if (recordsSound(connection))
        return Outcome { Status::KeysDamaged, nullptr, SQLITE_CORRUPT_INDEX, text };
    return Outcome { Status::Damaged, nullptr, SQLITE_CORRUPT, text };
}

Outcome examineDamage(sql::Connection& connection, const Outcome& failed)
{
    // Our own finding (a record that cannot be read back): the records are damaged.
    if (failed.status == Status::Damaged && failed.code == 0)
        return failed;
    const QStringList found = pragmaProblems(connection, "PRAGMA quick_check");
    if (!found.isEmpty())
        return classifyDamage(connection, found);
    if (failed.code == SQLITE_CORRUPT_INDEX)
        return Outcome { Status::KeysDamaged, nullptr, failed.code, failed.text };
    return {};
}

Outcome rebuildIndexes(sql::Connection& connection, const RecordStore& store)
{
    return withinTransaction(connection, [&] {
        std::map<QByteArray, QByteArray> tables;
        std::map<QByteArray, QByteArray> indexes;
        Outcome rebuilt = readSchema(connection, tables, indexes);
        for (const auto& [name, sql] : indexes) {
            if (rebuilt.ok())
                rebuilt = execute(connection, "DROP INDEX " + sql::quoted(QString::fromUtf8(name)));
        }
        for (const SchemaObject& index : store.definition().indexes) {
            if (rebuilt.ok())
                rebuilt = execute(connection, index.sql);
        }
        if (!rebuilt.ok())
            return rebuilt;
        const QStringList found = pragmaProblems(connection, "PRAGMA quick_check");
        return found.isEmpty()
            ? Outcome {}
            : Outcome { Status::Damaged, nullptr, SQLITE_CORRUPT, found.join(QStringLiteral("; ")) };
    });
}

// A file whose keys were built in the first files' order is re-indexed in the key order when
// it is opened, once: in one write transaction, so that another station reads either the old
// indexes or the new ones, never half of them, and under the write lock, which also lets a
// second station that opens it meanwhile find the work done when the lock is its own. Each
// index names the collation it follows, so a file re-indexed costs nothing to open again, and
// a program that knows only the first order finds the keys differ and does not write into them.
// A file opened read-only keeps its old indexes, which SQLite does not use for the key order:
// its reads in key order are right, only slower, until a station that may write opens it.
Outcome reindexInKeyOrder(
    sql::Connection& connection, const RecordStore& store, bool readOnly, const Outcome& verified)
{
    const SchemaDefinition expected = store.definition();
    std::map<QByteArray, QByteArray> tables;
    std::map<QByteArray, QByteArray> indexes;
    if (!readSchema(connection, tables, indexes).ok()
        || compareIndexes(indexes, expected.indexes) != IndexDefinitions::FirstOrder)
        return verified;
    if (readOnly)
        return {};
    return withinTransaction(connection, [&] {
        std::map<QByteArray, QByteArray> lockedTables;
        std::map<QByteArray, QByteArray> lockedIndexes;
        Outcome outcome = readSchema(connection, lockedTables, lockedIndexes);
        if (!outcome.ok())
            return outcome;
        const IndexDefinitions found = compareIndexes(lockedIndexes, expected.indexes);
        if (found != IndexDefinitions::FirstOrder)
            return found == IndexDefinitions::AsDescribed ? Outcome {} : verified;
        for (const SchemaObject& index : expected.indexes) {
            if (!outcome.ok() || lockedIndexes[index.name] == index.sql)
                continue;
            outcome = execute(connection, "DROP INDEX " + sql::quoted(QString::fromUtf8(index.name)));
            if (outcome.ok())
                outcome = execute(connection, index.sql);
        }
        return outcome;
    });
}

Outcome DataFile::rebuildKeys(const FileDesc& desc, const OpenOptions& options)
{
    sql::Connection connection(diskPath(desc, options), false, false);
    auto store = makeStore(desc);
    Outcome outcome = configure(connection, options.lockWait);
    return outcome.ok() ? rebuildIndexes(connection, *store) : outcome;
}

Outcome DataFile::examine(const Outcome& failed)
{
    if (inTransaction())
        return failure(Status::Error, QStringLiteral("%1 is inside a transaction").arg(desc_.label));
    return examineDamage(*connection_, failed);
}

Outcome DataFile::rebuildKeys()
{
    if (inTransaction())
        return failure(Status::Error, QStringLiteral("%1 is inside a transaction").arg(desc_.label));
    return rebuildIndexes(*connection_, *store_);
}

Outcome DataFile::checkIntegrity()
{
    const QStringList found = pragmaProblems(*connection_, "PRAGMA integrity_check");
    return found.isEmpty() ? Outcome {} : classifyDamage(*connection_, found);
}

Outcome DataFile::checkPages()
{
    const QStringList found = pragmaProblems(*connection_, "PRAGMA quick_check");
    return found.isEmpty() ? Outcome {} : classifyDamage(*connection_, found);
}

} // namespace nidora::data

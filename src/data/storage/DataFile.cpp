/*
 * Opens, creates and empties the SQLite files that hold one file's records, and hands each read
 * and write to a RecordStore built from the description. Every access goes through route(). That
 * is the file's own connection under "main", or, while another file's transaction holds it, the
 * host connection under the name it was attached as. Writes pass writable() first, which refuses
 * read-only files and finishes a restore cut short. A fill brackets its adds between
 * beginBuffered() and flush(), one transaction that the destructor also commits.
 */
#include "data/storage/DataFile.h"

#include "data/storage/DataFileConnection.h"
#include "data/storage/DataFileCreation.h"
#include "data/storage/KeyRepair.h"
#include "data/storage/RecordCodec.h"
#include "data/storage/RecordStore.h"
#include "data/storage/RestoreRecord.h"
#include "data/storage/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace nidora::data {
namespace {

// The folder must be writable too, since SQLite writes its journal beside the file (removeFile
// clears that journal as well).
bool writableOnDisk(const QString& path)
{
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

} // namespace

DataFile::DataFile(const FileDesc& desc, QString path, bool readOnly,
    std::unique_ptr<sql::Connection> connection, std::unique_ptr<RecordStore> store,
    std::chrono::milliseconds lockWait)
    : desc_(desc)
    , path_(std::move(path))
    , readOnly_(readOnly)
    , connection_(std::move(connection))
    , store_(std::move(store))
    , lockWait_(lockWait)
{
}

DataFile::~DataFile()
{
    // Closing a file ends a fill: what was buffered is written, as a flush would.
    if (buffered_)
        connection_->exec("COMMIT");
}

// Each step runs only while the outcome is Ok, except that KeysDamaged and Damaged get their own
// handling first: the keys are reindexed, or the damage is examined. The DataFile is built only at
// the end, and it takes over the connection and the store.
DataFile::Opened DataFile::open(const FileDesc& desc, OpenMode mode, const OpenOptions& options)
{
    Opened result;
    const QString path = diskPath(desc, options);
    const bool readOnly = mode == OpenMode::ReadOnly;
    if (!QFileInfo::exists(path)) {
        // A read-only open never creates a file, so a missing file is NotFound there whatever the
        // description says.
        if (readOnly || !desc.createdWhenMissing) {
            result.outcome = failure(Status::NotFound, QStringLiteral("%1 does not exist").arg(path));
            return result;
        }
        result.outcome = createFile(path, desc, options, &result.created);
        result.creationFailed = !result.outcome.ok();
        if (result.creationFailed)
            return result;
    }
    if (!readOnly && !writableOnDisk(path)) {
        result.outcome = failure(Status::AccessDenied, QStringLiteral("%1 cannot be written").arg(path));
        return result;
    }
    auto connection = std::make_unique<sql::Connection>(path, readOnly, false);
    auto store = makeStore(desc);
    result.outcome = configure(*connection, options.lockWait);
    if (result.outcome.ok())
        result.outcome = verifySchema(*connection, *store);
    // The reindex outcome replaces KeysDamaged, whether it is Ok or not; the reindex is told
    // whether this connection may write.
    if (result.outcome.status == Status::KeysDamaged)
        result.outcome
            = reindexInKeyOrder(*connection, *store, readOnly || connection->isReadOnly(), result.outcome);
    // Only a Damaged outcome with a nonzero code is examined. If the examination finds no damage,
    // the first Damaged outcome still stands.
    if (result.outcome.status == Status::Damaged && result.outcome.code != 0) {
        const Outcome examined = examineDamage(*connection, result.outcome);
        if (!examined.ok())
            result.outcome = examined;
    }
    // SQLite may open the file read-only even when writing was asked for. Such an open is refused
    // as AccessDenied rather than handed back unable to write.
    if (result.outcome.ok() && !readOnly && connection->isReadOnly())
        result.outcome = failure(Status::AccessDenied, QStringLiteral("%1 cannot be written").arg(path));
    if (result.outcome.ok())
        result.outcome = store->prepare(*connection, false, options.password);
    if (result.outcome.ok())
        result.file.reset(
            new DataFile(desc, path, readOnly, std::move(connection), std::move(store), options.lockWait));
    return result;
}

// The tables are dropped and the schema rebuilt inside one transaction. Only a file that is not a
// database at all (Damaged) is deleted and created anew.
Outcome DataFile::createEmpty(const FileDesc& desc, const OpenOptions& options)
{
    const QString path = diskPath(desc, options);
    if (!QFileInfo::exists(path))
        return createFile(path, desc, options, nullptr);
    Outcome outcome;
    {
        // The braces close this connection before removeFile deletes the file below.
        sql::Connection connection(path, false, false);
        auto store = makeStore(desc);
        outcome = configure(connection, options.lockWait);
        std::map<QByteArray, QByteArray> tables;
        std::map<QByteArray, QByteArray> indexes;
        if (outcome.ok())
            outcome = readSchema(connection, tables, indexes);
        if (outcome.ok()) {
            return withinTransaction(connection, [&] {
                Outcome dropped;
                for (const auto& [name, sql] : tables) {
                    // Internal sqlite_ tables are kept. After the first failed drop, no further
                    // table is dropped.
                    if (dropped.ok() && !name.startsWith("sqlite_"))
                        dropped = execute(connection, "DROP TABLE " + sql::quoted(QString::fromUtf8(name)));
                }
                // The schema is built only when every drop succeeded; otherwise the failed drop's
                // outcome is returned.
                return dropped.ok() ? buildSchema(connection, *store, options.password) : dropped;
            });
        }
    }
    // What is there is no database at all: it is replaced.
    if (outcome.status != Status::Damaged)
        return outcome;
    // removeFile resolves the bare name in the working directory, not the full path that diskPath
    // gave.
    if (!removeFile(QFileInfo(path).fileName()))
        return failure(Status::AccessDenied, QStringLiteral("%1 cannot be replaced").arg(path));
    return createFile(path, desc, options, nullptr);
}

bool DataFile::inTransaction() const
{
    return host_ || connection_->inTransaction();
}

QString DataFile::copyFileName(const FileDesc& desc, int copy)
{
    // A disk name of "OUTPUT" with copy 17 gives "OUTPU" + "017.QVM". The width of 3 pads the
    // number but never cuts it, so 1000 would take four digits.
    return desc.diskName.left(5) + QStringLiteral("%1.QVM").arg(copy, 3, 10, QLatin1Char('0'));
}

bool DataFile::removeFile(const QString& fileName)
{
    // The journal is removed first, whether or not the file exists. A file that is already absent
    // counts as removed.
    const QString path = QDir::current().absoluteFilePath(fileName);
    QFile::remove(path + QStringLiteral("-journal"));
    return !QFileInfo::exists(path) || QFile::remove(path);
}

void DataFile::setLockWait(std::chrono::milliseconds wait)
{
    lockWait_ = wait;
    // The connection's busy timeout takes the new wait at once; lockWait_ keeps it for
    // finishRestoreCutShort.
    connection_->setBusyTimeout(wait);
}

bool DataFile::transactionOpen() const
{
    // buffered_ counts even when the connection reports no transaction, as when a failed flush
    // left it set.
    return host_ || buffered_ || connection_->inTransaction();
}

TableRoute DataFile::route() const
{
    // Attached to a host, the records are reached through the host's connection under attachedAs_;
    // otherwise through this file's own connection under "main".
    if (host_)
        return TableRoute { host_, attachedAs_ };
    return TableRoute { connection_.get(), "main" };
}

int DataFile::keyIndex(const KeyDesc& key) const
{
    // The index is negative when the key is not one of this file's; the callers turn that into
    // unknownKey.
    return store_->schema().keyIndex(key);
}

Outcome DataFile::writable() const
{
    // Read-only is checked first, so a read-only file never starts a restore.
    if (readOnly_)
        return failure(Status::ReadOnly, QStringLiteral("%1 was opened read-only").arg(path_));
    finishRestoreCutShort();
    return {};
}

// A write that meets the list of a restore cut short finishes that restore first, as the start
// of the program does; the commit is refused while the list still stands (another station
// holding a file past the wait), and one under way elsewhere is waited for as its locks are.
void DataFile::finishRestoreCutShort() const
{
    // Skipped inside a transaction, so a write within one goes ahead without settling the restore.
    if (!inTransaction() && restorePending(path_))
        settleInterruptedRestore(QFileInfo(path_).absolutePath(), lockWait_);
}

namespace {
Outcome unknownKey(const KeyDesc& key, const FileDesc& desc)
{
    return failure(Status::Error, QStringLiteral("%1 is not a key of %2").arg(key.name, desc.label));
}
} // namespace

Outcome DataFile::fetch(
    const KeyDesc& key, const std::vector<FieldValue>& values, Record& record, RecordRef* ref)
{
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    return store_->fetch(route(), k, values, record, ref);
}

Outcome DataFile::fetchFields(
    const KeyDesc& key, const std::vector<FieldValue>& values, const std::vector<int>& fields, Record& record)
{
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    return store_->fetchFields(route(), k, values, fields, record);
}

Outcome DataFile::read(std::int64_t id, Record& record, RecordRef* ref)
{
    return store_->read(route(), id, record, ref);
}

Outcome DataFile::page(
    const KeyDesc* key, const Position& from, Direction direction, int n, const RowVisitor& visit)
{
    // A page of zero or fewer rows is Ok and visits nothing, even when the key is unknown.
    if (n <= 0)
        return {};
    if (!key)
        return store_->pageById(route(), from, direction, n, visit);
    const int k = keyIndex(*key);
    if (k < 0)
        return unknownKey(*key, desc_);
    return store_->pageByKey(route(), k, from, direction, n, visit);
}

Outcome DataFile::pageFields(const KeyDesc& key, const Position& from, Direction direction, int n,
    const std::vector<int>& fields, const RowVisitor& visit)
{
    if (n <= 0)
        return {};
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    return store_->pageFields(route(), k, from, direction, n, fields, visit);
}

Outcome DataFile::step(
    const KeyDesc* key, const Position& from, Direction direction, Record& record, RecordRef* ref)
{
    bool found = false;
    // This is a page of one row. The row is copied into the caller's record because the visitor
    // receives it only by const reference.
    Outcome outcome = page(key, from, direction, 1, [&](const RecordRef& row, const Record& read) {
        found = true;
        if (ref)
            *ref = row;
        copyRecord(store_->schema(), read, record);
    });
    // An Ok page with no row means the end in that direction was reached, which is reported as
    // NotFound.
    if (outcome.ok() && !found)
        outcome = failure(Status::NotFound, QStringLiteral("the end of %1 was reached").arg(desc_.label));
    return outcome;
}

Position DataFile::positionOf(const KeyDesc& key, const Record& record, std::int64_t id) const
{
    const int k = keyIndex(key);
    // For a key that is not this file's, the position carries only the id.
    if (k < 0)
        return Position { {}, id };
    return Position { keyValues(store_->schema(), k, record), id };
}

Outcome DataFile::highest(const KeyDesc& key, std::int64_t& value)
{
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    return store_->highest(route(), k, value);
}

Outcome DataFile::count(std::int64_t& records)
{
    return store_->count(route(), records);
}

Outcome DataFile::add(const Record& record, RecordRef* added)
{
    // Each write asks writable() first. A refusal is returned as it is, and the store is not
    // called.
    const Outcome allowed = writable();
    return allowed.ok() ? store_->add(route(), record, added) : allowed;
}

Outcome DataFile::change(RecordRef& ref, const Record& record, const Record* asStored)
{
    const Outcome allowed = writable();
    return allowed.ok() ? store_->change(route(), ref, record, asStored) : allowed;
}

Outcome DataFile::remove(std::int64_t id)
{
    const Outcome allowed = writable();
    return allowed.ok() ? store_->remove(route(), id) : allowed;
}

bool DataFile::setBased() const
{
    return store_->setBased();
}

Outcome DataFile::changeAll(const KeyDesc& key, const std::vector<FieldValue>& values,
    const std::vector<FieldSetting>& set, std::int64_t* count)
{
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    Outcome outcome = writable();
    std::int64_t changed = 0;
    if (outcome.ok())
        outcome = store_->changeAll(route(), k, values, set, changed);
    // count is written even when the change was refused before the store ran, and it is then 0.
    if (count)
        *count = changed;
    return outcome;
}

Outcome DataFile::removeAll(const KeyDesc& key, const std::vector<FieldValue>& values, std::int64_t* count)
{
    const int k = keyIndex(key);
    if (k < 0)
        return unknownKey(key, desc_);
    Outcome outcome = writable();
    std::int64_t removed = 0;
    if (outcome.ok())
        outcome = store_->removeAll(route(), k, values, removed);
    if (count)
        *count = removed;
    return outcome;
}

Outcome DataFile::beginBuffered()
{
    if (buffered_)
        return {};
    Outcome outcome = writable();
    // Refused inside a FileTransaction or any open transaction, since SQLite cannot begin a
    // transaction inside another.
    if (outcome.ok() && (host_ || connection_->inTransaction()))
        outcome = failure(Status::Error, QStringLiteral("%1 is inside a transaction").arg(desc_.label));
    if (outcome.ok())
        outcome = execute(*connection_, "BEGIN IMMEDIATE");
    buffered_ = outcome.ok();
    return outcome;
}

Outcome DataFile::flush()
{
    if (!buffered_)
        return {};
    const Outcome outcome = execute(*connection_, "COMMIT");
    // A failed commit keeps buffered_ set, so flush can be tried again and the destructor still
    // commits.
    buffered_ = !outcome.ok();
    return outcome;
}

Outcome DataFile::holdRead()
{
    // A plain BEGIN takes no lock until its first read. The query on sqlite_master makes it read
    // now, which fixes what the file shows from this call on.
    Outcome held = execute(*connection_, "BEGIN");
    if (held.ok())
        held = execute(*connection_, "SELECT count(*) FROM sqlite_master");
    return held;
}

} // namespace nidora::data

namespace nidora::data {

QStringList DataFile::queryPlans()
{
    QStringList plans;
    for (const QByteArray& sql : connection_->cachedSql()) {
        if (!sql.contains(kRecordTable) || sql.startsWith("PRAGMA") || sql.startsWith("EXPLAIN"))
            continue;
        sql::Statement* explain = connection_->prepare("EXPLAIN QUERY PLAN " + sql);
        if (!explain)
            continue;
        sql::Connection::Use use(explain);
        QStringList steps;
        while (explain->step())
            steps << explain->text(3);
        plans << QString::fromUtf8(sql) + QStringLiteral(" => ") + steps.join(QStringLiteral("; "));
    }
    return plans;
}

} // namespace nidora::data

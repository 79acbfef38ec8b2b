#include "data/storage/WorkingFilesLock.h"

#include "data/storage/FileCopy.h"
#include "data/storage/FileSync.h"
#include "data/storage/GatheredWrites.h"
#include "data/storage/RecordStore.h"
#include "data/storage/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <utility>

namespace nidora::data {

WorkingFilesLock::WorkingFilesLock(QString folder, const SleepingWait& wait)
    : folder_(std::move(folder))
    , wait_(wait)
{
}

WorkingFilesLock::~WorkingFilesLock()
{
    release();
}

// The lock is SQLite's own, the one every station's writes take, kept after the (empty)
// transaction that takes it by the connection's exclusive locking mode. A hot journal a
// station left beside the file is rolled back on the way, as any connection would.
Outcome WorkingFilesLock::lock(const QStringList& fileNames)
{
    release();
    for (const QString& name : fileNames) {
        if (!QFileInfo::exists(QDir(folder_).filePath(name)))
            continue;
        if (Outcome taken = lockOne(name); !taken.ok()) {
            release();
            busyFile_ = name;
            return taken;
        }
    }
    return {};
}

Outcome WorkingFilesLock::lockOne(const QString& fileName)
{
    // Its writes go to the disk in runs: a restore writes every page of the file, and its
    // journal every old one.
    auto connection = std::make_unique<sql::Connection>(
        QDir(folder_).filePath(fileName), false, false, gatheredWritesVfs());
    if (connection->isOpen())
        installSleepingWait(connection->handle(), wait_);
    if (!connection->isOpen() || !connection->exec("PRAGMA locking_mode=EXCLUSIVE")
        || !connection->exec("BEGIN EXCLUSIVE")) {
        const sql::Error error = connection->error();
        return error.busy() ? failure(Status::Locked, QStringLiteral("%1 is in use").arg(fileName))
                            : failure(error);
    }
    connection->exec("COMMIT");
    held_.push_back({ fileName, std::move(connection), nullptr, nullptr });
    return {};
}

namespace {

// A prepared replacement keeps its pages in memory up to this much; beyond it they go into the
// file, after its journal has been synced, as any large transaction of SQLite's does.
constexpr const char* kPreparingCache = "PRAGMA cache_size = -32768";
constexpr const char* kUsualCache = "PRAGMA cache_size = -2000";

} // namespace

const WorkingFilesLock::Held* WorkingFilesLock::find(const QString& fileName) const
{
    auto held
        = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.fileName == fileName; });
    return held == held_.end() ? nullptr : &*held;
}

WorkingFilesLock::Held* WorkingFilesLock::find(const QString& fileName)
{
    return const_cast<Held*>(std::as_const(*this).find(fileName));
}

Outcome WorkingFilesLock::prepare(const QString& fileName, const QString& sourcePath)
{
    Held* held = find(fileName);
    if (!held)
        return {};
    held->pages.reset();
    held->copy = std::make_unique<sql::Connection>(sourcePath, true, false);
    if (!held->copy->isOpen())
        return failure(held->copy->error());
    held->connection->exec(kPreparingCache);
    held->pages = std::make_unique<FileCopy>(*held->copy, *held->connection);
    // The journal, which the commit syncs first, is written to the disk as it grows.
    const QString journal = QDir(folder_).filePath(fileName) + QStringLiteral("-journal");
    while (held->pages->stepAllButLast(1024))
        startSyncing(journal);
    const Outcome prepared = held->pages->outcome();
    if (!prepared.ok()) {
        held->pages.reset();
        return prepared;
    }
    // The pages still in the cache go into the file, and all of it to the disk, now: the
    // commit then has only the last page to write, while the other files are still prepared.
    if (sqlite3_db_cacheflush(held->connection->handle()) != SQLITE_OK) {
        held->pages.reset();
        held->connection->takeError();
        return failure(held->connection->error());
    }
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(held->connection->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file)
            == SQLITE_OK
        && file && file->pMethods)
        file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    return prepared;
}

bool WorkingFilesLock::holds(const QString& fileName) const
{
    return find(fileName) != nullptr;
}

Outcome WorkingFilesLock::replace(const QString& fileName, const QString& copyPath)
{
    const QString path = QDir(folder_).filePath(fileName);
    Held* held = find(fileName);
    if (!held && !QFileInfo::exists(path)) {
        if (std::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(path).constData()) != 0
            || !syncFolder(folder_))
            return failure(Status::Error, QStringLiteral("%1 could not be put in place").arg(fileName));
        return {};
    }
    if (!held) {
        // Another station made the file since the locks were taken.
        if (Outcome taken = lockOne(fileName); !taken.ok())
            return taken;
        held = &held_.back();
    }
    if (!held->pages) {
        held->copy = std::make_unique<sql::Connection>(copyPath, true, false);
        if (!held->copy->isOpen())
            return failure(held->copy->error());
        held->pages = std::make_unique<FileCopy>(*held->copy, *held->connection);
    }
    while (held->pages->step(1024)) { }
    const Outcome replaced = held->pages->outcome();
    held->pages.reset();
    held->copy.reset();
    held->connection->exec(kUsualCache);
    return replaced;
}

// Back to normal locking; the next read then lets the lock go, and the journal the exclusive
// mode kept beside the file (its header cleared: nothing to roll back) goes with the connection.
// A prepared copy dropped here rolls its transaction back first. Each file on a thread of its
// own: a restored file's journal holds its whole old contents, and removing it takes a while.
void WorkingFilesLock::release()
{
    std::vector<std::future<void>> lettingGo;
    for (Held& held : held_) {
        lettingGo.push_back(std::async(std::launch::async, [&held] {
            held.pages.reset();
            held.copy.reset();
            held.connection->exec("PRAGMA locking_mode=NORMAL");
            held.connection->exec("SELECT count(*) FROM sqlite_master");
            held.connection.reset();
        }));
    }
    for (std::future<void>& each : lettingGo)
        each.get();
    held_.clear();
    busyFile_.clear();
}

} // namespace nidora::data

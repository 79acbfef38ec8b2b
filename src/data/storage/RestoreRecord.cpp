#include "data/storage/RestoreRecord.h"

#include "data/storage/FileSync.h"
#include "data/storage/FolderClaim.h"
#include "data/storage/RecordStore.h"
#include "data/storage/SqliteConnection.h"
#include "data/storage/WorkingFilesLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <vector>

namespace nidora::data {
namespace {

// What a restore cut short before its list wrote into the working files was never committed: the
// first read of each file rolls it back from the file's journal, as SQLite does with any
// transaction cut short. Done at once, so that no station opening a file read-only meets the
// journal first. Every file with a journal beside it: a file is written ahead while its copy is
// still being made, so the copies do not tell which were.
void rollBackWrittenAhead(const QString& workingFolder, const SleepingWait& wait)
{
    const QString suffix = QStringLiteral("-journal");
    for (const QString& journal : QDir(workingFolder).entryList({ QLatin1Char('*') + suffix }, QDir::Files)) {
        const QString path = QDir(workingFolder).filePath(journal.chopped(suffix.size()));
        if (!QFileInfo::exists(path))
            continue;
        sql::Connection connection(path, false, false);
        if (!connection.isOpen())
            continue;
        installSleepingWait(connection.handle(), wait);
        connection.exec("SELECT count(*) FROM sqlite_master");
        // A journal with nothing to roll back (kept spent by a lock let go part way, or cut
        // short before its header) stays after the read: removed under the file's lock.
        removeSpentJournal(connection);
    }
}

} // namespace

QString restoreListName()
{
    return QStringLiteral("RESTAURA.LST");
}

QString restoreStagingName()
{
    return QStringLiteral("RESTAURA.TMP");
}

bool restorePending(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QString list = file.dir().filePath(restoreListName());
    return QFileInfo::exists(list) && readLines(list).contains(file.fileName());
}

QString restorePendingText()
{
    return QStringLiteral("Una restauración de datos quedó sin terminar y no se pudo completar ahora; no se "
                          "guardó nada. Cierre el programa y vuelva a iniciarlo para completarla");
}

Outcome replaceFromCopies(WorkingFilesLock& locks, const QString& workingFolder, const QStringList& fileNames,
    const ReplacedHook& replaced)
{
    const QDir working(workingFolder);
    const QString list = working.filePath(restoreListName());
    const QDir staging(working.filePath(restoreStagingName()));
    if (!QFileInfo::exists(list) && !writeWholeFile(list, fileNames.join(QLatin1Char('\n')).toUtf8() + '\n'))
        return failure(Status::Error, QStringLiteral("%1 could not be written").arg(list));
    // A file that was missing or not held is put in place first, one after another (it may
    // take a lock); then the held ones, under the list any order will do, are replaced at once,
    // each on a thread of its own.
    QStringList held;
    QStringList others;
    for (const QString& name : fileNames)
        (locks.holds(name) && QFileInfo::exists(staging.filePath(name)) ? held : others) << name;
    int done = 0;
    for (const QString& name : others) {
        const QString copy = staging.filePath(name);
        if (QFileInfo::exists(copy)) {
            if (Outcome outcome = locks.replace(name, copy); !outcome.ok())
                return outcome;
        }
        if (replaced)
            replaced(++done);
    }
    std::vector<std::future<Outcome>> running;
    for (const QString& name : held) {
        running.push_back(std::async(std::launch::async,
            [&locks, name, copy = staging.filePath(name)] { return locks.replace(name, copy); }));
    }
    Outcome failed;
    for (std::future<Outcome>& each : running) {
        if (Outcome outcome = each.get(); !outcome.ok())
            failed = outcome;
        else if (replaced)
            replaced(++done);
    }
    if (!failed.ok())
        return failed;
    if (!removeLasting(list))
        return failure(Status::Error, QStringLiteral("%1 could not be removed").arg(list));
    // Removing a large copy, like the journal a lock lets go, takes a while: both at once. The
    // folder itself goes last: a restore cut short before its locks were let go leaves it, and
    // the next start then removes the journals those locks kept.
    auto copiesRemoved = std::async(std::launch::async, [&staging] {
        for (const QString& copy : staging.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(staging.filePath(copy));
    });
    locks.release();
    copiesRemoved.get();
    QDir(staging).removeRecursively();
    return {};
}

Outcome settleInterruptedRestore(const QString& workingFolder, std::chrono::milliseconds wait)
{
    const QDir working(workingFolder);
    const QString stagingPath = working.filePath(restoreStagingName());
    const QString list = working.filePath(restoreListName());
    // A list cut short while it was written was never the restore's promise.
    QFile::remove(list + QStringLiteral(".new"));
    if (!QFileInfo::exists(stagingPath) && !QFileInfo::exists(list))
        return {};
    const FolderClaim claim(stagingPath);
    if (!claim.held())
        return {};
    const SleepingWait sleeping { wait };
    if (!QFileInfo::exists(list)) {
        rollBackWrittenAhead(workingFolder, sleeping);
        QDir(stagingPath).removeRecursively();
        return {};
    }
    const QStringList fileNames = readLines(list);
    WorkingFilesLock locks(workingFolder, sleeping);
    if (Outcome outcome = locks.lock(fileNames); !outcome.ok())
        return outcome;
    return replaceFromCopies(locks, workingFolder, fileNames);
}

} // namespace nidora::data

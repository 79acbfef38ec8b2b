#pragma once

#include "data/storage/SleepingWait.h"
#include "data/storage/StorageOutcome.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

// Every working data file a restore replaces, held under its exclusive lock from before the
// first replacement until after the last, so that no station reads or writes any of them in
// between: each replacement goes through the lock's own connection (the file keeps its place
// on disk, so the other stations' connections stay sound and read the restored records), and a
// file missing from the working folder is put in place whole.
namespace nidora::data {

namespace sql {
class Connection;
}
class FileCopy;

class WorkingFilesLock {
public:
    // The locks are waited for as `wait` says; it must outlive the object.
    WorkingFilesLock(QString folder, const SleepingWait& wait);
    // Lets the locks go.
    ~WorkingFilesLock();
    WorkingFilesLock(const WorkingFilesLock&) = delete;
    WorkingFilesLock& operator=(const WorkingFilesLock&) = delete;

    // Takes the exclusive lock of each of these files of the folder that exists, waiting for
    // each as other writes do. Locked (busyFile() names the file) when another station held one
    // past the wait; nothing is held then.
    Outcome lock(const QStringList& fileNames);
    const QString& busyFile() const { return busyFile_; }

    // Writes a copy's records into a held file ahead of its replace(), all but the last page,
    // in a transaction left open (and journaled, as every write): nothing of it counts until
    // replace() commits it, and dropped by release() or cut short by a kill it leaves the file
    // as it was. So most of a large file is written while the other copies are still made and
    // checked. The source may be the file the copy replace() is given is made from: replace()
    // finishes from the source it was prepared from, which must hold the same bytes. Nothing to
    // do for a file not held. Different files may be prepared on different threads at once.
    Outcome prepare(const QString& fileName, const QString& sourcePath);

    // Whether lock() took the file's lock (it exists and is held).
    bool holds(const QString& fileName) const;

    // Replaces a file's records with those of a sound copy, under its lock, finishing what
    // prepare() wrote of the same bytes. A file missing from the folder is made by moving the
    // copy into its place; one made by another station since the locks were taken is locked
    // then. Held files may be replaced on different threads at once.
    Outcome replace(const QString& fileName, const QString& copyPath);

    // Drops what was prepared and not replaced, and lets the locks go.
    void release();

private:
    struct Held {
        QString fileName;
        std::unique_ptr<sql::Connection> connection;
        // What prepare() began: its source, read through a connection of its own.
        std::unique_ptr<sql::Connection> copy;
        std::unique_ptr<FileCopy> pages;
    };

    Outcome lockOne(const QString& fileName);
    // The held file of that name; none when lock() did not take it.
    const Held* find(const QString& fileName) const;
    Held* find(const QString& fileName);

    QString folder_;
    const SleepingWait& wait_;
    std::vector<Held> held_;
    QString busyFile_;
};

} // namespace nidora::data

#pragma once

#include "data/records/Catalogue.h"
#include "data/storage/DataFile.h"
#include "data/storage/StorageOutcome.h"

#include <QString>

#include <cstdint>
#include <memory>

struct sqlite3_backup;

// One data file copied page by page through SQLite's online backup, from one connection into
// another: a restore's copy over a working file whose exclusive lock the target connection
// holds. The target's own journal keeps the copy whole: one cut short leaves the target as it
// was.
namespace nidora::data {

namespace sql {
class Connection;
}

class FileCopy {
public:
    // Both connections must outlive the copy. A source inside a read transaction is copied as
    // that transaction sees it.
    FileCopy(sql::Connection& source, sql::Connection& target);
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    // Copies up to `pages` more pages (-1: all). True while there is more to copy; then
    // outcome() says how it went.
    bool step(int pages);
    // As step(), but never copies the last page: the target's transaction stays open, and
    // nothing of the copy counts until step() copies that last page and commits it. False once
    // only the last page is left, or it failed (see outcome()).
    bool stepAllButLast(int pages);
    const Outcome& outcome() const { return outcome_; }
    // The bytes of the source copied so far.
    std::int64_t copiedBytes() const { return copiedBytes_; }

private:
    void fail(Outcome outcome);

    sql::Connection& source_;
    sql::Connection& target_;
    sqlite3_backup* backup_ = nullptr;
    std::int64_t pageSize_ = 0;
    std::int64_t pageCount_ = 0;
    std::int64_t copiedBytes_ = 0;
    bool finished_ = false;
    Outcome outcome_;
};

// Whether a copy may be used: it opens as the data file it should be and the quick check finds
// its pages, records and keys sound. Ok, or Damaged with what is wrong. Safe on any thread. The
// file is one nobody writes: its locks are never waited for.
Outcome checkCopy(const FileDesc& file, const QString& path);

// The same check of a file this process holds a read of while it copies it, made under a read of
// its own begun at once, beside the held one, and kept until the check has run: the check sees
// the file as the copy does, and needs no lock later, when a connection of this process that
// waits to commit to the file would refuse it one.
class HeldCheck {
public:
    HeldCheck(const FileDesc& file, const QString& path);
    // The check; on any thread, once.
    Outcome run();

private:
    DataFile::Opened opened_;
};

} // namespace nidora::data

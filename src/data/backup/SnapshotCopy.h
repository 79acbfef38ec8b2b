#pragma once

#include "data/storage/StorageOutcome.h"

#include <QString>

#include <cstdint>
#include <vector>

struct sqlite3_file;

// A data file copied byte for byte into a new plain file while a connection holds a read of
// it: as long as that read lasts no station can write the file, so its bytes on disk are the
// file as the read sees it, and large sequential reads copy them far quicker than page by page
// through SQLite. The bytes are read through the connection's own handle: closing any other
// handle of the file would let go of the locks this process holds on it.
//
// The copy is not synced; its writing to the disk is started as it goes, and the caller syncs
// it before relying on it (see FileSync.h).
namespace nidora::data {

namespace sql {
class Connection;
}

class SnapshotCopy {
public:
    // The source must be inside a read transaction, and outlive the copy. Whatever was at the
    // target (an older copy, or what an interrupted one left, its journal included) is removed.
    SnapshotCopy(sql::Connection& source, const QString& target);
    ~SnapshotCopy();
    SnapshotCopy(const SnapshotCopy&) = delete;
    SnapshotCopy& operator=(const SnapshotCopy&) = delete;

    // Copies up to `pages` more pages (-1: all). True while there is more to copy; then
    // outcome() says how it went.
    bool step(int pages);
    const Outcome& outcome() const { return outcome_; }
    // The bytes copied so far.
    std::int64_t copiedBytes() const { return copiedBytes_; }

private:
    void fail(const QString& what);
    void close();

    QString target_;
    sqlite3_file* source_ = nullptr;
    int fd_ = -1;
    std::int64_t pageSize_ = 0;
    std::int64_t totalBytes_ = 0;
    std::int64_t copiedBytes_ = 0;
    std::vector<char> buffer_;
    bool finished_ = false;
    Outcome outcome_;
};

} // namespace nidora::data

/*
 * Copies the main database file of a connection that holds a read transaction into a new plain
 * file, reading through that connection's own SQLite file object and writing with POSIX calls. The
 * constructor checks the held read, reaches the sqlite3_file, fixes the byte count as page size
 * times page count and opens the target. The caller then calls step repeatedly, each call copying
 * a number of pages in chunks until the count is reached. Any failure goes through fail, which
 * closes the descriptor, records the outcome and marks the copy finished, so later steps return
 * false at once.
 */
#include "data/backup/SnapshotCopy.h"

#include "data/storage/CheckPragma.h"
#include "data/storage/RecordStore.h"
#include "data/storage/SqliteConnection.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace nidora::data {
namespace {

// Loops over partial writes: an interrupted write is retried, while a negative or zero result
// returns false with the rest unwritten.
bool writeAll(int fd, const char* bytes, std::int64_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, std::size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

} // namespace

SnapshotCopy::SnapshotCopy(sql::Connection& source, const QString& target)
    : target_(target)
{
    if (!source.isOpen() || !source.inTransaction()) {
        fail(QStringLiteral("the source is not held"));
        return;
    }
    // A null file or one without methods counts as unreachable, since every read goes through
    // pMethods->xRead.
    if (sqlite3_file_control(source.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &source_) != SQLITE_OK
        || !source_ || !source_->pMethods) {
        fail(QStringLiteral("the source's file cannot be reached"));
        return;
    }
    // The size of the file as the held read sees it: the pages of the database, whatever the
    // disk file may hold past them.
    pageSize_ = pragmaNumber(source, "PRAGMA page_size");
    // For example, a page size of 4096 and 1000 pages give 4,096,000 bytes to copy.
    totalBytes_ = pageSize_ * pragmaNumber(source, "PRAGMA page_count");
    if (pageSize_ <= 0) {
        fail(QStringLiteral("the source's page size cannot be read"));
        return;
    }
    QFile::remove(target + QStringLiteral("-journal"));
    QFile::remove(target);
    fd_ = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        fail(QStringLiteral("%1 could not be made").arg(target));
}

SnapshotCopy::~SnapshotCopy()
{
    close();
}

bool SnapshotCopy::step(int pages)
{
    if (finished_)
        return false;
    // Read and written a few megabytes at a time, however small the step.
    constexpr std::int64_t kChunk = 4 << 20;
    // A negative count means the whole file; zero copies nothing and still returns true while
    // bytes remain.
    const std::int64_t stepBytes = pages < 0 ? totalBytes_ : std::int64_t(pages) * pageSize_;
    const std::int64_t end = std::min(totalBytes_, copiedBytes_ + stepBytes);
    while (copiedBytes_ < end) {
        const std::int64_t size = std::min(kChunk, end - copiedBytes_);
        // The buffer only grows, to at most one chunk, and is reused across steps.
        buffer_.resize(std::size_t(std::max<std::int64_t>(std::int64_t(buffer_.size()), size)));
        if (source_->pMethods->xRead(source_, buffer_.data(), int(size), copiedBytes_) != SQLITE_OK) {
            fail(QStringLiteral("the source could not be read"));
            return false;
        }
        if (!writeAll(fd_, buffer_.data(), size)) {
            fail(QStringLiteral("%1 could not be written").arg(target_));
            return false;
        }
#ifdef __linux__
        // The disk starts on what is written while the rest is copied and checked.
        ::sync_file_range(fd_, copiedBytes_, size, SYNC_FILE_RANGE_WRITE);
#endif
        copiedBytes_ += size;
    }
    if (copiedBytes_ < totalBytes_)
        return true;
    // A deferred write error may only surface at close, so a failed close is reported as a write
    // failure.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        fail(QStringLiteral("%1 could not be written").arg(target_));
    finished_ = true;
    return false;
}

void SnapshotCopy::fail(const QString& what)
{
    close();
    outcome_ = failure(Status::Error, what);
    finished_ = true;
}

void SnapshotCopy::close()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

} // namespace nidora::data

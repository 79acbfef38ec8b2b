/*
 * Keeps two per-file tables shared by every thread, both indexed by FileId and guarded by one
 * mutex: how many threads hold each file open, and a damage mark. The damage mark is the stat
 * identity of the disk file when it was marked. A later check compares that mark with whatever
 * file now stands at the path, and drops the mark once they differ.
 */
#include "data/access/FilesInProcess.h"

#include <QFile>

#include <sys/stat.h>

#include <array>
#include <mutex>
#include <optional>

namespace nidora::data::filesInProcess {
namespace {

// A disk file as it stood when it was found damaged: a restore puts another file (another
// inode) there, and writing it changes its time.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    // Two identities are equal only when device, inode, size and modification time all match to
    // the nanosecond, so a file written over in place also counts as another file.
    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<Identity> identityOf(const QString& path)
{
    struct stat status { };
    // A path that cannot be stat'ed, such as a missing file, gives nullopt. The path is converted
    // with the local file-name encoding.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity { status.st_dev, status.st_ino, status.st_size, status.st_mtim };
}

std::mutex mutex;
// Holder counts per file, changed only under the mutex.
std::array<int, FileCount> holding {};
// One mark per file; an empty optional means not marked.
std::array<std::optional<Identity>, FileCount> damaged {};

} // namespace

void opened(FileId file)
{
    const std::lock_guard lock(mutex);
    ++holding[std::size_t(file)];
}

void closed(FileId file)
{
    const std::lock_guard lock(mutex);
    --holding[std::size_t(file)];
}

int holders(FileId file)
{
    const std::lock_guard lock(mutex);
    return holding[std::size_t(file)];
}

void markDamaged(FileId file, const QString& path)
{
    // The stat call runs before the lock is taken, so disk access never holds the mutex. If stat
    // fails, the stored mark is empty and the file reads as not damaged.
    const std::optional<Identity> identity = identityOf(path);
    const std::lock_guard lock(mutex);
    damaged[std::size_t(file)] = identity;
}

bool markedDamaged(FileId file, const QString& path)
{
    {
        const std::lock_guard lock(mutex);
        // An unmarked file returns at once, without a stat.
        if (!damaged[std::size_t(file)])
            return false;
    }
    // Because stat runs unlocked, the mark is looked up again after relocking.
    const std::optional<Identity> identity = identityOf(path);
    const std::lock_guard lock(mutex);
    std::optional<Identity>& marked = damaged[std::size_t(file)];
    if (marked && identity == marked)
        return true;
    // A differing or missing file clears the mark, so later calls return false at the first check.
    marked.reset();
    return false;
}

} // namespace nidora::data::filesInProcess

#include "data/backup/FileBackup.h"

#include "data/backup/BackupFolder.h"
#include "data/backup/SnapshotCopy.h"
#include "data/storage/DataFile.h"
#include "data/storage/FileCopy.h"
#include "data/storage/FileSync.h"
#include "data/storage/FolderClaim.h"
#include "data/storage/NewFolder.h"
#include "data/storage/RecordStore.h"
#include "data/storage/SleepingWait.h"
#include "data/storage/SqliteConnection.h"
#include "data/storage/WorkingFilesLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <memory>

namespace nidora::data {
namespace {

QString inFolder(const QString& folder, const QString& fileName)
{
    return QDir(folder).absoluteFilePath(fileName);
}

const FileDesc* descOf(const QString& fileName)
{
    for (FileId id : backedUpFiles()) {
        if (fileDesc(id).fileName() == fileName)
            return &fileDesc(id);
    }
    return nullptr;
}

// The same folder, however its paths are spelt (a trailing slash, a symbolic link, a second
// mount of it): the same file system object.
bool sameFolder(const QString& a, const QString& b)
{
    struct stat first { };
    struct stat second { };
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// A copy of a file nobody writes, readable and writable by the practice whatever the source's
// permissions (a backup on a medium that cannot be written). Its writing to the disk is started;
// it is synced once every copy has been made and checked.
bool plainCopy(const QString& from, const QString& to)
{
    QFile::remove(to + QStringLiteral("-journal"));
    QFile::remove(to);
    if (!QFile::copy(from, to)
        || !QFile::setPermissions(
            to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        return false;
    startSyncing(to);
    return true;
}

// The copies made to last before the list that relies on them is written.
bool syncCopies(const QString& staging, const QStringList& fileNames)
{
    for (const QString& name : fileNames) {
        if (!syncFile(inFolder(staging, name)))
            return false;
    }
    return syncFolder(staging);
}

// A read of the whole file begun and held: until it ends no other connection can commit a
// change to the file, so every file read this way is read as it stood at one moment.
std::unique_ptr<sql::Connection> beginRead(const QString& path, const SleepingWait& wait)
{
    // Read-write where it can, so that a journal a crashed station left is rolled back first.
    auto connection = std::make_unique<sql::Connection>(path, false, false);
    if (!connection->isOpen())
        connection = std::make_unique<sql::Connection>(path, true, false);
    if (!connection->isOpen())
        return connection;
    installSleepingWait(connection->handle(), wait);
    if (connection->exec("BEGIN"))
        connection->exec("SELECT count(*) FROM sqlite_master");
    return connection;
}

// The largest file first: its check, the longest, then runs while the others are copied. The
// order is not seen in the copy, which is of one moment or of files nobody changes.
std::vector<std::size_t> largestFirst(const QString& from, const QStringList& fileNames)
{
    std::vector<std::size_t> order(std::size_t(fileNames.size()));
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return QFileInfo(inFolder(from, fileNames[int(a)])).size()
            > QFileInfo(inFolder(from, fileNames[int(b)])).size();
    });
    return order;
}

} // namespace

// Work on the files being copied (their checks, a restore's writing of them into the working
// files), a few files at a time, each on a thread and connections of its own.
class FileBackup::Tasks {
public:
    explicit Tasks(int threads)
        : threads_(std::max(1, threads))
    {
    }
    ~Tasks() { failures(); }

    void add(const QString& fileName, std::function<Outcome()> task)
    {
        while (int(running_.size()) >= threads_)
            reapOne();
        running_.push_back({ fileName, std::async(std::launch::async, std::move(task)) });
    }

    // Waits for every task; the files whose task failed.
    QStringList failures()
    {
        while (!running_.empty())
            reapOne();
        return failed_;
    }

private:
    struct Running {
        QString fileName;
        std::future<Outcome> outcome;
    };

    // Waits for the first task to end, whichever it is: a small file's task does not wait
    // behind a large one's.
    void reapOne()
    {
        for (;;) {
            for (auto task = running_.begin(); task != running_.end(); ++task) {
                if (task->outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                    continue;
                if (!task->outcome.get().ok())
                    failed_ << task->fileName;
                running_.erase(task);
                return;
            }
            running_.front().outcome.wait_for(std::chrono::milliseconds(2));
        }
    }

    int threads_;
    std::deque<Running> running_;
    QStringList failed_;
};

FileBackup::FileBackup(Kind kind, const QString& workingFolder, const QString& otherFolder)
    : FileBackup(kind, workingFolder, otherFolder, Options {})
{
}

FileBackup::FileBackup(Kind kind, const QString& workingFolder, const QString& otherFolder, Options options)
    : kind_(kind)
    , working_(QDir(workingFolder).absolutePath())
    , other_(QDir(otherFolder).absolutePath())
    , options_(std::move(options))
    , phases_(kind == Kind::Backup ? 2 : 3)
    , sleeping_ { options_.lockWait, &cancelled_ }
{
    result_.folder = folderFault();
    if (kind_ == Kind::Backup && result_.folder == FolderFault::None)
        makeUnusedFiles();
    const QString from = kind_ == Kind::Backup ? working_ : other_;
    for (FileId id : backedUpFiles()) {
        const QFileInfo source(inFolder(from, fileDesc(id).fileName()));
        if (source.exists())
            totalBytes_ += source.size();
    }
    thread_ = std::thread([this] { run(); });
}

FileBackup::~FileBackup()
{
    cancel();
    if (thread_.joinable())
        thread_.join();
}

bool FileBackup::wait(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, wait, [this] { return finished_.load(); });
}

int FileBackup::percent() const
{
    if (finished_)
        return 100;
    if (totalBytes_ == 0)
        return 0;
    return std::min(99, int(100.0 * double(doneBytes_) / double(totalBytes_ * phases_)));
}

void FileBackup::run()
{
    // Nothing is copied into or out of a folder unfit for it.
    if (result_.folder == FolderFault::None && kind_ == Kind::Backup)
        backUp();
    else if (result_.folder == FolderFault::None)
        restore();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    ended_.notify_all();
}

// A backup into the working folder would move its copies over the working files, which every
// other station holds open; a restore from it would copy each file onto itself.
FileBackup::FolderFault FileBackup::folderFault() const
{
    const QFileInfo other(other_);
    if (!other.exists())
        return FolderFault::Missing;
    if (!other.isDir())
        return FolderFault::NotAFolder;
    if (sameFolder(working_, other_))
        return FolderFault::Working;
    return FolderFault::None;
}

// A file the practice has not used yet is made empty first, as the first window to open it
// would make it, so that the backup holds every file and restores as a whole. A file that is
// never made when missing (the pathology table of a practice with patients) is missing indeed.
void FileBackup::makeUnusedFiles()
{
    for (FileId id : backedUpFiles()) {
        const FileDesc& desc = fileDesc(id);
        const QString path = inFolder(working_, desc.fileName());
        if (QFileInfo::exists(path))
            continue;
        OpenOptions options;
        options.fileName = path;
        if (desc.createdWhenMissing)
            DataFile::createEmpty(desc, options);
        else if (QDir(working_) == QDir::current())
            createMissingInNewFolder(desc, options);
    }
}

// A backup's reads, each file's for its copy and for its check (null where the read could not
// be begun or the file is not one of ours), in the order of the file names.
struct FileBackup::HeldReads {
    std::vector<std::unique_ptr<sql::Connection>> sources;
    std::vector<std::unique_ptr<HeldCheck>> checks;
};

// Copies the files into the staging folder and checks every file copied; false when one could
// not be copied or is not sound (result().failed names it) or the run was cancelled.
bool FileBackup::copyAll(
    const QString& from, const QString& into, const QStringList& fileNames, WorkingFilesLock* restoring)
{
    HeldReads reads;
    if (!restoring)
        reads = beginReads(from, fileNames);
    if (!readyToCopy())
        return false;
    Tasks checks(options_.checkThreads);
    Tasks preparations(options_.checkThreads);
    // Each file is checked, and a restore's written ahead into its working file, from the file
    // it is copied from, while it is copied: the check of a backup reads the working file under
    // a read begun with the copy's, and no station can change the file before both end; a
    // restore reads the backup folder's file, which nobody writes. So the copy, whose bytes are
    // the same, adds nothing to the longest file's check.
    for (std::size_t k : largestFirst(from, fileNames)) {
        if (cancelled_)
            break;
        const QString& name = fileNames[int(k)];
        const QString source = inFolder(from, name);
        const QString path = inFolder(into, name);
        const std::int64_t bytes = QFileInfo(source).size();
        startCheck(checks, name, source, restoring ? nullptr : reads.checks[k].get(), bytes);
        if (restoring)
            copyForRestore(preparations, *restoring, name, source, path, bytes);
        else
            copySnapshot(*reads.sources[k], name, path);
    }
    return endCopying(checks, preparations, reads);
}

// Every file's read begun before any copy, so that the copies are of one moment; a file whose
// read cannot be begun is failed.
FileBackup::HeldReads FileBackup::beginReads(const QString& from, const QStringList& fileNames)
{
    HeldReads reads;
    for (const QString& name : fileNames) {
        reads.sources.push_back(beginRead(inFolder(from, name), sleeping_));
        const bool held = reads.sources.back()->isOpen() && reads.sources.back()->inTransaction();
        const FileDesc* desc = descOf(name);
        reads.checks.push_back(
            held && desc ? std::make_unique<HeldCheck>(*desc, inFolder(from, name)) : nullptr);
        if (!held)
            result_.failed << name;
    }
    return reads;
}

// Nothing is copied when a read failed or the run was cancelled meanwhile.
bool FileBackup::readyToCopy()
{
    if (cancelled_) {
        // Cancelled while a read waited for another station's lock.
        result_.failed.clear();
        result_.cancelled = true;
    }
    return result_.failed.isEmpty() && !result_.cancelled;
}

// The check of a file, under the backup's held read (held) or, for a restore, of the backup's
// file itself; its bytes count as done once it ends.
void FileBackup::startCheck(
    Tasks& checks, const QString& fileName, const QString& path, HeldCheck* held, std::int64_t bytes)
{
    const FileDesc* desc = descOf(fileName);
    checks.add(fileName, [this, held, desc, path, bytes] {
        Outcome checked = held ? held->run() : desc ? checkCopy(*desc, path) : failure(Status::Damaged, path);
        doneBytes_ += bytes;
        return checked;
    });
}

// A restore writes the backup's file ahead into its working file beside the copy into the
// staging folder.
void FileBackup::copyForRestore(Tasks& preparations, WorkingFilesLock& restoring, const QString& name,
    const QString& source, const QString& path, std::int64_t bytes)
{
    preparations.add(name, [&restoring, name, source] { return restoring.prepare(name, source); });
    // The system's own copy is the quickest.
    if (!plainCopy(source, path))
        result_.failed << name;
    doneBytes_ += bytes;
}

// A backup copies the file page by page under its held read, looking at a cancel between steps.
void FileBackup::copySnapshot(sql::Connection& source, const QString& name, const QString& path)
{
    SnapshotCopy copy(source, path);
    std::int64_t counted = 0;
    for (bool more = true; more && !cancelled_;) {
        more = copy.step(options_.pagesPerStep);
        doneBytes_ += copy.copiedBytes() - counted;
        counted = copy.copiedBytes();
    }
    if (!cancelled_ && !copy.outcome().ok())
        result_.failed << name;
}

// Waits for every check and preparation; false when a file failed or the run was cancelled.
bool FileBackup::endCopying(Tasks& checks, Tasks& preparations, HeldReads& reads)
{
    // The reads are held until the checks of the files they hold have ended.
    result_.failed << checks.failures() << preparations.failures();
    reads.checks.clear();
    reads.sources.clear();
    result_.failed.removeDuplicates();
    // Read once: a cancel coming between two reads would drop the copies of a run that says
    // it is complete.
    result_.cancelled = cancelled_;
    return result_.failed.isEmpty() && !result_.cancelled;
}

void FileBackup::backUp()
{
    const bool settled = settleBackupFolder(other_);
    // What the folder keeps when this backup fails.
    result_.earlierBackup = wholeBackup(other_).has_value();
    if (!settled) {
        result_.folder = FolderFault::NotWritable;
        return;
    }
    const QString staging = inFolder(other_, backupStagingName());
    QStringList present;
    for (FileId id : backedUpFiles()) {
        const QString name = fileDesc(id).fileName();
        if (QFileInfo::exists(inFolder(working_, name)))
            present << name;
        else
            result_.missing << name;
    }
    {
        const FolderClaim claim(staging);
        if (!claim.held()) {
            // No staging folder could be made: the folder cannot be written. Otherwise another
            // station's backup into it is under way.
            if (QFileInfo(staging).isDir())
                result_.failed = present;
            else
                result_.folder = FolderFault::NotWritable;
            return;
        }
        if (copyAll(working_, staging, present, nullptr) && listStagedSet(staging, present)
            && settleBackupFolder(other_))
            return;
    }
    // Cut short or failed: the folder keeps its earlier backup.
    QDir(staging).removeRecursively();
}

void FileBackup::restore()
{
    const QString staging = inFolder(working_, restoreStagingName());
    const FolderClaim claim(staging);
    if (!claim.held()) {
        result_.busy = restoreStagingName();
        return;
    }
    // A restore another station left half done is finished first: the files are then whole.
    if (QFileInfo::exists(inFolder(working_, restoreListName()))) {
        const QStringList pending = readLines(inFolder(working_, restoreListName()));
        WorkingFilesLock locks(working_, sleeping_);
        if (!locks.lock(pending).ok()) {
            result_.busy = locks.busyFile();
            return;
        }
        if (!replaceFromCopies(locks, working_, pending).ok()) {
            result_.failed = pending;
            return;
        }
        QDir().mkpath(staging);
    }
    settleBackupFolder(other_);
    const std::optional<QStringList> set = wholeBackup(other_);
    if (!set) {
        result_.wholeSet = false;
        QDir(staging).removeRecursively();
        return;
    }
    QStringList files;
    for (FileId id : backedUpFiles()) {
        const QString name = fileDesc(id).fileName();
        if (set->contains(name))
            files << name;
        else
            result_.missing << name;
    }
    // The locks first: each backup file is then written into its working file, in a transaction
    // left open, while it is checked and copied; only once every file is sound and every copy
    // synced are those transactions committed, under the list.
    WorkingFilesLock locks(working_, sleeping_);
    const bool locked = locks.lock(files).ok();
    if (!locked || cancelled_) {
        result_.cancelled = cancelled_;
        result_.busy = result_.cancelled ? QString() : locks.busyFile();
        QDir(staging).removeRecursively();
        return;
    }
    if (!copyAll(other_, staging, files, &locks) || !syncCopies(staging, files)) {
        if (result_.failed.isEmpty() && !result_.cancelled)
            result_.failed = files;
        locks.release();
        QDir(staging).removeRecursively();
        return;
    }
    if (options_.replaced)
        options_.replaced(0);
    const Outcome replaced = replaceFromCopies(locks, working_, files, [&](int done) {
        doneBytes_ += QFileInfo(inFolder(other_, files[done - 1])).size();
        if (options_.replaced)
            options_.replaced(done);
    });
    // Once the list is written the restored set is the practice's: a failure from then on is
    // finished by the next start.
    result_.replaced = replaced.ok();
    result_.finishedAtStart = !replaced.ok() && QFileInfo::exists(inFolder(working_, restoreListName()));
    if (!replaced.ok() && !result_.finishedAtStart)
        result_.failed = files;
}

} // namespace nidora::data

#include "data/storage/FileCopy.h"

#include "data/storage/CheckPragma.h"
#include "data/storage/DataFile.h"
#include "data/storage/RecordStore.h"
#include "data/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

namespace nidora::data {

FileCopy::FileCopy(sql::Connection& source, sql::Connection& target)
    : source_(source)
    , target_(target)
{
    backup_ = sqlite3_backup_init(target_.handle(), "main", source_.handle(), "main");
    if (!backup_) {
        target_.takeError();
        fail(failure(target_.error()));
        return;
    }
    pageSize_ = pragmaNumber(source_, "PRAGMA page_size");
    pageCount_ = pragmaNumber(source_, "PRAGMA page_count");
}

FileCopy::~FileCopy()
{
    if (backup_)
        sqlite3_backup_finish(backup_);
}

bool FileCopy::step(int pages)
{
    if (finished_)
        return false;
    const int stepped = sqlite3_backup_step(backup_, pages);
    copiedBytes_
        = std::int64_t(sqlite3_backup_pagecount(backup_) - sqlite3_backup_remaining(backup_)) * pageSize_;
    if (stepped == SQLITE_OK)
        return true;
    const int finished = sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) {
        fail(failure(Status::Locked, QString::fromUtf8(sqlite3_errstr(stepped))));
        return false;
    }
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        const int code = stepped != SQLITE_DONE ? stepped : finished;
        fail(failure(sql::Error { code, QString::fromUtf8(sqlite3_errstr(code)) }));
        return false;
    }
    finished_ = true;
    return false;
}

bool FileCopy::stepAllButLast(int pages)
{
    if (finished_ || pageSize_ <= 0)
        return false;
    const std::int64_t copied = copiedBytes_ / pageSize_;
    if (copied + 1 >= pageCount_)
        return false;
    step(int(std::min<std::int64_t>(pages, pageCount_ - 1 - copied)));
    return outcome_.ok() && copiedBytes_ / pageSize_ > copied;
}

void FileCopy::fail(Outcome outcome)
{
    if (backup_)
        sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    outcome_ = std::move(outcome);
    finished_ = true;
}

namespace {

DataFile::Opened openToCheck(const FileDesc& file, const QString& path)
{
    OpenOptions options;
    options.fileName = path;
    // Nothing to wait for (and a wait would pause the GUI's threads): nobody writes the file, or
    // this process's held read keeps every writer out, and lets this connection's reads in.
    options.lockWait = std::chrono::milliseconds(0);
    return DataFile::open(file, OpenMode::ReadOnly, options);
}

// A damaged source gives a damaged copy, and that must not replace a sound one. The full check
// would also compare every key entry with its record, ten times slower on a large file; a key
// that does not match its record is found and rebuilt from the records when the program meets
// it, records lost to damage never are.
Outcome checkOpened(const DataFile::Opened& opened)
{
    const Outcome checked = opened.outcome.ok() ? opened.file->checkPages() : opened.outcome;
    if (checked.status == Status::KeysDamaged)
        return Outcome { Status::Damaged, nullptr, checked.code, checked.text };
    return checked;
}

} // namespace

Outcome checkCopy(const FileDesc& file, const QString& path)
{
    return checkOpened(openToCheck(file, path));
}

HeldCheck::HeldCheck(const FileDesc& file, const QString& path)
    : opened_(openToCheck(file, path))
{
    if (opened_.outcome.ok())
        opened_.outcome = opened_.file->holdRead();
}

Outcome HeldCheck::run()
{
    const Outcome checked = checkOpened(opened_);
    opened_.file.reset();
    return checked;
}

} // namespace nidora::data

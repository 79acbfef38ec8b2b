/*
 * Runs SQLite's integrity_check over a queue of data files on one worker thread and keeps each
 * file's problems until another thread takes them. mutex_ guards the queue, the findings, the
 * flags and the handle under check, so the destructor can interrupt a check and drop its result; a
 * process-wide pointer lets noteFileInUse move a file to the front from any thread. Nothing is
 * checked before start().
 */
#include "data/storage/FileChecks.h"

#include "data/records/KeyCollation.h"
#include "data/storage/CheckPragma.h"
#include "data/storage/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace nidora::data {
namespace {

// How long the check waits for a station that is writing the file before it gives up on it.
constexpr int kBusyWaitMs = 30'000;

// Guards running on its own, apart from any instance's mutex_; the destructor clears running
// first, so a note that comes later finds null and does nothing.
std::mutex runningMutex;
BackgroundFileChecks* running = nullptr;

QStringList checkOn(sql::Connection& connection)
{
    if (!connection.isOpen() || !registerKeyCollation(connection.handle()))
        return {};
    // SQLite's own sleeping wait: this is not the GUI thread.
    sqlite3_busy_timeout(connection.handle(), kBusyWaitMs);
    const QStringList found = pragmaProblems(connection, "PRAGMA integrity_check");
    // A check cut short by a station that kept writing, or by the end of the program, found
    // nothing: the file is not told as damaged for it.
    const int stopped = connection.error().code & 0xFF;
    if (stopped == SQLITE_BUSY || stopped == SQLITE_LOCKED || stopped == SQLITE_INTERRUPT)
        return {};
    return found;
}

} // namespace

BackgroundFileChecks::BackgroundFileChecks(std::vector<FileId> files)
    : folder_(QDir::currentPath())
    , waiting_(files.begin(), files.end())
{
    {
        const std::lock_guard lock(runningMutex);
        running = this;
    }
}

void BackgroundFileChecks::start()
{
    // Once made, the worker stays joinable until the destructor joins it, so later calls start
    // nothing, even after it has finished.
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
}

BackgroundFileChecks::~BackgroundFileChecks()
{
    {
        const std::lock_guard lock(runningMutex);
        running = nullptr;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        // Done under mutex_, so the handle cannot be closed in between: run clears current_ under
        // the same lock before its connection goes.
        if (current_)
            sqlite3_interrupt(static_cast<sqlite3*>(current_));
    }
    if (worker_.joinable())
        worker_.join();
}

void BackgroundFileChecks::run()
{
    for (;;) {
        FileId file;
        {
            std::unique_lock lock(mutex_);
            if (stop_ || waiting_.empty())
                return;
            file = waiting_.front();
            waiting_.pop_front();
            // Set together with the pop, so done() never sees an empty queue while a file is in
            // hand.
            checking_ = true;
        }
        const QString path = QDir(folder_).absoluteFilePath(fileDesc(file).fileName());
        QStringList problems;
        // A file that is not there gets an empty list, the same as a sound one.
        if (QFileInfo::exists(path)) {
            sql::Connection connection(path, true, false);
            {
                const std::lock_guard lock(mutex_);
                current_ = connection.handle();
            }
            problems = checkOn(connection);
            const std::lock_guard lock(mutex_);
            current_ = nullptr;
        }
        const std::lock_guard lock(mutex_);
        checking_ = false;
        if (stop_)
            return;
        findings_.push_back(Finding { file, problems });
    }
}

std::vector<BackgroundFileChecks::Finding> BackgroundFileChecks::takeFindings()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(findings_, {});
}

bool BackgroundFileChecks::done()
{
    const std::lock_guard lock(mutex_);
    return waiting_.empty() && !checking_ && findings_.empty();
}

void BackgroundFileChecks::prefer(FileId file)
{
    const std::lock_guard lock(mutex_);
    const auto at = std::find(waiting_.begin(), waiting_.end(), file);
    if (at == waiting_.end() || at == waiting_.begin())
        return;
    waiting_.erase(at);
    waiting_.push_front(file);
}

void BackgroundFileChecks::noteFileInUse(FileId file)
{
    const std::lock_guard lock(runningMutex);
    if (running)
        running->prefer(file);
}

} // namespace nidora::data

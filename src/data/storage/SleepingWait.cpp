/*
 * Installs a SQLite busy handler that sleeps a fixed 2 ms between retries, until the wait runs out
 * or the cancel flag is set.
 */
#include "data/storage/SleepingWait.h"

#include <sqlite3.h>

#include <thread>

namespace nidora::data {
namespace {

constexpr int kPauseMs = 2;

int onBusy(void* context, int attempts)
{
    const auto& wait = *static_cast<const SleepingWait*>(context);
    // Returning 0 makes SQLite fail with busy; with the default 2000 ms wait that happens once
    // attempts reaches 1000.
    if ((wait.cancelled && *wait.cancelled) || std::int64_t(attempts) * kPauseMs >= wait.wait.count())
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    return 1;
}

} // namespace

void installSleepingWait(sqlite3* connection, const SleepingWait& wait)
{
    sqlite3_busy_handler(connection, &onBusy, const_cast<SleepingWait*>(&wait));
}

} // namespace nidora::data

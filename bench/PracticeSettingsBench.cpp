// Saving and loading the agenda's 29 working-hours values in nidora.ini. The working-hours
// window's OK saves them through writeWorkingHours: the file is rewritten once per save, as a
// whole new file renamed into place, so a crash leaves the old file or the new one, never half
// of one. Each save benchmark counts, per save, the renames that put nidora.ini in place and
// the writes into nidora.ini where it stands (which a crash could cut short); the save should
// show 1 and 0. Beside it, for comparison, the same values written key by key (29 rewrites).
#include "platform/PracticeSettings.h"
#include "practice/WorkingHours.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace {

using nidora::platform::PracticeSettings;
using nidora::practice::WorkingHours;

// What happens to the settings file in a folder, told by the kernel: each time a file takes
// its name by a rename, and each time the file of that name is written to.
class SettingsFileWatch {
public:
    explicit SettingsFileWatch(const QString& folder)
        : fd_(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_MODIFY);
    }
    ~SettingsFileWatch() { ::close(fd_); }
    SettingsFileWatch(const SettingsFileWatch&) = delete;
    SettingsFileWatch& operator=(const SettingsFileWatch&) = delete;

    // Takes the events queued so far.
    void drain()
    {
        alignas(inotify_event) std::array<char, 64 * 1024> buffer;
        for (;;) {
            const ssize_t read = ::read(fd_, buffer.data(), buffer.size());
            if (read <= 0)
                return;
            for (ssize_t at = 0; at < read;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && PracticeSettings::FileName == QLatin1String(event->name))
                    ++(event->mask & IN_MOVED_TO ? renames_ : writesInPlace_);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    // The counts per save, as the benchmark's counters.
    void report(benchmark::State& state)
    {
        drain();
        const double saves = double(state.iterations());
        state.counters["renames"] = double(renames_) / saves;
        state.counters["writesInPlace"] = double(writesInPlace_) / saves;
    }

private:
    int fd_;
    std::int64_t renames_ = 0;
    std::int64_t writesInPlace_ = 0;
};

// Runs the benchmark in a fresh folder made the working directory, holding a settings file
// as a practice's folder does, nidora.ini watched.
template <class Save> void timeSaves(benchmark::State& state, Save save)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    nidora::practice::writeWorkingHours(WorkingHours {});
    SettingsFileWatch watch(folder.path());
    for (auto _ : state) {
        save();
        state.PauseTiming();
        watch.drain();
        state.ResumeTiming();
    }
    watch.report(state);
    QDir::setCurrent(previous);
}

WorkingHours someHours()
{
    WorkingHours hours;
    for (int weekday = 1; weekday <= WorkingHours::kWeekdays; ++weekday)
        for (int run = 1; run <= WorkingHours::kRuns; ++run)
            hours.at(run, weekday) = 2880001 + run * 360000;
    hours.INTERVALO = WorkingHours::kDefaultInterval;
    return hours;
}

// The window's OK.
void SaveWorkingHours(benchmark::State& state)
{
    const WorkingHours hours = someHours();
    timeSaves(state, [&] {
        if (!nidora::practice::writeWorkingHours(hours))
            state.SkipWithError("not written");
    });
}
BENCHMARK(SaveWorkingHours)->Unit(benchmark::kMillisecond);

void SaveWorkingHoursKeyByKey(benchmark::State& state)
{
    const std::vector<QString> keys = nidora::practice::workingHoursKeys();
    timeSaves(state, [&] {
        for (const QString& key : keys)
            PracticeSettings::writeInt(key, 2880001);
    });
}
BENCHMARK(SaveWorkingHoursKeyByKey)->Unit(benchmark::kMillisecond);

void LoadWorkingHours(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    nidora::practice::writeWorkingHours(someHours());
    for (auto _ : state)
        benchmark::DoNotOptimize(nidora::practice::readWorkingHours());
    QDir::setCurrent(previous);
}
BENCHMARK(LoadWorkingHours)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

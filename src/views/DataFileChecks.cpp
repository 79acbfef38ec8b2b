/*
 * Feeds the background checks' findings to per-file checks on the frame's thread, polling them
 * every 100 ms.
 */
#include "views/DataFileChecks.h"

#include "framework/Scheduler.h"
#include "views/DictionarySetup.h"

#include <chrono>

namespace nidora::views {
namespace {

// How often the frame looks for what the worker has found.
constexpr std::chrono::milliseconds kLookEvery { 100 };

} // namespace

DataFileChecks::DataFileChecks(std::vector<data::FileId> files)
    : checks_(std::move(files))
{
    // The worker is started before the timer, so the first look already has findings to take.
    checks_.start();
    timer_.setInterval(kLookEvery);
    connect(&timer_, &QTimer::timeout, this, [this] { look(); });
    timer_.start();
}

DataFileChecks::~DataFileChecks() = default;

// Every catalogue index except ACCESOS, in catalogue order.
std::vector<data::FileId> DataFileChecks::checkedInTheBackground()
{
    std::vector<data::FileId> files;
    for (std::size_t k = 0; k < data::catalogue().size(); ++k) {
        if (data::FileId(k) != data::FileId::ACCESOS)
            files.push_back(data::FileId(k));
    }
    return files;
}

void DataFileChecks::look()
{
    // Each damaged file gets its own new logical thread for the full check and mending; findings
    // without problems are dropped.
    for (const data::BackgroundFileChecks::Finding& finding : checks_.takeFindings()) {
        if (finding.problems.isEmpty())
            continue;
        const data::FileId file = finding.file;
        framework::StartOnNewThread([file] { checkAndMendDataFile(file); }, 0);
    }
    // Done is tested after the findings are taken, so the last findings are handled before the
    // timer stops.
    if (checks_.done()) {
        timer_.stop();
        done_ = true;
    }
}

// Uses the calling thread's own dictionary, so the check runs on that thread's access object.
void checkAndMendDataFile(data::FileId file)
{
    threadDictionary().access(file).checkWhole();
}

} // namespace nidora::views

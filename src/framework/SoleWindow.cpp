#include "framework/SoleWindow.h"

#include "framework/Scheduler.h"

#include <utility>

namespace nidora::framework {
namespace {

// The logical threads share the GUI thread and never run at once: no lock is needed.
QString& refusalInForce()
{
    static QString refusal;
    return refusal;
}

} // namespace

bool otherWindowsRunning()
{
    const Scheduler* scheduler = Scheduler::instance();
    if (!scheduler)
        return false;
    const int own = CurrentThreadNumber();
    for (const int number : scheduler->threadNumbers()) {
        if (number != 1 && number != own)
            return true;
    }
    return false;
}

SoleWindowHold::SoleWindowHold(QString refusal)
    : previous_(std::exchange(refusalInForce(), std::move(refusal)))
{
}

SoleWindowHold::~SoleWindowHold()
{
    refusalInForce() = previous_;
}

QString soleWindowRefusal()
{
    return refusalInForce();
}

} // namespace nidora::framework

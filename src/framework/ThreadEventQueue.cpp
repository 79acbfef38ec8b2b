/*
 * Keeps one logical thread's events in order. Posting appends an entry and wakes the owner. Taking
 * scans from the front, waiting until an entry fits, and drops entries whose source has been
 * destroyed as it passes them.
 */
#include "framework/ThreadEventQueue.h"

#include "framework/Await.h"
#include "framework/ThreadContext.h"

#include <algorithm>
#include <stdexcept>

namespace nidora::framework {

namespace {

// True for the window itself or any object under it in the parent chain.
bool belongsTo(const QObject* source, const QObject* window)
{
    for (const QObject* object = source; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

} // namespace

ThreadEventQueue::ThreadEventQueue(ThreadContext& owner)
    : owner_(owner)
{
}

void ThreadEventQueue::post(ThreadEvent event)
{
    // Recorded now, because the QPointer goes null once its source is destroyed.
    const bool hadSource = !event.source.isNull();
    entries_.push_back(Entry { std::move(event), hadSource });
    wake(owner_);
}

std::optional<ThreadEvent> ThreadEventQueue::nextEvent()
{
    return takeFirst(nullptr);
}

std::optional<ThreadEvent> ThreadEventQueue::nextEvent(const QObject* window)
{
    return takeFirst(window);
}

bool ThreadEventQueue::holds(int code, const QObject* source) const
{
    return std::any_of(entries_.begin(), entries_.end(),
        [&](const Entry& each) { return each.event.code == code && each.event.source == source; });
}

std::optional<ThreadEvent> ThreadEventQueue::takeFirst(const QObject* window)
{
    if (&currentThread() != &owner_)
        throw std::logic_error("a logical thread's events are taken only by that thread");
    std::optional<ThreadEvent> taken;
    const auto findOne = [&] {
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Its source was destroyed after posting: dropped.
            if (it->hadSource && it->event.source.isNull()) {
                it = entries_.erase(it);
                continue;
            }
            // With no window given, the first entry is taken. Otherwise an entry without a source,
            // or one from inside the window, is taken, and other windows' entries stay queued.
            if (!window || !it->hadSource || belongsTo(it->event.source, window)) {
                taken = std::move(it->event);
                entries_.erase(it);
                return true;
            }
            ++it;
        }
        return false;
    };
    // awaitUntil runs findOne again until it finds an event; false yields no event.
    if (!awaitUntil(findOne))
        return std::nullopt;
    return taken;
}

} // namespace nidora::framework

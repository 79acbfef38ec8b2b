/*
 * Saves an access object's state when the guard is built and puts it back when the guard is
 * destroyed, unless it was released. Everything goes through state() and restore(); BufferOnly
 * keeps a clone of the buffer's record alone.
 */
#include "data/access/BufferGuard.h"

#include "data/access/AccessBuffer.h"

namespace nidora::data {

namespace {

AccessObject::State keptState(const AccessObject& access, BufferGuard::Keeps keeps)
{
    if (keeps == BufferGuard::Keeps::Everything)
        return access.state();
    AccessObject::State buffer;
    buffer.buffer = cloneRecord(access.desc(), access.buffer());
    return buffer;
}

} // namespace

BufferGuard::BufferGuard(AccessObject& access, Keeps keeps)
    : access_(access)
    , keeps_(keeps)
    , kept_(keptState(access, keeps))
{
}

BufferGuard::~BufferGuard()
{
    if (released_)
        return;
    // BufferOnly copies the kept values into the current buffer, so the record last read and the
    // numbering stay as the call left them.
    if (keeps_ == Keeps::Everything)
        access_.restore(kept_);
    else
        copyRecord(access_.desc(), *kept_.buffer, access_.buffer());
}

} // namespace nidora::data

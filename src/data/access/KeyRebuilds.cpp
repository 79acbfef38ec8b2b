/*
 * Holds one process-wide callback in a function-local static; noteKeysRebuilt calls it only when
 * one has been set.
 */
#include "data/access/KeyRebuilds.h"

namespace nidora::data {
namespace {

KeyRebuildNotice& notice()
{
    static KeyRebuildNotice current;
    return current;
}

} // namespace

void setKeyRebuildNotice(KeyRebuildNotice told)
{
    notice() = std::move(told);
}

void noteKeysRebuilt(FileId file)
{
    if (notice())
        notice()(file);
}

} // namespace nidora::data

/*
 * Registers, beside the default SQLite VFS, one that buffers each file's writes at consecutive
 * offsets into a run of up to kRun bytes and passes the run to the system layer in one write.
 * Every method but write, sector size and device characteristics hands the run over first, so
 * reads, syncs, locks and size queries see the buffered bytes. The VFS is built and registered on
 * the first call to gatheredWritesVfs.
 */
#include "data/storage/GatheredWrites.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace nidora::data {
namespace {

// The system's own layer writes at most 128 KB less one byte a call.
constexpr int kRun = 120 * 1024;

// Allocated by SQLite with room for the system layer's file right after it.
struct GatheredFile {
    sqlite3_file base;
    // Allocated at the first buffered write and freed on close; runStart is the file offset of its
    // first byte and runSize its length, 0 when nothing waits.
    char* run;
    sqlite3_int64 runStart;
    int runSize;

    // The system layer's file lies right past this struct, in the room szOsFile adds.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* systemVfs = nullptr;

GatheredFile* gathered(sqlite3_file* file)
{
    return reinterpret_cast<GatheredFile*>(file);
}

int handOver(GatheredFile* file)
{
    if (file->runSize == 0)
        return SQLITE_OK;
    // runSize is zeroed before the write, so after a failed hand-over the run is gone and the
    // error is returned.
    const int size = std::exchange(file->runSize, 0);
    return file->real()->pMethods->xWrite(file->real(), file->run, size, file->runStart);
}

// Hands the gathered writes over, then asks the system layer.
template <auto Method, typename... Args> int thenAsk(sqlite3_file* file, Args... args)
{
    GatheredFile* self = gathered(file);
    if (const int rc = handOver(self); rc != SQLITE_OK)
        return rc;
    return (self->real()->pMethods->*Method)(self->real(), args...);
}

int closeFile(sqlite3_file* file)
{
    GatheredFile* self = gathered(file);
    const int handed = handOver(self);
    const int closed = self->real()->pMethods->xClose(self->real());
    sqlite3_free(self->run);
    self->run = nullptr;
    return handed != SQLITE_OK ? handed : closed;
}

int writeFile(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset)
{
    GatheredFile* self = gathered(file);
    const bool follows = self->runSize > 0 && offset == self->runStart + self->runSize;
    // With 8192 bytes at 4096 buffered, a write at 12288 is appended; one at 0, or one taking the
    // run past kRun, first hands the run over.
    if (self->runSize > 0 && (!follows || self->runSize + size > kRun)) {
        if (const int rc = handOver(self); rc != SQLITE_OK)
            return rc;
    }
    // Any run was handed over just above, since runSize + size also exceeds kRun, so the writes
    // reach the system layer in order.
    if (size > kRun)
        return self->real()->pMethods->xWrite(self->real(), bytes, size, offset);
    if (!self->run) {
        self->run = static_cast<char*>(sqlite3_malloc(kRun));
        if (!self->run)
            return SQLITE_NOMEM;
    }
    if (self->runSize == 0)
        self->runStart = offset;
    std::memcpy(self->run + self->runSize, bytes, std::size_t(size));
    self->runSize += size;
    return SQLITE_OK;
}

int sectorSize(sqlite3_file* file)
{
    return gathered(file)->real()->pMethods->xSectorSize(gathered(file)->real());
}

int deviceCharacteristics(sqlite3_file* file)
{
    return gathered(file)->real()->pMethods->xDeviceCharacteristics(gathered(file)->real());
}

// Version 1: no shared memory and no memory-mapped reads, which would pass the gathered writes by.
const sqlite3_io_methods gatheredMethods = {
    1,
    closeFile,
    thenAsk<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    writeFile,
    thenAsk<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    thenAsk<&sqlite3_io_methods::xSync, int>,
    thenAsk<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    thenAsk<&sqlite3_io_methods::xLock, int>,
    thenAsk<&sqlite3_io_methods::xUnlock, int>,
    thenAsk<&sqlite3_io_methods::xCheckReservedLock, int*>,
    thenAsk<&sqlite3_io_methods::xFileControl, int, void*>,
    sectorSize,
    deviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    GatheredFile* self = gathered(file);
    // pMethods stays null unless the open succeeds, so SQLite does not close a file that failed to
    // open; the inner file, if the system layer set its methods, is closed here instead.
    self->base.pMethods = nullptr;
    self->run = nullptr;
    self->runStart = 0;
    self->runSize = 0;
    const int rc = systemVfs->xOpen(systemVfs, name, self->real(), flags, outFlags);
    if (rc == SQLITE_OK)
        self->base.pMethods = &gatheredMethods;
    else if (self->real()->pMethods)
        self->real()->pMethods->xClose(self->real());
    return rc;
}

sqlite3_vfs makeVfs()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs = *systemVfs;
    vfs.pNext = nullptr;
    vfs.zName = "nidora-gathered-writes";
    vfs.szOsFile = int(sizeof(GatheredFile)) + systemVfs->szOsFile;
    vfs.xOpen = openFile;
    return vfs;
}

} // namespace

const char* gatheredWritesVfs()
{
    static sqlite3_vfs vfs = makeVfs();
    // Function-local statics are initialised once; the VFS is registered without becoming the
    // default, and null comes back if registration failed.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

} // namespace nidora::data

#pragma once

// A way for SQLite to reach the disk that hands a file's writes to the system in runs instead of
// one by one: a large transaction writes each page of its rollback journal in three writes (the
// page's number, the page, its checksum), each a call into the system, and a restore's
// transaction writes every page of a file. Consecutive writes are gathered, up to about a hundred
// kilobytes, and handed over as one, before anything else is asked of the file: a read, its
// size, a truncation, a sync, a lock or unlock, a control, its closing. So every read sees what
// was written, and each sync finds on the disk all that was written before it; SQLite orders its
// files through those syncs (the journal's before the file is written, the file's before the
// journal is let go), so a connection that syncs (the synchronous setting above OFF) loses
// nothing to a kill or a power cut that it would not lose without it.
namespace nidora::data {

// The name to open a connection with (sqlite3_open_v2's last argument). Registered on first use.
const char* gatheredWritesVfs();

} // namespace nidora::data

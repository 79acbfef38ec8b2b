#pragma once

#include "data/records/Catalogue.h"

#include <QString>

// What the threads of the process know together of the data files: how many threads hold each
// one open, and which ones were found with damaged records while no window used them. Such a
// file stays refused to every window until another file is put in its place (a restore), so that
// the program goes on and the restore window can be reached.
namespace nidora::data::filesInProcess {

// A thread's first open of the file, and its last close.
void opened(FileId file);
void closed(FileId file);
// How many threads hold the file open.
int holders(FileId file);

// The disk file at path has damaged records.
void markDamaged(FileId file, const QString& path);
// The disk file at path is the one marked damaged; false once another file stands there.
bool markedDamaged(FileId file, const QString& path);

} // namespace nidora::data::filesInProcess

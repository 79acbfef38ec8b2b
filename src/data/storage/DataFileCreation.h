#pragma once

#include "data/records/Schema.h"
#include "data/storage/StorageOutcome.h"

#include <QString>

// The making of a missing data file as one step: built whole under a name of this process's
// own beside it, then given its name in a step that fails when the name is taken, and the
// folder synced, so that every instance of the program finds no file there or a whole one.
namespace nidora::data {

struct OpenOptions;

// Creates the missing file at path. An instance that finds the name taken meanwhile leaves the
// other instance's file as it is (created stays untouched) and the caller opens that one;
// nothing of a failed build is left under the file's name.
Outcome createFile(const QString& path, const FileDesc& desc, const OpenOptions& options, bool* created);

} // namespace nidora::data

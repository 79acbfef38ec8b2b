#pragma once

#include "data/records/Catalogue.h"

#include <vector>

// Which data files a backup holds, and which it leaves out on purpose. Every file of the
// catalogue is in one of the two lists (a test walks the catalogue), so a new data file is never
// left out of backups unseen.
namespace nidora::data {

// The files a backup holds, in the order they are copied: every data file of the practice but
// the users file and the scratch files.
const std::vector<FileId>& backedUpFiles();

// A data file no backup holds, and why.
struct LeftOutOfBackups {
    FileId file;
    const char* reason;
};

const std::vector<LeftOutOfBackups>& filesLeftOutOfBackups();

} // namespace nidora::data

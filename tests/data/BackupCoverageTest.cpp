#include "data/backup/BackedUpFiles.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace nidora::data {
namespace {

// Every data file is either backed up or left out of backups on purpose, with its reason: a new
// file added to the catalogue and to neither list fails here, by name, instead of going
// unbacked-up unseen.
TEST(BackupCoverage, EveryDataFileIsBackedUpOrLeftOutOnPurpose)
{
    const std::vector<FileId>& backedUp = backedUpFiles();
    const std::vector<LeftOutOfBackups>& leftOut = filesLeftOutOfBackups();
    QStringList faults;
    for (std::size_t k = 0; k < catalogue().size(); ++k) {
        const FileId id = FileId(k);
        const QString& label = fileDesc(id).label;
        const auto copied = std::count(backedUp.begin(), backedUp.end(), id);
        const auto left = std::count_if(
            leftOut.begin(), leftOut.end(), [id](const LeftOutOfBackups& file) { return file.file == id; });
        if (copied == 0 && left == 0)
            faults << label + QStringLiteral(": neither backed up nor left out of backups");
        else if (copied > 0 && left > 0)
            faults << label + QStringLiteral(": both backed up and left out of backups");
        else if (copied + left > 1)
            faults << label + QStringLiteral(": listed more than once");
    }
    for (const LeftOutOfBackups& file : leftOut) {
        if (QString::fromUtf8(file.reason).trimmed().isEmpty())
            faults << fileDesc(file.file).label + QStringLiteral(": left out of backups without a reason");
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace nidora::data

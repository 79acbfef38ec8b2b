/*
 * Lets a file that is not created when missing be made empty, but only where the working
 * directory's patient file is missing or holds no record.
 */
#include "data/storage/NewFolder.h"

#include "data/records/Catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace nidora::data {

bool folderHoldsNoPatient()
{
    const DataFile::Opened patients = DataFile::open(fileDesc(FileId::PACIENTES), OpenMode::ReadOnly);
    // Missing counts as a new folder. A failure to open or count the file does not, and neither
    // does any record in it.
    if (patients.outcome.status == Status::NotFound)
        return true;
    std::int64_t records = 0;
    return patients.outcome.ok() && patients.file->count(records).ok() && records == 0;
}

Outcome createMissingInNewFolder(const FileDesc& file, const OpenOptions& options)
{
    if (file.createdWhenMissing)
        return {};
    const QString name = options.fileName.isEmpty() ? file.fileName() : options.fileName;
    if (QFileInfo::exists(QDir::current().filePath(name)) || !folderHoldsNoPatient())
        return {};
    return DataFile::createEmpty(file, options);
}

} // namespace nidora::data

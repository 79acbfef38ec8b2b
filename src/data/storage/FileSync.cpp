/*
 * Makes file bytes and folder entries durable with fsync on a descriptor opened for the call,
 * replaces small files through a synced temporary file and a rename, and reads small text files
 * line by line; no state is kept between calls.
 */
#include "data/storage/FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace nidora::data {
namespace {

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool syncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

bool syncFolder(const QString& path)
{
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

// On Linux, offset 0 and length 0 cover the whole file, and SYNC_FILE_RANGE_WRITE only starts the
// writing without waiting for it; elsewhere nothing happens.
void startSyncing(const QString& path)
{
#ifdef __linux__
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    const QString partial = path + QStringLiteral(".new");
    {
        QFile file(partial);
        // flush() only moves Qt's buffer into the kernel; fsync then puts the bytes on disk before
        // the rename can expose them under the name.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
            || !file.flush() || ::fsync(file.handle()) != 0) {
            file.close();
            QFile::remove(partial);
            return false;
        }
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return syncFolder(QFileInfo(path).absolutePath());
}

bool removeLasting(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    return syncFolder(QFileInfo(path).absolutePath());
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // trimmed() also drops a trailing \r, so "a\r\n\n b \n" gives "a" and "b".
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    }
    return lines;
}

} // namespace nidora::data

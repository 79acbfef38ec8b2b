#include "data/storage/DataFileCreation.h"

#include "data/storage/DataFile.h"
#include "data/storage/DataFileConnection.h"
#include "data/storage/FileSync.h"
#include "data/storage/RecordStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nidora::data {
namespace {

// A name beside the file, for this process alone, under which a new file is built:
// "PACIENTE.QVM.<process>-<count>.nuevo".
const QString kBuildingSuffix = QStringLiteral(".nuevo");

QString buildingName(const QString& path)
{
    static int built = 0;
    return path + QStringLiteral(".%1-%2").arg(QCoreApplication::applicationPid()).arg(++built)
        + kBuildingSuffix;
}

// The process that builds under a name of buildingName's; 0 when the name is not one of them.
qint64 builderOf(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\.([0-9]+)-[0-9]+\\.nuevo$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool processRunning(qint64 process)
{
    return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

// Makes the built file the file of its name in one step that fails when the name exists, so
// that every instance finds no file or a whole one. Other file systems than the usual ones may
// refuse hard links: a rename that never replaces does the same there.
enum class Published { Done, NameTaken, Failed };
Published publish(const QString& built, const QString& path)
{
    const QByteArray from = QFile::encodeName(built);
    const QByteArray to = QFile::encodeName(path);
    int rc = ::link(from.constData(), to.constData());
    if (rc != 0 && errno != EEXIST)
        rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0)
        return errno == EEXIST ? Published::NameTaken : Published::Failed;
    // The new name is made durable as the file's contents already are.
    syncFolder(QFileInfo(path).absolutePath());
    return Published::Done;
}

} // namespace

Outcome createFile(const QString& path, const FileDesc& desc, const OpenOptions& options, bool* created)
{
    const QString built = buildingName(path);
    Outcome outcome;
    {
        auto store = makeStore(desc);
        sql::Connection connection(built, false, true);
        outcome = configure(connection, options.lockWait);
        if (outcome.ok())
            outcome = buildFile(connection, *store, options.password);
    }
    if (outcome.ok()) {
        switch (publish(built, path)) {
        case Published::Done:
            if (created)
                *created = true;
            break;
        case Published::NameTaken:
            break;
        case Published::Failed:
            outcome = failure(Status::AccessDenied,
                QStringLiteral("%1 could not be created: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            break;
        }
    }
    removeWithJournal(built);
    return outcome;
}

QStringList DataFile::removeUnfinishedCreations(const QString& folder)
{
    QStringList removed;
    const QDir dir(folder);
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo& file : dir.entryInfoList({ QStringLiteral("*") + kBuildingSuffix }, QDir::Files)) {
        const qint64 builder = builderOf(file.fileName());
        if (builder == 0 || processRunning(builder) || file.lastModified().toUTC() > settled)
            continue;
        removeWithJournal(file.absoluteFilePath());
        removed << file.fileName();
    }
    return removed;
}

} // namespace nidora::data

/*
 * Builds the shared state for the backup and restore tests and gives the helpers they use to fill,
 * run and inspect a folder. The constructor makes the "copia" backup subfolder inside the scratch
 * directory, creates every backed-up file empty there, and then stores patients 1 to 3, each with
 * one consultation. run drives a FileBackup to its end while checking its progress. records,
 * expectSound and leftovers each take a folder explicitly, so the same helpers can compare the
 * working folder with the backup folder.
 */
#include "BackupFixture.h"

#include "data/storage/SqliteConnection.h"
#include "support/RecordMakers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace nidora::data::test {

BackupFixture::BackupFixture()
{
    // mkdir returns false if "copia" already exists, so this expects a fresh scratch directory.
    EXPECT_TRUE(QDir(work()).mkdir(QStringLiteral("copia")));
    for (FileId id : backedUpFiles())
        makeEmpty(work(), id);
    // The three patients stored here are the baseline that restore tests count back to, such as a
    // count of 3 after a restore.
    addPatients(work(), 1, 3);
}

QString BackupFixture::in(const QString& folder, FileId id)
{
    // Only builds the path from the catalogue's disk name; the file need not exist.
    return QDir(folder).filePath(fileDesc(id).fileName());
}

void BackupFixture::makeEmpty(const QString& folder, FileId id)
{
    OpenOptions options;
    options.fileName = in(folder, id);
    // ASSERT inside a void helper returns only from this helper, so the calling test keeps running
    // after a failure.
    ASSERT_TRUE(DataFile::createEmpty(fileDesc(id), options).ok());
}

std::unique_ptr<DataFile> BackupFixture::open(const QString& folder, FileId id)
{
    OpenOptions options;
    options.fileName = in(folder, id);
    DataFile::Opened opened = DataFile::open(fileDesc(id), OpenMode::ReadWrite, options);
    // A failed open is recorded as a non-fatal failure, and whatever pointer the open gave back is
    // still returned; count below checks it before use.
    EXPECT_TRUE(opened.outcome.ok()) << opened.outcome.text.toStdString();
    return std::move(opened.file);
}

void BackupFixture::addPatients(
    const QString& folder, std::int32_t first, std::int32_t last, const char* name)
{
    auto patients = open(folder, FileId::PACIENTES);
    auto consultations = open(folder, FileId::CONSULTAS);
    // Both files are put into buffered mode before any add, and each is flushed only after the
    // whole range is added.
    ASSERT_TRUE(patients->beginBuffered().ok());
    ASSERT_TRUE(consultations->beginBuffered().ok());
    for (std::int32_t code = first; code <= last; ++code) {
        ASSERT_TRUE(patients->add(nidora::test::patient(code, name)).ok());
        // The consultation gets the patient's own code, so both files grow by the same count,
        // which the two-file backup test relies on.
        ASSERT_TRUE(consultations->add(nidora::test::consultation(code, code)).ok());
    }
    ASSERT_TRUE(patients->flush().ok());
    ASSERT_TRUE(consultations->flush().ok());
}

std::int64_t BackupFixture::count(const QString& folder, FileId id)
{
    auto file = open(folder, id);
    // If the open fails, -1 is returned, so a missing file is not mistaken for an empty one.
    std::int64_t records = -1;
    if (file) {
        EXPECT_TRUE(file->count(records).ok());
    }
    return records;
}

FileBackup::Result BackupFixture::run(FileBackup::Kind kind, FileBackup::Options options)
{
    FileBackup backup(kind, work(), folder(), std::move(options));
    int last = 0;
    // Polls every millisecond until the backup reports it is done; each poll fails the test if the
    // percentage has gone down.
    while (!backup.wait(std::chrono::milliseconds(1))) {
        EXPECT_GE(backup.percent(), last);
        last = backup.percent();
    }
    EXPECT_EQ(backup.percent(), 100);
    return backup.result();
}

std::map<QString, QByteArray> BackupFixture::records(const QString& folder)
{
    std::map<QString, QByteArray> all;
    for (FileId id : backedUpFiles()) {
        const QString path = in(folder, id);
        if (!QFileInfo::exists(path))
            continue;
        sql::Connection connection(path, true, false);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList tables;
        {
            sql::Statement* names
                = connection.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
            sql::Connection::Use use(names);
            while (names && names->step())
                tables << names->text(0);
        }
        for (const QString& table : tables) {
            sql::Statement* rows = connection.prepare("SELECT * FROM " + sql::quoted(table));
            sql::Connection::Use use(rows);
            while (rows && rows->step()) {
                for (int column = 0; column < rows->columnCount(); ++column)
                    hash.addData(rows->blob(column) + '\x1f');
                hash.addData(QByteArray("\x1e"));
            }
        }
        // Files absent from the folder have no entry, so a missing file shows as a missing key
        // rather than as an empty hash.
        all[fileDesc(id).fileName()] = hash.result();
    }
    return all;
}

void BackupFixture::expectSound(const QString& folder)
{
    for (FileId id : backedUpFiles()) {
        OpenOptions options;
        options.fileName = in(folder, id);
        // A data file absent from the folder is skipped, not failed.
        if (!QFileInfo::exists(options.fileName))
            continue;
        DataFile::Opened opened = DataFile::open(fileDesc(id), OpenMode::ReadOnly, options);
        ASSERT_TRUE(opened.outcome.ok()) << fileDesc(id).fileName().toStdString();
        // An open failure above is fatal only to this call and ends the loop, so later files are
        // not checked.
        const Outcome checked = opened.file->checkIntegrity();
        EXPECT_TRUE(checked.ok()) << fileDesc(id).fileName().toStdString() << ": "
                                  << checked.text.toStdString();
    }
}

QStringList BackupFixture::leftovers(const QString& folder)
{
    // Hidden entries and directories are listed too, so journals and leftover working copies show
    // up.
    QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (FileId id : backedUpFiles())
        names.removeAll(fileDesc(id).fileName());
    // These three names may sit beside the data files without being reported.
    names.removeAll(QStringLiteral("COPIA.LST"));
    names.removeAll(QStringLiteral("copia"));
    names.removeAll(QStringLiteral("ACCESOS.QVM"));
    return names;
}

} // namespace nidora::data::test

// Backup and restore beside another station on the same folder, and cut short by a kill at any
// moment: the other station is never broken, nothing is half restored, and a backup folder
// holds a whole backup.
#include "BackupFixture.h"

#include "data/backup/BackupFolder.h"
#include "data/records/PatientRecords.h"
#include "data/storage/RestoreRecord.h"
#include "support/OtherStation.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

#include <random>
#include <thread>

namespace nidora::data::test {
namespace {

using nidora::test::OtherStation;
using testing::IsEmpty;

class BackupStationsTest : public BackupFixture {
protected:
    std::mt19937 random { std::random_device {}() };

    int upTo(int highest) { return std::uniform_int_distribution<int>(0, highest)(random); }

    // Runs a restore from the folder in another station and kills it once it has replaced that
    // many files, its list beside them.
    void killRestoreAfter(int replaced)
    {
        OtherStation restore({ QStringLiteral("restore"), folder(), QString::number(replaced) });
        ASSERT_TRUE(restore.waitFor(QStringLiteral("replaced %1").arg(replaced)));
        restore.kill();
        ASSERT_TRUE(QFileInfo::exists(work_.filePath(restoreListName())));
    }

    QString cityOf(std::int32_t code)
    {
        auto patients = open(work(), FileId::PACIENTES);
        PACIENTES read;
        EXPECT_TRUE(
            patients->fetch(fileDesc(FileId::PACIENTES).keys.front(), { std::int64_t(code) }, read).ok());
        return read.CIUDAD.trimmed();
    }

    // Every file of the folder holds the old records or every file holds the new ones.
    static void expectOneSet(const std::map<QString, QByteArray>& now,
        const std::map<QString, QByteArray>& old, const std::map<QString, QByteArray>& restored)
    {
        EXPECT_TRUE(now == old || now == restored) << "a mix of the old and the restored files";
    }
};

TEST_F(BackupStationsTest, ARestoreWhileAnotherStationHoldsAFileNamesItAndReplacesNothing)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    addPatients(work(), 4, 9);
    const auto before = records(work());
    OtherStation holder({ QStringLiteral("hold"), QStringLiteral("PACIENTE.QVM") });
    ASSERT_TRUE(holder.waitFor(QStringLiteral("held")));

    FileBackup::Options briefly;
    briefly.lockWait = std::chrono::milliseconds(300);
    const FileBackup::Result result = run(FileBackup::Kind::Restore, briefly);

    EXPECT_EQ(result.busy, QStringLiteral("PACIENTE.QVM"));
    EXPECT_FALSE(result.replaced);
    holder.goOn();
    EXPECT_EQ(holder.finish(), 0) << "the station's own transaction commits";
    EXPECT_EQ(records(work()), before);
    EXPECT_THAT(leftovers(work()), IsEmpty());
}

// A lock let go within the wait is waited for, as every write waits.
TEST_F(BackupStationsTest, ARestoreWaitsForALockLetGoWithinTheWait)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    const auto backedUp = records(folder());
    addPatients(work(), 4, 9);
    OtherStation holder({ QStringLiteral("hold"), QStringLiteral("PACIENTE.QVM") });
    ASSERT_TRUE(holder.waitFor(QStringLiteral("held")));

    FileBackup::Options options;
    options.lockWait = std::chrono::seconds(20);
    FileBackup restore(FileBackup::Kind::Restore, work(), folder(), options);
    std::this_thread::sleep_for(std::chrono::milliseconds(upTo(200)));
    holder.goOn();
    while (!restore.wait(std::chrono::milliseconds(10))) { }

    EXPECT_TRUE(restore.result().complete());
    EXPECT_EQ(holder.finish(), 0);
    EXPECT_EQ(records(work()), backedUp);
}

// The other station has the patients file open across the restore: its next change lands in the
// restored file, which stays sound.
TEST_F(BackupStationsTest, AStationWithTheFilesOpenWritesToTheRestoredFiles)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    addPatients(work(), 4, 9);
    OtherStation station(
        { QStringLiteral("keep-open-change-city"), QStringLiteral("3"), QStringLiteral("Salta") });
    ASSERT_TRUE(station.waitFor(QStringLiteral("ready")));

    EXPECT_TRUE(run(FileBackup::Kind::Restore).complete());
    station.goOn();

    EXPECT_EQ(station.finish(), 0);
    EXPECT_EQ(count(work(), FileId::PACIENTES), 3);
    auto patients = open(work(), FileId::PACIENTES);
    PACIENTES read;
    ASSERT_TRUE(patients->fetch(fileDesc(FileId::PACIENTES).keys.front(), { std::int64_t(3) }, read).ok());
    EXPECT_EQ(read.CIUDAD.trimmed(), QStringLiteral("Salta"));
    expectSound(work());
}

// Killed between two replacements, a restore leaves its list: the next start finishes it.
TEST_F(BackupStationsTest, ARestoreKilledBetweenTwoReplacementsIsFinishedByTheNextStart)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    const auto restored = records(folder());
    addPatients(work(), 4, 40);
    const int replaced = 1 + upTo(17);
    OtherStation restore({ QStringLiteral("restore"), folder(), QString::number(replaced) });
    ASSERT_TRUE(restore.waitFor(QStringLiteral("replaced %1").arg(replaced)));
    restore.kill();
    EXPECT_TRUE(QFileInfo::exists(work_.filePath(QStringLiteral("RESTAURA.LST"))));

    OtherStation start({ QStringLiteral("start") });
    EXPECT_EQ(start.finish(), 0);

    EXPECT_EQ(records(work()), restored) << "after " << replaced << " replacements";
    EXPECT_THAT(leftovers(work()), IsEmpty());
    expectSound(work());
}

// Killed after its list, a restore leaves files of two moments until it is finished: a station
// that writes meanwhile finishes it first, as the start does, and its write lands in the restored
// set for good.
TEST_F(BackupStationsTest, AWriteAfterARestoreKilledPastItsListFinishesTheRestoreFirst)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    auto restored = records(folder());
    addPatients(work(), 4, 40);
    const int replaced = 1 + upTo(17);
    ASSERT_NO_FATAL_FAILURE(killRestoreAfter(replaced));

    OtherStation station({ QStringLiteral("change-city"), QStringLiteral("3"), QStringLiteral("Salta") });
    EXPECT_EQ(station.finish(), 0);
    EXPECT_FALSE(QFileInfo::exists(work_.filePath(restoreListName())));
    OtherStation start({ QStringLiteral("start") });
    EXPECT_EQ(start.finish(), 0);

    EXPECT_EQ(cityOf(3), QStringLiteral("Salta")) << "after " << replaced << " replacements";
    EXPECT_EQ(count(work(), FileId::PACIENTES), 3);
    auto now = records(work());
    now.erase(QStringLiteral("PACIENTE.QVM"));
    restored.erase(QStringLiteral("PACIENTE.QVM"));
    EXPECT_EQ(now, restored);
    EXPECT_THAT(leftovers(work()), IsEmpty());
    expectSound(work());
}

// When the restore cannot be finished then (another station holds one of its files past the
// wait), the write is refused and says why, and the next start finishes the restore.
TEST_F(BackupStationsTest, AWriteThatCannotFinishARestoreKilledPastItsListIsRefused)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    const auto restored = records(folder());
    addPatients(work(), 4, 40);
    const int replaced = 1 + upTo(17);
    ASSERT_NO_FATAL_FAILURE(killRestoreAfter(replaced));
    OtherStation holder({ QStringLiteral("hold"), QStringLiteral("MEDICOS.QVM") });
    ASSERT_TRUE(holder.waitFor(QStringLiteral("held")));

    OpenOptions briefly;
    briefly.fileName = in(work(), FileId::PACIENTES);
    briefly.lockWait = std::chrono::milliseconds(300);
    DataFile::Opened patients = DataFile::open(fileDesc(FileId::PACIENTES), OpenMode::ReadWrite, briefly);
    ASSERT_TRUE(patients.outcome.ok()) << patients.outcome.text.toStdString();
    PACIENTES patient;
    RecordRef ref;
    ASSERT_TRUE(
        patients.file->fetch(fileDesc(FileId::PACIENTES).keys.front(), { std::int64_t(3) }, patient, &ref)
            .ok());
    patient.CIUDAD = QStringLiteral("Salta");
    const Outcome changed = patients.file->change(ref, patient);
    EXPECT_EQ(changed.status, Status::Error) << "after " << replaced << " replacements";
    EXPECT_EQ(changed.text, restorePendingText());
    patients.file.reset();
    holder.goOn();
    EXPECT_EQ(holder.finish(), 0);

    OtherStation start({ QStringLiteral("start") });
    EXPECT_EQ(start.finish(), 0);
    EXPECT_EQ(records(work()), restored);
    EXPECT_THAT(leftovers(work()), IsEmpty());
    expectSound(work());
}

// Killed with every copy written ahead into its working file but before its list, a restore
// leaves the old set: what it wrote was never committed, and the start rolls it back (as would
// any station reading the files first).
TEST_F(BackupStationsTest, ARestoreKilledBeforeItsListLeavesTheOldSet)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    addPatients(work(), 4, 400);
    const auto old = records(work());
    OtherStation restore({ QStringLiteral("restore"), folder(), QStringLiteral("0") });
    ASSERT_TRUE(restore.waitFor(QStringLiteral("replaced 0")));
    restore.kill();
    EXPECT_FALSE(QFileInfo::exists(work_.filePath(QStringLiteral("RESTAURA.LST"))));
    EXPECT_TRUE(QFileInfo::exists(work_.filePath(QStringLiteral("PACIENTE.QVM-journal"))));

    OtherStation start({ QStringLiteral("start") });
    EXPECT_EQ(start.finish(), 0);

    EXPECT_EQ(records(work()), old);
    EXPECT_THAT(leftovers(work()), IsEmpty());
    expectSound(work());
}

// Killed at any moment, a restore leaves the old set or, once the next start has run, the whole
// restored one.
TEST_F(BackupStationsTest, ARestoreKilledAtAnyMomentLeavesTheOldSetOrTheRestoredOne)
{
    addPatients(work(), 4, 3000);
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    const auto restored = records(folder());
    addPatients(work(), 3001, 3500, "OTRO");
    const auto old = records(work());
    OtherStation restore({ QStringLiteral("restore"), folder() });
    ASSERT_TRUE(restore.waitFor(QStringLiteral("started")));
    std::this_thread::sleep_for(std::chrono::microseconds(upTo(150'000)));
    restore.kill();

    OtherStation start({ QStringLiteral("start") });
    EXPECT_EQ(start.finish(), 0);

    expectOneSet(records(work()), old, restored);
    EXPECT_THAT(leftovers(work()), IsEmpty());
    expectSound(work());
}

// Killed at any moment, a backup leaves the folder's earlier backup whole, or the new one.
TEST_F(BackupStationsTest, ABackupKilledAtAnyMomentLeavesAWholeBackup)
{
    ASSERT_TRUE(run(FileBackup::Kind::Backup).complete());
    const auto earlier = records(folder());
    addPatients(work(), 4, 3000);
    const auto newer = records(work());
    OtherStation backup({ QStringLiteral("backup"), folder() });
    ASSERT_TRUE(backup.waitFor(QStringLiteral("started")));
    std::this_thread::sleep_for(std::chrono::microseconds(upTo(150'000)));
    backup.kill();

    // Whoever looks at the folder next finishes a move cut short.
    ASSERT_TRUE(settleBackupFolder(folder()));
    ASSERT_TRUE(wholeBackup(folder()));
    expectOneSet(records(folder()), earlier, newer);
    EXPECT_THAT(leftovers(folder()), IsEmpty());
    expectSound(folder());

    EXPECT_TRUE(run(FileBackup::Kind::Restore).complete());
}

// A second station's change of two files during a backup is wholly in it or wholly out.
TEST_F(BackupStationsTest, AStationsChangeOfTwoFilesDuringABackupIsWhollyInOrOut)
{
    addPatients(work(), 4, 2000);
    OtherStation station({ QStringLiteral("delete-held"), QStringLiteral("3") });
    ASSERT_TRUE(station.waitFor(QStringLiteral("held")));

    FileBackup::Options slowly;
    slowly.pagesPerStep = 1;
    FileBackup backup(FileBackup::Kind::Backup, work(), folder(), slowly);
    std::this_thread::sleep_for(std::chrono::milliseconds(upTo(30)));
    station.goOn();
    while (!backup.wait(std::chrono::milliseconds(10))) { }
    // The station's commit waits for the backup's reads; one that outwaits its lock wait (on a
    // slow machine) fails as a whole and leaves the practice as it was.
    const bool committed = station.finish() == 0;

    ASSERT_TRUE(backup.result().complete());
    const std::int64_t patients = count(folder(), FileId::PACIENTES);
    EXPECT_TRUE(patients == 2000 || (committed && patients == 1999)) << patients;
    EXPECT_EQ(count(folder(), FileId::CONSULTAS), patients) << "patient 3 and his consultation go together";
    EXPECT_EQ(count(work(), FileId::PACIENTES), committed ? 1999 : 2000);
    EXPECT_EQ(count(work(), FileId::CONSULTAS), committed ? 1999 : 2000);
}

} // namespace
} // namespace nidora::data::test

// The backup and restore windows: they work only on thread 2, copy into or from the folder the
// user chooses, and say plainly when the copy did not complete.
#include "FakeProcedures.h"
#include "platform/FolderChooserDouble.h"
#include "views/RecordWindowsTest.h"

#include "data/backup/BackupFolder.h"
#include "data/backup/FileBackup.h"
#include "data/storage/SqliteConnection.h"
#include "framework/Window.h"
#include "shell/BackupWindows.h"
#include "shell/Main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>

#include <functional>

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace nidora::shell {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each working file's identity on its disk: a file moved over it is another.
std::map<QString, ino_t> identities(const QString& folder)
{
    std::map<QString, ino_t> found;
    for (data::FileId id : data::backedUpFiles()) {
        const QString name = data::fileDesc(id).fileName();
        struct stat info { };
        if (::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info) == 0)
            found[name] = info.st_ino;
    }
    return found;
}

class BackupWindowsTest : public views::test::RecordWindowsTest {
protected:
    BackupWindowsTest()
    {
        for (data::FileId id : data::backedUpFiles())
            EXPECT_TRUE(data::DataFile::createEmpty(data::fileDesc(id)).ok());
        EXPECT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("copia")));
        chooser.answer = folder();
    }

    QString folder() const { return scratch.filePath(QStringLiteral("copia")); }
    QString entryText() const
    {
        return static_cast<QLineEdit*>(driver.find(QStringLiteral("?Carpeta")))->text().trimmed();
    }

    // Starts the window on a new thread (thread 2 when nothing else runs).
    void start(void (*procedure)(), const char* caption)
    {
        driver.start([this, procedure] {
            procedure();
            ++ended;
        });
        ASSERT_NE(driver.window(QString::fromUtf8(caption)), nullptr);
    }

    // Chooses the folder through the button and presses "Aceptar"; the message it ends with.
    // `atTheMessage` runs while the message is shown.
    QString copyThroughTheFolderButton(
        QString* caption = nullptr, const std::function<void()>& atTheMessage = {})
    {
        driver.click(QStringLiteral("?Buscar"));
        EXPECT_EQ(entryText(), folder());
        driver.click(QStringLiteral("?OK"));
        QString text;
        EXPECT_TRUE(driver.runUntil([&] {
            QMessageBox* box = driver.messageBox(QString());
            if (box) {
                text = box->text();
                if (caption)
                    *caption = box->windowTitle();
            }
            return box != nullptr;
        }));
        if (atTheMessage)
            atTheMessage();
        EXPECT_TRUE(driver.answer(text, QStringLiteral("OK")));
        EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));
        return text;
    }

    // Types the folder, presses "Aceptar" and answers the message it ends with; its text.
    QString copyInto(const QString& typed)
    {
        driver.type(QStringLiteral("?Carpeta"), typed);
        driver.click(QStringLiteral("?OK"));
        QString text;
        EXPECT_TRUE(driver.runUntil([&] {
            QMessageBox* box = driver.messageBox(QString());
            if (box)
                text = box->text();
            return box != nullptr;
        }));
        EXPECT_TRUE(driver.answer(text, QStringLiteral("OK")));
        EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));
        return text;
    }

    // Starts a window that stands for any other window of the program (the patient list).
    void startAnotherWindow()
    {
        driver.start([this] {
            framework::Window list(QStringLiteral("BrowsePACIENTES"));
            list.setCaption(QStringLiteral("Pacientes"));
            list.setSize(200, 100);
            list.run();
            ++ended;
        });
        ASSERT_NE(driver.window(QStringLiteral("Pacientes")), nullptr);
    }

    // Starts a backup into the folder that the holder's write lock keeps in hand once begun.
    void startHeldBackup(data::sql::Connection& holder)
    {
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        start(PantallaCopia, "Copia de Datos");
        driver.click(QStringLiteral("?Buscar"));
        driver.click(QStringLiteral("?OK"));
        ASSERT_TRUE(driver.runUntil(
            [this] { return QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("COPIA.TMP"))); }));
    }

    void backUpNow()
    {
        data::FileBackup backup(data::FileBackup::Kind::Backup, scratch.path(), folder());
        while (!backup.wait(std::chrono::milliseconds(10))) { }
        ASSERT_TRUE(backup.result().complete());
    }

    nidora::test::FolderChooserDouble chooser;
    platform::FolderChooserService::Override useChooser { chooser };
    int ended = 0;
};

TEST_F(BackupWindowsTest, ABackupCopiesTheDataFilesIntoTheChosenFolder)
{
    store(nidora::test::patient(7, "GARCIA JUAN"));
    start(PantallaCopia, "Copia de Datos");
    EXPECT_EQ(entryText(), QDir::toNativeSeparators(QDir::homePath()));

    // The bar stands at its end while the message says so.
    int progressAtTheMessage = -1;
    EXPECT_EQ(copyThroughTheFolderButton(nullptr,
                  [&] {
                      progressAtTheMessage
                          = static_cast<QProgressBar*>(driver.find(QStringLiteral("?Progress")))->value();
                  }),
        QStringLiteral("PROCESO COMPLETADO"));
    EXPECT_EQ(progressAtTheMessage, 100);

    EXPECT_EQ(chooser.askedTitle, QStringLiteral("Select A File"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 20) << "the 19 files and their list";
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("ACCESOS.QVM"))));
    const QString copied = QDir(folder()).filePath(QStringLiteral("PACIENTE.QVM"));
    EXPECT_EQ(QFile(copied).size(), QFile(scratch.filePath(QStringLiteral("PACIENTE.QVM"))).size());
}

// A folder that lacks one of its backup's files holds no whole backup: the restore says so, in
// a box captioned as its own window, and restores nothing.
TEST_F(BackupWindowsTest, ARestoreFromAFolderWithoutAWholeBackupSaysSoAndRestoresNothing)
{
    store(nidora::test::patient(7, "GARCIA JUAN"));
    backUpNow();
    QFile::remove(QDir(folder()).filePath(QStringLiteral("MEDICOS.QVM")));
    store(nidora::test::patient(8, "LOPEZ ANA"));
    start(PantallaRestaurar, "Restaurar Datos");

    QString caption;
    const QString said = copyThroughTheFolderButton(&caption);

    EXPECT_EQ(caption, QStringLiteral("Restaurar Datos"));
    EXPECT_THAT(said.toStdString(), HasSubstr("EL PROCESO NO SE COMPLETÓ."));
    EXPECT_THAT(said.toStdString(), HasSubstr("La carpeta de origen no contiene una copia completa."));
    EXPECT_THAT(said.toStdString(), HasSubstr("No se restauró ningún archivo."));
    nidora::test::DiskFiles restored;
    EXPECT_EQ(restored.all<data::PACIENTES>().size(), 2U);
}

// Closed while it copies, the backup window stops there: no copy is left in the folder, whose
// earlier backup stays whole.
TEST_F(BackupWindowsTest, ClosingTheBackupWindowDuringTheCopyLeavesNoCopyBehind)
{
    backUpNow();
    const QStringList earlier = QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // Another station's write lock on the patients keeps the copy in hand until the close.
    data::sql::Connection holder(scratch.filePath(QStringLiteral("PACIENTE.QVM")), false, false);
    startHeldBackup(holder);

    driver.close(QStringLiteral("Copia de Datos"));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));

    EXPECT_EQ(driver.messageBox(QString()), nullptr) << "nothing to say: the user closed it";
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), earlier);
    EXPECT_TRUE(data::wholeBackup(folder()));
    holder.exec("COMMIT");
}

struct Refusal {
    void (*procedure)();
    const char* caption;
    const char* message;
};

// Each window with the refusal it shows while another window runs.
auto bothRefusals()
{
    return testing::Values(
        Refusal { PantallaCopia, "Copia de Datos", "CIERRE TODAS LAS VENTANAS PARA PODER REALIZAR LA COPIA" },
        Refusal { PantallaRestaurar, "Restaurar Datos",
            "CIERRE TODAS LAS VENTANAS PARA PODER RESTAURAR LA COPIA" });
}

class TheWorkingFolder : public BackupWindowsTest, public testing::WithParamInterface<Refusal> { };

// The working folder, however spelt, is no backup folder: a backup into it once moved its
// copies over the working files, and every station that held one open could then write no
// more. It is refused; the files stay the same files and a held connection still writes.
TEST_P(TheWorkingFolder, IsRefusedHoweverSpeltAndTheWorkingFilesStayTheSame)
{
    store(nidora::test::patient(7, "GARCIA JUAN"));
    const QString link = scratch.filePath(QStringLiteral("enlace"));
    ASSERT_TRUE(QFile::link(scratch.path(), link));
    const QString working = QDir::currentPath();
    ASSERT_EQ(QFileInfo(working).canonicalFilePath(), QFileInfo(scratch.path()).canonicalFilePath());
    for (const QString& spelt : { working, working + QStringLiteral("/"), link }) {
        SCOPED_TRACE(spelt.toStdString());
        ended = 0;
        const std::map<QString, ino_t> before = identities(working);
        ASSERT_EQ(before.size(), 19U);
        data::sql::Connection held(QDir(working).filePath(QStringLiteral("PACIENTE.QVM")), false, false);
        ASSERT_TRUE(held.exec("SELECT count(*) FROM sqlite_master"));
        start(GetParam().procedure, GetParam().caption);

        const QString said = copyInto(spelt);

        EXPECT_THAT(said.toStdString(), HasSubstr(GetParam().message));
        EXPECT_THAT(said.toStdString(), Not(HasSubstr(".QVM")));
        EXPECT_EQ(identities(working), before);
        EXPECT_TRUE(held.exec("CREATE TABLE written_after(a)")) << "a held connection still writes";
        EXPECT_TRUE(held.exec("DROP TABLE written_after"));
        EXPECT_FALSE(QFileInfo::exists(QDir(working).filePath(QStringLiteral("COPIA.LST"))));
    }
    nidora::test::DiskFiles files;
    EXPECT_EQ(files.all<data::PACIENTES>().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TheWorkingFolder,
    testing::Values(Refusal { PantallaCopia, "Copia de Datos",
                        "La carpeta elegida es la carpeta de trabajo del programa: la copia debe "
                        "guardarse en otra carpeta." },
        Refusal { PantallaRestaurar, "Restaurar Datos",
            "La carpeta elegida es la carpeta de trabajo del programa: elija la carpeta donde está "
            "la copia." }));

struct FolderCase {
    const char* name;
    // The folder typed; empty for the fixture's folder.
    QString (*typed)(const QString& scratch);
    bool earlierBackup;
    bool heldPatients; // another station holds the patients past the wait: the copy fails
    std::vector<const char*> said;
    std::vector<const char*> notSaid;
};

class ABackupThatFails : public BackupWindowsTest, public testing::WithParamInterface<FolderCase> { };

// A backup that fails says what is wrong with the folder rather than naming every file, and
// says that the folder keeps its earlier backup only when it had one.
TEST_P(ABackupThatFails, SaysWhyAndWhatTheFolderKeeps)
{
    if (GetParam().earlierBackup)
        backUpNow();
    std::optional<data::sql::Connection> holder;
    if (GetParam().heldPatients) {
        holder.emplace(scratch.filePath(QStringLiteral("PACIENTE.QVM")), false, false);
        ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
    }
    start(PantallaCopia, "Copia de Datos");

    const QString said = copyInto(GetParam().typed ? GetParam().typed(scratch.path()) : folder());

    EXPECT_THAT(said.toStdString(), HasSubstr("EL PROCESO NO SE COMPLETÓ."));
    for (const char* text : GetParam().said)
        EXPECT_THAT(said.toStdString(), HasSubstr(text));
    for (const char* text : GetParam().notSaid)
        EXPECT_THAT(said.toStdString(), Not(HasSubstr(text)));
    if (holder)
        holder->exec("COMMIT");
}

INSTANTIATE_TEST_SUITE_P(Folders, ABackupThatFails,
    testing::Values(
        FolderCase { "Missing",
            [](const QString& scratch) { return QDir(scratch).filePath(QStringLiteral("no-existe")); }, false,
            false, { "La carpeta elegida no existe." },
            { "conserva", "Archivos que no se pudieron copiar" } },
        FolderCase { "AFile",
            [](const QString& scratch) { return QDir(scratch).filePath(QStringLiteral("PACIENTE.QVM")); },
            false, false, { "Lo elegido no es una carpeta." },
            { "conserva", "Archivos que no se pudieron copiar" } },
        // Nothing may be made there, not even by root.
        FolderCase { "ReadOnly", [](const QString&) { return QStringLiteral("/sys/kernel"); }, false, false,
            { "No se puede escribir en la carpeta elegida.", "La carpeta no contiene ninguna copia." },
            { "conserva", "Archivos que no se pudieron copiar" } },
        FolderCase { "HeldWithAnEarlierBackup", nullptr, true, true,
            { "Archivos que no se pudieron copiar: PACIENTE.QVM.",
                "La carpeta conserva la copia que tenía." },
            {} },
        FolderCase { "HeldWithoutABackup", nullptr, false, true,
            { "Archivos que no se pudieron copiar: PACIENTE.QVM.", "La carpeta no contiene ninguna copia." },
            { "conserva" } }),
    [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

class AWindowOpenedLater : public BackupWindowsTest, public testing::WithParamInterface<Refusal> { };

// The backup or restore window was the only one when it opened; a window opened after it and
// still open when "Aceptar" is pressed stops the copy, which then runs once that window closed.
TEST_P(AWindowOpenedLater, StopsAceptarUntilItCloses)
{
    store(nidora::test::patient(7, "GARCIA JUAN"));
    backUpNow();
    const QStringList backedUp = QDir(folder()).entryList(QDir::Files);
    store(nidora::test::patient(8, "LOPEZ ANA"));
    const auto lastModified = QFileInfo(QDir(folder()).filePath(QStringLiteral("COPIA.LST"))).lastModified();
    start(GetParam().procedure, GetParam().caption);
    startAnotherWindow();

    driver.click(QStringLiteral("?Buscar"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.answer(QString::fromUtf8(GetParam().message), QStringLiteral("OK")));

    EXPECT_NE(driver.window(QString::fromUtf8(GetParam().caption)), nullptr) << "it stays open";
    EXPECT_EQ(QFileInfo(QDir(folder()).filePath(QStringLiteral("COPIA.LST"))).lastModified(), lastModified);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), backedUp);
    EXPECT_EQ(nidora::test::DiskFiles().all<data::PACIENTES>().size(), 2U) << "nothing restored";

    driver.close(QStringLiteral("Pacientes"));
    ASSERT_TRUE(driver.runUntil([this] { return ended == 1; }));
    ended = 0;
    driver.click(QStringLiteral("?OK"));
    EXPECT_TRUE(driver.answer(QStringLiteral("PROCESO COMPLETADO"), QStringLiteral("OK")));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));
}

INSTANTIATE_TEST_SUITE_P(BothWindows, AWindowOpenedLater, bothRefusals());

// While the copy runs the frame opens no window: it says why instead, and opens them again once
// the copy has ended.
TEST_F(BackupWindowsTest, TheFrameOpensNoWindowWhileTheCopyRuns)
{
    std::vector<test::Ran> ran;
    std::vector<std::size_t> stacks;
    const FrameServices services = test::recordingServices(ran, stacks);
    test::logInWithAllRights();
    MainFrame frame;
    constexpr int kUsersCommand = -2;
    // Another station's write lock on the patients keeps the copy in hand.
    data::sql::Connection holder(scratch.filePath(QStringLiteral("PACIENTE.QVM")), false, false);
    startHeldBackup(holder);

    driver.start([&] { runFrameCommand(kUsersCommand, frame, services); });
    EXPECT_TRUE(
        driver.answer(QStringLiteral("ESPERE A QUE TERMINE LA COPIA DE DATOS PARA ABRIR OTRA VENTANA"),
            QStringLiteral("OK")));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(driver.messageBox(QStringLiteral("NO SE COMPLETÓ")), nullptr) << "the copy was still running";

    driver.close(QStringLiteral("Copia de Datos"));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));
    holder.exec("COMMIT");
    driver.start([&] { runFrameCommand(kUsersCommand, frame, services); });
    EXPECT_TRUE(driver.runUntil([&] { return !ran.empty(); }));
    EXPECT_EQ(ran.front().procedure, "BrowseUSUARIOS");
    views::AppGlobals = views::ProgramGlobals {};
}

TEST_F(BackupWindowsTest, ACancelledFolderChooserKeepsTheFolderTyped)
{
    start(PantallaCopia, "Copia de Datos");
    driver.type(QStringLiteral("?Carpeta"), folder());
    chooser.answer.clear();

    driver.click(QStringLiteral("?Buscar"));

    EXPECT_EQ(chooser.askedStart, folder());
    EXPECT_EQ(entryText(), folder());
    driver.close(QStringLiteral("Copia de Datos"));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 1; }));
}

class RefusedWhileAnotherWindowRuns : public BackupWindowsTest,
                                      public testing::WithParamInterface<Refusal> { };

// Another window's thread (the patient list's, the splash's) holds number 2: a backup or
// restore started then is refused and copies nothing.
TEST_P(RefusedWhileAnotherWindowRuns, RefusesAndCopiesNothing)
{
    start(PantallaCopia, "Copia de Datos");
    driver.start([this] {
        GetParam().procedure();
        ++ended;
    });
    QMessageBox* box = nullptr;
    ASSERT_TRUE(
        driver.runUntil([&] { return (box = driver.messageBox(QString::fromUtf8(GetParam().message))); }));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Error de Proceso"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    ASSERT_TRUE(driver.answer(QString::fromUtf8(GetParam().message), QStringLiteral("OK")));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 1; })) << "the refused window closes";

    driver.close(QStringLiteral("Copia de Datos"));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 2; }));
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

// A window opened, a second one opened, the first closed: the second still runs, so a backup
// or restore is refused though number 2 is free again.
TEST_P(RefusedWhileAnotherWindowRuns, AfterAnEarlierWindowClosedBesideALaterOne)
{
    start(PantallaCopia, "Copia de Datos");
    startAnotherWindow();
    driver.close(QStringLiteral("Copia de Datos"));
    ASSERT_TRUE(driver.runUntil([this] { return ended == 1; }));

    driver.start([this] {
        GetParam().procedure();
        ++ended;
    });
    ASSERT_TRUE(driver.answer(QString::fromUtf8(GetParam().message), QStringLiteral("OK")));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 2; })) << "the refused window closes";

    driver.close(QStringLiteral("Pacientes"));
    EXPECT_TRUE(driver.runUntil([this] { return ended == 3; }));
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothWindows, RefusedWhileAnotherWindowRuns, bothRefusals());

TEST(IncompleteCopyText, NamesWhatFailedWhatIsMissingAndWhatIsBusy)
{
    data::FileBackup::Result backup;
    backup.missing = QStringList { QStringLiteral("TEMAS.QVM") };
    backup.failed = QStringList { QStringLiteral("PACIENTE.QVM") };
    backup.earlierBackup = true;
    EXPECT_EQ(incompleteCopyText(false, backup),
        QStringLiteral("EL PROCESO NO SE COMPLETÓ.\nArchivos que no se pudieron copiar: PACIENTE.QVM.\n"
                       "Archivos que faltan en la carpeta de trabajo: TEMAS.QVM.\n"
                       "La carpeta conserva la copia que tenía."));
    data::FileBackup::Result damaged;
    damaged.failed = QStringList { QStringLiteral("PACIENTE.QVM"), QStringLiteral("MADRES.QVM") };
    EXPECT_EQ(incompleteCopyText(true, damaged),
        QStringLiteral(
            "EL PROCESO NO SE COMPLETÓ.\nArchivos dañados o que no se pudieron leer: PACIENTE.QVM, "
            "MADRES.QVM.\nNo se restauró ningún archivo."));
    data::FileBackup::Result busy;
    busy.busy = QStringLiteral("PACIENTE.QVM");
    EXPECT_EQ(incompleteCopyText(true, busy),
        QStringLiteral("EL PROCESO NO SE COMPLETÓ.\nOtra estación está usando los datos: el archivo "
                       "PACIENTE.QVM está en uso.\nNo se restauró ningún archivo."));
}

} // namespace
} // namespace nidora::shell

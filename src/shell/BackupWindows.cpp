/*
 * Builds the single dialog used both to back up and to restore the data files, and words what it
 * reports when a copy falls short. When the window opens it checks its thread and fills the folder
 * entry with the home folder; the user may pick another folder through the folder chooser. On
 * Aceptar it refuses while other windows run, then takes the sole-window hold, starts a
 * data::FileBackup run and follows it on a timer. The end of the run and a close of the window
 * both drop the run, the hold and the timer together, so the frame can open windows again as soon
 * as no copy is held.
 */
#include "shell/BackupWindows.h"

#include "data/backup/FileBackup.h"
#include "framework/Await.h"
#include "framework/ControlButton.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/ControlShapes.h"
#include "framework/MessageBoxes.h"
#include "framework/SoleWindow.h"
#include "framework/ThreadContext.h"
#include "framework/Window.h"
#include "framework/WindowEvent.h"
#include "platform/FolderChooser.h"
#include "views/ProgramGlobals.h"

#include <QDir>

#include <optional>

namespace nidora::shell {
namespace {

using framework::DialogRect;
using Kind = data::FileBackup::Kind;

// Width in characters of the folder entry's buffer, matching its @s150 picture; folderText_ is
// kept padded with spaces to this length and is trimmed when read.
constexpr int kFolderLength = 150;

// The fixed texts that differ between the backup and the restore window; the constructor picks one
// of the two sets below and holds it by reference.
struct CopyTexts {
    const char* caption;
    const char* folderPrompt;
    const char* refusal;
    const char* running; // what the frame says of a window asked for while the copy runs
};

constexpr CopyTexts kBackupTexts { "Copia de Datos",
    "Carpeta Destino:", "CIERRE TODAS LAS VENTANAS PARA PODER REALIZAR LA COPIA",
    "ESPERE A QUE TERMINE LA COPIA DE DATOS PARA ABRIR OTRA VENTANA" };
constexpr CopyTexts kRestoreTexts { "Restaurar Datos",
    "Carpeta Origen Datos:", "CIERRE TODAS LAS VENTANAS PARA PODER RESTAURAR LA COPIA",
    "ESPERE A QUE TERMINE LA RESTAURACIÓN DE DATOS PARA ABRIR OTRA VENTANA" };

// One window for both directions: the backup has three lines of advice above the folder.
class CopyWindow final : public framework::Window {
public:
    // The backup's three advice lines take rows 6 to 36, so its controls start at top 42 instead
    // of 8: the folder row sits at 42, the OK button at 64 and the progress bar at 66, and the
    // window is 94 high, against 60 for a restore.
    explicit CopyWindow(Kind kind)
        : Window(kind == Kind::Backup ? QStringLiteral("PantallaCopia") : QStringLiteral("PantallaRestaurar"))
        , kind_(kind)
        , texts_(kind == Kind::Backup ? kBackupTexts : kRestoreTexts)
    {
        const bool backup = kind == Kind::Backup;
        const int top = backup ? 42 : 8;
        setCaption(QString::fromUtf8(texts_.caption));
        setIcon(QIcon(framework::findPictureFile(QStringLiteral("nidora.ico"))));
        setFont(QStringLiteral("MS Sans Serif"), 8);
        setSize(260, top + 52);
        setCentred();
        if (backup) {
            add<framework::StringControl>(
                QStringLiteral("?String1"), DialogRect { 8, 6, 240, 10 }, QStringLiteral("IMPORTANTE:"));
            add<framework::StringControl>(QStringLiteral("?String2"), DialogRect { 8, 16, 244, 10 },
                QStringLiteral("Para que la copia sea eficiente asegurarse no haya otros usuarios"));
            add<framework::StringControl>(QStringLiteral("?String3"), DialogRect { 8, 26, 240, 10 },
                QStringLiteral("con archivos en uso."));
        }
        add<framework::PromptControl>(QStringLiteral("?Prompt1"), DialogRect { 8, top + 2, 76, 10 },
            QString::fromUtf8(texts_.folderPrompt));
        // The entry is bound to folderText_; chooseFolder and startCopy call commit() before
        // reading the string and display() after changing it.
        folder_ = &add<framework::EntryControl>(QStringLiteral("?Carpeta"), DialogRect { 86, top, 146, 12 },
            QStringLiteral("@s150"), framework::entryValue(folderText_));
        choose_ = &add<framework::ButtonControl>(QStringLiteral("?Buscar"),
            DialogRect { 236, top - 1, 16, 14 }, QString(), QStringLiteral("buscar.ico"));
        // Hidden until a copy starts; startCopy shows it at 0 and onTimer sets it from the run's
        // percent.
        progress_ = &add<framework::ProgressControl>(
            QStringLiteral("?Progress"), DialogRect { 8, top + 24, 170, 12 });
        progress_->setVisible(false);
        ok_ = &add<framework::ButtonControl>(QStringLiteral("?OK"), DialogRect { 192, top + 22, 60, 18 },
            QStringLiteral("Aceptar"), QStringLiteral("button_ok.ico"));
    }

protected:
    // On any thread number other than 2 the window shows its refusal and closes before the folder
    // is filled in.
    void onOpened() override
    {
        if (framework::CurrentThreadNumber() != 2) {
            showRefusal();
            requestClose();
            return;
        }
        // The copy goes next to the user's own files unless the user says otherwise.
        folderText_
            = QDir::toNativeSeparators(QDir::homePath()).leftJustified(kFolderLength, QLatin1Char(' '));
        display();
    }

    // Only the chooser and OK buttons act; any other accepted control is ignored, and the window
    // stays open in every case.
    int onAccepted(framework::Control& control) override
    {
        if (&control == choose_)
            chooseFolder();
        else if (&control == ok_)
            startCopy();
        return framework::handled::GoOn;
    }

    // Runs on each tick once startCopy has called setTimer(1); with no run, before Aceptar or
    // after the end, it does nothing.
    int onTimer() override
    {
        if (!run_)
            return framework::handled::GoOn;
        // Asked in this order, a run that ends in between shows its end: read the other way,
        // the last tick could show the 99 of a run still copying and then take it as ended.
        const bool finished = run_->finished();
        progress_->setValue(run_->percent());
        if (!finished)
            return framework::handled::GoOn;
        // The ticks stop first, and the result is copied out before run_ is reset, since the
        // result is read from the run.
        setTimer(0);
        const data::FileBackup::Result result = run_->result();
        run_.reset();
        // Dropping the hold before the message box lifts the frame's refusal as soon as the copy
        // is over, not when the message is closed.
        soleWindow_.reset();
        // complete() chooses between the short success message and the itemised warning built by
        // incompleteCopyText, captioned with the window's own title.
        if (result.complete())
            framework::showMessage(QStringLiteral("PROCESO COMPLETADO"));
        else
            framework::showMessage(incompleteCopyText(kind_ == Kind::Restore, result),
                { QString::fromUtf8(texts_.caption), QMessageBox::Warning });
        // The window closes after either outcome; another copy means opening the window again.
        requestClose();
        return framework::handled::GoOn;
    }

    // Closed while it copies, the window stops the copy at the page in hand (a restore that has
    // begun replacing goes on to its end, which is quick) and leaves no copy behind: the backup
    // folder keeps its earlier backup, the working files their records.
    int onWindowEvent(const framework::ThreadEvent& event) override
    {
        // Only a close that arrives while a run exists cancels it; the run, the hold and the timer
        // are then dropped as at a normal end, and the event still goes on to the base window.
        if (event.code == framework::event::CloseWindow && run_) {
            run_->cancel();
            run_.reset();
            soleWindow_.reset();
            setTimer(0);
        }
        return Window::onWindowEvent(event);
    }

private:
    // The folder without its padding; an entry holding only spaces gives the empty string that
    // startCopy refuses.
    QString folder() const { return folderText_.trimmed(); }

    void showRefusal() const
    {
        // Shown both when the window opens on the wrong thread and when other windows are running
        // at Aceptar.
        framework::showMessage(
            QString::fromUtf8(texts_.refusal), { QStringLiteral("Error de Proceso"), QMessageBox::Question });
    }

    void chooseFolder()
    {
        // The entry's current text, trimmed, becomes the folder the chooser starts in.
        folder_->commit();
        const QString start = folder();
        // awaitAnswer holds this code until the chooser calls done and returns its answer.
        const std::optional<QString> chosen = framework::awaitAnswer<QString>([this, start](auto done) {
            platform::FolderChooserService::current().choose(
                widget(), QStringLiteral("Select A File"), start, done);
        });
        // A cancelled chooser keeps the folder the entry held.
        if (chosen && !chosen->isEmpty())
            folderText_ = QDir::toNativeSeparators(*chosen)
                              .left(kFolderLength)
                              .leftJustified(kFolderLength, QLatin1Char(' '));
        // Runs after a cancel too, showing the committed text again.
        display();
    }

    void startCopy()
    {
        folder_->commit();
        // With a blank folder the user is told and focus returns to the entry; nothing else
        // changes.
        if (folder().isEmpty()) {
            framework::showMessage(QStringLiteral("Indique la carpeta de la copia."));
            select(*folder_);
            return;
        }
        // A window opened since this one opened would have its files copied under it, or
        // replaced under its lists. From here until the copy ends the frame opens none.
        if (framework::otherWindowsRunning()) {
            showRefusal();
            return;
        }
        soleWindow_.emplace(QString::fromUtf8(texts_.running));
        // The run works between QDir::currentPath() and the chosen folder, converted back to '/'
        // separators; kind_ gives its direction.
        run_.emplace(kind_, QDir::currentPath(), QDir::fromNativeSeparators(folder()));
        // Shown from the start: a copy that only waits for another station's lock shows 0.
        for (framework::Control* control : { static_cast<framework::Control*>(folder_),
                 static_cast<framework::Control*>(choose_), static_cast<framework::Control*>(ok_) })
            control->setEnabled(false);
        progress_->setValue(0);
        progress_->setVisible(true);
        // Starts the ticks that onTimer uses to follow the run.
        setTimer(1);
    }

    Kind kind_;
    // Refers to one of the two constexpr text sets, which last as long as the program.
    const CopyTexts& texts_;
    // Starts as 150 spaces, so an entry never touched reads as empty.
    QString folderText_ = QString(kFolderLength, QLatin1Char(' '));
    framework::EntryControl* folder_ = nullptr;
    framework::ButtonControl* choose_ = nullptr;
    framework::ProgressControl* progress_ = nullptr;
    framework::ButtonControl* ok_ = nullptr;
    // Both optionals are filled together in startCopy and emptied together at the end or on close;
    // onTimer and onWindowEvent test run_.
    std::optional<framework::SoleWindowHold> soleWindow_;
    std::optional<data::FileBackup> run_;
};

} // namespace

// Starts with a fixed headline, adds one line for each problem the result reports, and joins the
// lines with newlines. For example, a backup into an unwritable folder in which two files failed
// gives four lines: the headline, the folder line, the list of failed files, and whether the
// folder still holds its earlier backup.
QString incompleteCopyText(bool restore, const data::FileBackup::Result& result)
{
    using Fault = data::FileBackup::FolderFault;
    QStringList lines { QStringLiteral("EL PROCESO NO SE COMPLETÓ.") };
    // Fault::None adds nothing; each other folder fault adds one line, and only Working is worded
    // differently for a restore.
    switch (result.folder) {
    case Fault::None:
        break;
    case Fault::Working:
        lines << (restore
                ? QStringLiteral("La carpeta elegida es la carpeta de trabajo del programa: elija la "
                                 "carpeta donde está la copia.")
                : QStringLiteral("La carpeta elegida es la carpeta de trabajo del programa: la copia "
                                 "debe guardarse en otra carpeta."));
        break;
    case Fault::Missing:
        lines << QStringLiteral("La carpeta elegida no existe.");
        break;
    case Fault::NotAFolder:
        lines << QStringLiteral("Lo elegido no es una carpeta.");
        break;
    case Fault::NotWritable:
        lines << QStringLiteral("No se puede escribir en la carpeta elegida.");
        break;
    }
    // busy holds the name of the file another station is using.
    if (!result.busy.isEmpty())
        lines << QStringLiteral("Otra estación está usando los datos: el archivo %1 está en uso.")
                     .arg(result.busy);
    // A result without the whole set adds the line about the source folder, whatever the
    // direction.
    if (!result.wholeSet)
        lines << QStringLiteral("La carpeta de origen no contiene una copia completa.");
    if (!result.failed.isEmpty())
        lines << (restore ? QStringLiteral("Archivos dañados o que no se pudieron leer: %1.")
                          : QStringLiteral("Archivos que no se pudieron copiar: %1."))
                     .arg(result.failed.join(QStringLiteral(", ")));
    if (!result.missing.isEmpty())
        lines << (restore ? QStringLiteral("Archivos que faltan en la carpeta de origen: %1.")
                          : QStringLiteral("Archivos que faltan en la carpeta de trabajo: %1."))
                     .arg(result.missing.join(QStringLiteral(", ")));
    // finishedAtStart decides the last line in either direction; otherwise a restore says whether
    // any file was replaced, and a backup says what its folder holds only when files failed or the
    // folder was not writable.
    if (result.finishedAtStart)
        lines << QStringLiteral("La restauración se completará al volver a iniciar el programa.");
    else if (restore)
        lines << (result.replaced ? QStringLiteral("Los demás archivos se restauraron.")
                                  : QStringLiteral("No se restauró ningún archivo."));
    else if (!result.failed.isEmpty() || result.folder == Fault::NotWritable)
        lines << (result.earlierBackup ? QStringLiteral("La carpeta conserva la copia que tenía.")
                                       : QStringLiteral("La carpeta no contiene ninguna copia."));
    return lines.join(QLatin1Char('\n'));
}

// Runs the backup window until it closes, on the calling thread; the window itself refuses to work
// on any thread number but 2.
void PantallaCopia()
{
    CopyWindow window(Kind::Backup);
    window.run();
}

// The restore counterpart, built the same way with Kind::Restore.
void PantallaRestaurar()
{
    CopyWindow window(Kind::Restore);
    window.run();
}

} // namespace nidora::shell

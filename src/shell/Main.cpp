#include "shell/Main.h"

#include "shell/FrameIcons.h"
#include "shell/FrameRules.h"
#include "views/DataFileChecks.h"
#include "views/ProgramGlobals.h"

#include "core/ErrorManager.h"
#include "framework/Await.h"
#include "framework/CloseDown.h"
#include "framework/FontSubstitution.h"
#include "framework/MessageBoxes.h"
#include "framework/SoleWindow.h"
#include "framework/WindowArea.h"
#include "platform/PracticeSettings.h"
#include "platform/PrinterSetup.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <optional>

namespace nidora::shell {

namespace {

// The frame's own event for its window being asked to close; commands come as their control
// numbers, which are all negative.
constexpr int kFrameCloseRequested = 1;

// While a backup or restore copies the data files no window is started that would hold them.
int startProcedure(const char* name, std::size_t stackSize, const FrameServices& services)
{
    if (const QString refusal = framework::soleWindowRefusal(); !refusal.isEmpty()) {
        framework::showMessage(refusal, { QStringLiteral("Error de Proceso"), QMessageBox::Information });
        return 0;
    }
    const auto it = services.procedures.find(QString::fromUtf8(name));
    if (it == services.procedures.end())
        return 0;
    return services.startThread(it->second, stackSize);
}

void openHelpPage()
{
    platform::ShellOpenWithMessage(
        QString::fromUtf8(kHelpPage), [](const QString& text) { framework::showMessage(text); });
}

// The frame's thread waits on the printer set-up as on a message: its own commands wait with it,
// the windows of every other thread stay usable.
void setUpPrinter(MainFrame& frame)
{
    framework::awaitAnswer<bool>(
        [&frame](auto done) { platform::PrinterSetupService::current().setUp(&frame, std::move(done)); });
}

// Every window started from the frame runs on a thread of its own: asking those threads to end
// closes whatever the close-down left (windows that are no window procedure's) as their
// procedures unwind.
void closeOtherWindows(MainFrame& frame)
{
    if (framework::Scheduler* scheduler = framework::Scheduler::instance())
        scheduler->endOtherThreads();
    frame.workspace()->closeAllSubWindows();
}

// The frame closes only once every other window has closed the way its own close box closes it;
// a window that stays open keeps the program open.
bool closeDown(MainFrame& frame)
{
    if (!framework::closeOtherThreadsWindows())
        return false;
    frame.allowClose();
    frame.close();
    return true;
}

} // namespace

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
    , workspace_(new QMdiArea(this))
    , toolbar_(new QToolBar(this))
{
    setWindowTitle(QStringLiteral("Nidora 1.76"));
    setWindowIcon(frameIcon(QStringLiteral("nidora.ico")));
    setFont(framework::describedFont(QStringLiteral("MS Sans Serif"), kFramePointSize));
    setCentralWidget(workspace_);
    statusBar();
    buildMenus();
    buildToolbar();
    resize(1024, 720);
    // The frame opens in the middle of the screen, as its windows open in the middle of it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft()
            + framework::openingGeometry(screen->availableSize(), size(), std::nullopt).topLeft());
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::command(int control) const
{
    const auto it = commands_.find(control);
    return it == commands_.end() ? nullptr : it->second;
}

void MainFrame::takeCommands(bool take)
{
    menuBar()->setEnabled(take);
    toolbar_->setEnabled(take);
    if (!take) {
        for (const auto& [control, action] : commands_)
            action->setEnabled(false);
    }
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (!closeAllowed_) {
        event->ignore();
        emit closeRequested();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void openFrame(MainFrame& frame, const FrameServices& services)
{
    // Whatever is clicked while the login runs is not taken: the rights are not known yet.
    frame.takeCommands(false);
    if (services.login)
        services.login();
    frame.takeCommands(true);
    if (views::AppGlobals.LoggedIn == 0)
        QMetaObject::invokeMethod(&frame, &QWidget::close, Qt::QueuedConnection);
    views::AppGlobals.CurrentPhysician
        = physicianFromSetting(platform::PracticeSettings::read(QStringLiteral("medico")));
    applyRights(frame, views::AppGlobals, services.procedures);
    frame.update();
}

void runFrameCommand(int control, MainFrame& frame, const FrameServices& services)
{
    const FrameCommand* command = findFrameCommand(control);
    // The rights are looked at again whatever way the command came (menu, toolbar, shortcut or
    // an event queued before the rights were known), not only through its enabled state.
    if (!command || !commandAvailable(*command, views::AppGlobals, services.procedures))
        return;
    switch (command->action) {
    case FrameAction::StartProcedure:
        startProcedure(command->procedure, command->stackSize, services);
        break;
    case FrameAction::PrinterSetup:
        setUpPrinter(frame);
        break;
    case FrameAction::Exit:
        frame.close();
        break;
    case FrameAction::Cut:
    case FrameAction::Copy:
    case FrameAction::Paste:
        MainFrame::editFocused(command->action);
        break;
    case FrameAction::Tile:
    case FrameAction::Cascade:
    case FrameAction::ArrangeIcons:
        frame.arrangeWindows(command->action);
        break;
    case FrameAction::HelpPage:
        openHelpPage();
        break;
    case FrameAction::Email:
        platform::ShellOpen(QStringLiteral("mailto:") + QString::fromUtf8(kContactAddress));
        break;
    }
}

void Main(const FrameServices& services)
{
    core::AppErrorManager.addProcedure(QStringLiteral("Main"));
    {
        MainFrame frame;
        // Every window of the program opens in the frame's workspace.
        framework::setWindowArea(frame.workspace());
        framework::ThreadEventQueue& events = framework::currentThread().events();
        events.forward(&frame, &MainFrame::closeRequested, kFrameCloseRequested);
        // The frame asked to close while the login still waits for a code: the login ends as by
        // its close box, with nobody logged in, and the frame's loop then closes down.
        bool loggingIn = true;
        QObject::connect(&frame, &MainFrame::closeRequested, frame.workspace(), [&frame, &loggingIn] {
            if (loggingIn)
                frame.workspace()->closeAllSubWindows();
        });
        QObject::connect(&frame, &MainFrame::commandChosen, &events, [&events, &frame](int control) {
            events.post(framework::ThreadEvent { control, &frame, {} });
        });
        frame.show();
        openFrame(frame, services);
        loggingIn = false;
        // The login has checked the users file; the others are checked while the program works.
        std::optional<views::DataFileChecks> checks;
        if (views::AppGlobals.LoggedIn != 0)
            checks.emplace();
        views::AppGlobals.SplashThread = startProcedure(kSplashProcedure, 0, services);
        while (auto event = events.nextEvent(&frame)) {
            if (event->code != kFrameCloseRequested)
                runFrameCommand(event->code, frame, services);
            else if (closeDown(frame))
                break;
        }
        closeOtherWindows(frame);
        framework::setWindowArea(nullptr);
    }
    core::AppErrorManager.removeProcedure();
}

} // namespace nidora::shell

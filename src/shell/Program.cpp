/*
 * Sets up the program's process-wide state, runs the frame's procedure between opening and closing
 * steps, and undoes that state afterwards. The constructor resets the globals, installs the window
 * components and thread hooks and stops Qt quitting on its own; the destructor detaches the
 * message presenter, clears the components and restores the quit setting. run keeps a fixed order:
 * errors can be shown before anything else runs, leftovers and an interrupted restore are settled
 * before any window reads a file, and the drag flag is switched off before the frame and restored
 * after it returns.
 */
#include "shell/Program.h"

#include "shell/FrameIcons.h"
#include "views/ProgramGlobals.h"

#include "controls/ProgramComponents.h"
#include "core/ErrorManager.h"
#include "data/storage/DataFile.h"
#include "data/storage/RestoreRecord.h"
#include "data/storage/SuperJournals.h"
#include "platform/DragFullWindows.h"

#include <QApplication>
#include <QDir>

namespace nidora::shell {

namespace {

// The same flags are passed both when the drag setting is switched off and when it is put back.
constexpr unsigned kWriteAndBroadcast
    = platform::DragFullWindows::UpdateProfile | platform::DragFullWindows::BroadcastChange;

} // namespace

Program::Program(ProgramServices services)
    : services_(std::move(services))
    , quitOnLastWindowClosed_(QApplication::quitOnLastWindowClosed())
{
    views::AppGlobals = views::ProgramGlobals {};
    framework::setWindowComponents(controls::programComponents(themeLibrary_));
    // The program ends when the frame's procedure returns, after its closing steps; Qt ending the
    // event loop by itself as the frame's window goes would cut those short.
    QApplication::setQuitOnLastWindowClosed(false);
    installThreadHooks(scheduler_, core::AppErrorManager, services_.threadData);
}

Program::~Program()
{
    core::AppErrorManager.setPresenter(nullptr);
    framework::setWindowComponents({});
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed_);
}

void Program::initialiseErrorManager()
{
    // Thread numbers are provided before the presenter is set, so reports made from then on can be
    // shown.
    provideThreadNumbers(core::AppErrorManager);
    core::AppErrorManager.setPresenter(&messageBoxes_);
}

void Program::initialiseTextMatcher()
{
    matcher_.open();
    matcher_.setIgnoreCase(true);
    matcher_.setWholeWordsOnly(false);
}

void Program::openSettings()
{
    settings_.open();
}

void Program::removeLeftovers()
{
    data::removeStaleSuperJournals(QDir::currentPath());
    data::DataFile::removeUnfinishedCreations(QDir::currentPath());
}

void Program::setUpMainThreadData()
{
    // A restore cut short is finished before any window reads a file, and what an unfinished
    // one left is removed.
    data::settleInterruptedRestore(QDir::currentPath(), std::chrono::seconds(10));
    if (services_.threadData.setUp)
        services_.threadData.setUp(scheduler_.currentContext());
}

void Program::setDefaultWindowIcon()
{
    QApplication::setWindowIcon(frameIcon(QStringLiteral("nidora.ico")));
}

void Program::switchOffDragFlag()
{
    platform::DragFullWindows& flag = platform::DragFullWindowsService::current();
    views::AppGlobals.ShowDragFullWindowsSaved = flag.get();
    // Only a saved value of exactly 1 is switched off, and restoreDragFlag tests the same saved
    // value, so a setting that was already off is left off.
    if (views::AppGlobals.ShowDragFullWindowsSaved == 1)
        flag.set(false, kWriteAndBroadcast);
}

void Program::runFrame()
{
    // Without a frame procedure nothing runs, but run still does the closing steps.
    if (services_.frame)
        scheduler_.runMainThread(services_.frame);
}

void Program::updateSettings()
{
    settings_.update();
}

void Program::restoreDragFlag()
{
    if (views::AppGlobals.ShowDragFullWindowsSaved == 1)
        platform::DragFullWindowsService::current().set(true, kWriteAndBroadcast);
}

void Program::closeSettingsAndMatcher()
{
    settings_.close();
    matcher_.close();
}

// The steps return nothing, so run always returns 0.
int Program::run()
{
    initialiseErrorManager();
    initialiseTextMatcher();
    openSettings();
    removeLeftovers();
    setUpMainThreadData();
    setDefaultWindowIcon();
    switchOffDragFlag();
    runFrame();
    updateSettings();
    restoreDragFlag();
    closeSettingsAndMatcher();
    return 0;
}

} // namespace nidora::shell

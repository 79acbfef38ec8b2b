/*
 * Runs the program's Main procedure end to end with fake services. recordingServices logs each
 * procedure started into ran and each started thread's stack size into stacks. Tests replace the
 * login or a window procedure as needed. The fixture runs Main as the scheduler's main thread
 * while a 5 ms timer calls a test step with the open frame, so a test can press commands and close
 * the frame from inside the running event loop. Checks cover the splash thread, the physician and
 * rights taken at opening, and how closing the frame closes the windows of other logical threads.
 */
#include "FakeProcedures.h"

#include "shell/Main.h"
#include "views/ProgramGlobals.h"

#include "core/ErrorManager.h"
#include "framework/Await.h"
#include "framework/Window.h"
#include "framework/WindowEvent.h"
#include "platform/PracticeSettings.h"
#include "support/ScratchDirectory.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace nidora::shell {
namespace {

using test::Ran;

// Runs the frame's procedure as the main thread, as the program does, with a step run from the
// event loop whenever the frame is open, until the frame's procedure returns.
class MainTest : public ::testing::Test {
protected:
    nidora::test::ScratchDirectory scratch;
    std::vector<Ran> ran;
    std::vector<std::size_t> stacks;
    FrameServices services = test::recordingServices(ran, stacks);
    framework::Scheduler scheduler;

    // Member initialisers run before the constructor body, so this holds the application's setting
    // from before the change, for the destructor to restore.
    const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();

    MainTest()
    {
        views::AppGlobals = views::ProgramGlobals {};
        // Otherwise closing the frame, the last top-level window, would make the application quit
        // and end later tests' event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~MainTest() override { QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed); }

    static MainFrame* openFrame()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Only a visible MainFrame counts, so once the frame closes this returns null and the
            // step is no longer called.
            if (auto* frame = qobject_cast<MainFrame*>(window); frame && frame->isVisible())
                return frame;
        }
        return nullptr;
    }

    // whileOpen runs on each tick while the frame is open, until it returns true.
    void runMain(const std::function<bool(MainFrame&)>& whileOpen)
    {
        // The timer lives on this stack frame, which stays alive until runMainThread returns, that
        // is until Main has returned.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            if (MainFrame* frame = openFrame(); frame && whileOpen(*frame))
                ticks.stop();
        });
        ticks.start(5);
        scheduler.runMainThread([this] { Main(services); });
    }
};

TEST_F(MainTest, AFailedLoginClosesTheFrameAfterItsOpeningAndTheSplashStillStarts)
{
    // A login that sets nothing leaves LoggedIn at 0, which is a failed login.
    services.login = [] {};
    runMain([](MainFrame&) { return false; });
    EXPECT_EQ(openFrame(), nullptr);
    // One entry: a single thread was started besides the main one, the splash, and it was given
    // stack size 0.
    EXPECT_EQ(stacks, std::vector<std::size_t> { 0 }) << "the splash, with the smallest stack";
    EXPECT_EQ(views::AppGlobals.SplashThread, 2);
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, 1) << "the opening ran to its end";
    // Once Main has returned, no procedure is still listed with the error manager.
    EXPECT_TRUE(core::AppErrorManager.procedures().empty());
}

TEST_F(MainTest, OpeningTakesTheDoctorFromTheSettingsAndTheCommandsFromTheRights)
{
    // Opening should read this setting into CurrentPhysician; 3 lies within 1 to 255 and so is
    // kept as it is.
    ASSERT_TRUE(platform::PracticeSettings::writeInt(QStringLiteral("medico"), 3));
    services.login = [] {
        views::AppGlobals.LoggedIn = 1;
        // Index 29 is right 30, which enables command -2 but not -20.
        views::AppGlobals.AccessRights[29] = 1;
    };
    bool patientsEnabled = true;
    bool usersEnabled = false;
    bool mainListed = false;
    runMain([&](MainFrame& frame) {
        patientsEnabled = frame.command(-20)->isEnabled();
        usersEnabled = frame.command(-2)->isEnabled();
        // Checked while the frame is open: Main must be listed under thread 1.
        for (const auto& entry : core::AppErrorManager.procedures())
            mainListed = mainListed || (entry.thread == 1 && entry.name == QStringLiteral("Main"));
        frame.close();
        return true;
    });
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, 3);
    EXPECT_FALSE(patientsEnabled);
    EXPECT_TRUE(usersEnabled);
    EXPECT_TRUE(mainListed);
}

TEST_F(MainTest, ClosingTheFrameClosesTheWindowsOfEveryOtherThread)
{
    QPointer<QWidget> madres;
    bool madresUnwound = false;
    // The window is a local of the procedure, which waits for it to close, so madresUnwound is set
    // only if that wait returns.
    services.procedures[QStringLiteral("BrowseMADRES")] = [&] {
        QWidget window;
        madres = &window;
        window.show();
        framework::waitForClose(&window);
        madresUnwound = true;
    };
    bool triggered = false;
    runMain([&](MainFrame& frame) {
        if (!triggered) {
            // -21 starts BrowseMADRES; later ticks wait until its window is shown before closing
            // the frame.
            frame.command(-21)->trigger();
            triggered = true;
            return false;
        }
        if (!madres || !madres->isVisible())
            return false;
        frame.close();
        return true;
    });
    EXPECT_TRUE(madresUnwound);
    // The window was a local of the procedure, so the QPointer is null once the procedure has
    // returned.
    EXPECT_TRUE(madres.isNull());
    // Only the main thread remains once Main returns.
    EXPECT_EQ(scheduler.threadCount(), 1);
}

// Clicked while the login runs, a command is not taken; one queued all the same (the event
// posted as a click would post it) starts nothing the user who then logs in has no right to.
TEST_F(MainTest, CommandsChosenWhileTheLoginRunsAreNotTaken)
{
    bool barsEnabled = true;
    bool usersEnabled = true;
    // Runs while the frame is open but the login still holds it. It records the bars and command
    // -2, emits the click signal for -2 anyway, and logs in with right 1 only, which does not
    // enable -2.
    services.login = [&] {
        MainFrame* frame = openFrame();
        ASSERT_NE(frame, nullptr);
        barsEnabled = frame->menuBar()->isEnabled() || frame->toolbar()->isEnabled();
        usersEnabled = frame->command(-2)->isEnabled();
        emit frame->commandChosen(-2);
        views::AppGlobals.LoggedIn = 1;
        views::AppGlobals.AccessRights[0] = 1;
    };
    bool triggered = false;
    runMain([&](MainFrame& frame) {
        if (!triggered) {
            frame.command(-21)->trigger();
            triggered = true;
        }
        const bool madresRan
            = std::any_of(ran.begin(), ran.end(), [](const Ran& r) { return r.procedure == "BrowseMADRES"; });
        if (madresRan)
            frame.close();
        return madresRan;
    });
    EXPECT_FALSE(barsEnabled);
    EXPECT_FALSE(usersEnabled);
    EXPECT_EQ(
        std::count_if(ran.begin(), ran.end(), [](const Ran& r) { return r.procedure == "BrowseUSUARIOS"; }),
        0);
}

// A window procedure that answers its close box by staying open the first time, as a form
// whose user pressed Cancel on its question does.
class StayingOnceWindow final : public framework::Window {
public:
    explicit StayingOnceWindow(int& asked)
        : Window(QStringLiteral("StayingOnce"))
        , asked_(asked)
    {
        setCaption(QStringLiteral("Staying"));
    }

    bool opened = false;

protected:
    void onOpened() override { opened = true; }
    // Only CloseWindow is answered here; every other event goes to Window's own handling.
    int onWindowEvent(const framework::ThreadEvent& event) override
    {
        if (event.code != framework::event::CloseWindow)
            return Window::onWindowEvent(event);
        // First close: Consumed keeps the window open; the second ends its loop, so run returns.
        return ++asked_ == 1 ? framework::handled::Consumed : framework::handled::EndLoop;
    }

private:
    // Held by reference so the test's counter outlives the window and shows how often it was
    // asked.
    int& asked_;
};

TEST_F(MainTest, ClosingTheFrameClosesEachWindowAsItsCloseBoxAndOneThatStaysKeepsTheProgramOpen)
{
    int asked = 0;
    StayingOnceWindow* staying = nullptr;
    services.procedures[QStringLiteral("BrowseMADRES")] = [&] {
        StayingOnceWindow window(asked);
        // staying points at the stack window only while run is in progress, and is cleared once
        // its loop ends.
        staying = &window;
        window.run();
        staying = nullptr;
    };
    int step = 0;
    // Step 0 starts the window. Step 1 closes the frame once the window has opened, and the window
    // refuses. Step 2 closes again after that refusal, and this time the window ends.
    runMain([&](MainFrame& frame) {
        if (step == 0) {
            frame.command(-21)->trigger();
            step = 1;
        } else if (step == 1 && staying && staying->opened) {
            frame.close();
            step = 2;
        } else if (step == 2 && asked == 1) {
            // Still open: the frame's tick runs only while the frame is shown.
            frame.close();
            return true;
        }
        return false;
    });
    // Asked exactly twice, once for each close of the frame.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(openFrame(), nullptr);
    EXPECT_EQ(scheduler.threadCount(), 1);
}

} // namespace
} // namespace nidora::shell

/*
 * Drives runFrameCommand against a MainFrame whose procedures are recording fakes. Most tests
 * check which procedure a control number starts, on which logical thread and with what stack size.
 * The rest check the commands the frame handles itself: help, e-mail, printer set-up, arrange
 * icons, clipboard and exit. Every test starts from reset globals with all rights granted, and
 * waits on the fixture's scheduler until only one logical thread is left. The launcher and printer
 * doubles are put in place by Override objects local to the test that uses them.
 */
#include "FakeProcedures.h"
#include "support/RunUntil.h"

#include "shell/Main.h"
#include "views/ProgramGlobals.h"

#include "core/ErrorManager.h"
#include "framework/Await.h"
#include "platform/PrinterSetupDouble.h"
#include "platform/ShellLauncherDouble.h"
#include "support/ScratchDirectory.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nidora::shell {
namespace {

using test::Ran;

// A frame whose procedures are fakes (see recordingServices).
class FrameCommandTest : public ::testing::Test {
protected:
    // The help tests write nidora.htm here and expect the command to find it as a local file under
    // this directory.
    nidora::test::ScratchDirectory scratch;
    // Counts logical threads. A count of 1 means every thread a command started has ended.
    framework::Scheduler scheduler;
    std::vector<Ran> ran;
    std::vector<std::size_t> stacks;
    // Declared after ran and stacks because members are initialised in declaration order, and the
    // fakes record into those two vectors.
    FrameServices services = test::recordingServices(ran, stacks);
    MainFrame frame;

    FrameCommandTest()
    {
        // AppGlobals is shared by every test, so it is reset here to keep one test's login and
        // rights from reaching the next.
        views::AppGlobals = views::ProgramGlobals {};
        test::logInWithAllRights();
    }

    static bool runUntil(const std::function<bool()>& done) { return nidora::test::runUntil(done); }

    bool allEnded()
    {
        // True once every command thread has ended. False if runUntil gives up first, which is why
        // callers ASSERT it.
        return runUntil([this] { return scheduler.threadCount() == 1; });
    }

    // Runs a command on a logical thread of its own, as the frame's own thread does.
    void runOnAThread(int control)
    {
        // The help, e-mail and printer tests use this so the command can wait for a message box or
        // an answer while runUntil keeps the event loop turning on the test thread.
        framework::StartOnNewThread([this, control] { runFrameCommand(control, frame, services); }, 0);
    }

    // Returns the first visible QMessageBox among the top-level windows, or null when none is
    // shown.
    QMessageBox* shownMessage()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                return box;
        }
        return nullptr;
    }
};

// One toolbar or menu control, the name its fake procedure records, and the stack size the frame
// must ask for when it starts that procedure's thread.
struct CommandCase {
    int control;
    const char* procedure;
    std::size_t stack;
};

// Lets gtest print a case as "-20 BrowsePACIENTES" in failure messages instead of a byte dump.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.control << ' ' << c.procedure;
}

class StartingCommandTest : public FrameCommandTest, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(StartingCommandTest, StartsItsProcedureOnANewThreadWithItsStack)
{
    const CommandCase& c = GetParam();
    runFrameCommand(c.control, frame, services);
    // runFrameCommand must only start the thread. If the procedure ran inline, ran would already
    // hold it here.
    EXPECT_TRUE(ran.empty()) << "the command returned before its window ran";
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(stacks, std::vector<std::size_t> { c.stack });
    // The second field is what the fake records about its thread: 2 for the first command thread,
    // and 3 for the next (see TheSameCommandTwice).
    EXPECT_EQ(ran, (std::vector<Ran> { { c.procedure, 2 } }));
}

// Two controls can share a procedure with different stacks, e.g. -14 Graficos at 25'000 and -24
// Graficos at 50'000. The name lambda keeps them apart as Graficos14 and Graficos24.
INSTANTIATE_TEST_SUITE_P(Commands, StartingCommandTest,
    ::testing::Values(CommandCase { -2, "BrowseUSUARIOS", 25'000 },
        CommandCase { -3, "BrowseMEDICOS", 25'000 }, CommandCase { -4, "PantallaCopia", 25'000 },
        CommandCase { -5, "PantallaRestaurar", 25'000 }, CommandCase { -13, "Informes", 25'000 },
        CommandCase { -14, "Graficos", 25'000 }, CommandCase { -19, "HelpAbout", 25'000 },
        CommandCase { -20, "BrowsePACIENTES", 50'000 }, CommandCase { -21, "BrowseMADRES", 25'000 },
        CommandCase { -30, "BrowsePADRES", 25'000 }, CommandCase { -22, "Tablas", 50'000 },
        CommandCase { -28, "BrowseAGENDA", 25'000 }, CommandCase { -29, "Biblioteca", 25'000 },
        CommandCase { -23, "Informes", 25'000 }, CommandCase { -24, "Graficos", 50'000 }),
    [](const auto& param) {
        // The control is negated because gtest names allow only letters, digits and underscores,
        // so the minus sign cannot appear.
        return std::string(param.param.procedure) + std::to_string(-param.param.control);
    });

TEST_F(FrameCommandTest, TheSameCommandTwiceOpensTwoThreads)
{
    runFrameCommand(-21, frame, services);
    runFrameCommand(-21, frame, services);
    ASSERT_TRUE(allEnded());
    // No guard against a second window: each call starts its own thread.
    EXPECT_EQ(ran, (std::vector<Ran> { { "BrowseMADRES", 2 }, { "BrowseMADRES", 3 } }));
}

TEST_F(FrameCommandTest, ACommandWithoutItsWindowStartsNothing)
{
    // With Tablas gone, -22 finds no procedure to run, so no thread is started and no stack size
    // is recorded.
    services.procedures.erase(QStringLiteral("Tablas"));
    runFrameCommand(-22, frame, services);
    EXPECT_TRUE(stacks.empty());
}

TEST_F(FrameCommandTest, AHelpPageThatCannotBeOpenedIsShownAsAMessage)
{
    nidora::test::ShellLauncherDouble launcher;
    platform::ShellLauncherService::Override useLauncher(launcher);
    // No nidora.htm exists in the scratch folder for this test, so the help command cannot open
    // its page.
    runOnAThread(-25);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(runUntil([&] { return (box = shownMessage()) != nullptr; }));
    EXPECT_EQ(box->text(), QStringLiteral("File not found\nnidora.htm"));
    EXPECT_TRUE(box->windowTitle().isEmpty());
    EXPECT_FALSE(box->isModal());
    // The message does not block the frame (non-modal), but the command thread still waits on it.
    // Only after OK can allEnded succeed.
    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(allEnded());
    EXPECT_TRUE(launcher.handed.empty());
}

TEST_F(FrameCommandTest, AHelpPageThatOpensShowsNothingAndTheEmailLinkNeverReports)
{
    QFile page(scratch.filePath(QStringLiteral("nidora.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    nidora::test::ShellLauncherDouble launcher;
    platform::ShellLauncherService::Override useLauncher(launcher);
    runOnAThread(-25);
    ASSERT_TRUE(allEnded());
    // The launcher now refuses what it is handed. The mailto link must still show no message.
    launcher.accepts = false;
    runOnAThread(-26);
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(shownMessage(), nullptr);
    ASSERT_EQ(launcher.handed.size(), 2u);
    EXPECT_TRUE(launcher.handed[0].isLocalFile());
    EXPECT_TRUE(launcher.handed[0].toLocalFile().endsWith(QStringLiteral("/nidora.htm")));
    EXPECT_EQ(launcher.handed[1].toString(), QStringLiteral("mailto:") + QString::fromUtf8(kContactAddress));
}

TEST_F(FrameCommandTest, PrinterSetUpIsAskedOverTheFrameAndTheCommandWaitsForTheAnswer)
{
    nidora::test::PrinterSetupDouble printer;
    platform::PrinterSetupService::Override usePrinter(printer);
    runOnAThread(-6);
    // The set-up is only asked once the command thread has run, hence the wait.
    ASSERT_TRUE(runUntil([&] { return !printer.waiting.empty(); }));
    EXPECT_EQ(printer.parents, std::vector<QWidget*> { &frame });
    QCoreApplication::processEvents();
    // processEvents gives the thread a chance to finish. A count of 2 proves it is still blocked
    // on the set-up.
    EXPECT_EQ(scheduler.threadCount(), 2) << "the command still waits for the set-up";
    printer.answer(true);
    ASSERT_TRUE(allEnded());
}

TEST_F(FrameCommandTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom)
{
    // Shown so the workspace viewport has a real height for the icons to line up against.
    frame.show();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(frame.workspace()->addSubWindow(new QWidget));
        windows.back()->show();
    }
    // Window 1 stays normal, so arranging must place only windows 0 and 2 and skip 1 when placing
    // them side by side.
    windows[0]->showMinimized();
    windows[2]->showMinimized();
    runFrameCommand(-17, frame, services);
    const int bottom = frame.workspace()->viewport()->height();
    EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(windows[2]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(windows[0]->x(), 0);
    // Window 2 starts where window 0 ends, so the normal window 1 takes no slot in the row.
    EXPECT_EQ(windows[2]->x(), windows[0]->width()) << "side by side, not one over the other";
}

TEST_F(FrameCommandTest, CutCopyAndPasteWorkOnTheFocusedEditor)
{
    QWidget window;
    auto* from = new QLineEdit(QStringLiteral("Pérez"), &window);
    auto* to = new QLineEdit(&window);
    to->move(0, 40);
    window.show();
    // The clipboard commands work on the focused editor of the active window, not on anything in
    // the frame. Without this the focus calls would reach no editor.
    QApplication::setActiveWindow(&window);
    from->setFocus();
    from->selectAll();
    // -10 copies, -9 cuts and -11 pastes, each into or from the widget that has focus at that
    // moment.
    runFrameCommand(-10, frame, services);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Pérez"));
    runFrameCommand(-9, frame, services);
    EXPECT_TRUE(from->text().isEmpty());
    to->setFocus();
    runFrameCommand(-11, frame, services);
    EXPECT_EQ(to->text(), QStringLiteral("Pérez"));
}

// The frame's procedure then closes the other windows before the frame goes (MainTest).
TEST_F(FrameCommandTest, ExitAsksTheFrameToClose)
{
    frame.show();
    bool asked = false;
    QObject::connect(&frame, &MainFrame::closeRequested, [&] { asked = true; });
    runFrameCommand(-7, frame, services);
    EXPECT_TRUE(asked);
}

// However a command arrives (a menu item, a button, a shortcut, an event queued while the login
// ran), it starts nothing the logged-in user has no right to, even with its item enabled.
TEST_F(FrameCommandTest, ACommandLooksAtTheRightsWhenItStarts)
{
    struct Case {
        int control;
        int right;
    };
    // Each case pairs a control with the right it needs. E.g. { -2, 30 } clears AccessRights[29]
    // and leaves every other right granted.
    for (const Case c : { Case { -2, 30 }, Case { -20, 1 }, Case { -22, 3 }, Case { -28, 4 }, Case { -23, 5 },
             Case { -24, 6 } }) {
        SCOPED_TRACE(c.control);
        views::AppGlobals.grantAllRights();
        views::AppGlobals.AccessRights[std::size_t(c.right - 1)] = 0;
        // The item is forced enabled so the test shows the check happens when the command starts,
        // not through the item's enabled state.
        frame.command(c.control)->setEnabled(true);
        runFrameCommand(c.control, frame, services);
        EXPECT_TRUE(stacks.empty());
    }
    // Only right 1 is left. -20 (right 1) must start BrowsePACIENTES, and -2 (right 30) must start
    // nothing.
    views::AppGlobals.AccessRights.fill(0);
    views::AppGlobals.AccessRights[0] = 1;
    runFrameCommand(-20, frame, services);
    runFrameCommand(-2, frame, services);
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(ran, (std::vector<Ran> { { "BrowsePACIENTES", 2 } })) << "a user with right 1 only";
}

} // namespace
} // namespace nidora::shell

/*
 * Drives the real login window, Identificacion, through a window driver, with users written to a
 * users file in a scratch directory before it starts. The fixture runs Identificacion on its own
 * logical thread, types a code into the entry named ?CODIGO, presses ?OK and lets events settle.
 * It then reads the program-wide AppGlobals that the login fills. The flag ended is set only when
 * Identificacion returns, so it tells whether the login window is gone.
 */
#include "CaseName.h"
#include "UsersFile.h"

#include "shell/Identificacion.h"
#include "shell/Login.h"
#include "views/ProgramGlobals.h"

#include "core/ErrorManager.h"
#include "data/backup/FileBackup.h"
#include "driver/WindowDriver.h"
#include "framework/Scheduler.h"
#include "shell/ThreadDataFixture.h"
#include "support/ExchangeColumn.h"
#include "support/ScratchDirectory.h"

#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace nidora::shell {
namespace {

struct LoginCase {
    const char* name;
    bool administratorExists; // besides "Ana", who may see patients and the agenda
    std::vector<const char*> typed;
    bool loggedIn;
    // Whether Identificacion has returned once all the codes are typed.
    bool windowClosed;
    // Whether right 30 is granted afterwards, read through hasRight(30).
    bool allRights;
};

void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << c.name;
}

// The login window on a logical thread of its own, over a users file in a scratch directory.
class IdentificacionTest : public ::testing::Test {
protected:
    nidora::test::ScratchDirectory scratch;
    framework::Scheduler scheduler;
    test::ProgramThreadData threadData { scheduler };
    nidora::test::WindowDriver driver;
    bool ended = false;

    IdentificacionTest()
    {
        // AppGlobals is program-wide, so each test starts from default globals rather than from
        // what an earlier login left.
        views::AppGlobals = views::ProgramGlobals {};
        // While the login runs, the error manager asks the scheduler for the current logical
        // thread; the destructor puts back a provider that always answers 1.
        core::AppErrorManager.setThreadNumberProvider(&framework::CurrentThreadNumber);
    }
    ~IdentificacionTest() override
    {
        // Runs in the destructor body, before any member is destroyed, so Identificacion returns
        // while its scheduler and driver still exist.
        closeLogin();
        core::AppErrorManager.setThreadNumberProvider([] { return 1; });
    }

    void startLogin()
    {
        driver.start([this] {
            Identificacion();
            ended = true;
        });
    }

    // As the window's close box does.
    void closeLogin()
    {
        // When the entry is already gone the window has closed by itself, and only the wait for
        // ended remains.
        if (QWidget* entry = driver.find(QStringLiteral("?CODIGO")))
            entry->window()->close();
        driver.runUntil([this] { return ended; });
    }

    void typeAndOk(const char* code)
    {
        driver.type(QStringLiteral("?CODIGO"), QString::fromUtf8(code));
        driver.click(QStringLiteral("?OK"));
        driver.settle();
    }
};

class LoginCodesTest : public IdentificacionTest, public ::testing::WithParamInterface<LoginCase> { };

TEST_P(LoginCodesTest, EachCodeTypedDecidesWhoLogsInAndWhenTheWindowCloses)
{
    const LoginCase& c = GetParam();
    test::addUser("Ana", "Ana Pérez", { 1, 4 });
    if (c.administratorExists)
        test::addUser("jefe", "Jefa de la consulta", { 30 });
    startLogin();
    for (const char* code : c.typed)
        typeAndOk(code);
    // LoggedIn is an int flag: 1 after a login, 0 otherwise.
    EXPECT_EQ(views::AppGlobals.LoggedIn, c.loggedIn ? 1 : 0);
    EXPECT_EQ(ended, c.windowClosed);
    EXPECT_EQ(views::AppGlobals.hasRight(30), c.allRights);
    // A window still open must hand the focus back to the code entry and show the last code
    // without its surrounding whitespace.
    if (!ended) {
        auto* entry = qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?CODIGO")));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->window()->focusWidget(), entry) << "the focus is back on the code";
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.typed.back()).trimmed()) << "the typed text stays";
    }
}

// At most three codes are tried: the third failure closes the window with nobody logged in. The
// master password gives every right only while no user holds right 30. Once one does, it is looked
// up as an ordinary code. Letter case is ignored for user codes but not for the master password.
INSTANTIATE_TEST_SUITE_P(Codes, LoginCodesTest,
    ::testing::Values(
        LoginCase { "master password on a new installation", false, { "kwrt519" }, true, true, true },
        LoginCase { "master password with trailing spaces", false, { "kwrt519   " }, true, true, true },
        LoginCase { "master password in capitals is a user code", false, { "KWRT519" }, false, false, false },
        LoginCase { "user code in other letter case", false, { "aNA" }, true, true, false },
        LoginCase { "empty entry finds nobody", false, { "" }, false, false, false },
        LoginCase { "two failures then success", false, { "x", "", "ana" }, true, true, false },
        LoginCase { "three failures end the login", false, { "x", "y", "z" }, false, true, false },
        LoginCase { "master password refused once an administrator exists", true, { "kwrt519" }, false, false,
            false },
        LoginCase { "the administrator's own code", true, { "JEFE" }, true, true, true }),
    test::CaseName {});

TEST_F(IdentificacionTest, TheUserIsLoggedInWithTheStoredRightsAndNameAndTheCodeIsMasked)
{
    test::addUser("Ana", "Ana Pérez", { 1, 4 });
    startLogin();
    auto* entry = qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?CODIGO")));
    ASSERT_NE(entry, nullptr);
    // The code entry must hide what is typed.
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    typeAndOk("ana");
    ASSERT_TRUE(ended);
    std::vector<int> granted;
    for (int right = 1; right <= 30; ++right) {
        if (views::AppGlobals.hasRight(right))
            granted.push_back(right);
    }
    EXPECT_EQ(granted, (std::vector<int> { 1, 4 }));
    // The stored name comes back padded with spaces to 30 characters.
    EXPECT_EQ(views::AppGlobals.CurrentUserName, QStringLiteral("Ana Pérez").leftJustified(30));
}

// Two users' code hashes exchanged make the users file unreadable: whatever is typed, the
// login says so and lets nobody in, not the administrator and not the master password.
TEST_F(IdentificacionTest, AUsersFileThatCannotBeReadIsToldAndLetsNobodyIn)
{
    test::addUser("jefe", "Jefa de la consulta", { 30 });
    test::addUser("Ana", "Ana Pérez", { 1, 4 });
    // Rows 1 and 2 are the two users just added; swapping their _key_0 values leaves each record
    // with the other's hash.
    nidora::test::exchangeColumn(QStringLiteral("ACCESOS.QVM"), "_key_0", 1, 2);
    for (const char* code : { "jefe", "ana", "kwrt519" }) {
        // ended is still true from the previous round's login, so it is reset before the next one
        // starts.
        ended = false;
        startLogin();
        typeAndOk(code);
        // The login can end only after this message is answered; answer reports whether a message
        // with that text was found.
        EXPECT_TRUE(driver.answer(QString::fromUtf8(kDamagedUsersFile), QStringLiteral("OK"))) << code;
        driver.runUntil([this] { return ended; });
        EXPECT_TRUE(ended) << code;
        EXPECT_EQ(views::AppGlobals.LoggedIn, 0) << code;
        EXPECT_FALSE(views::AppGlobals.hasRight(30)) << code;
    }
}

// No backup holds the users file, so the login does not send the user to one: it says what to
// do instead.
TEST_F(IdentificacionTest, AUsersFileThatCannotBeReadIsToldWhatToDoSinceNoBackupHoldsIt)
{
    const std::vector<data::FileId>& backedUp = data::backedUpFiles();
    // The message checked below depends on ACCESOS being outside the backup set; if it ever joins
    // it, this assertion fails first.
    ASSERT_EQ(std::count(backedUp.begin(), backedUp.end(), data::FileId::ACCESOS), 0);
    test::addUser("jefe", "Jefa de la consulta", { 30 });
    test::addUser("Ana", "Ana Pérez", { 1, 4 });
    nidora::test::exchangeColumn(QStringLiteral("ACCESOS.QVM"), "_key_0", 1, 2);
    startLogin();
    typeAndOk("jefe");
    QString told;
    // Polls until a message box found by the word usuarios appears and keeps its text; ASSERT_TRUE
    // stops the test if it never shows.
    ASSERT_TRUE(driver.runUntil([&] {
        if (QMessageBox* box = driver.messageBox(QStringLiteral("usuarios")))
            told = box->text();
        return !told.isEmpty();
    }));
    EXPECT_FALSE(told.contains(QStringLiteral("debe restaurarse desde una copia de seguridad")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("ACCESOS.QVM"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("clave maestra"))) << qPrintable(told);
    EXPECT_TRUE(driver.answer(told, QStringLiteral("OK")));
    driver.runUntil([this] { return ended; });
}

TEST_F(IdentificacionTest, ClosingTheWindowWithoutALoginLeavesNobodyLoggedIn)
{
    startLogin();
    // With no user in the file, this code finds nobody and the window stays open, so the close box
    // is what ends the login.
    typeAndOk("nadie");
    closeLogin();
    ASSERT_TRUE(ended);
    EXPECT_EQ(views::AppGlobals.LoggedIn, 0);
}

} // namespace
} // namespace nidora::shell

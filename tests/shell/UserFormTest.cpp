/*
 * Drives the users form, USUARIOS_Ficha, as a person would, through a window driver on a logical
 * thread that callForm starts. It checks three things: the rules against losing the last
 * administrator, the check against a blank code, and the save question asked on Cancel, on the
 * close box and when the program closes. The fixture gives each test a scratch directory with two
 * users written in, one holding right 30 and one holding right 1. It also hooks the scheduler up
 * to the program's thread data and routes the error manager to message boxes the driver can
 * answer. Each test sets AdministratorCount in the globals itself, then reads the file back
 * through storedName.
 */
#include "UsersFile.h"

#include "shell/ThreadDataHooks.h"
#include "shell/USUARIOS_Ficha.h"
#include "shell/UserRules.h"
#include "views/ProgramGlobals.h"

#include "core/ErrorManager.h"
#include "data/access/Dictionary.h"
#include "data/records/ReferenceRecords.h"
#include "driver/WindowDriver.h"
#include "framework/CloseDown.h"
#include "framework/MessageBoxes.h"
#include "framework/Requests.h"
#include "framework/Scheduler.h"
#include "framework/Window.h"
#include "shell/ThreadDataFixture.h"
#include "support/ScratchDirectory.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace nidora::shell {
namespace {

// The users form called on a logical thread with one user loaded, as the users list calls it.
class UserFormTest : public ::testing::Test {
protected:
    // Declared first, so the users file is written into a fresh directory before anything opens
    // it.
    nidora::test::ScratchDirectory scratch;
    framework::Scheduler scheduler;
    // Hooks this scheduler's threads up to the program's thread data, so the form's thread can
    // reach views::threadDictionary.
    test::ProgramThreadData threadData { scheduler };
    nidora::test::WindowDriver driver;
    // Empty until the form returns; it then holds the form's result, 1 after saving and 2 after
    // cancelling in these tests.
    std::optional<int> response;
    framework::MessageBoxPresenter messageBoxes;

    // The presenter and thread-number provider are set before any form runs, so errors appear as
    // boxes the driver can find and are kept per logical thread. The globals are reset so no
    // earlier test's count leaks in.
    UserFormTest()
    {
        core::AppErrorManager.setPresenter(&messageBoxes);
        views::AppGlobals = views::ProgramGlobals {};
        core::AppErrorManager.setThreadNumberProvider(&framework::CurrentThreadNumber);
        test::addUser("jefa", "Jefa", { 30 });
        test::addUser("ana", "Ana", { 1 });
    }
    // A form still open, with no response, is closed through its window title so its thread ends
    // before the members go. The provider is then set back to always report thread 1.
    ~UserFormTest() override
    {
        if (!response)
            driver.close(driver.find(QStringLiteral("?OK"))->window()->windowTitle());
        core::AppErrorManager.setThreadNumberProvider([] { return 1; });
        core::AppErrorManager.setPresenter(nullptr);
    }

    // Loads the user of that code (none: a new, primed user) and calls the form.
    void callForm(std::uint8_t request, const char* code = nullptr)
    {
        // On the driver's thread: opens and primes the users file, so with no code the buffer
        // holds a new primed user. With a code, it fetches that user by ACC:KCLAVE. It then keeps
        // the form's result and closes the file.
        driver.start([this, request, code] {
            data::Dictionary& data = views::threadDictionary();
            auto& users = data.access<data::ACCESOS>();
            users.open();
            users.prime();
            if (code != nullptr) {
                data.buffer<data::ACCESOS>().CLAVE = QString::fromUtf8(code);
                users.fetch(users.key("ACC:KCLAVE"));
            }
            response = framework::callWithRequest(request, USUARIOS_Ficha);
            users.close();
        });
    }

    // Right N's checkbox is named PUERTAS_N with N from 1, so box(30) is the administrator right
    // stored at PUERTAS[29].
    QCheckBox* box(int right) const
    {
        return qobject_cast<QCheckBox*>(driver.find(QStringLiteral("?ACC:PUERTAS_%1").arg(right)));
    }

    // Uses a dictionary of its own on the calling thread, apart from the form's, and returns an
    // empty string when the code is not in the file.
    static QString storedName(const char* code)
    {
        data::Dictionary data;
        auto& users = data.access<data::ACCESOS>();
        users.open();
        data.buffer<data::ACCESOS>().CLAVE = QString::fromUtf8(code);
        const bool found = users.fetch(users.key("ACC:KCLAVE")) == data::AccessResult::Ok;
        users.close();
        return found ? data.buffer<data::ACCESOS>().NOMBRE : QString();
    }
};

TEST_F(UserFormTest, TheOnlyAdministratorCannotBeDeleted)
{
    views::AppGlobals.AdministratorCount = 1;
    callForm(DeleteRecord, "jefa");
    // With a count of 1, deleting the administrator shows the message at once and disables OK;
    // Cancel then answers 2 and leaves the record.
    ASSERT_TRUE(driver.answer(QString::fromUtf8(kKeepLastAdministratorOnDelete), QStringLiteral("OK")));
    EXPECT_FALSE(driver.find(QStringLiteral("?OK"))->isEnabled());
    driver.click(QStringLiteral("?CANCEL"));
    ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));
    EXPECT_EQ(*response, 2);
    EXPECT_EQ(storedName("jefa"), QStringLiteral("Jefa"));
}

TEST_F(UserFormTest, UntickingTheOnlyAdministratorIsUndoneButOneOfTwoMayLoseTheRight)
{
    views::AppGlobals.AdministratorCount = 1;
    callForm(ChangeRecord, "jefa");
    // Unticking right 30 with a count of 1 brings up the message and ticks the box again; right 1
    // stays disabled, since an administrator's other rights are fixed.
    driver.click(QStringLiteral("?ACC:PUERTAS_30"));
    ASSERT_TRUE(driver.answer(QString::fromUtf8(kKeepOneAdministrator), QStringLiteral("OK")));
    driver.settle();
    EXPECT_TRUE(box(30)->isChecked());
    EXPECT_FALSE(box(1)->isEnabled());
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));

    response.reset();
    // The same record again with the count raised to 2: the same untick passes with no message,
    // and the other boxes become editable, still ticked.
    views::AppGlobals.AdministratorCount = 2;
    callForm(ChangeRecord, "jefa");
    driver.click(QStringLiteral("?ACC:PUERTAS_30"));
    EXPECT_EQ(driver.messageBox(QString::fromUtf8(kKeepOneAdministrator)), nullptr);
    EXPECT_FALSE(box(30)->isChecked());
    EXPECT_TRUE(box(1)->isEnabled());
    EXPECT_TRUE(box(1)->isChecked()) << "the rights an administrator held stay";
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));
    EXPECT_EQ(*response, 1);
}

TEST_F(UserFormTest, TickingAdministratorOnANewUserTicksAndFixesTheOtherBoxes)
{
    views::AppGlobals.AdministratorCount = 1;
    callForm(InsertRecord);
    EXPECT_EQ(driver.find(QStringLiteral("?OK"))->window()->windowTitle(),
        QStringLiteral("Agregando un Registro a USUARIOS"));
    // Ticking right 30 on a new user ticks and disables rights 1 to 6.
    driver.click(QStringLiteral("?ACC:PUERTAS_30"));
    for (int right = 1; right <= 6; ++right) {
        EXPECT_TRUE(box(right)->isChecked()) << right;
        EXPECT_FALSE(box(right)->isEnabled()) << right;
    }
    // Unticking brings no message even with a count of 1, because this user did not hold right 30
    // when the form opened.
    driver.click(QStringLiteral("?ACC:PUERTAS_30"));
    EXPECT_EQ(driver.messageBox(QString::fromUtf8(kKeepOneAdministrator)), nullptr) << "it opened unticked";
    EXPECT_TRUE(box(1)->isEnabled());
    EXPECT_TRUE(box(1)->isChecked());
}

TEST_F(UserFormTest, ABlankCodeIsRefusedAndTheFormStaysOpenUntilOneIsTyped)
{
    views::AppGlobals.AdministratorCount = 1;
    // OK itself, and Yes to saving when the changed form is cancelled, both meet the check.
    for (const bool throughCancel : { false, true }) {
        response.reset();
        callForm(InsertRecord);
        // Three spaces count as a blank code.
        driver.type(QStringLiteral("?ACC:CLAVE"), QStringLiteral("   "));
        driver.type(QStringLiteral("?ACC:NOMBRE"), QStringLiteral("Sin código"));
        if (throughCancel) {
            driver.click(QStringLiteral("?CANCEL"));
            ASSERT_TRUE(driver.answer(
                QStringLiteral("Do you want to save the changes to this record?"), QStringLiteral("&Yes")));
        } else {
            driver.click(QStringLiteral("?OK"));
        }
        // Both paths reach the same check: the form keeps running with no response, and focus goes
        // back to the code field.
        ASSERT_TRUE(driver.answer(QString::fromUtf8(kBlankCode), QStringLiteral("OK"))) << throughCancel;
        driver.settle();
        EXPECT_FALSE(response.has_value()) << "the form stays open";
        QWidget* code = driver.find(QStringLiteral("?ACC:CLAVE"));
        EXPECT_EQ(code->window()->focusWidget(), code);

        // Each pass types a different code, since the first pass has already stored its user.
        driver.type(
            QStringLiteral("?ACC:CLAVE"), throughCancel ? QStringLiteral("luz") : QStringLiteral("sol"));
        driver.click(QStringLiteral("?OK"));
        ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));
        EXPECT_EQ(*response, 1);
        EXPECT_EQ(storedName(throughCancel ? "luz" : "sol"), QStringLiteral("Sin código"));
    }
}

TEST_F(UserFormTest, CancellingAChangedFormAsksToSaveAndAnUnchangedOneClosesAtOnce)
{
    // The cases run in order against the same record. The first cancels without saving, so the
    // second types the same name again and saves it. The third types what is now stored, so
    // nothing has changed and no question comes.
    struct Case {
        const char* button; // the answer to the question, "" when none is expected
        const char* typed; // over the name as the case before left it
        const char* stored;
        int response;
    };
    for (const Case c : { Case { "&No", "Ana María", "Ana", 2 }, Case { "&Yes", "Ana María", "Ana María", 1 },
             Case { "", "Ana María", "Ana María", 2 } }) {
        response.reset();
        callForm(ChangeRecord, "ana");
        driver.type(QStringLiteral("?ACC:NOMBRE"), QString::fromUtf8(c.typed));
        driver.click(QStringLiteral("?CANCEL"));
        const QString question = QStringLiteral("Do you want to save the changes to this record?");
        // A non-empty button means the question must appear and be answered with it; otherwise it
        // must not appear at all.
        if (*c.button != '\0')
            EXPECT_TRUE(driver.answer(question, QString::fromUtf8(c.button))) << c.button;
        else
            EXPECT_EQ(driver.messageBox(question), nullptr);
        ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); })) << c.typed << c.button;
        EXPECT_EQ(*response, c.response) << c.button;
        EXPECT_EQ(storedName("ana"), QString::fromUtf8(c.stored)) << c.button;
    }
}

TEST_F(UserFormTest, CancelToTheQuestionStaysOnTheCodeAndTheCloseBoxAsksAgain)
{
    const QString question = QStringLiteral("Do you want to save the changes to this record?");
    callForm(ChangeRecord, "ana");
    driver.type(QStringLiteral("?ACC:NOMBRE"), QStringLiteral("Ana María"));
    driver.click(QStringLiteral("?CANCEL"));
    ASSERT_TRUE(driver.answer(question, QStringLiteral("Cancel")));
    driver.settle();
    EXPECT_FALSE(response.has_value()) << "the form stays open";
    QWidget* code = driver.find(QStringLiteral("?ACC:CLAVE"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->window()->focusWidget(), code) << "the focus is back on the first control";

    // The close box goes through the same question as the Cancel button; No answers 2 and leaves
    // the stored name as it was.
    driver.close(QStringLiteral("Cambiando un Registro de USUARIOS"));
    ASSERT_TRUE(driver.answer(question, QStringLiteral("&No")));
    ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));
    EXPECT_EQ(*response, 2);
    EXPECT_EQ(storedName("ana"), QStringLiteral("Ana"));
}

// Closing the program asks the same question: Cancel keeps the form, and the program, open.
TEST_F(UserFormTest, ClosingTheProgramAsksFirstAndCancelKeepsItOpen)
{
    const QString question = QStringLiteral("Do you want to save the changes to this record?");
    callForm(ChangeRecord, "ana");
    driver.type(QStringLiteral("?ACC:NOMBRE"), QStringLiteral("Ana María"));
    for (const char* button : { "Cancel", "&Yes" }) {
        std::optional<bool> closedDown;
        // A second logical thread asks the other threads' windows to close, and the form's thread
        // asks the save question. Cancel makes the call return false with the form still open;
        // &Yes saves and makes it return true.
        driver.start([&closedDown] { closedDown = framework::closeOtherThreadsWindows(); });
        ASSERT_TRUE(driver.answer(question, QString::fromUtf8(button))) << button;
        ASSERT_TRUE(driver.runUntil([&] { return closedDown.has_value(); })) << button;
        // Only the &Yes answer starts with '&', so it alone expects true.
        EXPECT_EQ(*closedDown, *button == '&') << button;
    }
    ASSERT_TRUE(driver.runUntil([this] { return response.has_value(); }));
    EXPECT_EQ(*response, 1);
    EXPECT_EQ(storedName("ana"), QStringLiteral("Ana María"));
}

} // namespace
} // namespace nidora::shell

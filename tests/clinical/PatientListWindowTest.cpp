/*
 * Drives the patient list window on threads of its own through the record-window fixture. It
 * covers its columns and tabs, how the tab in front sets the order and the locator, and the lack
 * of keys and menu entries. It also covers the patient form reached through the list's buttons,
 * and a second start bringing back the open list or form instead of opening another.
 * PatientBrowseThread holds the thread of the open list, and the fixture's destructor resets it to
 * 0. startList counts ended lists in `ended`, which closeList and several tests wait on.
 */
#include "views/RecordWindowsTest.h"

#include "clinical/BrowsePACIENTES.h"
#include "clinical/PatientListSlot.h"
#include "clinical/Procedures.h"

#include "data/AccessTestFixture.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "framework/KeyCodes.h"
#include "framework/WindowArea.h"
#include "shell/FrameRules.h"
#include "shell/Main.h"
#include "views/ProgramGlobals.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::PACIENTES;
using testing::ElementsAre;

const QString kCaption = QStringLiteral("Pacientes");

// Wraps the shared patient helper with an optional mother's name and a birth date value, used by
// the order tests.
PACIENTES patient(std::int32_t code, const char* name, const char* mother = "", std::int32_t born = 0)
{
    PACIENTES made = nidora::test::patient(code, name, "", mother);
    made.FNACIMIENTO = born;
    return made;
}

class PatientListWindowTest : public views::test::RecordWindowsTest {
protected:
    ~PatientListWindowTest() override { PatientBrowseThread = 0; }

    // Starts a patient list on a thread of its own; `ended` counts the lists that have ended.
    int startList()
    {
        // Returns what driver.start returns, which tests compare with PatientBrowseThread.
        return driver.start([this] {
            BrowsePACIENTES();
            ++ended;
        });
    }
    void closeList()
    {
        // Waits for exactly one more list to end, so a close that ends no list fails the
        // assertion.
        const int before = ended;
        driver.close(kCaption);
        ASSERT_TRUE(driver.runUntil([&] { return ended == before + 1; }));
    }
    QAbstractItemView* list() const
    {
        return static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:1")));
    }
    QTabWidget* tabs() const { return qobject_cast<QTabWidget*>(driver.find(QStringLiteral("?CURRENTTAB"))); }
    // The names the list shows, top to bottom.
    QStringList names() const
    {
        QStringList shown;
        QAbstractItemModel* rows = list()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            shown << rows->index(row, 1).data().toString().trimmed();
        return shown;
    }
    int listWindows() const
    {
        // Counts visible top-level windows titled "Pacientes", to show a second start opened no
        // new list.
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += top->isVisible() && top->windowTitle() == kCaption;
        return count;
    }

    int ended = 0;
};

TEST_F(PatientListWindowTest, ShowsTheColumnsAndOneTabPerOrder)
{
    store(patient(1, "Pérez, Ana"));
    startList();
    ASSERT_NE(driver.window(kCaption), nullptr);
    QAbstractItemModel* rows = list()->model();
    QStringList headings;
    for (int column = 0; column < rows->columnCount(); ++column)
        headings << rows->headerData(column, Qt::Horizontal).toString();
    // Seven columns; the fifth and sixth have empty headings.
    EXPECT_THAT(headings,
        ElementsAre(QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("GS"),
            QStringLiteral("F.Nacimiento"), QString(), QString(), QStringLiteral("Teléfono")));
    ASSERT_NE(tabs(), nullptr);
    QStringList captions;
    for (int tab = 0; tab < tabs()->count(); ++tab)
        captions << tabs()->tabText(tab);
    // One tab per order, in this sequence; later tests pick them by index (1 code, 2 blood group,
    // 3 mother).
    EXPECT_THAT(captions,
        ElementsAre(QStringLiteral("Indice x Nombre"), QStringLiteral("Indice x Código"),
            QStringLiteral("Indice x Grupo Sanguineo"), QStringLiteral("Indice x Madre"),
            QStringLiteral("Indice x Cobertura Social")));
    closeList();
}

// A column is as wide as its picture: a full name and a telephone number with its area code are
// shown whole; and the list grows with its window.
TEST_F(PatientListWindowTest, ColumnsAreAsWideAsTheirPicturesAndTheListFollowsItsWindow)
{
    const QString name = QStringLiteral("Fernández Echeverría, Ma. José"); // 30 characters
    PACIENTES made = patient(1, "");
    made.NOMBRE = name;
    made.TELEFONO = QStringLiteral("(011) 4444-5555");
    store(made);
    startList();
    QWidget* window = driver.window(kCaption);
    ASSERT_NE(window, nullptr);
    auto* table = static_cast<QTableView*>(list());
    const QFontMetrics metrics(table->font());
    // Each column must fit its text in the table's font plus 4 pixels; column 1 is the name and
    // column 6 the telephone.
    for (const auto& [column, shown] : { std::pair { 1, name }, std::pair { 6, made.TELEFONO } })
        EXPECT_GE(table->columnWidth(column), metrics.horizontalAdvance(shown) + 4) << shown.toStdString();

    const QSize before = table->size();
    window->resize(window->size() + QSize(80, 50));
    driver.settle();
    // The table grows by exactly what its window grew, 80 by 50 pixels.
    EXPECT_EQ(table->size(), before + QSize(80, 50));
    closeList();
}

// Under "Indice x Madre" a patient with neither a mother nor a birth date has no entry, one
// with a birth date and no mother comes first.
TEST_F(PatientListWindowTest, TheTabInFrontChoosesTheOrder)
{
    // Zulema has neither mother nor birth date, Bruno a birth date only, Ana both.
    store(patient(1, "Zulema"));
    store(patient(2, "Bruno", "", 80000));
    store(patient(3, "Ana", "Carla", 79000));
    startList();
    ASSERT_NE(driver.window(kCaption), nullptr);
    // The first tab orders by name.
    EXPECT_THAT(names(), ElementsAre("Ana", "Bruno", "Zulema"));
    tabs()->setCurrentIndex(3);
    driver.settle();
    // Under the mother order Zulema has no entry, and Bruno, without a mother, comes before Ana.
    EXPECT_THAT(names(), ElementsAre("Bruno", "Ana"));
    tabs()->setCurrentIndex(1);
    driver.settle();
    // By code the rows come 1, 2, 3.
    EXPECT_THAT(names(), ElementsAre("Zulema", "Bruno", "Ana"));
    closeList();
}

TEST_F(PatientListWindowTest, TypingMovesTheHighlightByTheLocatorOfTheTabInFront)
{
    struct Row {
        std::int32_t code;
        const char* name;
        const char* group;
    };
    for (const Row& row : { Row { 1, "Alvarez", "0+" }, Row { 2, "García", "B+" },
             Row { 3, "Garrido", "AB-" }, Row { 4, "Pérez", "A+" } }) {
        PACIENTES each = patient(row.code, row.name);
        each.GRUPO = QString::fromUtf8(row.group);
        store(each);
    }
    startList();
    ASSERT_NE(driver.window(kCaption), nullptr);
    // Sends an upper-case letter's key to the list.
    const auto type = [&](char upper) { driver.pressKey(QStringLiteral("?BROWSE:1"), keys::letter(upper)); };
    const auto highlighted = [&](int column) {
        return list()->currentIndex().siblingAtColumn(column).data().toString().trimmed();
    };
    // The letters build the search text "GARR", which lands on Garrido; Backspace shortens it to
    // "GAR".
    for (const char typed : { 'G', 'A', 'R', 'R' })
        type(typed);
    EXPECT_EQ(highlighted(1), QStringLiteral("Garrido"));
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Backspace);
    EXPECT_EQ(highlighted(1), QStringLiteral("García")); // back to the first at or after "GAR"

    tabs()->setCurrentIndex(2); // "Indice x Grupo Sanguineo": each character on its own
    driver.settle();
    // Under the group order each key searches on its own: "B" finds B+, then "A" finds A+ instead
    // of searching for "BA".
    type('B');
    EXPECT_EQ(highlighted(2), QStringLiteral("B+"));
    type('A');
    EXPECT_EQ(highlighted(2), QStringLiteral("A+"));
    closeList();
}

// The list offers its actions through its buttons only.
TEST_F(PatientListWindowTest, HasNoInsertChangeOrDeleteKeysNorMenuEntries)
{
    store(patient(1, "Pérez, Ana"));
    startList();
    ASSERT_NE(driver.window(kCaption), nullptr);
    // Insert, Ctrl+Enter and Delete on the list must neither add nor remove a patient nor open a
    // modal form.
    for (const int code : { keys::Insert, keys::withCtrl(keys::Enter), keys::Delete })
        driver.pressKey(QStringLiteral("?BROWSE:1"), code);
    EXPECT_THAT(all<PACIENTES>(), testing::SizeIs(1));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // No context menu opens either, while the three buttons stay enabled.
    EXPECT_EQ(openContextMenu(QStringLiteral("?BROWSE:1")), nullptr);
    for (const char* button : { "?INSERT:2", "?CHANGE:2", "?DELETE:2" })
        EXPECT_TRUE(driver.find(QString::fromUtf8(button))->isEnabled()) << button;
    closeList();
}

// The patient form through the list's buttons, writing for real.
class PatientListFormsTest : public PatientListWindowTest {
protected:
    // Every test in this suite starts with patient 1 on file and an open list; TearDown closes the
    // list and waits for it to end.
    void SetUp() override
    {
        store(patient(1, "Pérez, Ana"));
        startList();
        ASSERT_NE(driver.window(kCaption), nullptr);
    }
    void TearDown() override { closeList(); }

    // Presses a button of the list and waits for the form of that caption.
    QWidget* openForm(const char* button, const char* caption)
    {
        driver.click(QString::fromUtf8(button));
        return driver.window(QString::fromUtf8(caption));
    }
    QString shownCode() const
    {
        return static_cast<QLineEdit*>(driver.find(QStringLiteral("?PAC:CODIGO")))->text().trimmed();
    }
    // Clicks a button of the form and waits until the window of that caption has gone.
    void finish(const char* button, const char* caption)
    {
        driver.click(QString::fromUtf8(button));
        ASSERT_TRUE(driver.runUntil([&] { return driver.window(QString::fromUtf8(caption)) == nullptr; }));
    }
};

// What a cancelled insert undoes is the form's and the generic list's to test; here, that the
// list's insert button reaches the patient form on the next code and shows what it saved.
TEST_F(PatientListFormsTest, InsertOpensTheFormOnTheNextCodeAndTheListShowsTheSavedPatient)
{
    ASSERT_NE(openForm("?INSERT:2", "Nuevo Paciente"), nullptr);
    // With patient 1 on file the insert primes code 2.
    EXPECT_EQ(shownCode(), QStringLiteral("2"));
    driver.type(QStringLiteral("?PAC:NOMBRE"), QStringLiteral("Gómez, Luis"));
    finish("?OK", "Nuevo Paciente");
    const std::vector<PACIENTES> stored = all<PACIENTES>();
    ASSERT_THAT(stored, testing::SizeIs(2));
    EXPECT_EQ(stored[1].CODIGO, 2);
    EXPECT_EQ(stored[1].NOMBRE.trimmed(), QStringLiteral("Gómez, Luis"));
    // The list shows the saved patient in name order, Gómez before Pérez.
    EXPECT_THAT(names(), ElementsAre("Gómez, Luis", "Pérez, Ana"));
}

TEST_F(PatientListFormsTest, ChangeAndDeleteActOnTheHighlightedPatient)
{
    ASSERT_NE(openForm("?CHANGE:2", "Edición de Paciente"), nullptr);
    EXPECT_EQ(shownCode(), QStringLiteral("1"));
    driver.type(QStringLiteral("?PAC:NOMBRE"), QStringLiteral("Pérez, Ana María"));
    finish("?OK", "Edición de Paciente");
    ASSERT_THAT(all<PACIENTES>(), testing::SizeIs(1));
    EXPECT_EQ(all<PACIENTES>()[0].NOMBRE.trimmed(), QStringLiteral("Pérez, Ana María"));
    EXPECT_THAT(names(), ElementsAre("Pérez, Ana María"));

    // A visit for patient 1, so the delete can be seen removing it too.
    data::CONSULTAS visit;
    visit.CODIGO = 1;
    visit.PACIENTE = 1;
    store(visit);
    ASSERT_NE(openForm("?DELETE:2", "Borrar Paciente"), nullptr);
    finish("?OK", "Borrar Paciente");
    EXPECT_THAT(all<PACIENTES>(), testing::IsEmpty());
    EXPECT_THAT(all<data::CONSULTAS>(), testing::IsEmpty()); // the patient's history goes with him
    EXPECT_THAT(names(), testing::IsEmpty());
}

// With a patient's form open over the list, that form is what comes back.
TEST_F(PatientListFormsTest, ASecondStartBringsBackTheFormOpenOverTheList)
{
    QWidget* form = openForm("?INSERT:2", "Nuevo Paciente");
    ASSERT_NE(form, nullptr);
    // The form is minimized and another window activated, so the second start must restore and
    // activate it.
    form->showMinimized();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    driver.settle();

    startList();
    // The second start ends at once, while the first list goes on running.
    ASSERT_TRUE(driver.runUntil([&] { return ended == 1; }));
    EXPECT_TRUE(driver.runUntil([&] { return !form->isMinimized() && form->isActiveWindow(); }));
    EXPECT_EQ(listWindows(), 1);
    finish("?CANCEL", "Nuevo Paciente");
}

TEST_F(PatientListWindowTest, ASecondStartBringsTheOpenListBackAndOpensNothing)
{
    const int first = startList();
    QWidget* open = driver.window(kCaption);
    ASSERT_NE(open, nullptr);
    // PatientBrowseThread holds the value the first start returned.
    EXPECT_EQ(PatientBrowseThread, first);
    open->showMinimized();
    driver.settle();
    ASSERT_TRUE(open->isMinimized());

    startList();
    ASSERT_TRUE(driver.runUntil([&] { return ended == 1; })); // the second has ended at once
    EXPECT_TRUE(driver.runUntil([&] { return !open->isMinimized() && open->isActiveWindow(); }));
    EXPECT_EQ(listWindows(), 1);
    EXPECT_EQ(PatientBrowseThread, first);

    closeList();
    // Closing the list resets PatientBrowseThread to 0, so the third start opens a new list and
    // records its own thread.
    EXPECT_EQ(PatientBrowseThread, 0);
    const int third = startList();
    EXPECT_NE(driver.window(kCaption), nullptr);
    EXPECT_EQ(PatientBrowseThread, third);
    closeList();
}

// In the frame's workspace the open list is restored there and becomes its active window.
TEST_F(PatientListWindowTest, TheFramesPatientsButtonOpensOneListOnAThreadOfItsOwn)
{
    shell::MainFrame frame;
    frame.show();
    // The frame's workspace becomes the window area, so the list opens as a sub-window; the area
    // is reset to null at the end.
    framework::setWindowArea(frame.workspace());
    shell::FrameServices services;
    services.procedures = procedures();
    // The button starts the list only for a user with the patients' right.
    struct RestoreGlobals {
        views::ProgramGlobals saved = views::AppGlobals;
        ~RestoreGlobals() { views::AppGlobals = saved; }
    } restoreGlobals;
    // Logged in with AccessRights[0] set, command -20 may start the list.
    views::AppGlobals.LoggedIn = 1;
    views::AppGlobals.AccessRights[0] = 1;
    const auto press
        = [&] { framework::StartOnNewThread([&] { shell::runFrameCommand(-20, frame, services); }, 0); };
    press();
    ASSERT_TRUE(driver.runUntil([&] { return frame.workspace()->subWindowList().size() == 1; }));
    QMdiSubWindow* open = frame.workspace()->subWindowList().front();
    open->showMinimized();
    auto* other = frame.workspace()->addSubWindow(new QWidget);
    other->show();
    frame.workspace()->setActiveSubWindow(other);
    driver.settle();

    press();
    // The second press restores and activates the minimized sub-window instead of adding one, so
    // there are still two sub-windows.
    EXPECT_TRUE(driver.runUntil([&] { return frame.workspace()->activeSubWindow() == open; }));
    EXPECT_FALSE(open->isMinimized());
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 2); // the list and the other window
    // Two threads run, the frame command's and the list's; closing the list leaves one.
    EXPECT_TRUE(driver.runUntil([&] { return scheduler.threadCount() == 2; })); // the frame's and the list's
    driver.close(kCaption);
    EXPECT_TRUE(driver.runUntil([&] { return scheduler.threadCount() == 1; }));
    framework::setWindowArea(nullptr);
}

TEST(PatientProcedures, EnableTheFramesPatientsButtonForUsersWithTheFirstRight)
{
    // Command -20 names BrowsePACIENTES with a 50 000 stack size. It is available only when the
    // procedure table has it and AccessRights[0] is set; an empty table or a cleared right each
    // disable it.
    const shell::FrameCommand* patients = shell::findFrameCommand(-20);
    ASSERT_NE(patients, nullptr);
    ASSERT_STREQ(patients->procedure, "BrowsePACIENTES");
    EXPECT_EQ(patients->stackSize, 50'000u);
    views::ProgramGlobals globals;
    globals.grantAllRights();
    EXPECT_TRUE(shell::commandAvailable(*patients, globals, procedures()));
    EXPECT_FALSE(shell::commandAvailable(*patients, globals, {}));
    globals.AccessRights[0] = 0; // right 1
    EXPECT_FALSE(shell::commandAvailable(*patients, globals, procedures()));
}

} // namespace
} // namespace nidora::clinical

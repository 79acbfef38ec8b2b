/*
 * Drives the report prompts launched through the ReportsTest fixture, which supplies start,
 * shownIn, ok, finished, store and a previewer that records each preview and its zoom. The
 * constructor stores two patients, codes 3 and 7, so a typed code is either on file or not. The
 * tests cover the defaults each prompt takes from AppGlobals, how a typed code or the magnifier
 * leads to the patient lookup, and how OK writes the window's values back to AppGlobals before
 * printing. They also check that a refused entry stops OK from printing. Every test ends with the
 * prompt window closed, so its procedure returns.
 */
#include "ReportsFixture.h"

#include "reports/Prompts.h"

#include "data/records/ScratchRecords.h"
#include "framework/KeyCodes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSpinBox>

#include <gmock/gmock.h>

namespace nidora::reports {
namespace {

using data::PACIENTES;
using testing::ElementsAre;
using views::AppGlobals;

// The lookup window's title, used both to find the lookup and to check it has closed.
constexpr const char* kLookup = "Seleccionar un registro de tabla PACIENTES";

class PromptsTest : public test::ReportsTest {
protected:
    PromptsTest()
    {
        store(nidora::test::patient(3, "García, Luis"));
        store(nidora::test::patient(7, "Pérez, Ana"));
    }
    // Closing the prompt must let its procedure return. A failed ASSERT ends only this helper.
    void closePrompt()
    {
        driver.close(QStringLiteral("Informes"));
        ASSERT_TRUE(finished());
    }
};

TEST_F(PromptsTest, EachPromptOpensWithItsDefaults)
{
    struct Case {
        const char* prompt;
        void (*procedure)();
        const char* from; // what ?DF shows, null when the prompt has no dates
        const char* to;
    };
    // DF is zeroed and HF set before each case. In the expectations, only Pantalla5 shows the HF
    // value set here, only Pantalla21 shows a date in ?DF, and the others show an empty ?DF.
    const Case cases[] = {
        { "Pantalla4", Pantalla4, "", "14/03/2011" },
        { "Pantalla5", Pantalla5, "", "01/01/2011" },
        { "Pantalla21", Pantalla21, "14/03/2011", "14/03/2011" },
        { "Pantalla31", Pantalla31, "", "14/03/2011" },
        { "Pantalla32", Pantalla32, "", "14/03/2011" },
        { "Pantalla33", Pantalla33, "", "14/03/2011" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        AppGlobals.DF = 0;
        AppGlobals.HF = makeDate(2011, 1, 1);
        start(c.procedure);
        ASSERT_NE(driver.window(QStringLiteral("Informes")), nullptr);
        EXPECT_EQ(shownIn("?DF").trimmed(), QString::fromLatin1(c.from));
        EXPECT_EQ(shownIn("?HF").trimmed(), QString::fromLatin1(c.to));
        closePrompt();
    }

    // MES is set to 7 so that the expected 3 shows the prompt does not take this value.
    AppGlobals.MES = 7;
    start(Pantalla24);
    auto* month = qobject_cast<QSpinBox*>(driver.find(QStringLiteral("?MES")));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->value(), 3) << "the current month";
    closePrompt();

    start(Pantalla22);
    EXPECT_EQ(shownIn("?DLETRA"), "A");
    EXPECT_EQ(shownIn("?HLETRA"), "Z");
    closePrompt();

    AppGlobals.SELECTPACIENTE = 7;
    start(Pantalla1);
    EXPECT_EQ(shownIn("?SELECTPACIENTE").trimmed(), "7") << "the patient the last prompt chose";
    // Pantalla1 has no ?DF control at all.
    EXPECT_EQ(driver.find(QStringLiteral("?DF")), nullptr);
    closePrompt();
}

TEST_F(PromptsTest, ATypedCodeOnFileIsKeptAndAnUnknownOneOpensTheLookup)
{
    start(Pantalla1);
    // Code 3 is on file, so accepting it stores it with no lookup. Code 99 is not on file and
    // opens the lookup.
    driver.type(QStringLiteral("?SELECTPACIENTE"), QStringLiteral("3"));
    driver.accept(QStringLiteral("?SELECTPACIENTE"));
    EXPECT_EQ(driver.window(QString::fromLatin1(kLookup)), nullptr);
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 3);

    driver.type(QStringLiteral("?SELECTPACIENTE"), QStringLiteral("99"));
    driver.accept(QStringLiteral("?SELECTPACIENTE"));
    ASSERT_NE(driver.window(QString::fromLatin1(kLookup)), nullptr);
    driver.close(QString::fromLatin1(kLookup));
    EXPECT_EQ(shownIn("?SELECTPACIENTE").trimmed(), "99")
        << "closed without a choice, the code stays as typed";
    // After the lookup closes, focus returns to the code field.
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?SELECTPACIENTE")));

    // Accepting the untouched 99 opens the lookup again, and Down then Select picks the second
    // row, code 7.
    driver.accept(QStringLiteral("?SELECTPACIENTE"));
    ASSERT_NE(driver.window(QString::fromLatin1(kLookup)), nullptr);
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down); // Pérez, Ana after García, Luis
    driver.click(QStringLiteral("?SELECT:2"));
    EXPECT_EQ(driver.window(QString::fromLatin1(kLookup)), nullptr);
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 7);
    EXPECT_EQ(shownIn("?SELECTPACIENTE").trimmed(), "7");
    closePrompt();
}

TEST_F(PromptsTest, TheLookupButtonPutsTheChosenPatientAndMovesOnToTheDates)
{
    start(Pantalla4);
    driver.click(QStringLiteral("?FLDLOOKUP"));
    ASSERT_NE(driver.window(QString::fromLatin1(kLookup)), nullptr);
    // Choosing the first row stores code 3 and moves focus on to ?DF.
    driver.click(QStringLiteral("?SELECT:2"));
    EXPECT_EQ(driver.window(QString::fromLatin1(kLookup)), nullptr);
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 3);
    EXPECT_EQ(shownIn("?SELECTPACIENTE").trimmed(), "3");
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?DF")));

    driver.click(QStringLiteral("?FLDLOOKUP"));
    // Closing the lookup without a choice leaves the code as it was and focus on the button.
    driver.close(QString::fromLatin1(kLookup));
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 3) << "no choice changes nothing";
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?FLDLOOKUP")));
    closePrompt();
}

// A code typed and the magnifier clicked, as the mouse clicks it: one lookup between them.
TEST_F(PromptsTest, TypingACodeAndClickingTheMagnifierOpensOneLookup)
{
    start(Pantalla4);
    driver.type(QStringLiteral("?SELECTPACIENTE"), QStringLiteral("99"));
    // The typed 99 is not on file, so leaving the field and the click could each open a lookup,
    // and the test expects exactly one.
    driver.clickAtOnce(QStringLiteral("?FLDLOOKUP"));
    ASSERT_NE(driver.window(QString::fromLatin1(kLookup)), nullptr);
    driver.click(QStringLiteral("?SELECT:2"));
    EXPECT_EQ(driver.window(QString::fromLatin1(kLookup)), nullptr) << "no second lookup after the choice";
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 3);
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?DF")));
    // Closes any lookup still open, so closePrompt can still run after a failed expectation.
    if (driver.window(QString::fromLatin1(kLookup)))
        driver.close(QString::fromLatin1(kLookup));
    closePrompt();
}

// The lookup opens on the patient the prompt holds, or on the next one by code when no
// patient has that code, as the parents' and the pathologies' lookups open near what was typed.
TEST_F(PromptsTest, TheLookupButtonOpensOnThePatientOfTheCode)
{
    // Adding code 5 puts a gap at 4 and 6. Codes 4 and 6 each open on the next patient by code, 5
    // and 7, and choosing that row stores its code.
    store(nidora::test::patient(5, "Zapata, Eva"));
    struct Case {
        std::int32_t code;
        const char* name; // highlighted when the lookup opens, and chosen
        std::int32_t chosen;
    };
    const Case cases[] = {
        { 5, "Zapata, Eva", 5 },
        { 4, "Zapata, Eva", 5 }, // no patient 4: the next by code
        { 6, "Pérez, Ana", 7 },
        { 3, "García, Luis", 3 },
    };
    for (const auto& [code, name, chosen] : cases) {
        SCOPED_TRACE(code);
        AppGlobals.SELECTPACIENTE = code;
        start(Pantalla1);
        driver.click(QStringLiteral("?FLDLOOKUP"));
        ASSERT_NE(driver.window(QString::fromLatin1(kLookup)), nullptr);
        // Assumes the control is an item view. Column 0 of the current row holds the patient's
        // name.
        const auto* rows = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:1")));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(
            rows->currentIndex().siblingAtColumn(0).data().toString().trimmed(), QString::fromUtf8(name));
        driver.click(QStringLiteral("?SELECT:2"));
        EXPECT_EQ(AppGlobals.SELECTPACIENTE, chosen);
        closePrompt();
    }
}

TEST_F(PromptsTest, OkPrintsWhatTheWindowShowsAndClosesOnceTheReportReturns)
{
    start(Pantalla1);
    driver.type(QStringLiteral("?SELECTPACIENTE"), QStringLiteral("7"));
    // Another prompt changes the value meanwhile: this window's own is the one printed.
    AppGlobals.SELECTPACIENTE = 3;
    ok();
    ASSERT_TRUE(finished());
    EXPECT_EQ(AppGlobals.SELECTPACIENTE, 7);
    // One preview of one page, at "Page Width" zoom, and then the prompt window is gone.
    ASSERT_EQ(previewer.previews.size(), 1u);
    EXPECT_EQ(previewer.previews[0].size(), 1u);
    EXPECT_THAT(previewer.zooms, ElementsAre("Page Width"));
    EXPECT_EQ(driver.window(QStringLiteral("Informes")), nullptr);
}

TEST_F(PromptsTest, AnEmptySelectionShowsMessage25AndNoPreview)
{
    start(Pantalla2);
    // Code 0 selects no records, so a message is shown instead of a preview and the prompt still
    // closes.
    driver.type(QStringLiteral("?SELECTPACIENTE"), QStringLiteral("0"));
    ok();
    ASSERT_TRUE(
        driver.answer(QStringLiteral("There are no records available to process."), QStringLiteral("OK")));
    ASSERT_TRUE(finished());
    EXPECT_TRUE(previewer.previews.empty());
    EXPECT_EQ(driver.window(QStringLiteral("Informes")), nullptr);
}

TEST_F(PromptsTest, ClosingAPromptPrintsNothingAndLeavesNoScratchCopy)
{
    // Closing Pantalla24 with a patient on file must leave no file matching OUTPU* in the scratch
    // directory.
    store(nidora::test::patient(9, "Zapata, Eva"));
    start(Pantalla24);
    closePrompt();
    EXPECT_TRUE(previewer.previews.empty());
    const QStringList left = QDir(scratch.path()).entryList({ QStringLiteral("OUTPU*") });
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(QLatin1Char(' ')));
}

TEST_F(PromptsTest, TheReasonTakesAllItsTwentyFiveCharactersAndTheTablesOfferTheirNames)
{
    for (const char* reason : { "Control de niño sano y vacunas", "Fiebre" }) {
        data::MOTIVOS row;
        // Each reason is stored cut to 25 characters. The 30-character text is kept as "Control de
        // niño sano y va".
        row.MOTIVO = QString::fromUtf8(reason).left(25);
        store(row);
    }
    start(Pantalla31);
    auto* reasons = qobject_cast<QComboBox*>(driver.find(QStringLiteral("?SELECTMOTIVO")));
    ASSERT_NE(reasons, nullptr);
    ASSERT_EQ(reasons->count(), 2);
    EXPECT_EQ(reasons->itemText(0), QStringLiteral("Control de niño sano y va"));
    EXPECT_EQ(reasons->itemText(1), QStringLiteral("Fiebre"));
    // Typing the full 30 characters into the combo still stores only the first 25. No records
    // match, hence the message.
    reasons->setEditText(QStringLiteral("Control de niño sano y vacunas"));
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_TRUE(
        driver.answer(QStringLiteral("There are no records available to process."), QStringLiteral("OK")));
    ASSERT_TRUE(finished());
    EXPECT_EQ(AppGlobals.SELECTMOTIVO.trimmed(), QStringLiteral("Control de niño sano y va"));
}

// Every unreadable entry is refused, the second as the first, and OK then prints nothing: never
// the value the entry held before it.
TEST_F(PromptsTest, EveryUnreadableEntryIsRefusedAndOkPrintsNothingWhileOneIsShown)
{
    struct Case {
        void (*procedure)();
        const char* control;
        const char* good;
        std::vector<const char*> bad;
        const char* message;
        const std::int32_t* value;
        std::int32_t kept;
    };
    // For each case, the good entry is stored when the field is left. Each bad entry ("5x" is not
    // a number, and the dates do not exist) is refused with the message and keeps the focus. value
    // points at the AppGlobals field that the control writes, and kept is what that field must
    // still hold at the end.
    const Case cases[] = {
        { Pantalla1, "?SELECTPACIENTE", "3", { "5x", "7x" }, "Número no válido", &AppGlobals.SELECTPACIENTE,
            3 },
        { Pantalla4, "?DF", "01/01/2020", { "31/02/2020", "30/02/2020" }, "Fecha no válida", &AppGlobals.DF,
            makeDate(2020, 1, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const QString control = QString::fromLatin1(c.control);
        const QString message = QString::fromUtf8(c.message);
        start(c.procedure);
        driver.type(control, QString::fromLatin1(c.good));
        driver.pressKey(control, keys::Tab);
        EXPECT_EQ(*c.value, c.kept);
        for (const char* bad : c.bad) {
            SCOPED_TRACE(bad);
            driver.type(control, QString::fromLatin1(bad));
            driver.pressKey(control, keys::Tab);
            ASSERT_TRUE(driver.answer(message, QStringLiteral("OK")));
            EXPECT_EQ(QApplication::focusWidget(), driver.find(control));
        }
        // OK pressed with the refused text still shown: refused again, and no report.
        driver.accept(QStringLiteral("?BUTTON1"));
        ASSERT_TRUE(driver.answer(message, QStringLiteral("OK")));
        EXPECT_TRUE(previewer.previews.empty());
        // The refused text is still shown, but the stored value is the last good one.
        EXPECT_EQ(shownIn(c.control), QString::fromLatin1(c.bad.back()));
        EXPECT_EQ(*c.value, c.kept);
        EXPECT_EQ(QApplication::focusWidget(), driver.find(control));
        closePrompt();
    }
}

} // namespace
} // namespace nidora::reports

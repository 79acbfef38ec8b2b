/*
 * Drives the agenda list through the test driver, checking its behaviour from outside. The fixture
 * gives every test doctor 2 as the current physician, the usual hours, doctors 1 to 3 and patient
 * 7. startList runs BrowseAGENDA on the driver and sets ended when it returns. closeList closes
 * the window and waits for ended, so the two always come in pairs. Free slots for all three
 * doctors are written when a day is first shown. Most tests then open a form from the list and
 * check the AGENDA rows stored afterwards.
 */
#include "AgendaTestSupport.h"

#include "practice/BrowseAGENDA.h"
#include "practice/Procedures.h"

#include "framework/KeyCodes.h"
#include "platform/PracticeSettings.h"
#include "shell/FrameRules.h"
#include "views/FormWindow.h"
#include "views/ListModel.h"
#include "views/ProgramGlobals.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTableView>

#include <gmock/gmock.h>

namespace nidora::practice {
namespace {

using data::AGENDA;
using nidora::test::doctor;
using test::kMonday;
using testing::Each;
using testing::ElementsAre;

class AgendaWindowsTest : public test::AgendaTest {
protected:
    // Opening the list for one day makes 34 free slots for each of the three doctors stored here,
    // which is where the recurring count of 102 rows comes from.
    AgendaWindowsTest()
    {
        views::AppGlobals.CurrentPhysician = 2;
        writeWorkingHours(test::usualHours());
        store(doctor(1, "Pérez"));
        store(doctor(2, "Gómez"));
        store(doctor(3, "Núñez"));
        store(nidora::test::patient(7, "García, Luis"));
    }
    // Replacing the whole globals object, not only CurrentPhysician, keeps any change to the
    // globals from reaching the next test.
    ~AgendaWindowsTest() override { views::AppGlobals = views::ProgramGlobals {}; }

    void startList()
    {
        // BrowseAGENDA returns only after its window is gone, and ended turns true at that point.
        // A test that opens the list a second time must set ended back to false first.
        driver.start([this] {
            BrowseAGENDA();
            ended = true;
        });
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_NE(driver.window(QStringLiteral("Agenda")), nullptr);
    }
    void closeList()
    {
        driver.close(QStringLiteral("Agenda"));
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }
    // Reads one column's display text from every row for the Each and ElementsAre matchers. As the
    // tests read them, column 0 holds the date, column 1 the time and column 2 the doctor number.
    std::vector<QString> column(int index)
    {
        std::vector<QString> texts;
        for (int row = 0; row < rows()->rowCount(); ++row)
            texts.push_back(cell(row, index));
        return texts;
    }
    // Stores a slot directly, without the window, always on kMonday. patient 0 leaves the slot
    // with no patient code, so the name and the note are free text.
    void book(std::int32_t time, std::uint8_t doctorNumber, const char* name, const char* note = "",
        std::int32_t patient = 0)
    {
        AGENDA slot;
        slot.FECHA = kMonday;
        slot.HORA = time;
        slot.MEDICO = doctorNumber;
        slot.PACIENTE = patient;
        slot.NOMBRE = QString::fromUtf8(name);
        slot.COMENTARIOS = QString::fromUtf8(note);
        store(slot);
    }
    // Matches on time and doctor only and ignores FECHA. A time made on several shown days would
    // therefore match more than one row.
    std::vector<AGENDA> stored(std::int32_t time, std::uint8_t doctorNumber)
    {
        std::vector<AGENDA> found;
        for (const AGENDA& slot : all<AGENDA>())
            if (slot.HORA == time && slot.MEDICO == doctorNumber)
                found.push_back(slot);
        return found;
    }
    // The result of find is dereferenced, so the named control must exist.
    bool enabled(const char* name) { return driver.find(QString::fromLatin1(name))->isEnabled(); }

    bool ended = false;
};

TEST_F(AgendaWindowsTest, OpensOnTodayWithTheCurrentDoctorsFreeSlotsMadeForEveryDoctor)
{
    startList();
    // 102 = 3 doctors × 34 slots, all written as soon as the list opens, even though only doctor
    // 2's rows are listed.
    EXPECT_EQ(all<AGENDA>().size(), 102u);
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("01/02/2010"));
    EXPECT_EQ(shown(QStringLiteral("?AUXMEDICO")), QStringLiteral("2"));
    ASSERT_GT(rows()->rowCount(), 2);
    EXPECT_THAT(column(2), Each(QStringLiteral("2")));
    EXPECT_EQ(cell(0, 0), QStringLiteral("01/02/2010"));
    // Generated slots are 15 minutes apart.
    EXPECT_THAT((std::vector { cell(0, 1), cell(1, 1) }), ElementsAre("08:00", "08:15"));

    // ?TMED lists every doctor and locks the doctor box. Rows then sort by time and then by
    // doctor, so rows 0 to 2 are doctors 1, 2 and 3 at 08:00, and row 3 starts 08:15.
    driver.click(QStringLiteral("?TMED"));
    EXPECT_FALSE(enabled("?AUXMEDICO"));
    EXPECT_THAT((std::vector { cell(0, 2), cell(1, 2), cell(2, 2), cell(3, 1) }),
        ElementsAre("1", "2", "3", "08:15"));
    driver.click(QStringLiteral("?TMED"));
    EXPECT_TRUE(enabled("?AUXMEDICO"));
    // Entering another number in the re-enabled box filters the list again.
    enter(QStringLiteral("?AUXMEDICO"), QStringLiteral("3"));
    EXPECT_THAT(column(2), Each(QStringLiteral("3")));
    closeList();
    EXPECT_EQ(all<AGENDA>().size(), 102u) << "closing makes nothing";
}

// An interval of 1 in the settings file once froze the agenda and wrote a row every hundredth
// of a second for each doctor; a blank morning "from" made slots from just after midnight.
TEST_F(AgendaWindowsTest, HoursTheWindowCannotSetAreNotUsedAndTheAgendaSaysSo)
{
    // An interval the window cannot work with makes the list warn before it shows, and nothing is
    // generated.
    ASSERT_TRUE(platform::PracticeSettings::write(QStringLiteral("intervalo"), QStringLiteral("1")));
    driver.start([this] {
        BrowseAGENDA();
        ended = true;
    });
    QMessageBox* box = nullptr;
    // The box is polled for, because it appears while BrowseAGENDA is still starting.
    ASSERT_TRUE(
        driver.runUntil([&] { return (box = driver.messageBox(QStringLiteral("No se generan turnos"))); }));
    EXPECT_THAT(box->text().toStdString(), testing::HasSubstr("(intervalo=1) no es válido"));
    EXPECT_THAT(box->text().toStdString(), testing::HasSubstr("No se generan turnos libres"));
    // After OK the list opens empty, and it still has to be closed for ended to turn true.
    ASSERT_TRUE(driver.answer(box->text(), QStringLiteral("OK")));
    EXPECT_TRUE(all<AGENDA>().empty());
    closeList();

    WorkingHours blankFrom = test::usualHours();
    // Zeroing at(1, 1) gives the blank morning "from". No warning follows and only the afternoon
    // is made: 3 doctors × 17 slots = 51 rows, the first at 16:00.
    blankFrom.at(1, 1) = 0;
    writeWorkingHours(blankFrom);
    // ended is still true from the first run. Without this reset, closeList would return before
    // the second list ends.
    ended = false;
    startList();
    EXPECT_EQ(driver.messageBox(QStringLiteral("No se generan turnos")), nullptr);
    EXPECT_EQ(all<AGENDA>().size(), 3u * 17u) << "the afternoon alone, for three doctors";
    EXPECT_EQ(cell(0, 1), QStringLiteral("16:00"));
    closeList();
}

// The doctor box takes 1 to 9: 12 (or 0) is refused naming the range and stays as typed, never
// shown as doctor 1.
TEST_F(AgendaWindowsTest, ADoctorNumberOutsideOneToNineIsRefusedAndStaysAsTyped)
{
    startList();
    // Both an over-range number and zero are tried. Each must keep the typed text and the focus,
    // so the number can be corrected in place.
    for (const char* typed : { "12", "0" }) {
        SCOPED_TRACE(typed);
        driver.typeKeys(QStringLiteral("?AUXMEDICO"), QString::fromLatin1(typed));
        EXPECT_EQ(shown(QStringLiteral("?AUXMEDICO")), QString::fromLatin1(typed));
        // The range is checked on leaving the box with Tab, not while typing.
        driver.pressKey(QStringLiteral("?AUXMEDICO"), keys::Tab);
        ASSERT_TRUE(driver.answer(
            QStringLiteral("El número está fuera del rango permitido: de 1 a 9"), QStringLiteral("OK")));
        EXPECT_EQ(shown(QStringLiteral("?AUXMEDICO")), QString::fromLatin1(typed));
        EXPECT_TRUE(driver.find(QStringLiteral("?AUXMEDICO"))->hasFocus());
    }
    // A valid number typed after the refusals filters the list as usual.
    driver.typeKeys(QStringLiteral("?AUXMEDICO"), QStringLiteral("3"));
    driver.pressKey(QStringLiteral("?AUXMEDICO"), keys::Tab);
    EXPECT_THAT(column(2), Each(QStringLiteral("3")));
    closeList();
}

TEST_F(AgendaWindowsTest, FreeSlotsAreYellowAndTakenOnesWhiteAnOffGridOneAmongThemInTimeOrder)
{
    // Doctor 1 becomes current so that the booked rows are the ones listed.
    views::AppGlobals.CurrentPhysician = 1;
    // Row 0 names patient 7. 08:07 lies off the 15-minute grid. 08:15 carries only a note and no
    // name.
    book(makeTime(8, 0), 1, "García, Luis", "", 7);
    book(makeTime(8, 7), 1, "Fuera de hora");
    book(makeTime(8, 15), 1, "", "Solo una nota");
    startList();
    // The off-grid 08:07 sorts between the grid times. 08:00 and 08:15 each stay a single row, so
    // generation added no free slot beside a booked one.
    EXPECT_THAT((std::vector { cell(0, 1), cell(1, 1), cell(2, 1), cell(3, 1) }),
        ElementsAre("08:00", "08:07", "08:15", "08:30"));
    const auto ground
        = [&](int row) { return rows()->index(row, 4).data(Qt::BackgroundRole).value<QColor>(); };
    const auto selectedText = [&](int row) {
        return rows()->index(row, 0).data(views::ListModel::SelectedForegroundRole).value<QColor>();
    };
    const QColor white(Qt::white);
    const QColor lightYellow(0xFF, 0xFF, 0x80);
    // Rows 0 to 2 are white, including 08:15 with no name, so a note alone marks a slot as taken.
    // Row 3 is the first generated slot and the only yellow one.
    EXPECT_THAT((std::vector { ground(0), ground(1), ground(2), ground(3) }),
        ElementsAre(white, white, white, lightYellow));
    // A selected row's text takes its unselected background colour: white on taken rows, yellow on
    // free ones, both over a navy selection.
    EXPECT_EQ(selectedText(0), white);
    EXPECT_EQ(selectedText(3), lightYellow);
    EXPECT_EQ(rows()->index(3, 0).data(views::ListModel::SelectedBackgroundRole).value<QColor>(),
        QColor(0x00, 0x00, 0x80));
    // Text on a free row stays black when it is not selected.
    EXPECT_EQ(rows()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // "Ficha Paciente" only on a row that names a patient, and it opens his form.
    EXPECT_TRUE(enabled("?BUTTON9"));
    // Row 0 carries patient code 7, so the button opens that patient's form with his name.
    driver.click(QStringLiteral("?BUTTON9"));
    ASSERT_NE(driver.window(QStringLiteral("Edición de Paciente")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("?PAC:NOMBRE")), QStringLiteral("García, Luis"));
    driver.click(QStringLiteral("?CANCEL"));
    // Row 1 has a name but patient 0, so the button follows the patient code, not the name.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    EXPECT_FALSE(enabled("?BUTTON9"));
    closeList();
}

TEST_F(AgendaWindowsTest, TheDayButtonsAndTheDateEntryShowAnotherDayWithItsSlots)
{
    startList();
    // ?BUTTON7 moves one day on. That day's slots are made on arrival, another 102 rows.
    driver.click(QStringLiteral("?BUTTON7"));
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("02/02/2010"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("02/02/2010"));
    EXPECT_EQ(all<AGENDA>().size(), 204u);
    // Two steps back pass the first day again and reach a Sunday. That day has no hours, so no
    // rows are listed there.
    driver.click(QStringLiteral("?BUTTON6"));
    driver.click(QStringLiteral("?BUTTON6"));
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("31/01/2010"));
    EXPECT_EQ(rows()->rowCount(), 0) << "no hours on Sundays";
    // A date typed with single digits is accepted and shown zero-padded.
    enter(QStringLiteral("?AUXFECHA"), QStringLiteral("8/2/2010"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("08/02/2010"));
    // Three weekdays × 102 = 306. The Sunday added none, and going back to the first day made no
    // second set.
    EXPECT_EQ(all<AGENDA>().size(), 306u);
    // A cleared date names no day: the list keeps its day, the box shows it again, and
    // nothing is made.
    enter(QStringLiteral("?AUXFECHA"), QString());
    // The box shows the kept day again rather than staying blank.
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("08/02/2010"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("08/02/2010"));
    EXPECT_EQ(all<AGENDA>().size(), 306u);
    closeList();
}

TEST_F(AgendaWindowsTest, TheCalendarChoosesTheDayAndCancellingItKeepsTheDayShown)
{
    startList();
    driver.click(QStringLiteral("?POPCALENDAR"));
    ASSERT_NE(driver.window(QStringLiteral("Calendar")), nullptr);
    // Escape closes the calendar without a choice, leaving the day and the rows as they were.
    driver.pressKey(QStringLiteral("?FORLOOKSONLY"), keys::Escape);
    EXPECT_EQ(driver.window(QStringLiteral("Calendar")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("01/02/2010"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("01/02/2010"));

    driver.click(QStringLiteral("?POPCALENDAR"));
    // Right moves the calendar one day on. Enter takes that day and refills the list, as the day
    // buttons do.
    driver.pressKey(QStringLiteral("?FORLOOKSONLY"), keys::Right);
    driver.pressKey(QStringLiteral("?FORLOOKSONLY"), keys::Enter);
    EXPECT_EQ(shown(QStringLiteral("?AUXFECHA")), QStringLiteral("02/02/2010"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("02/02/2010"));
    closeList();
}

TEST_F(AgendaWindowsTest, BookingAFreeSlotByPatientCodeFillsHisNameAndKeepsTheSlot)
{
    views::AppGlobals.CurrentPhysician = 1;
    startList();
    // With doctor 1 current, the first row, the one ?CHANGE:2 edits, is 08:00 for doctor 1.
    driver.click(QStringLiteral("?CHANGE:2"));
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Turno")), nullptr);
    // A code that names a patient copies his name into the form and locks the name box.
    enter(QStringLiteral("?AGE:PACIENTE"), QStringLiteral("7"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QStringLiteral("García, Luis"));
    EXPECT_FALSE(enabled("?AGE:NOMBRE"));
    driver.type(QStringLiteral("?AGE:COMENTARIOS"), QStringLiteral("Control de 6 meses"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(driver.window(QStringLiteral("Cambiar Turno")), nullptr);
    const std::vector<AGENDA> slot = stored(makeTime(8, 0), 1);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0].PACIENTE, 7);
    EXPECT_EQ(slot[0].NOMBRE, QStringLiteral("García, Luis"));
    EXPECT_EQ(slot[0].COMENTARIOS, QStringLiteral("Control de 6 meses"));
    // Still 102 rows: the free slot is overwritten in place, not booked beside.
    EXPECT_EQ(all<AGENDA>().size(), 102u);
    // The list refreshes after the save and shows the name on the first row.
    EXPECT_EQ(cell(0, 3), QStringLiteral("García, Luis"));
    closeList();
}

TEST_F(AgendaWindowsTest, ACodeOnNoPatientOpensTheLookupAndClosingItLeavesNoName)
{
    views::AppGlobals.CurrentPhysician = 1;
    startList();
    driver.click(QStringLiteral("?CHANGE:2"));
    // The name typed first does not survive. 99 matches no patient, so leaving the code opens the
    // lookup, and closing it keeps 99 but clears the name.
    enter(QStringLiteral("?AGE:NOMBRE"), QStringLiteral("Otro"));
    enter(QStringLiteral("?AGE:PACIENTE"), QStringLiteral("99"));
    const QString lookup = QStringLiteral("Seleccionar un registro de tabla PACIENTES");
    ASSERT_NE(driver.window(lookup), nullptr);
    driver.close(lookup);
    EXPECT_EQ(shown(QStringLiteral("?AGE:PACIENTE")), QStringLiteral("99"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QString());

    // The lookup button chooses a patient: his code and his name.
    driver.click(QStringLiteral("?FLDLOOKUP"));
    ASSERT_NE(driver.window(lookup), nullptr);
    // Choosing in the lookup writes both the code and the name back into the form.
    driver.click(QStringLiteral("?SELECT:2"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:PACIENTE")), QStringLiteral("7"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QStringLiteral("García, Luis"));
    driver.click(QStringLiteral("?OK"));
    // at(0) throws if nothing is stored at 08:00 for doctor 1, failing the test.
    EXPECT_EQ(stored(makeTime(8, 0), 1).at(0).PACIENTE, 7);
    closeList();
}

// A code typed and the magnifier clicked, as the mouse clicks it: one lookup between them.
TEST_F(AgendaWindowsTest, TypingACodeAndClickingTheMagnifierOpensOneLookup)
{
    views::AppGlobals.CurrentPhysician = 1;
    startList();
    driver.click(QStringLiteral("?CHANGE:2"));
    driver.type(QStringLiteral("?AGE:PACIENTE"), QStringLiteral("99"));
    // clickAtOnce clicks the magnifier while the code field still holds focus. Leaving the field
    // and the click could each start a lookup; only one may appear.
    driver.clickAtOnce(QStringLiteral("?FLDLOOKUP"));
    const QString lookup = QStringLiteral("Seleccionar un registro de tabla PACIENTES");
    ASSERT_NE(driver.window(lookup), nullptr);
    driver.click(QStringLiteral("?SELECT:2"));
    EXPECT_EQ(driver.window(lookup), nullptr) << "no second lookup after the choice";
    EXPECT_EQ(shown(QStringLiteral("?AGE:PACIENTE")), QStringLiteral("7"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QStringLiteral("García, Luis"));
    // Closes a second lookup if one did open, so a failed expectation above does not leave it
    // blocking the rest of the test.
    if (driver.window(lookup))
        driver.close(lookup);
    driver.click(QStringLiteral("?CANCEL"));
    closeList();
}

TEST_F(AgendaWindowsTest, ANewAppointmentStartsOnTheShownDayWithDoctorOneAndACancelledCalendarKeepsItsDate)
{
    startList();
    driver.click(QStringLiteral("?INSERT:2"));
    ASSERT_NE(driver.window(QStringLiteral("Agregar Turno")), nullptr);
    // The new form takes the list's day and doctor 1, although doctor 2 is current.
    EXPECT_EQ(shown(QStringLiteral("?AGE:FECHA")), QStringLiteral("01/02/2010"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:MEDICO")), QStringLiteral("1"));
    clickIn(QStringLiteral("Agregar Turno"), QStringLiteral("?POPCALENDAR"));
    ASSERT_NE(driver.window(QStringLiteral("Calendar")), nullptr);
    // ?EXITNODATE leaves the calendar without a date, and the form keeps the date it had.
    driver.click(QStringLiteral("?EXITNODATE"));
    EXPECT_EQ(shown(QStringLiteral("?AGE:FECHA")), QStringLiteral("01/02/2010"));
    enter(QStringLiteral("?AGE:MEDICO"), QStringLiteral("3"));
    // 10:07 lies off the grid, so this adds a row rather than overwriting a free slot.
    enter(QStringLiteral("?AGE:HORA"), QStringLiteral("10:07"));
    driver.type(QStringLiteral("?AGE:NOMBRE"), QStringLiteral("Vecina sin ficha"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(driver.window(QStringLiteral("Agregar Turno")), nullptr);
    const std::vector<AGENDA> added = stored(makeTime(10, 7), 3);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].FECHA, kMonday);
    // With no code entered, the appointment is stored with patient 0 and the typed name.
    EXPECT_EQ(added[0].PACIENTE, 0);
    EXPECT_EQ(added[0].NOMBRE, QStringLiteral("Vecina sin ficha"));
    closeList();
}

TEST_F(AgendaWindowsTest, CtrlHRecallsEachOfTheSixFieldsOfTheLastAppointmentBooked)
{
    startList();
    // The first booking types every field. The patient code fills the name, which is then recalled
    // as well.
    driver.click(QStringLiteral("?INSERT:2"));
    enter(QStringLiteral("?AGE:MEDICO"), QStringLiteral("3"));
    enter(QStringLiteral("?AGE:FECHA"), QStringLiteral("02/02/2010"));
    enter(QStringLiteral("?AGE:HORA"), QStringLiteral("10:07"));
    enter(QStringLiteral("?AGE:PACIENTE"), QStringLiteral("7"));
    driver.type(QStringLiteral("?AGE:COMENTARIOS"), QStringLiteral("Control de 6 meses"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_EQ(driver.window(QStringLiteral("Agregar Turno")), nullptr);

    // The name before the patient's code: leaving a recalled code takes it as typed, and
    // the name then follows the patient.
    driver.click(QStringLiteral("?INSERT:2"));
    ASSERT_NE(driver.window(QStringLiteral("Agregar Turno")), nullptr);
    const std::pair<const char*, const char*> recalled[] = { { "?AGE:MEDICO", "3" },
        { "?AGE:FECHA", "02/02/2010" }, { "?AGE:HORA", "10:07" }, { "?AGE:NOMBRE", "García, Luis" },
        { "?AGE:COMENTARIOS", "Control de 6 meses" }, { "?AGE:PACIENTE", "7" } };
    // Each field is focused as if by Tab before the history key. MEDICO is checked again after all
    // six to show later keys did not overwrite it.
    for (const auto& [control, text] : recalled) {
        const QString name = QString::fromLatin1(control);
        driver.find(name)->setFocus(Qt::TabFocusReason);
        driver.pressKey(name, views::FormWindow::kHistoryKey);
        EXPECT_EQ(shown(name), QString::fromUtf8(text)) << control;
    }
    EXPECT_EQ(shown(QStringLiteral("?AGE:MEDICO")), QStringLiteral("3")) << "each key fills its own field";
    // The same day, time and doctor cannot be booked twice: the form is left.
    driver.click(QStringLiteral("?CANCEL"));
    // Only the first booking exists at 10:07 for doctor 3.
    EXPECT_EQ(stored(makeTime(10, 7), 3).size(), 1u);
    closeList();
}

TEST_F(AgendaWindowsTest, TheSameDayTimeAndDoctorTwiceIsRefused)
{
    views::AppGlobals.CurrentPhysician = 1;
    startList();
    driver.click(QStringLiteral("?INSERT:2"));
    // 08:00 for doctor 1 already holds a generated free slot. Adding over it is refused with a
    // message naming the key AGE:KFECHA, and the form stays open.
    enter(QStringLiteral("?AGE:HORA"), QStringLiteral("08:00"));
    driver.type(QStringLiteral("?AGE:NOMBRE"), QStringLiteral("Otra"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_TRUE(driver.answer(QStringLiteral("AGE:KFECHA"), QStringLiteral("OK")));
    EXPECT_NE(driver.window(QStringLiteral("Agregar Turno")), nullptr);
    driver.click(QStringLiteral("?CANCEL"));
    // Still 102: the refused insert wrote nothing.
    EXPECT_EQ(all<AGENDA>().size(), 102u);
    closeList();
}

TEST_F(AgendaWindowsTest, AnAppointmentMovedOntoAFreeSlotTakesItsPlaceAndLeavesAFreeSlotBehind)
{
    views::AppGlobals.CurrentPhysician = 1;
    // to is the time typed into the form, and moved is the same time as stored.
    struct Case {
        std::int32_t from; // the day's first appointment, which the list opens on
        const char* name;
        std::int32_t patient;
        const char* to;
        std::int32_t moved;
        bool leavesSlot; // the generation makes a slot where it was
    };
    // The first case starts on the 15-minute grid, so generation puts a free slot back at 08:00.
    // The second starts at 07:45, before the first generated slot, so nothing replaces it.
    const Case cases[] = {
        { makeTime(8, 0), "García, Luis", 7, "09:00", makeTime(9, 0), true },
        { makeTime(7, 45), "Vecina sin ficha", 0, "10:00", makeTime(10, 0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book(c.from, 1, c.name, "Control", c.patient);
        // Each pass opens the list anew, and ended is still true from the pass before.
        ended = false;
        startList();
        // Counted after opening, so the generated slots are already included.
        const std::size_t records = all<AGENDA>().size();
        driver.click(QStringLiteral("?CHANGE:2"));
        ASSERT_NE(driver.window(QStringLiteral("Cambiar Turno")), nullptr);
        ASSERT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QString::fromUtf8(c.name));
        enter(QStringLiteral("?AGE:HORA"), QString::fromLatin1(c.to));
        driver.click(QStringLiteral("?OK"));
        EXPECT_EQ(driver.window(QStringLiteral("Cambiar Turno")), nullptr)
            << "no message: the move is written";

        const std::vector<AGENDA> moved = stored(c.moved, 1);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].PACIENTE, c.patient);
        EXPECT_EQ(moved[0].NOMBRE, QString::fromUtf8(c.name));
        EXPECT_EQ(moved[0].COMENTARIOS, QStringLiteral("Control"));
        const std::vector<AGENDA> left = stored(c.from, 1);
        if (c.leavesSlot) {
            ASSERT_EQ(left.size(), 1u);
            // A left-behind slot is blank: patient 0, empty name and note after trimming, and zero
            // duration.
            EXPECT_EQ(std::make_tuple(left[0].FECHA, left[0].PACIENTE, left[0].NOMBRE.trimmed(),
                          left[0].COMENTARIOS.trimmed(), left[0].DURACION),
                std::make_tuple(kMonday, 0, QString(), QString(), 0));
            EXPECT_EQ(all<AGENDA>().size(), records) << "nothing else is added or removed";
        } else {
            EXPECT_TRUE(left.empty());
            // Worked: the moved appointment takes the place of the 10:00 free slot and nothing
            // returns at 07:45, so the count drops by one.
            EXPECT_EQ(all<AGENDA>().size(), records - 1) << "the free slot went, nothing came";
        }
        closeList();
    }
}

TEST_F(AgendaWindowsTest, AnAppointmentMovedOntoAnotherPatientsIsRefusedWithTheKeysMessage)
{
    views::AppGlobals.CurrentPhysician = 1;
    book(makeTime(8, 0), 1, "García, Luis", "", 7);
    book(makeTime(9, 0), 1, "Otra", "primera vez");
    startList();
    driver.click(QStringLiteral("?CHANGE:2"));
    ASSERT_EQ(shown(QStringLiteral("?AGE:NOMBRE")), QStringLiteral("García, Luis"));
    enter(QStringLiteral("?AGE:HORA"), QStringLiteral("09:00"));
    driver.click(QStringLiteral("?OK"));
    // A move onto a time already taken gives the same key message as an insert collision.
    EXPECT_TRUE(driver.answer(QStringLiteral("AGE:KFECHA"), QStringLiteral("OK")));
    // Trying again would meet the same appointment there: back to the form, and out of it.
    EXPECT_TRUE(driver.answer(QStringLiteral("try to save again"), QStringLiteral("Cancel")));
    EXPECT_NE(driver.window(QStringLiteral("Cambiar Turno")), nullptr);
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(driver.window(QStringLiteral("Cambiar Turno")), nullptr);
    // Both appointments keep their rows and contents.
    ASSERT_EQ(stored(makeTime(8, 0), 1).size(), 1u);
    EXPECT_EQ(stored(makeTime(8, 0), 1)[0].PACIENTE, 7);
    ASSERT_EQ(stored(makeTime(9, 0), 1).size(), 1u);
    EXPECT_EQ(stored(makeTime(9, 0), 1)[0].NOMBRE, QStringLiteral("Otra"));
    closeList();
}

// The appointment form's doctors drop down as wide as their numbers and names.
TEST_F(AgendaWindowsTest, TheDoctorsListIsAsWideAsItsNames)
{
    // This long name makes the widest entry of the doctors popup.
    store(doctor(4, "Dra. María Eugenia Fernández Ruiz"));
    startList();
    driver.click(QStringLiteral("?INSERT:2"));
    ASSERT_NE(driver.window(QStringLiteral("Agregar Turno")), nullptr);
    auto* doctors = qobject_cast<QComboBox*>(driver.find(QStringLiteral("?AGE:MEDICO")));
    ASSERT_NE(doctors, nullptr);
    // settle lets the popup lay out before its geometry is read.
    doctors->showPopup();
    driver.settle();
    auto* view = qobject_cast<QTableView*>(doctors->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    const QFontMetrics metrics(view->font());
    // Column 1 holds the names. Each cell must be at least as wide as its text and end inside the
    // viewport, so no name is clipped or needs scrolling.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex name = view->model()->index(row, 1);
        SCOPED_TRACE(name.data().toString().toStdString());
        const QRect cell = view->visualRect(name);
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(name.data().toString()));
        EXPECT_LE(cell.right(), view->viewport()->width());
    }
    doctors->hidePopup();
    driver.close(QStringLiteral("Agregar Turno"));
    closeList();
}

TEST_F(AgendaWindowsTest, TheFramesAgendaButtonAsksForRightFourAndStartsTheList)
{
    // The frame command with this id names BrowseAGENDA and asks for right 4.
    const shell::FrameCommand* agenda = shell::findFrameCommand(-28);
    ASSERT_NE(agenda, nullptr);
    EXPECT_STREQ(agenda->procedure, "BrowseAGENDA");
    EXPECT_EQ(agenda->right, 4);
    views::ProgramGlobals globals;
    globals.grantAllRights();
    EXPECT_TRUE(shell::commandAvailable(*agenda, globals, procedures()));
    // Clearing AccessRights[3] alone withdraws the command, so right 4 is read from that entry.
    globals.AccessRights[3] = 0;
    EXPECT_FALSE(shell::commandAvailable(*agenda, globals, procedures()));
}

} // namespace
} // namespace nidora::practice

/*
 * Tests windows that hold several lists, each a ListPanel over its own file with its own buttons,
 * keys and form. One window shows the doctors and the consultation reasons side by side. A patient
 * form holds that patient's consultations on a page of its sheet. Every test starts its window on
 * the driver's thread, works it through clicks, keys or the context menu, then reads the files
 * back with all<>() and compares them with what the test expects. The parameterized suite runs the
 * same insert, change and delete walk on each list and checks that the other list's file is left
 * as it was.
 */
#include "RecordWindowsTest.h"

#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "framework/ControlEntry.h"
#include "framework/ControlSheet.h"
#include "framework/KeyCodes.h"
#include "views/DictionarySetup.h"
#include "views/FormWindow.h"
#include "views/ListWindow.h"

#include <QApplication>
#include <QMouseEvent>

#include <gmock/gmock.h>

#include <ostream>

namespace nidora::views::test {
namespace {

using data::CONSULTAS;
using data::MEDICOS;
using data::MOTIVOS;
using data::PACIENTES;
using framework::DialogRect;
using testing::ElementsAre;
using testing::IsEmpty;

// A form of one entry over a field of its file, with OK and Cancel.
class OneEntryForm final : public FormWindow {
public:
    // The three captions are given in the order insert, change, delete; the tests find which
    // request opened the form by matching the window title against caption plus " alta", " cambio"
    // or " baja".
    OneEntryForm(data::FileId file, const QString& caption, const QString& entry, QString& value)
        : FormWindow(QStringLiteral("Test:") + caption, file,
            { caption + QStringLiteral(" alta"), caption + QStringLiteral(" cambio"),
                caption + QStringLiteral(" baja") })
    {
        // The entry is named by the caller so the tests can type into it by that name with
        // driver.type.
        add<framework::EntryControl>(
            entry, DialogRect { 4, 4, 120, 10 }, QStringLiteral("@s25"), framework::entryValue(value));
        // OK and Cancel keep the plain names "?OK" and "?CANCEL", which every test clicks; the
        // patient form names its own buttons differently because this form opens over it.
        addOk(QStringLiteral("?OK"), { 4, 20, 40, 14 }, QStringLiteral("OK"));
        addCancel(QStringLiteral("?CANCEL"), { 50, 20, 40, 14 }, QStringLiteral("Cancel"));
    }
};

// Edits the MEDICOS buffer of the thread's dictionary, so the form works on whatever doctor that
// buffer holds when the list calls it.
void doctorForm()
{
    OneEntryForm(data::FileId::MEDICOS, QStringLiteral("Médico"), QStringLiteral("?MED:NOMBRE"),
        views::threadDictionary().buffer<MEDICOS>().NOMBRE)
        .run();
}

// Same as doctorForm, over the MOTIVOS buffer.
void reasonForm()
{
    OneEntryForm(data::FileId::MOTIVOS, QStringLiteral("Motivo"), QStringLiteral("?MOT:MOTIVO"),
        views::threadDictionary().buffer<MOTIVOS>().MOTIVO)
        .run();
}

// Two lists side by side, each over its own file with its own buttons and form: the doctors
// (the window's own list, by number) and the consultation reasons (by name).
class TwoLists final : public ListWindow {
public:
    TwoLists()
        : ListWindow(QStringLiteral("Test:TwoLists"), data::FileId::MEDICOS)
    {
        setCaption(QStringLiteral("Listas"));
        setSize(300, 160);
        // Typing a digit on this list moves it by code: in EachLocatorMovesOnlyItsOwnList,
        // pressing 2 highlights Gómez, the doctor stored with code 2.
        addList(QStringLiteral("?BROWSE:1"), { 4, 4, 140, 100 },
            { { &key("MED:KCODIGO"), LocatorKind::Incremental } },
            { fieldColumn(field("MED:NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("@s30")) });
        // No suffix is passed here; the tests still reach these buttons as "?INSERT:2",
        // "?CHANGE:2" and so on.
        addEditButtons({ 4, 110, 44, 14 }, 48);
        setForm(doctorForm);

        // The reasons' file is opened along with the window's own before the panel over it is
        // added.
        openAlso(data::FileId::MOTIVOS);
        ListPanel& reasons = addPanel(data::FileId::MOTIVOS);
        // The Step locator moves by letter: pressing F highlights FIEBRE.
        reasons.addList(QStringLiteral("?LIST:2"), { 156, 4, 140, 100 },
            { { &reasons.key("MOT:KMOTIVO"), LocatorKind::Step } },
            { fieldColumn(reasons.field("MOT:MOTIVO"), QStringLiteral("Título"), QStringLiteral("@s25")) });
        // The ":3" suffix gives these buttons the names "?INSERT:3", "?CHANGE:3" and "?DELETE:3",
        // which keeps them apart from the doctors' buttons.
        reasons.addEditButtons({ 156, 110, 44, 14 }, 48, QStringLiteral(":3"));
        reasons.setForm(reasonForm);
    }
};

// Each list's controls by name, its file, and its form's entry and caption.
struct PanelCase {
    const char* list;
    // Appended to "?INSERT", "?CHANGE" and so on by button().
    const char* suffix; // of the list's buttons
    data::FileId file;
    const char* entry;
    // Start of the form's window title, completed by " alta", " cambio" or " baja".
    const char* caption;
};

// Found by googletest when it prints a parameter, so a failing case is named by its list, such as
// "?BROWSE:1".
void PrintTo(const PanelCase& c, std::ostream* out)
{
    *out << c.list;
}

class ListPanelsTest : public RecordWindowsTest {
protected:
    // Doctors 1 and 2 plus two reasons, only the reasons' names set. The doctors' list opens on
    // Pérez, the first by number, and the reasons' list on CONTROL, the first by name.
    void SetUp() override
    {
        store(doctor(1, "Pérez"));
        store(doctor(2, "Gómez"));
        for (const char* title : { "CONTROL", "FIEBRE" }) {
            MOTIVOS reason;
            reason.MOTIVO = QString::fromUtf8(title);
            store(reason);
        }
    }
    void startLists()
    {
        // The window runs on the driver's thread; ended turns true only once run() returns, and
        // closeLists waits for that.
        driver.start([this] {
            TwoLists().run();
            ended = true;
        });
        ASSERT_NE(driver.window(QStringLiteral("Listas")), nullptr);
    }
    void closeLists()
    {
        driver.close(QStringLiteral("Listas"));
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }
    QString highlighted(const char* list)
    {
        // Column 0 of the current row, trimmed before it is compared.
        auto* table = static_cast<QAbstractItemView*>(driver.find(QString::fromUtf8(list)));
        return table->currentIndex().siblingAtColumn(0).data().toString().trimmed();
    }
    QString formCaption(const char* entry)
    {
        // "(no form)" stands in when no widget has that entry's name, so a form that failed to
        // open shows up as a wrong caption instead of a null dereference.
        QWidget* found = driver.find(QString::fromUtf8(entry));
        return found ? found->window()->windowTitle() : QStringLiteral("(no form)");
    }
    static QString button(const char* role, const PanelCase& c)
    {
        // For example "?INSERT" with suffix ":3" gives "?INSERT:3".
        return QString::fromUtf8(role) + QString::fromUtf8(c.suffix);
    }
    // The doctors' or the reasons' names as stored, in the order of the names.
    QStringList stored(data::FileId file)
    {
        QStringList names;
        if (file == data::FileId::MEDICOS)
            for (const MEDICOS& d : all<MEDICOS>())
                names << d.NOMBRE;
        else
            for (const MOTIVOS& m : all<MOTIVOS>())
                names << m.MOTIVO;
        // Sorted so the result does not depend on the order the records are stored in; the tests
        // sort their expected lists the same way.
        names.sort();
        return names;
    }

    bool ended = false;
};

class EachPanel : public ListPanelsTest, public testing::WithParamInterface<PanelCase> {
protected:
    // The other list's file, which nothing done on this list may touch.
    QStringList otherStored()
    {
        // Picks whichever of the two files the current case does not edit.
        return stored(
            GetParam().file == data::FileId::MEDICOS ? data::FileId::MOTIVOS : data::FileId::MEDICOS);
    }
};

TEST_P(EachPanel, InsertsChangesAndDeletesThroughItsOwnButtonsKeysAndForm)
{
    const PanelCase& c = GetParam();
    const QString list = QString::fromUtf8(c.list);
    const QString caption = QString::fromUtf8(c.caption);
    startLists();
    // Both snapshots are taken after the window is up, so they match what the lists opened on.
    const QStringList other = otherStored();
    const QStringList before = stored(c.file);

    driver.click(button("?INSERT", c));
    ASSERT_EQ(formCaption(c.entry), caption + QStringLiteral(" alta"));
    driver.type(QString::fromUtf8(c.entry), QStringLiteral("NUEVO"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(highlighted(c.list), QStringLiteral("NUEVO"));
    // For the doctors: before is Gómez, Pérez; adding NUEVO and sorting gives Gómez, NUEVO, Pérez,
    // since QStringList::sort compares case-sensitively by default.
    QStringList expected = before;
    expected << QStringLiteral("NUEVO");
    expected.sort();
    EXPECT_EQ(stored(c.file), expected);

    // Ctrl+Enter on the highlighted new row opens the change form on it.
    driver.pressKey(list, keys::withCtrl(keys::Enter)); // on the new row
    ASSERT_EQ(formCaption(c.entry), caption + QStringLiteral(" cambio"));
    driver.type(QString::fromUtf8(c.entry), QStringLiteral("OTRO"));
    driver.click(QStringLiteral("?OK"));
    // The record just inserted is renamed, so NUEVO is swapped for OTRO and the list is sorted
    // again.
    expected.replace(expected.indexOf(QStringLiteral("NUEVO")), QStringLiteral("OTRO"));
    expected.sort();
    EXPECT_EQ(stored(c.file), expected);

    // Delete on the same row opens the delete form; its OK brings the file back to the snapshot
    // taken before the insert.
    driver.pressKey(list, keys::Delete);
    ASSERT_EQ(formCaption(c.entry), caption + QStringLiteral(" baja"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(stored(c.file), before);

    // The change button opens the same form, and Cancel there writes nothing.
    driver.click(button("?CHANGE", c));
    ASSERT_EQ(formCaption(c.entry), caption + QStringLiteral(" cambio"));
    driver.click(QStringLiteral("?CANCEL"));

    // Nothing done on this list may reach the other file.
    EXPECT_EQ(otherStored(), other);
    closeLists();
}

// One case per list: the doctors through the window's own list and ":2" buttons, the reasons
// through the added panel and ":3" buttons.
INSTANTIATE_TEST_SUITE_P(TwoFiles, EachPanel,
    testing::Values(PanelCase { "?BROWSE:1", ":2", data::FileId::MEDICOS, "?MED:NOMBRE", "Médico" },
        PanelCase { "?LIST:2", ":3", data::FileId::MOTIVOS, "?MOT:MOTIVO", "Motivo" }));

TEST_F(ListPanelsTest, EachLocatorMovesOnlyItsOwnList)
{
    startLists();
    EXPECT_EQ(highlighted("?BROWSE:1"), QStringLiteral("Pérez"));
    EXPECT_EQ(highlighted("?LIST:2"), QStringLiteral("CONTROL"));
    // F moves the reasons from CONTROL to FIEBRE while the doctors stay on Pérez.
    driver.pressKey(QStringLiteral("?LIST:2"), keys::letter('F'));
    EXPECT_EQ(highlighted("?LIST:2"), QStringLiteral("FIEBRE"));
    EXPECT_EQ(highlighted("?BROWSE:1"), QStringLiteral("Pérez"));
    // Digit 2 moves the doctors to Gómez while the reasons stay on FIEBRE.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::digit(2));
    EXPECT_EQ(highlighted("?BROWSE:1"), QStringLiteral("Gómez"));
    EXPECT_EQ(highlighted("?LIST:2"), QStringLiteral("FIEBRE"));
    closeLists();
}

TEST_F(ListPanelsTest, EachMenuCallsItsOwnListsForm)
{
    startLists();
    // Down moves the reasons from CONTROL to FIEBRE, so the delete below removes FIEBRE.
    driver.pressKey(QStringLiteral("?LIST:2"), keys::Down);
    QMenu* menu = openContextMenu(QStringLiteral("?LIST:2"));
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(entries(*menu), ElementsAre("&Insert", "&Change", "&Delete"));
    // Index 2 is "&Delete", as the entries above list them.
    menu->actions().at(2)->trigger();
    // Lets the triggered action open its form before the test looks for the form's entry.
    driver.settle();
    ASSERT_EQ(formCaption("?MOT:MOTIVO"), QStringLiteral("Motivo baja"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(stored(data::FileId::MOTIVOS), ElementsAre("CONTROL"));
    // The reasons' menu left the doctors untouched.
    EXPECT_THAT(stored(data::FileId::MEDICOS), ElementsAre("Gómez", "Pérez"));
    closeLists();
}

// A patient form holding the list of the patient's consultations on a page of its sheet: the
// list shows only that patient's rows, and a new row is primed with the patient's code.
class PatientWithVisits final : public FormWindow {
public:
    // The lambdas below capture the patient buffer by reference and read CODIGO only when they are
    // called. For that reason the list range and the priming both follow whatever code the buffer
    // holds then, such as the code prime() gave a new patient.
    explicit PatientWithVisits(std::function<void()> visitForm)
        : FormWindow(QStringLiteral("Test:Paciente"), data::FileId::PACIENTES,
            { QStringLiteral("Nuevo Paciente"), QStringLiteral("Edición de Paciente"),
                QStringLiteral("Borrar Paciente") })
    {
        setSize(260, 190);
        PACIENTES& patient = record<PACIENTES>();
        add<framework::EntryControl>(QStringLiteral("?PAC:NOMBRE"), DialogRect { 4, 4, 120, 10 },
            QStringLiteral("@s30"), framework::entryValue(patient.NOMBRE));
        auto& sheet = add<framework::SheetControl>(QStringLiteral("?SHEET1"), DialogRect { 4, 18, 252, 146 });
        auto& page
            = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB10"), {}, QStringLiteral("Consultas"));

        openAlso(data::FileId::CONSULTAS);
        // The panel is placed on the sheet's page instead of on the form itself.
        ListPanel& visits = addPanel(data::FileId::CONSULTAS, &page);
        // Locator None with a value function: the key CON:KPACIENTE is held to the patient's code,
        // so for patient 2 the list shows only consultations 4, 5 and 6.
        visits.addList(QStringLiteral("?BROWSE:2"), { 4, 4, 240, 100 },
            { { &visits.key("CON:KPACIENTE"), LocatorKind::None, QString(),
                [&patient] { return std::vector<data::FieldValue> { std::int64_t(patient.CODIGO) }; } } },
            { fieldColumn(visits.field("CON:CODIGO"), QStringLiteral("Nº"), QStringLiteral("@n7")),
                fieldColumn(visits.field("CON:MOTIVO"), QStringLiteral("Motivo"), QStringLiteral("@s20")) });
        visits.addEditButtons({ 4, 110, 44, 14 }, 48, QStringLiteral(":3"));
        // Each new consultation gets CON:PACIENTE from the patient on the form before its form
        // runs; the tests read that value in visitCalls.
        visits.setPriming(
            [&patient](data::Record& fresh) { static_cast<CONSULTAS&>(fresh).PACIENTE = patient.CODIGO; });
        visits.setForm(std::move(visitForm));

        // Named apart from the buttons of the visit's form, which opens over this one.
        addOk(QStringLiteral("?OK:PAC"), { 150, 170, 50, 14 }, QStringLiteral("OK"));
        addCancel(QStringLiteral("?CANCEL:PAC"), { 206, 170, 50, 14 }, QStringLiteral("Cancelar"));
    }
};

class ChildListTest : public RecordWindowsTest {
protected:
    void SetUp() override
    {
        // Consultations are numbered across all patients: patient 1 has 1 to 3, patient 2 has 4 to
        // 6 and patient 3 has 7 to 9, so the next new one gets 10. Each FECHA is 80000 plus the
        // code.
        std::int32_t code = 0;
        for (std::int32_t p : { 1, 2, 3 }) {
            PACIENTES patient;
            patient.CODIGO = p;
            patient.NOMBRE = p == 2 ? QStringLiteral("GARCIA ANA") : QStringLiteral("OTRO");
            store(patient);
            for (int k = 0; k < 3; ++k) {
                CONSULTAS visit;
                visit.CODIGO = ++code;
                visit.PACIENTE = p;
                visit.FECHA = 80000 + code;
                visit.MOTIVO = QStringLiteral("CONTROL");
                store(visit);
            }
        }
    }
    // The patient form with a request, the patient given loaded in the buffer as the patient
    // list would load it (or primed, for an insert).
    void startForm(std::uint8_t request, std::int32_t patientCode)
    {
        // Runs on the driver's thread as the patient list would. An insert primes the buffer; any
        // other request loads the given patient by PAC:KCODIGO. callWithRequest's result is kept
        // in answer for the tests to check.
        driver.start([this, request, patientCode] {
            data::Dictionary& data = views::threadDictionary();
            ASSERT_EQ(data.relation<PACIENTES>().open(), data::AccessResult::Ok);
            if (request == InsertRecord) {
                ASSERT_EQ(data.access<PACIENTES>().prime(), data::AccessResult::Ok);
            } else {
                data.buffer<PACIENTES>().CODIGO = patientCode;
                ASSERT_EQ(data.access<PACIENTES>().fetch(data.access<PACIENTES>().key("PAC:KCODIGO")),
                    data::AccessResult::Ok);
            }
            answer = framework::callWithRequest(request, [this] {
                PatientWithVisits([this] {
                    CONSULTAS& visit = views::threadDictionary().buffer<CONSULTAS>();
                    // Records the request and the patient code as the visit's form finds them,
                    // before it runs.
                    visitCalls.push_back({ scheduler.currentContext().CallRequest, visit.PACIENTE });
                    OneEntryForm(data::FileId::CONSULTAS, QStringLiteral("Consulta"),
                        QStringLiteral("?CON:MOTIVO"), visit.MOTIVO)
                        .run();
                }).run();
            });
            data.relation<PACIENTES>().close();
            ended = true;
        });
        // Waits until the consultations list exists before the test goes on.
        ASSERT_NE(driver.find(QStringLiteral("?BROWSE:2")), nullptr);
    }
    // The codes the consultations list shows, as it shows them.
    QStringList shownVisits()
    {
        // Reads the codes in the order the list shows them, trimmed before they are compared.
        auto* table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:2")));
        QStringList codes;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            codes << table->model()->index(row, 0).data().toString().trimmed();
        return codes;
    }
    std::vector<std::int32_t> visitsOf(std::int32_t patientCode)
    {
        std::vector<std::int32_t> codes;
        for (const CONSULTAS& c : all<CONSULTAS>())
            if (c.PACIENTE == patientCode)
                codes.push_back(c.CODIGO);
        return codes;
    }

    struct VisitCall {
        int request;
        std::int32_t patient; // CON:PACIENTE as the visit's form found it
        // The defaulted comparison lets whole vectors of calls be compared with ASSERT_EQ.
        bool operator==(const VisitCall&) const = default;
    };
    std::vector<VisitCall> visitCalls;
    int answer = 0;
    bool ended = false;
};

TEST_F(ChildListTest, ShowsOnlyTheParentsRowsAndPrimesANewOneWithTheParentsCode)
{
    startForm(ChangeRecord, 2);
    EXPECT_THAT(shownVisits(), ElementsAre("4", "5", "6"));

    driver.click(QStringLiteral("?INSERT:3"));
    // The visit's form found PACIENTE already set to 2, which comes from the priming.
    ASSERT_EQ(visitCalls, (std::vector<VisitCall> { { InsertRecord, 2 } }));
    EXPECT_THAT(visitsOf(2), ElementsAre(4, 5, 6, 10)); // numbered and added at once, with its parent
    driver.type(QStringLiteral("?CON:MOTIVO"), QStringLiteral("FIEBRE"));
    driver.click(QStringLiteral("?OK"));
    // The new consultation has no date set, so it sorts before those with FECHA 80004 to 80006.
    EXPECT_THAT(shownVisits(), ElementsAre("10", "4", "5", "6")); // undated, so first by date
    EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, QStringLiteral("FIEBRE"));

    // The form's own OK accepts every data control again, its list included: that calls no
    // form of the list.
    driver.type(QStringLiteral("?PAC:NOMBRE"), QStringLiteral("GARCIA ANA MARIA"));
    // Closes the patient form; it completes, and visitCalls still holds one call.
    driver.click(QStringLiteral("?OK:PAC"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(visitCalls.size(), 1u);
    // Index 1 is patient 2, the second patient stored.
    EXPECT_EQ(all<PACIENTES>().at(1).NOMBRE, QStringLiteral("GARCIA ANA MARIA"));
}

TEST_F(ChildListTest, ADoubleClickOnAChildRowChangesThatRow)
{
    startForm(ChangeRecord, 3);
    auto* table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:2")));
    // Row 1 of patient 3's list is consultation 8, because the rows shown are 7, 8 and 9.
    const QPoint second = table->visualRect(table->model()->index(1, 0)).center();
    // A press followed by a double-click, each settled, is what the viewport receives from a real
    // double-click.
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonDblClick }) {
        QMouseEvent event(type, second, table->viewport()->mapToGlobal(second), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &event);
        driver.settle();
    }
    ASSERT_EQ(visitCalls, (std::vector<VisitCall> { { ChangeRecord, 3 } }));
    driver.type(QStringLiteral("?CON:MOTIVO"), QStringLiteral("VACUNA"));
    driver.click(QStringLiteral("?OK"));
    // Index 7 of the stored consultations is the one with code 8.
    EXPECT_EQ(all<CONSULTAS>().at(7).MOTIVO, QStringLiteral("VACUNA")); // consultation 8
    driver.click(QStringLiteral("?CANCEL:PAC"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
}

TEST_F(ChildListTest, CancellingANewPatientTakesTheRowsAddedThroughItsListWithIt)
{
    startForm(InsertRecord, 0);
    EXPECT_THAT(shownVisits(), IsEmpty());
    driver.click(QStringLiteral("?INSERT:3"));
    // A primed new patient gets code 4, after the three stored patients, and the new consultation
    // is primed with it.
    ASSERT_EQ(visitCalls, (std::vector<VisitCall> { { InsertRecord, 4 } }));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(shownVisits(), ElementsAre("10"));

    driver.click(QStringLiteral("?CANCEL:PAC"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Cancelled);
    // Cancelling the patient also removes consultation 10, which was added through its list.
    EXPECT_THAT(visitsOf(4), IsEmpty());
    EXPECT_EQ(all<PACIENTES>().size(), 3u);
}

TEST_F(ChildListTest, AFormOpenedForViewingCallsNoFormFromItsList)
{
    startForm(ViewRecord, 2);
    EXPECT_THAT(shownVisits(), ElementsAre("4", "5", "6"));
    // In view mode all three buttons are disabled.
    for (const char* name : { "?INSERT:3", "?CHANGE:3", "?DELETE:3" })
        EXPECT_FALSE(driver.find(QString::fromUtf8(name))->isEnabled()) << name;
    // The Insert key does not open the list's form either.
    driver.pressKey(QStringLiteral("?BROWSE:2"), keys::Insert);
    EXPECT_THAT(visitCalls, IsEmpty());
    driver.click(QStringLiteral("?CANCEL:PAC"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
}

} // namespace
} // namespace nidora::views::test

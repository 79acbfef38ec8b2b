/*
 * Drives the doctors list from outside through the test driver, using the same startList and
 * closeList pairing on ended as the agenda tests. It checks the single-column list and its one
 * tab, and that doctor 1 cannot be deleted. It checks the numbering of new doctors, including
 * after a deletion whose number is still carried by appointments, patients or consultations. It
 * also checks choosing the current doctor, the icon tick and the setting written, and how the
 * frame command opens the list on its own thread.
 */
#include "views/RecordWindowsTest.h"

#include "controls/ProgramIcon.h"
#include "core/Date.h"
#include "data/records/Catalogue.h"
#include "data/records/ClinicalRecords.h"
#include "framework/KeyCodes.h"
#include "platform/PracticeSettings.h"
#include "practice/BrowseMEDICOS.h"
#include "practice/Procedures.h"
#include "shell/FrameRules.h"
#include "shell/Main.h"
#include "views/ProgramGlobals.h"

#include <QAbstractItemView>
#include <QTabWidget>

#include <gmock/gmock.h>

namespace nidora::practice {
namespace {

using data::MEDICOS;
using testing::ElementsAre;
using views::test::doctor;

class DoctorWindowsTest : public views::test::RecordWindowsTest {
protected:
    void startList()
    {
        // BrowseMEDICOS returns after its window is closed. closeList waits on ended for that.
        driver.start([this] {
            BrowseMEDICOS();
            ended = true;
        });
        ASSERT_NE(driver.window(QStringLiteral("Archivo de Médicos")), nullptr);
    }
    void closeList()
    {
        driver.close(QStringLiteral("Archivo de Médicos"));
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }
    bool deleteEnabled() { return driver.find(QStringLiteral("?DELETE:2"))->isEnabled(); }
    QAbstractItemView* list()
    {
        // The cast assumes ?BROWSE:1 is an item view.
        return static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:1")));
    }

    bool ended = false;
};

TEST_F(DoctorWindowsTest, ListShowsTheDoctorsNamesByNumberUnderItsOneTab)
{
    store(doctor(2, "Gómez"));
    store(doctor(1, "Pérez"));
    // Doctor 2 was stored first, yet Pérez, number 1, is listed first. Rows follow the number, not
    // the storage order nor alphabetical order, despite the tab's caption.
    startList();
    QAbstractItemModel* rows = list()->model();
    ASSERT_EQ(rows->columnCount(), 1);
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Médicos"));
    ASSERT_EQ(rows->rowCount(), 2);
    // Cell text is trimmed before comparing.
    EXPECT_EQ(rows->index(0, 0).data().toString().trimmed(), QStringLiteral("Pérez"));
    EXPECT_EQ(rows->index(1, 0).data().toString().trimmed(), QStringLiteral("Gómez"));
    auto* sheet = qobject_cast<QTabWidget*>(driver.find(QStringLiteral("?CURRENTTAB")));
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->count(), 1);
    EXPECT_EQ(sheet->tabText(0), QStringLiteral("Indice por Nombres"));
    closeList();
}

TEST_F(DoctorWindowsTest, DoctorOneCanNeverBeDeletedFromTheList)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    startList();
    // The list opens on doctor 1, where the delete button is disabled.
    EXPECT_FALSE(deleteEnabled());
    // The Delete key opens no confirmation either, and the context menu offers no Delete.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Delete);
    EXPECT_EQ(driver.window(QStringLiteral("Borrar Registro?")), nullptr);
    QMenu* menu = openContextMenu(QStringLiteral("?BROWSE:1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(entries(*menu), ElementsAre("&Insert", "&Change"));
    menu->close();

    // Down reaches doctor 2, where the button, the key and the menu all allow deletion.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    EXPECT_TRUE(deleteEnabled());
    menu = openContextMenu(QStringLiteral("?BROWSE:1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(entries(*menu), ElementsAre("&Insert", "&Change", "&Delete"));
    menu->close();
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Delete);
    ASSERT_NE(driver.window(QStringLiteral("Borrar Registro?")), nullptr);
    driver.click(QStringLiteral("?OK"));
    const std::vector<MEDICOS> left = all<MEDICOS>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].CODIGO, 1);
    EXPECT_FALSE(deleteEnabled()); // back on doctor 1
    closeList();
}

TEST_F(DoctorWindowsTest, FormAddsADoctorWithEveryFieldUnderTheNextNumber)
{
    store(doctor(1, "Pérez"));
    startList();
    driver.click(QStringLiteral("?INSERT:2"));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Registro")), nullptr);
    const std::pair<const char*, const char*> typed[] = { { "?MED:NOMBRE", "Ana Núñez" },
        { "?MED:MATRICULA", "MP 1234" }, { "?MED:ESPECIALIDAD", "Pediatría" },
        { "?MED:DIRECCION1", "Calle 1" }, { "?MED:DIRECCION2", "Piso 2" }, { "?MED:MAIL", "ana@example.org" },
        { "?MED:OTROS", "Lunes" } };
    // Every field of the form is typed, so each one can be checked in the stored record.
    for (const auto& [name, text] : typed)
        driver.type(QString::fromUtf8(name), QString::fromUtf8(text));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(driver.window(QStringLiteral("Nuevo Registro")), nullptr);
    const std::vector<MEDICOS> stored = all<MEDICOS>();
    ASSERT_EQ(stored.size(), 2u);
    // stored[1] relies on all<MEDICOS>() returning the new doctor after doctor 1.
    const MEDICOS& added = stored[1];
    // One above the highest number in use: 1 + 1 = 2.
    EXPECT_EQ(added.CODIGO, 2);
    EXPECT_THAT((std::vector<QString> { added.NOMBRE, added.MATRICULA, added.ESPECIALIDAD, added.DIRECCION1,
                    added.DIRECCION2, added.MAIL, added.OTROS }),
        ElementsAre("Ana Núñez", "MP 1234", "Pediatría", "Calle 1", "Piso 2", "ana@example.org", "Lunes"));
    closeList();
}

// Deleting a doctor leaves his patients, consultations and appointments with his number: a
// doctor added afterwards is numbered above every number they carry, so that he takes over no
// one's records.
struct CarriedNumber {
    data::FileId carriedBy; // an appointment, a patient or a consultation
    std::uint8_t number; // the doctor number it carries
};

// Lets gtest print each parameter by its file's label and the number.
void PrintTo(const CarriedNumber& c, std::ostream* out)
{
    *out << data::fileDesc(c.carriedBy).label.toStdString() << " " << int(c.number);
}

class DeletedDoctorTest : public DoctorWindowsTest, public testing::WithParamInterface<CarriedNumber> {
protected:
    void storeCarrier(const CarriedNumber& c)
    {
        // The default branch makes a consultation, which covers CONSULTAS and any other FileId
        // passed.
        switch (c.carriedBy) {
        case data::FileId::AGENDA: {
            data::AGENDA slot;
            slot.FECHA = makeDate(2024, 5, 6);
            slot.HORA = makeTime(9, 30);
            slot.MEDICO = c.number;
            store(slot);
            break;
        }
        case data::FileId::PACIENTES: {
            data::PACIENTES child = nidora::test::patient(1, "Pérez, Ana");
            child.MEDICO = c.number;
            store(child);
            break;
        }
        default: {
            data::CONSULTAS visit = nidora::test::consultation(1, 1);
            visit.MEDICO = c.number;
            store(visit);
            break;
        }
        }
    }
};

TEST_P(DeletedDoctorTest, TheNextNewDoctorIsNumberedAboveEveryNumberStillCarried)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    store(doctor(3, "Núñez"));
    storeCarrier(GetParam());
    startList();
    // Two Downs reach row 2, doctor 3, which is the one deleted.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    driver.click(QStringLiteral("?DELETE:2"));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Registro?")), nullptr);
    driver.click(QStringLiteral("?OK"));
    ASSERT_EQ(all<MEDICOS>().size(), 2u);

    driver.click(QStringLiteral("?INSERT:2"));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Registro")), nullptr);
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Ana Núñez"));
    driver.click(QStringLiteral("?OK"));
    const std::vector<MEDICOS> stored = all<MEDICOS>();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].NOMBRE, "Ana Núñez");
    // Worked: with 3 carried, the new doctor gets 4 and does not reuse 3. With 9 carried while
    // only doctors 1 and 2 remain, he gets 10.
    EXPECT_EQ(stored[2].CODIGO, GetParam().number + 1);
    closeList();
}

// The deleted doctor's own records, and those of one deleted long ago whose number is above
// every doctor left.
INSTANTIATE_TEST_SUITE_P(DoctorWindows, DeletedDoctorTest,
    testing::Values(CarriedNumber { data::FileId::AGENDA, 3 }, CarriedNumber { data::FileId::PACIENTES, 3 },
        CarriedNumber { data::FileId::CONSULTAS, 3 }, CarriedNumber { data::FileId::AGENDA, 9 },
        CarriedNumber { data::FileId::PACIENTES, 9 }, CarriedNumber { data::FileId::CONSULTAS, 9 }));

TEST_F(DoctorWindowsTest, FormTakesTheCaptionOfTheButtonThatCalledIt)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    startList();
    // Down moves onto doctor 2 so that ?DELETE:2 is enabled; on doctor 1 it would not open its
    // window.
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    for (const auto& [button, caption] :
        { std::pair { "?INSERT:2", "Nuevo Registro" }, std::pair { "?CHANGE:2", "Editando Registro" },
            std::pair { "?DELETE:2", "Borrar Registro?" } }) {
        driver.click(QString::fromUtf8(button));
        EXPECT_NE(driver.window(QString::fromUtf8(caption)), nullptr) << button;
        // Each window, the delete confirmation included, is cancelled, so both doctors remain.
        driver.click(QStringLiteral("?CANCEL"));
    }
    EXPECT_EQ(all<MEDICOS>().size(), 2u);
    closeList();
}

class CurrentDoctorTest : public DoctorWindowsTest {
protected:
    // Doctor 1 is current for these tests. The destructor sets 0 rather than resetting the whole
    // globals object.
    CurrentDoctorTest() { views::AppGlobals.CurrentPhysician = 1; }
    ~CurrentDoctorTest() override { views::AppGlobals.CurrentPhysician = 0; }

    // Icons are compared by rendering both to 16×16 images and comparing the pixels.
    static QImage picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }
    // Whether each row carries the tick of the current doctor or the empty mark.
    std::vector<bool> ticked()
    {
        const QImage tick = picture(controls::programIcon(QStringLiteral("~si.ico")));
        std::vector<bool> marks;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            marks.push_back(
                picture(list()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>()) == tick);
        return marks;
    }
};

TEST_F(CurrentDoctorTest, SeleccMakesTheHighlightedDoctorCurrentAndStoresHimInTheSettings)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    store(doctor(3, "Núñez"));
    startList();
    // Doctor 1 is current, so only the first row carries the tick.
    EXPECT_THAT(ticked(), ElementsAre(true, false, false));
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    driver.pressKey(QStringLiteral("?BROWSE:1"), keys::Down);
    // ?BUTTON4 makes the highlighted doctor 3 current, writes "medico" to the settings and moves
    // the tick.
    driver.click(QStringLiteral("?BUTTON4"));
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, 3);
    EXPECT_EQ(platform::PracticeSettings::read(QStringLiteral("medico")), QStringLiteral("3"));
    EXPECT_THAT(ticked(), ElementsAre(false, false, true));
    closeList();
}

TEST_F(CurrentDoctorTest, SeleccOnAnEmptyListWritesNothing)
{
    startList();
    // With no row highlighted nothing changes, and the settings file is not even created.
    driver.click(QStringLiteral("?BUTTON4"));
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, 1);
    EXPECT_FALSE(QFileInfo::exists(platform::PracticeSettings::filePath()));
    closeList();
}

TEST_F(DoctorWindowsTest, TheFramesDoctorsCommandOpensTheListOnAThreadOfItsOwn)
{
    store(doctor(1, "Pérez"));
    shell::MainFrame frame;
    shell::FrameServices services;
    services.procedures = procedures();
    const int frameThread
        = framework::StartOnNewThread([&] { shell::runFrameCommand(-3, frame, services); }, 0);
    ASSERT_TRUE(
        driver.runUntil([&] { return driver.window(QStringLiteral("Archivo de Médicos")) != nullptr; }));
    EXPECT_EQ(scheduler.threadCount(), 2); // the command's thread has ended, the list's runs
    EXPECT_EQ(scheduler.find(frameThread), nullptr);
    driver.close(QStringLiteral("Archivo de Médicos"));
    // Closing the list ends its thread and leaves one.
    EXPECT_TRUE(driver.runUntil([&] { return scheduler.threadCount() == 1; }));
}

TEST(DoctorProcedures, EnableTheFramesDoctorsCommand)
{
    const shell::FrameCommand* doctors = shell::findFrameCommand(-3);
    ASSERT_NE(doctors, nullptr);
    ASSERT_STREQ(doctors->procedure, "BrowseMEDICOS");
    views::ProgramGlobals globals;
    globals.grantAllRights();
    EXPECT_TRUE(shell::commandAvailable(*doctors, globals, procedures()));
    // With an empty procedures argument the command is unavailable even with all rights, so
    // availability also needs the named procedure among those passed.
    EXPECT_FALSE(shell::commandAvailable(*doctors, globals, {}));
}

} // namespace
} // namespace nidora::practice

/*
 * Tests the rules the tables' forms keep. A repeated key is refused on insert and on change with
 * the form left open. Renaming a reason, coverage or pathology carries into the files that name
 * it, while coverages and pathologies still named cannot be deleted and reasons can. A pathology's
 * form lists its cases, the plan form bounds months and days, and the growth form primes a new row
 * and takes ages as years and months. Each test lays records on the scratch disk, starts Tablas,
 * picks a page through its panel task and reads the disk back.
 */
#include "TablesWindowsTest.h"

#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "framework/KeyCodes.h"
#include "practice/NameForms.h"
#include "views/DictionarySetup.h"

#include <gmock/gmock.h>

#include <ostream>

namespace nidora::practice::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Messages are matched as whole texts by driver.answer, so these must follow the wording shown to
// the user.
const QString kDuplicate = QStringLiteral("Adding this record creates a duplicate entry for the key");
// %1 is filled with the name of the file holding the reference.
const QString kReferenced = QStringLiteral("This record is referenced from the file %1.");

// The names a file holds, in record order.
template <class R, class Field> QStringList namesIn(nidora::test::DiskFiles& disk, Field R::*field)
{
    QStringList names;
    // Reading every record of the file means the result also shows whether a refused save wrote
    // anything.
    for (const R& record : disk.all<R>())
        names << record.*field;
    return names;
}

// Sets a key field chosen by member pointer, for files whose key is not NOMBRE.
template <class R> R named(QString R::*field, const char* name)
{
    R record;
    record.*field = QString::fromUtf8(name);
    return record;
}

// Only the age in months is set; the measurements stay at their defaults.
data::TABCRECIMIENTO growthRow(std::int16_t months)
{
    data::TABCRECIMIENTO row;
    row.EDAD = months;
    return row;
}

// Ages in record order, to see what priming, typing and cancelling left on disk.
std::vector<std::int16_t> storedAges(nidora::test::DiskFiles& disk)
{
    std::vector<std::int16_t> ages;
    for (const data::TABCRECIMIENTO& row : disk.all<data::TABCRECIMIENTO>())
        ages.push_back(row.EDAD);
    return ages;
}

// ---- the unique keys ---------------------------------------------------------------------

// A table with two rows, its first (the one the list opens on) and another; typing the other's
// key over a new row, or over the first one, is refused.
struct UniqueKeyCase {
    const char* table;
    int task;
    // Empty for reasons, whose buttons have no suffix.
    const char* suffix; // of the page's buttons
    const char* insertForm;
    const char* changeForm;
    // Stores the two rows before the window opens, so the list opens on the first.
    std::function<void(nidora::test::DiskFiles&)> lay;
    // Pairs of entry name and text; a growth age needs two entries.
    std::vector<std::pair<const char*, const char*>> typed; // the other row's key
    // The key column read back, to show the disk is unchanged after each refusal.
    std::function<QStringList(nidora::test::DiskFiles&)> stored;
};

void PrintTo(const UniqueKeyCase& c, std::ostream* out)
{
    *out << c.table;
}

class UniqueKeys : public TablesWindowsTest, public testing::WithParamInterface<UniqueKeyCase> {
protected:
    void typeTheOtherKey()
    {
        // Every pair is typed in order, so the growth case fills both its years and its months.
        for (const auto& [entry, text] : GetParam().typed)
            driver.type(QString::fromUtf8(entry), QString::fromUtf8(text));
    }
    QString button(const char* role)
    {
        // "?INSERT" with suffix ":2" gives "?INSERT:2", the coverages' button; for reasons the
        // name is left as it is.
        return QString::fromUtf8(role) + QString::fromUtf8(GetParam().suffix);
    }
};

TEST_P(UniqueKeys, ANewRowOrAChangeThatRepeatsAKeyIsRefusedAndTheFormCanStayOpen)
{
    const UniqueKeyCase& c = GetParam();
    c.lay(disk);
    // Taken before the window opens, so both refusals are compared against the state laid down.
    const QStringList before = c.stored(disk);
    startTablas();
    clickTask(c.task);

    driver.click(button("?INSERT"));
    typeTheOtherKey();
    // A refused insert only shows the duplicate message.
    refusedWith(kDuplicate, QString::fromUtf8(c.insertForm));
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(c.stored(disk), before);

    // The change form opens on the highlighted first row, so typing the other row's key makes a
    // collision.
    driver.click(button("?CHANGE"));
    ASSERT_NE(driver.window(QString::fromUtf8(c.changeForm)), nullptr);
    typeTheOtherKey();
    // A refused change also offers to save again; answering Cancel keeps the form open.
    refusedWith(kDuplicate, QString::fromUtf8(c.changeForm), true);
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(c.stored(disk), before);
    closeWindow("Tablas");
}

INSTANTIATE_TEST_SUITE_P(OfEveryTable, UniqueKeys,
    testing::Values(
        UniqueKeyCase { "reasons", 0, "", "Nuevo Motivo Consulta", "Cambiar Motivo Consulta",
            [](auto& d) {
                d.store(named(&data::MOTIVOS::MOTIVO, "CONTROL"));
                d.store(named(&data::MOTIVOS::MOTIVO, "FIEBRE"));
            },
            { { "?MOT:MOTIVO", "fiebre" } }, [](auto& d) { return namesIn(d, &data::MOTIVOS::MOTIVO); } },
        UniqueKeyCase { "coverages", 1, ":2", "Nueva Cobertura", "Cambiar Cobertura",
            [](auto& d) {
                d.store(named(&data::OBRASSOCIALES::NOMBRE, "IOMA"));
                d.store(named(&data::OBRASSOCIALES::NOMBRE, "OSDE"));
            },
            { { "?OBR:NOMBRE", "OSDE" } }, [](auto& d) { return namesIn(d, &data::OBRASSOCIALES::NOMBRE); } },
        UniqueKeyCase { "pathologies", 3, ":4", "Agregar Patología", "Cambiar Patología",
            [](auto& d) {
                d.store(named(&data::TABENFERMED::NOMBRE, "ANGINA"));
                d.store(named(&data::TABENFERMED::NOMBRE, "SARAMPIÓN"));
            },
            { { "?TEN:NOMBRE", "sarampión" } },
            [](auto& d) { return namesIn(d, &data::TABENFERMED::NOMBRE); } },
        UniqueKeyCase { "growth ages", 4, ":5", "Nuevo Registro", "Cambiar Registro",
            [](auto& d) {
                d.store(growthRow(12));
                d.store(growthRow(24));
            },
            { { "?EDAD_A", "2" }, { "?EDAD_M", "0" } },
            [](auto& d) {
                QStringList ages;
                for (const std::int16_t age : storedAges(d))
                    ages << QString::number(age);
                return ages;
            } }),
    [](const testing::TestParamInfo<UniqueKeyCase>& which) {
        return QString::fromUtf8(which.param.table).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// ---- the rules between files ---------------------------------------------------------------

class TableRulesTest : public TablesWindowsTest {
protected:
    // IOMA is named by a mother and by her child, CONTROL by two consultations and ANGINA by one
    // illness; OSDE and GRIPE are named by nothing.
    void SetUp() override
    {
        store(named(&data::OBRASSOCIALES::NOMBRE, "IOMA"));
        store(named(&data::OBRASSOCIALES::NOMBRE, "OSDE"));
        data::MADRES mother;
        mother.NOMBRE = QStringLiteral("LUCÍA DÍAZ");
        mother.OBRASOCIAL = QStringLiteral("IOMA");
        store(mother);
        store(nidora::test::patient(1, "ANA DÍAZ", "IOMA", "LUCÍA DÍAZ"));
        store(named(&data::MOTIVOS::MOTIVO, "CONTROL"));
        store(nidora::test::consultation(1, 1, "CONTROL"));
        store(nidora::test::consultation(2, 1, "CONTROL"));
        store(named(&data::TABENFERMED::NOMBRE, "ANGINA"));
        store(named(&data::TABENFERMED::NOMBRE, "GRIPE"));
        data::ENFERMEDADES illness;
        illness.PACIENTE = 1;
        illness.FECHA = 80000;
        illness.ENFERMEDAD = QStringLiteral("ANGINA");
        store(illness);
    }
    // The change button edits the highlighted row, which is each list's first row when its page
    // opens.
    void rename(int task, const char* suffix, const char* entry, const char* to)
    {
        clickTask(task);
        driver.click(QStringLiteral("?CHANGE") + QString::fromUtf8(suffix));
        driver.type(QString::fromUtf8(entry), QString::fromUtf8(to));
        driver.click(QStringLiteral("?OK"));
    }
};

TEST_F(TableRulesTest, RenamingAReasonACoverageOrAPathologyRenamesItWhereverItIsNamed)
{
    startTablas();
    rename(0, "", "?MOT:MOTIVO", "CONTROL SANO");
    rename(1, ":2", "?OBR:NOMBRE", "IOMA PLUS"); // the first coverage
    rename(3, ":4", "?TEN:NOMBRE", "AMIGDALITIS"); // the first pathology
    EXPECT_THAT(namesIn(disk, &data::MOTIVOS::MOTIVO), ElementsAre("CONTROL SANO"));
    // Both consultations follow the rename, not just one.
    EXPECT_THAT(namesIn(disk, &data::CONSULTAS::MOTIVO), ElementsAre("CONTROL SANO", "CONTROL SANO"));
    EXPECT_THAT(namesIn(disk, &data::MADRES::OBRASOCIAL), ElementsAre("IOMA PLUS"));
    EXPECT_THAT(namesIn(disk, &data::PACIENTES::OBRASOCIAL), ElementsAre("IOMA PLUS"));
    EXPECT_THAT(namesIn(disk, &data::ENFERMEDADES::ENFERMEDAD), ElementsAre("AMIGDALITIS"));
    EXPECT_EQ(highlighted("?LIST:4"), QStringLiteral("AMIGDALITIS"));
    closeWindow("Tablas");
}

TEST_F(TableRulesTest, ACoverageOrAPathologyStillNamedIsNotDeletedAndTheFormSaysWhereItIsNamed)
{
    startTablas();
    clickTask(1);
    // Only MADRES is named in the refusal, though the patient also names IOMA.
    driver.click(QStringLiteral("?DELETE:2")); // IOMA, named by a mother and her child
    ASSERT_NE(driver.window(QStringLiteral("Borrar Cobertura?")), nullptr);
    refusedWith(kReferenced.arg(QStringLiteral("MADRES")), QStringLiteral("Borrar Cobertura?"));
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_THAT(namesIn(disk, &data::OBRASSOCIALES::NOMBRE), ElementsAre("IOMA", "OSDE"));

    clickTask(3);
    driver.click(QStringLiteral("?DELETE:4")); // ANGINA, recorded for a patient
    refusedWith(kReferenced.arg(QStringLiteral("ENFERMEDADES")), QStringLiteral("Borrar Patología?"));
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_THAT(namesIn(disk, &data::TABENFERMED::NOMBRE), ElementsAre("ANGINA", "GRIPE"));

    // Those nobody names go.
    driver.pressKey(QStringLiteral("?LIST:4"), keys::Down);
    driver.click(QStringLiteral("?DELETE:4"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(namesIn(disk, &data::TABENFERMED::NOMBRE), ElementsAre("ANGINA"));
    closeWindow("Tablas");
}

TEST_F(TableRulesTest, DeletingAReasonLeavesTheConsultationsThatNameIt)
{
    startTablas();
    // The reasons' page is shown first, so its unsuffixed delete removes CONTROL without checking
    // the consultations.
    driver.click(QStringLiteral("?DELETE"));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Motivo Consulta?")), nullptr);
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(namesIn(disk, &data::MOTIVOS::MOTIVO), IsEmpty());
    EXPECT_THAT(namesIn(disk, &data::CONSULTAS::MOTIVO), ElementsAre("CONTROL", "CONTROL"));
    closeWindow("Tablas");
}

TEST_F(TableRulesTest, APathologysCasesAreThePatientsItWasRecordedFor)
{
    data::PACIENTES other = nidora::test::patient(2, "BRUNO PAZ");
    store(other);
    data::ENFERMEDADES illness;
    illness.PACIENTE = 2;
    illness.FECHA = 80100;
    illness.ANIOS = 3;
    illness.MESES = 2;
    illness.DIAS = 1;
    illness.ENFERMEDAD = QStringLiteral("ANGINA");
    store(illness);
    // The same buffer is stored again with another name, giving the second patient a GRIPE illness
    // that is not listed among ANGINA's cases.
    illness.ENFERMEDAD = QStringLiteral("GRIPE");
    store(illness);
    startTablas();
    clickTask(3);
    driver.click(QStringLiteral("?CHANGE:4"));
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Patología")), nullptr);
    // Unlike the window's sheet, the form's tab strip is shown.
    auto* sheet = static_cast<QTabWidget*>(driver.find(QStringLiteral("?CURRENTTAB")));
    ASSERT_TRUE(sheet->tabBar()->isVisible());
    EXPECT_EQ(sheet->tabText(1), QStringLiteral("Casos"));
    sheet->setCurrentIndex(1);
    // Lets the cases' list fill after the page changes.
    driver.settle();
    EXPECT_THAT(shownRows("?BROWSE:2"),
        ElementsAre(ElementsAre("1", "ANA DÍAZ", "09/01/2020", "0", "0", "0"),
            ElementsAre("2", "BRUNO PAZ", "18/04/2020", "3", "2", "1")));
    driver.click(QStringLiteral("?CANCEL"));
    closeWindow("Tablas");
}

// The consultation form's way in: a reason typed there that is not on file, added through the
// reasons' form called with the insert request on the reason as typed.
TEST_F(TablesWindowsTest, AReasonTypedElsewhereIsAddedThroughItsFormAsTyped)
{
    // Read after the call, to see that the form left the buffer as typed.
    QString left;
    driver.start([&] {
        // The reasons' buffer is set on the procedure's own thread, so the form opens on that
        // text.
        data::Dictionary& data = views::threadDictionary();
        data.buffer<data::MOTIVOS>().MOTIVO = QStringLiteral("DOLOR DE OÍDO");
        answer = framework::callWithRequest(InsertRecord, UpdateMOTIVOS);
        left = data.buffer<data::MOTIVOS>().MOTIVO;
    });
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Motivo Consulta")), nullptr);
    // Trimmed, as the entry may pad its text.
    EXPECT_EQ(static_cast<QLineEdit*>(driver.find(QStringLiteral("?MOT:MOTIVO")))->text().trimmed(),
        QStringLiteral("DOLOR DE OÍDO"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(left, QStringLiteral("DOLOR DE OÍDO"));
    EXPECT_THAT(namesIn(disk, &data::MOTIVOS::MOTIVO), ElementsAre("DOLOR DE OÍDO"));
}

// ---- the plan's age -------------------------------------------------------------------------

class PlanFormTest : public TablesWindowsTest {
protected:
    void openNewDose()
    {
        startTablas();
        clickTask(2);
        driver.click(QStringLiteral("?INSERT:3"));
        ASSERT_NE(driver.window(QStringLiteral("Agregar Registro")), nullptr);
    }
    QString focused()
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
};

TEST_F(PlanFormTest, MonthsAndDaysOutOfRangeAreSaidAsSoonAsTakenAndKeepTheFocus)
{
    openNewDose();
    // 12 months and 31 days are accepted, while 13 and 32 are refused.
    struct {
        const char* entry;
        const char* tooMany;
        const char* message;
        const char* fine;
    } const limits[] = { { "?PLA:MESES", "13", "The value of PLA:MESES must be lower than 12", "12" },
        { "?PLA:DIAS", "32", "The value of PLA:DIAS must be lower than 31", "31" } };
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit.entry);
        driver.type(QString::fromUtf8(limit.entry), QString::fromUtf8(limit.tooMany));
        // Accepting the entry checks it at once, before OK is pressed.
        driver.accept(QString::fromUtf8(limit.entry));
        ASSERT_TRUE(driver.answer(QString::fromUtf8(limit.message), QStringLiteral("OK")));
        // Focus goes back to the refused entry so it can be typed again.
        EXPECT_EQ(focused(), QString::fromUtf8(limit.entry));
        driver.type(QString::fromUtf8(limit.entry), QString::fromUtf8(limit.fine));
        driver.accept(QString::fromUtf8(limit.entry));
        // With a value in range, no message follows.
        EXPECT_EQ(driver.messageBox(QString()), nullptr);
    }
    driver.type(QStringLiteral("?PLA:VACUNA"), QStringLiteral("BCG"));
    driver.click(QStringLiteral("?OK"));
    const std::vector<data::PLANVACUNACION> doses = all<data::PLANVACUNACION>();
    ASSERT_EQ(doses.size(), 1u);
    EXPECT_EQ(doses[0].MESES, 12);
    EXPECT_EQ(doses[0].DIAS, 31);
    // The first dose is given code A.
    EXPECT_EQ(doses[0].CODIGO, QStringLiteral("A"));
    closeWindow("Tablas");
}

TEST_F(PlanFormTest, OkStopsAtAMonthOutOfRangeAndWritesNothing)
{
    openNewDose();
    driver.type(QStringLiteral("?PLA:MESES"), QStringLiteral("40"));
    driver.click(QStringLiteral("?OK"));
    // Any message naming PLA:MESES is matched; the loop answers however many more follow.
    ASSERT_TRUE(driver.answer(QStringLiteral("PLA:MESES"), QStringLiteral("OK")));
    while (driver.messageBox(QStringLiteral("PLA:MESES")))
        driver.answer(QStringLiteral("PLA:MESES"), QStringLiteral("OK"));
    EXPECT_NE(driver.window(QStringLiteral("Agregar Registro")), nullptr);
    EXPECT_EQ(focused(), QStringLiteral("?PLA:MESES"));
    // Nothing is written while the form stays open.
    EXPECT_THAT(all<data::PLANVACUNACION>(), IsEmpty());
    driver.click(QStringLiteral("?CANCEL"));
    closeWindow("Tablas");
}

// ---- the growth row's age -------------------------------------------------------------------

class GrowthFormTest : public TablesWindowsTest {
protected:
    void openGrowthPage()
    {
        startTablas();
        clickTask(4);
    }
    QString shown(const char* entry)
    {
        return static_cast<QLineEdit*>(driver.find(QString::fromUtf8(entry)))->text().trimmed();
    }
    void typeAge(const char* years, const char* months)
    {
        driver.type(QStringLiteral("?EDAD_A"), QString::fromUtf8(years));
        driver.type(QStringLiteral("?EDAD_M"), QString::fromUtf8(months));
    }
};

TEST_F(GrowthFormTest, ANewRowComesOneMonthAfterTheHighestAgeAndAnyAgeCanBeTypedOverIt)
{
    openGrowthPage();
    driver.click(QStringLiteral("?INSERT:5"));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Registro")), nullptr);
    EXPECT_EQ(shown("?EDAD_A"), QStringLiteral("0"));
    // An empty table's first row is 0 years and 1 month.
    EXPECT_EQ(shown("?EDAD_M"), QStringLiteral("1")); // the first row of an empty table
    // Insert stores the primed row before OK, so typing over it changes that stored row.
    EXPECT_THAT(storedAges(disk), ElementsAre(1)); // added at once
    typeAge("0", "0"); // a row of birth values
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(storedAges(disk), ElementsAre(0));

    // Stored while the window is open; the next priming still finds 72 as the highest age.
    store(growthRow(72));
    driver.click(QStringLiteral("?INSERT:5"));
    EXPECT_EQ(shown("?EDAD_A"), QStringLiteral("6"));
    // 72 months plus one is 73, shown as 6 years and 1 month.
    EXPECT_EQ(shown("?EDAD_M"), QStringLiteral("1"));
    typeAge("22", "0");
    driver.type(QStringLiteral("?TCR:ALTURA_7_2"), QStringLiteral("180.5"));
    driver.type(QStringLiteral("?TCR:PC_1_1"), QStringLiteral("-1.5"));
    driver.click(QStringLiteral("?OK"));
    // 22 years and 0 months is stored as 264.
    EXPECT_THAT(storedAges(disk), ElementsAre(0, 72, 264));
    const data::TABCRECIMIENTO added = all<data::TABCRECIMIENTO>().back();
    // Heights and head sizes are kept in tenths: 180.5 becomes 1805 and -1.5 becomes -15.
    EXPECT_EQ(added.ALTURA[6][1], 1805);
    EXPECT_EQ(added.PC[0][0], -15);
    EXPECT_EQ(highlighted("?LIST:5"), QStringLiteral("22"));
    closeWindow("Tablas");
}

TEST_F(GrowthFormTest, MonthsPastElevenCarryIntoTheYearsShownNextTime)
{
    store(growthRow(5));
    openGrowthPage();
    driver.click(QStringLiteral("?CHANGE:5"));
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Registro")), nullptr);
    // 1 year and 15 months is stored as 12 + 15 = 27 months.
    typeAge("1", "15");
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(storedAges(disk), ElementsAre(27));
    driver.click(QStringLiteral("?CHANGE:5"));
    EXPECT_EQ(shown("?EDAD_A"), QStringLiteral("2"));
    // 27 months is shown again as 2 years and 3 months.
    EXPECT_EQ(shown("?EDAD_M"), QStringLiteral("3"));
    driver.click(QStringLiteral("?CANCEL"));
    closeWindow("Tablas");
}

TEST_F(GrowthFormTest, CancellingANewRowTakesBackTheRowItsPrimingAdded)
{
    store(growthRow(12));
    openGrowthPage();
    driver.click(QStringLiteral("?INSERT:5"));
    // Priming added 13, one month past the highest stored age.
    EXPECT_THAT(storedAges(disk), ElementsAre(12, 13));
    driver.click(QStringLiteral("?CANCEL"));
    // Cancel deletes the primed row, leaving the table as it was.
    EXPECT_THAT(storedAges(disk), ElementsAre(12));
    closeWindow("Tablas");
}

} // namespace
} // namespace nidora::practice::test

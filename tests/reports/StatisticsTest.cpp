// The statistics charts: what each kind of count gathers from the diagnoses and consultations,
// and the windows that count, fill GRAFICO, title the chart and show it on their own thread.
#include "clinical/ChartViewerFixture.h"

#include "reports/StatisticsCharts.h"
#include "reports/StatisticsCounting.h"
#include "reports/StatisticsWindows.h"

#include "core/Clock.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "views/ProgramGlobals.h"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nidora::reports {
namespace {

using data::CONSULTAS;
using data::ENFERMEDADES;
using data::GRAFICO;
using data::PACIENTES;
using testing::ElementsAre;
using testing::IsEmpty;

// Builds a diagnosis for a patient code with the condition name, its date and the age in years
// stored with it; the years are narrowed to one unsigned byte.
ENFERMEDADES diagnosis(std::int32_t patient, const char* name, Date date, int years = 0)
{
    ENFERMEDADES e;
    e.PACIENTE = patient;
    e.ENFERMEDAD = QString::fromUtf8(name);
    e.FECHA = date;
    e.ANIOS = std::uint8_t(years);
    return e;
}

// Builds a consultation carrying its own record code besides the patient code, with the reason
// decoded from UTF-8 and the stored years narrowed to one byte.
CONSULTAS consultation(std::int32_t code, std::int32_t patient, const char* reason, Date date, int years = 0)
{
    CONSULTAS c;
    c.CODIGO = code;
    c.PACIENTE = patient;
    c.MOTIVO = QString::fromUtf8(reason);
    c.FECHA = date;
    c.ANIOS = std::uint8_t(years);
    return c;
}

// Builds a patient whose sex text is read as Latin-1; an empty text gives a patient that the
// by-sex count puts in its blank third slice.
PACIENTES child(std::int32_t code, const char* sex)
{
    PACIENTES p;
    p.CODIGO = code;
    p.NOMBRE = QStringLiteral("Niño %1").arg(code);
    p.SEXO = QString::fromLatin1(sex);
    return p;
}

// Keeps only the counted values, in row order, so expectations can check counts without the x
// positions or labels.
std::vector<double> counts(const std::vector<ChartRow>& rows)
{
    std::vector<double> ys;
    for (const ChartRow& row : rows)
        ys.push_back(row.y);
    return ys;
}

// Runs the counting function straight against the thread's dictionary, with no window involved.
class StatisticsCountTest : public clinical::test::ChartViewerTest {
protected:
    // Opens the counted file and the patient file, counts, and closes both whether or not the
    // count succeeded; a failed count comes back as an empty vector and also fails the has_value
    // expectation.
    std::vector<ChartRow> count(CountedFile file, Grouping grouping, const StatisticsSelection& selection)
    {
        data::Dictionary& data = views::threadDictionary();
        // Pathologies are counted from the diagnoses, and the other kind from the consultations.
        const data::FileId source
            = file == CountedFile::Pathologies ? data::FileId::ENFERMEDADES : data::FileId::CONSULTAS;
        // The patient file is opened for every grouping because the by-sex count looks up each
        // case's patient.
        for (const data::FileId each : { source, data::FileId::PACIENTES })
            EXPECT_EQ(data.access(each).open(), data::AccessResult::Ok);
        std::optional<std::vector<ChartRow>> rows = countChartRows(data, file, grouping, selection);
        // Closing comes before the expectations, so a failed count still leaves both files closed
        // for the next call in the same test.
        for (const data::FileId each : { source, data::FileId::PACIENTES })
            data.access(each).close();
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(std::vector<ChartRow> {});
    }
};

// A diagnosis counts in a month of the selected year only when the whole date falls in that year:
// 31 January and 1 February 2010 count, while 31 December 2009, 1 January 2011 and the "Otitis"
// case do not.
TEST_F(StatisticsCountTest, MonthsAreAlwaysTwelveAndAYearEndsOnItsLastDay)
{
    store(diagnosis(1, "Gripe", makeDate(2010, 1, 31)));
    store(diagnosis(2, "Gripe", makeDate(2010, 2, 1)));
    store(diagnosis(3, "Gripe", makeDate(2011, 1, 1)));
    store(diagnosis(4, "Gripe", makeDate(2009, 12, 31)));
    store(diagnosis(5, "Otitis", makeDate(2010, 3, 3)));
    const std::vector<ChartRow> rows
        = count(CountedFile::Pathologies, Grouping::Monthly, { .name = "Gripe", .year = 2010 });
    // Only January and February hold a case, one each; the other ten months stay as zero rows.
    EXPECT_THAT(counts(rows), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[11].x, 12);
    // Monthly rows carry no label: the month is given by x alone, 1 to 12.
    EXPECT_EQ(rows[0].label, QString());

    // A name with no cases at all still gets twelve rows, each zero.
    EXPECT_THAT(
        counts(count(CountedFile::Pathologies, Grouping::Monthly, { .name = "Sarampión", .year = 2010 })),
        ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(StatisticsCountTest, ANameIsMatchedAsTheKeyMatchesItWhateverItsCase)
{
    // In key order these interleave by date: a case-sensitive comparison would stop at the
    // first "CONTROL" and miss the later "Control".
    store(consultation(1, 1, "Control", makeDate(2010, 3, 1)));
    store(consultation(2, 1, "CONTROL", makeDate(2010, 3, 2)));
    // Blanks after the name are ignored on both sides, so "control  " matches the selection
    // "Control   ".
    store(consultation(3, 1, "control  ", makeDate(2010, 4, 2)));
    store(consultation(4, 1, "Control", makeDate(2010, 5, 2)));
    // "Controles" begins with the name but is another name, so it is not counted. With it left
    // out, March gets 2, April 1 and May 1.
    store(consultation(5, 1, "Controles", makeDate(2010, 5, 3)));
    EXPECT_THAT(
        counts(count(CountedFile::Consultations, Grouping::Monthly, { .name = "Control   ", .year = 2010 })),
        ElementsAre(0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0));
}

// Yearly rows appear only for years with cases, in rising order, with the year as x and no label.
// A name with no cases yields no rows.
TEST_F(StatisticsCountTest, YearsGetARowOnlyWhenTheyHaveCases)
{
    store(consultation(1, 1, "Fiebre", makeDate(2005, 6, 1)));
    store(consultation(2, 1, "Fiebre", makeDate(2005, 7, 1)));
    store(consultation(3, 1, "Fiebre", makeDate(2008, 1, 1)));
    store(consultation(4, 1, "Gripe", makeDate(2006, 1, 1)));
    // 2005 holds two cases and 2008 one. 2006 holds only "Gripe" and 2007 holds nothing, so
    // neither gets a row.
    EXPECT_THAT(count(CountedFile::Consultations, Grouping::Yearly, { .name = "Fiebre" }),
        ElementsAre(ChartRow { 2005, 2, {} }, ChartRow { 2008, 1, {} }));
    EXPECT_THAT(count(CountedFile::Consultations, Grouping::Yearly, { .name = "Vacuna" }), IsEmpty());
}

// Three slices come back in a fixed order: "Niños" for M, "Niñas" for F, and " " for a blank sex.
TEST_F(StatisticsCountTest, SexSlicesCountEachCaseOnceAndAMissingPatientNowhere)
{
    store(child(1, "M"));
    store(child(2, "F"));
    store(child(3, ""));
    const Date day = makeDate(2010, 5, 5);
    store(diagnosis(1, "Asma", day));
    store(diagnosis(1, "Asma", day + 1));
    store(diagnosis(2, "Asma", day + 2));
    store(diagnosis(3, "Asma", day + 3));
    store(diagnosis(9, "Asma", day + 4)); // no such patient
    store(diagnosis(2, "Asma", day + 40)); // after the range
    // The first date counts: the case on day itself is included. Patient 1 gives 2, patient 2
    // gives 1 inside the ten days, the blank-sex patient 3 gives 1, and patient 9 is counted
    // nowhere.
    EXPECT_THAT(
        count(CountedFile::Pathologies, Grouping::BySex, { .name = "Asma", .from = day, .to = day + 10 }),
        ElementsAre(ChartRow { 1, 2, QStringLiteral("Niños") }, ChartRow { 2, 1, QStringLiteral("Niñas") },
            ChartRow { 3, 1, QStringLiteral(" ") }));
    // From the beginning when no first date is given; the last date after the first counts nothing.
    EXPECT_THAT(counts(count(CountedFile::Pathologies, Grouping::BySex, { .name = "Asma", .to = day + 40 })),
        ElementsAre(2, 2, 1));
    // A reversed range still returns all three slices, each zero, rather than no rows.
    EXPECT_THAT(counts(count(CountedFile::Pathologies, Grouping::BySex,
                    { .name = "Asma", .from = day + 5, .to = day })),
        ElementsAre(0, 0, 0));
}

// Age groups use the years stored on each case, never a birth date. A group takes its lower bound
// and stops below its upper one, and the last group includes its own bound: 0 | 1,4 | 5,9 | 10,15.
TEST_F(StatisticsCountTest, AgeGroupsTakeTheStoredYearsAgainstTheirBounds)
{
    const Date day = makeDate(2012, 8, 1);
    std::int32_t code = 0;
    for (int years : { 0, 1, 4, 5, 9, 10, 15 }) {
        ++code;
        // The code doubles as a day offset, so the seven cases fall on day+1 to day+7, inside the
        // thirty-day range.
        store(consultation(code, 1, "Control", day + code, years));
    }
    // No ages are set here, so the groups use the bounds 1, 5 and 10 that the labels below show.
    const StatisticsSelection usual { .name = "Control", .from = day, .to = day + 30 };
    const std::vector<ChartRow> rows = count(CountedFile::Consultations, Grouping::ByAge, usual);
    EXPECT_THAT(counts(rows), ElementsAre(1, 2, 2, 2));
    ASSERT_EQ(rows.size(), 4u);
    // Each bound is padded to two characters in the labels, which gives the doubled spaces.
    EXPECT_EQ(rows[0].label, QStringLiteral("menores de  1 años"));
    EXPECT_EQ(rows[1].label, QStringLiteral(" 1 a  5 años"));
    EXPECT_EQ(rows[2].label, QStringLiteral(" 5 a 10 años"));
    EXPECT_EQ(rows[3].label, QStringLiteral("mayores de 10 años"));

    StatisticsSelection crossed = usual;
    // Each group tests its own bounds, so 4 and 5 fall both below 6 and from 3 to 12.
    crossed.ages = { 6, 3, 12 };
    // With bounds 6, 3 and 12: below 6 takes 0, 1, 4 and 5, which is 4. From 6 to 3 takes nothing.
    // From 3 to 12 takes 4, 5, 9 and 10, which is 4. From 12 up takes only 15, which is 1.
    EXPECT_THAT(counts(count(CountedFile::Consultations, Grouping::ByAge, crossed)), ElementsAre(4, 0, 4, 1));
}

// A selection that is empty or all blanks matches no case, not even a consultation whose reason is
// blank.
TEST_F(StatisticsCountTest, ABlankSelectionMatchesNothing)
{
    store(consultation(1, 1, "", makeDate(2010, 1, 1)));
    store(consultation(2, 1, "Gripe", makeDate(2010, 1, 2)));
    EXPECT_THAT(
        counts(count(CountedFile::Consultations, Grouping::Monthly, { .name = "    ", .year = 2010 })),
        ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(count(CountedFile::Consultations, Grouping::Yearly, { .name = "" }), IsEmpty());
}

// Charts are looked up by window name, and a name that is no statistics chart gives null. The
// subtitle pads the name to that chart's width, then adds the year or the date range.
TEST(StatisticsTextsTest, SubtitlesKeepTheSelectionAtItsFullWidth)
{
    const StatisticsChart* monthly = statisticsChart(QStringLiteral("PantallaG1"));
    const StatisticsChart* bySex = statisticsChart(QStringLiteral("PantallaG23"));
    const StatisticsChart* yearly = statisticsChart(QStringLiteral("PantallaG22"));
    ASSERT_TRUE(monthly && bySex && yearly);
    EXPECT_EQ(statisticsChart(QStringLiteral("PantallaG5")), nullptr);
    EXPECT_EQ(chartSubtitle(*monthly, QStringLiteral("Gripe"), 2010, 0, 0),
        QStringLiteral("Gripe                2010"));
    // Dates are written as dd/MM/yy and joined by a hyphen, and the whole subtitle is padded to 43
    // characters.
    EXPECT_EQ(
        chartSubtitle(*bySex, QStringLiteral("Control"), 0, makeDate(2010, 1, 5), makeDate(2011, 12, 31)),
        QStringLiteral("Control                   05/01/10-31/12/11"));
    EXPECT_EQ(
        chartSubtitle(*bySex, QStringLiteral("Control"), 0, makeDate(2010, 1, 5), makeDate(2011, 12, 31))
            .size(),
        43);
    // Zero for the year and for both dates means none was given, and the subtitle is then only the
    // name, padded to 25.
    EXPECT_EQ(chartSubtitle(*yearly, QStringLiteral("Control"), 0, 0, 0),
        QStringLiteral("Control").leftJustified(25));
}

class StatisticsWindowTest : public clinical::test::ChartViewerTest {
protected:
    // The program globals are reset before and after each test, so a year, dates or a selection
    // cannot carry over from one test to the next.
    StatisticsWindowTest() { views::AppGlobals = views::ProgramGlobals {}; }
    ~StatisticsWindowTest() override { views::AppGlobals = views::ProgramGlobals {}; }

    // Starts the window on a thread of its own; `left` holds the thread's chart parameters once
    // the window has returned.
    void startWindow(void (*procedure)())
    {
        // This is reset before the start, so a later wait on closed sees only this window's
        // return.
        closed = false;
        driver.start([this, procedure] {
            procedure();
            left = clinical::chartParameters();
            closed = true;
        });
        // The test stops here if the statistics window never appears.
        ASSERT_NE(driver.window(QStringLiteral("Graficas")), nullptr);
    }

    // The clock is held at 15 June 2011, so "this year" is 2011 and "today" is 15/06/11 in the
    // expectations.
    Clock::Fixed clock { QDateTime(QDate(2011, 6, 15), QTime(10, 0)) };
};

TEST_F(StatisticsWindowTest, MonthlyConsultationsOpenOnThisYearAndShowTheirBars)
{
    store(consultation(1, 1, "Gripe", makeDate(2011, 2, 3)));
    store(consultation(2, 1, "GRIPE", makeDate(2011, 2, 4)));
    store(consultation(3, 1, "Gripe", makeDate(2011, 9, 4)));
    // Another window's points, in the shared file: this window fills a copy of its own.
    store(clinical::test::point(2, 5, 7));
    startWindow(PantallaG21);
    // The year box opens on the clock's current year.
    EXPECT_EQ(views::AppGlobals.ANIO, 2011);
    driver.type(QStringLiteral("?SELECTMOTIVO"), QStringLiteral("Gripe"));
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_NE(driver.window(QStringLiteral("Gráfico")), nullptr);
    // The window's own copy holds twelve monthly points. Index 1 is February, with 2 cases
    // ("Gripe" and "GRIPE"), and index 8 is September, with 1.
    const std::vector<GRAFICO> rows = clinical::test::ownCopyPoints();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1].SERIE, 1);
    EXPECT_EQ(rows[1].Y, 2);
    EXPECT_EQ(rows[8].Y, 1);
    closeViewer();
    // Closing the chart viewer also ends the statistics window's thread.
    EXPECT_EQ(driver.window(QStringLiteral("Graficas")), nullptr) << "the window closes with its chart";
    EXPECT_EQ(all<GRAFICO>().size(), 1u) << "the other window's points are left alone";
    EXPECT_TRUE(clinical::test::scratchCopiesOnDisk().isEmpty()) << "the copy goes with its window";
    // The title is padded to 33 characters.
    EXPECT_EQ(left.ChartTitle, QStringLiteral("DISTRIBUCION MENSUAL CONSULTAS").leftJustified(33));
    EXPECT_EQ(left.ChartSubtitle.trimmed(), QStringLiteral("Gripe                     2011"));
    EXPECT_EQ(left.ChartXTitle.trimmed(), QStringLiteral("Meses"));
    EXPECT_EQ(left.ChartYTitle.trimmed(), QStringLiteral("# Casos"));
    EXPECT_EQ(left.ChartSeriesText.trimmed(), QStringLiteral("Casos mensuales*"));
    EXPECT_EQ(left.ChartColors[0], 0x3C14DCu);
    // Saved under the chart's own title, not as a nameless ".jpg".
    EXPECT_EQ(left.ChartImageName.trimmed(), QStringLiteral("DISTRIBUCION MENSUAL CONSULTAS"));
    // The reason typed stays in the program globals after the window has returned.
    EXPECT_EQ(views::AppGlobals.SELECTMOTIVO.trimmed(), QStringLiteral("Gripe"));
}

TEST_F(StatisticsWindowTest, AgeGroupsOpenAtTheirUsualBoundsAndPieTheGroups)
{
    store(diagnosis(1, "Asma", makeDate(2011, 1, 10), 0));
    store(diagnosis(2, "Asma", makeDate(2011, 1, 11), 7));
    startWindow(PantallaG4);
    // The last date opens on the clock's today, and the first date is left empty.
    EXPECT_EQ(views::AppGlobals.HF, Clock::today()) << "the last date starts at today";
    driver.type(QStringLiteral("?SELECTPATOLOGIA"), QStringLiteral("Asma"));
    driver.type(QStringLiteral("?EDAD2"), QStringLiteral("8"));
    // Return is sent to the line edit inside the ?EDAD2 control so its accept handling runs. The
    // settle lets the window process it before the label is read.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(driver.find(QStringLiteral("?EDAD2"))->findChild<QLineEdit*>(), &enter);
    driver.settle();
    EXPECT_EQ(qobject_cast<QLabel*>(driver.find(QStringLiteral("?EDAD2:2")))->text().trimmed(),
        QStringLiteral("8"));
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_NE(driver.window(QStringLiteral("Gráfico")), nullptr);
    const std::vector<GRAFICO> rows = clinical::test::ownCopyPoints();
    ASSERT_EQ(rows.size(), 4u);
    // The second group's bound moves from 5 to 8. The case aged 7 therefore falls in "1 a 8" and
    // the one aged 0 below 1.
    EXPECT_EQ(rows[1].REFERENCIA, QStringLiteral(" 1 a  8 años"));
    EXPECT_EQ(rows[0].Y + rows[1].Y + rows[2].Y + rows[3].Y, 2);
    EXPECT_EQ(rows[0].Y, 1);
    EXPECT_EQ(rows[1].Y, 1);
    closeViewer();
    EXPECT_EQ(left.ChartTitle.trimmed(), QStringLiteral("DISTRIB. PATOLOGIAS POR EDADES"));
    // With no first date, the range part shows only the hyphen and today's date.
    EXPECT_EQ(left.ChartSubtitle,
        (QStringLiteral("Asma").leftJustified(29) + QStringLiteral("-15/06/11")).leftJustified(43));
}

TEST_F(StatisticsWindowTest, TwoWindowsFilledInTurnEachRedrawTheirOwnCounts)
{
    store(consultation(1, 1, "Gripe", makeDate(2011, 2, 3)));
    store(consultation(2, 1, "Gripe", makeDate(2011, 2, 4)));
    store(consultation(3, 1, "Gripe", makeDate(2011, 9, 4)));
    store(diagnosis(1, "Asma", makeDate(2005, 3, 1)));
    store(diagnosis(1, "Asma", makeDate(2008, 3, 1)));
    store(diagnosis(2, "Asma", makeDate(2008, 4, 1)));
    int ended = 0;
    // Starts a window on its own thread, types its selection and presses its OK. The button is
    // looked up inside the selection field's top-level window, not by name across the application.
    const auto show = [&](void (*procedure)(), const char* selection, const char* text) {
        // ended is captured by reference. The wait further down keeps the test alive until both
        // threads have added to it.
        driver.start([&ended, procedure] {
            procedure();
            ++ended;
        });
        driver.type(QString::fromLatin1(selection), QString::fromLatin1(text));
        // The OK of this window: the first one's is there too, greyed while its chart is shown.
        QWidget* window = driver.find(QString::fromLatin1(selection))->window();
        window->findChild<QAbstractButton*>(QStringLiteral("?BUTTON1"))->click();
        driver.settle();
    };
    show(PantallaG21, "?SELECTMOTIVO", "Gripe");
    // Each OK that shows a chart adds one chart record.
    ASSERT_EQ(charts.records().size(), 1u);
    show(PantallaG2, "?SELECTPATOLOGIA", "Asma");
    ASSERT_EQ(charts.records().size(), 2u);
    platform::ChartRecord& monthly = *charts.records()[0];
    platform::ChartRecord& yearly = *charts.records()[1];
    EXPECT_EQ(clinical::test::scratchCopiesOnDisk().size(), 4)
        << "two copies, each held: " << qPrintable(clinical::test::scratchCopiesOnDisk().join(' '));

    // The first chart made again at a new size reads its own window's rows, not the latest.
    monthly.parent->resize(monthly.parent->size() + QSize(80, 40));
    driver.settle();
    // The resize makes a second drawing, and back() is the redrawn one.
    ASSERT_EQ(monthly.drawings.size(), 2u);
    ASSERT_EQ(monthly.drawings.back().bars.size(), 1u);
    // February's 2 and September's 1 come from the monthly window's own rows. The yearly window
    // filled its rows later.
    EXPECT_THAT(monthly.drawings.back().bars[0].values, ElementsAre(0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0));
    EXPECT_EQ(monthly.drawings.back().labelAxis->labels, "1*2*3*4*5*6*7*8*9*10*11*12*");
    yearly.parent->resize(yearly.parent->size() + QSize(80, 40));
    driver.settle();
    ASSERT_EQ(yearly.drawings.size(), 2u);
    EXPECT_THAT(yearly.drawings.back().bars[0].values, ElementsAre(1, 2));
    // The yearly bars hold 1 for 2005 and 2 for 2008, with only those years labelled.
    EXPECT_EQ(yearly.drawings.back().labelAxis->labels, "2005*2008*");

    // Both chart viewers are closed. Each window then returns, and its copy goes with it.
    driver.close(QStringLiteral("Gráfico"));
    driver.close(QStringLiteral("Gráfico"));
    ASSERT_TRUE(driver.runUntil([&] { return ended == 2; }));
    EXPECT_TRUE(clinical::test::scratchCopiesOnDisk().isEmpty())
        << qPrintable(clinical::test::scratchCopiesOnDisk().join(' '));
    // Both windows wrote only to their own copies.
    EXPECT_TRUE(all<GRAFICO>().empty()) << "the shared file is not filled";
}

TEST_F(StatisticsWindowTest, ARangeThatEndsBeforeItStartsIsRefusedAndTheWindowStaysOpen)
{
    store(child(1, "F"));
    store(diagnosis(1, "Asma", makeDate(2011, 5, 20)));
    startWindow(PantallaG3);
    driver.type(QStringLiteral("?SELECTPATOLOGIA"), QStringLiteral("Asma"));
    driver.type(QStringLiteral("?DF"), QStringLiteral("10/05/2011"));
    // Accepting commits the typed text as the field's date before the next field is filled.
    driver.accept(QStringLiteral("?DF"));
    driver.type(QStringLiteral("?HF"), QStringLiteral("01/05/2011"));
    driver.accept(QStringLiteral("?HF"));
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_TRUE(
        driver.answer(QStringLiteral("LA FECHA DESDE ES POSTERIOR A LA FECHA HASTA"), QStringLiteral("OK")));
    EXPECT_TRUE(charts.records().empty()) << "no chart is shown";
    EXPECT_NE(driver.window(QStringLiteral("Graficas")), nullptr);
    // After the refusal, focus is put back on the first date.
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?DF")));

    // Mended, the same window shows its chart.
    driver.type(QStringLiteral("?HF"), QStringLiteral("31/05/2011"));
    driver.accept(QStringLiteral("?HF"));
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_NE(driver.window(QStringLiteral("Gráfico")), nullptr);
    // The only patient is "F", so the one case in May lands in the middle slice.
    EXPECT_THAT(drawing().pies.at(0).values, ElementsAre(0, 1, 0));
    closeViewer();
}

// A year outside the years the box takes is refused with the range it takes, below it as
// above it; the year held stays.
TEST_F(StatisticsWindowTest, AYearOutOfRangeIsRefusedWithTheRange)
{
    // The year box takes 1900 to 3000. Each refusal leaves the held year at 2011.
    startWindow(PantallaG21);
    const QString refusal = QStringLiteral("El número está fuera del rango permitido: de 1900 a 3000");
    for (const char* year : { "1850", "3001" }) {
        SCOPED_TRACE(year);
        driver.type(QStringLiteral("?ANIO"), QString::fromLatin1(year));
        driver.accept(QStringLiteral("?ANIO"));
        ASSERT_TRUE(driver.answer(refusal, QStringLiteral("OK")));
        EXPECT_EQ(views::AppGlobals.ANIO, 2011);
        // A valid year is put back so that each attempt in the loop starts from the same state.
        driver.type(QStringLiteral("?ANIO"), QStringLiteral("2011"));
        driver.accept(QStringLiteral("?ANIO"));
    }
    // The window closes without OK, and the test waits for its thread to return.
    driver.close(QStringLiteral("Graficas"));
    ASSERT_TRUE(driver.runUntil([this] { return closed; }));
}

TEST_F(StatisticsWindowTest, ClosingWithoutOkLeavesTheLastChartAlone)
{
    // A point already in the shared file must survive a window closed without OK.
    store(clinical::test::point(1, 3, 4));
    startWindow(PantallaG2);
    driver.close(QStringLiteral("Graficas"));
    ASSERT_TRUE(driver.runUntil([this] { return closed; }));
    EXPECT_EQ(all<GRAFICO>().size(), 1u);
}

} // namespace
} // namespace nidora::reports

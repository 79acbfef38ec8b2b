// The patient's growth charts: the ages that each chart draws and where, and the fill of a copy
// of GRAFICO of the chart's own with the reference curves and the child's own measures before
// the line viewer shows them.
#include "clinical/ChartViewerFixture.h"

#include "clinical/GrowthCharts.h"

#include "core/Date.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "data/records/ReferenceRecords.h"
#include "support/OtherStation.h"
#include "views/DictionarySetup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace nidora::clinical {
namespace {

using data::CONSULTAS;
using data::GRAFICO;
using data::PACIENTES;
using data::TABCRECIMIENTO;
using testing::ElementsAre;
using testing::IsEmpty;

// The charts by their buttons' controls.
enum Button { Weight0to6, WeightFirstYear, Weight6to18, Height0to6, HeightFirstYear, Height6to18, Head };

TEST(GrowthChartAgesTest, AnAgeIsCountedInYearsOf360DaysOrMonthsOf30)
{
    // Two years, three months and eighteen days is 2 × 360 + 3 × 30 + 18 = 828 days. The year
    // charts divide by 360 to get 2.3, and the head chart divides by 30 to get 27.6 months.
    EXPECT_DOUBLE_EQ(consultationX(growthChartOf(Weight0to6), 2, 3, 18), 2.3);
    EXPECT_DOUBLE_EQ(consultationX(growthChartOf(Head), 2, 3, 18), 27.6);
    // The first-year chart also counts in months of 30 days: 0 × 360 + 1 × 30 + 10 = 40 days,
    // which is 40 / 30 = 1 + 10 / 30.
    EXPECT_DOUBLE_EQ(consultationX(growthChartOf(WeightFirstYear), 0, 1, 10), 1 + 10 / 30.0);
    EXPECT_DOUBLE_EQ(consultationX(growthChartOf(Height6to18), 7, 0, 0), 7);
}

TEST(GrowthChartAgesTest, EachChartDrawsTheStoredAgesOfItsRange)
{
    struct Case {
        Button chart;
        int years, months, days;
        bool drawn;
    };
    // Each row gives the stored years, months and days and whether the chart keeps that age.
    // Months are not carried into years, so 5 years 12 months counts as 72 months, the same as 6
    // years.
    const Case cases[] = {
        // The 0-6-year and head charts look at whole months only.
        { Weight0to6, 0, 0, 0, true },
        { Weight0to6, 6, 0, 29, true },
        { Weight0to6, 6, 1, 0, false },
        { Height0to6, 5, 12, 0, true },
        { Head, 2, 0, 15, true },
        { Head, 2, 1, 0, false },
        // The first-year charts count the days.
        { WeightFirstYear, 1, 0, 0, true },
        { WeightFirstYear, 0, 11, 30, true },
        { WeightFirstYear, 1, 0, 1, false },
        { HeightFirstYear, 0, 12, 1, false },
        // The 6-18-year charts from 72 months to 216, whole months.
        { Weight6to18, 5, 11, 29, false },
        { Weight6to18, 6, 0, 0, true },
        { Height6to18, 18, 0, 20, true },
        { Height6to18, 18, 1, 0, false },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << growthChartOf(each.chart).title << " at " << each.years << "a "
                                        << each.months << "m " << each.days << "d");
        // The 0-6 chart keeps 6y 0m 29d because the days are dropped and 72 months is still in
        // range. It refuses 6y 1m because 73 months is past 72. The first-year charts refuse 1y 0m
        // 1d because 361 days is past 360.
        EXPECT_EQ(drawsAge(growthChartOf(each.chart), each.years, each.months, each.days), each.drawn);
    }
}

// A reference row whose values tell their curve, sex and month apart: percentile p (from 1) of
// sex s (1 boys, 2 girls) weighs p + 10 s + m / 100 kg and measures 50 + p + 10 s + m cm, the
// head 30 + d + 10 s + m / 10 cm.
TABCRECIMIENTO referenceRow(int month)
{
    // Month 5 of the boys' first percentile gives PESOS (1 + 10) × 1000 + 50 = 11050 grams, which
    // is drawn as 11.05 kg. Weights are kept in grams, and heights and heads in tenths of a
    // centimetre.
    TABCRECIMIENTO row;
    row.EDAD = std::int16_t(month);
    for (int p = 0; p < 7; ++p)
        for (int s = 0; s < 2; ++s) {
            row.PESOS[p][s] = (p + 1 + 10 * (s + 1)) * 1000 + month * 10;
            row.ALTURA[p][s] = (50 + p + 1 + 10 * (s + 1) + month) * 10;
        }
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 2; ++s)
            row.PC[d][s] = (30 + d + 1 + 10 * (s + 1)) * 10 + month;
    return row;
}

// Builds a consultation whose stored age can differ from its date. The charts place the point by
// ANIOS, MESES and DIAS, not by FECHA.
CONSULTAS consultationAt(
    std::int32_t code, std::int32_t patient, std::int32_t date, int years, int months, int days, double kilos)
{
    CONSULTAS c;
    c.CODIGO = code;
    c.PACIENTE = patient;
    c.FECHA = date;
    c.ANIOS = std::uint8_t(years);
    c.MESES = std::uint8_t(months);
    c.DIAS = std::uint8_t(days);
    // Weight is stored in grams. A kilos of 0 stores PESO 0, and the tests expect no point for it.
    c.PESO = std::llround(kilos * 1000);
    return c;
}

class GrowthChartsTest : public test::ChartViewerTest {
protected:
    GrowthChartsTest()
    {
        // The birth measures feed the patient's point at age 0. PESO 3200 is drawn as 3.2 kg,
        // ALTURA 50 as 50 cm, and PC 3450 as 34.5 cm, as the cases table in
        // EachChartHasItsTitlesRangesAndUnits expects.
        boy.CODIGO = 1;
        boy.NOMBRE = QStringLiteral("Pérez, Juan");
        boy.SEXO = QStringLiteral("M");
        boy.FNACIMIENTO = makeDate(2023, 1, 10);
        boy.PESO = 3200;
        boy.ALTURA = 50;
        boy.PC = 3450;
        store(boy);
    }

    // The form's thread holds the patient in its buffer as the form shows him.
    void drawChart(Button chart, const PACIENTES& patient)
    {
        // The lambda takes copies of chart and patient, so the work opened on the form's thread
        // does not depend on the caller's locals.
        open([chart, patient] {
            views::threadDictionary().buffer<PACIENTES>() = patient;
            growthChart(chart);
        });
    }

    // Groups the points of the chart's own GRAFICO copy by SERIE and sorts each group by X. Tests
    // can then index the reference curves as series 1 to 7 and the patient's line as series 8 on
    // the weight and height charts.
    std::map<int, std::vector<GRAFICO>> pointsBySeries()
    {
        std::map<int, std::vector<GRAFICO>> series;
        for (const GRAFICO& each : test::ownCopyPoints())
            series[each.SERIE].push_back(each);
        for (auto& [number, points] : series)
            std::sort(
                points.begin(), points.end(), [](const GRAFICO& a, const GRAFICO& b) { return a.X < b.X; });
        return series;
    }

    static std::vector<double> xs(const std::vector<GRAFICO>& points)
    {
        std::vector<double> values;
        for (const GRAFICO& each : points)
            values.push_back(each.X);
        return values;
    }
    static std::vector<double> ys(const std::vector<GRAFICO>& points)
    {
        std::vector<double> values;
        for (const GRAFICO& each : points)
            values.push_back(each.Y);
        return values;
    }

    // In one write, as a whole table is many rows.
    void storeReferenceMonths(int first, int last)
    {
        // Buffering is started before the rows are stored and flushed after, so a range such as 0
        // to 216 months reaches the table in one write. A failed ASSERT here returns only from
        // this helper.
        data::DataFile& table = disk(data::FileId::TABCRECIMIENTO);
        ASSERT_TRUE(table.beginBuffered().ok());
        for (int month = first; month <= last; ++month)
            store(referenceRow(month));
        ASSERT_TRUE(table.flush().ok());
    }

    PACIENTES boy;
};

TEST_F(GrowthChartsTest, TheFirstYearWeightOfABoyHasTheBoysCurvesHisBirthAndHisConsultations)
{
    // Month 13 is stored but lies outside the first-year chart, so each curve must stop at 13
    // points, months 0 to 12.
    storeReferenceMonths(0, 13);
    store(consultationAt(1, 1, boy.FNACIMIENTO + 40, 0, 1, 10, 4.1));
    store(consultationAt(2, 1, boy.FNACIMIENTO + 61, 0, 2, 0, 5.0));
    // Consultation 3 has no weight, so it adds no point. Consultation 4 belongs to patient 2, so
    // the boy's chart must leave it out.
    store(consultationAt(3, 1, boy.FNACIMIENTO + 80, 0, 2, 19, 0)); // no weight: no point
    store(consultationAt(4, 2, boy.FNACIMIENTO + 50, 0, 1, 20, 6.0)); // another child
    drawChart(WeightFirstYear, boy);

    auto series = pointsBySeries();
    // Seven percentile curves and the patient's line make eight series.
    ASSERT_EQ(series.size(), 8u);
    for (int curve = 1; curve <= 7; ++curve) {
        SCOPED_TRACE(curve);
        ASSERT_EQ(series[curve].size(), 13u) << "months 0 to 12";
        EXPECT_DOUBLE_EQ(series[curve].front().X, 0);
        EXPECT_DOUBLE_EQ(series[curve].back().X, 12);
        // Point 5 of curve p is month 5 in the boys' column: p + 10 × 1 + 5 / 100 kg, for example
        // 3 + 10 + 0.05 = 13.05 for curve 3.
        EXPECT_DOUBLE_EQ(series[curve][5].Y, curve + 10 + 0.05) << "the boys' column";
    }
    // The patient's x values are the birth at 0, consultation 1 at 40 / 30 months and consultation
    // 2 at 60 / 30 = 2 months.
    EXPECT_THAT(xs(series[8]), ElementsAre(0, testing::DoubleEq(1 + 10 / 30.0), 2));
    EXPECT_THAT(ys(series[8]), ElementsAre(3.2, 4.1, 5.0));
    // Every point written to the own copy leaves NSERIE and REFERENCIA blank.
    for (const GRAFICO& each : test::ownCopyPoints()) {
        EXPECT_TRUE(each.NSERIE.trimmed().isEmpty());
        EXPECT_TRUE(each.REFERENCIA.trimmed().isEmpty());
    }

    const auto& chart = drawing();
    EXPECT_EQ(chart.frame->background, 0xFACE87u);
    // Lines are drawn in series order, so lines[7] is the patient's line with its own style and
    // mark.
    ASSERT_EQ(chart.lines.size(), 8u);
    EXPECT_EQ(chart.lines[7].colour, 0xFF901Eu);
    EXPECT_EQ(std::make_tuple(chart.lines[7].style, chart.lines[7].mark), std::make_tuple(71, 21));
    EXPECT_EQ(std::make_tuple(chart.lines[3].colour, chart.lines[3].style), std::make_tuple(0x008000u, 73));
    EXPECT_EQ(std::make_tuple(chart.lines[0].colour, chart.lines[0].style), std::make_tuple(0x505050u, 70));
    EXPECT_EQ(std::make_tuple(chart.lines[2].colour, chart.lines[2].style), std::make_tuple(0x00CCFFu, 68));
    EXPECT_EQ(chart.caption->text.trimmed(), "PESO - Primer Año");
    EXPECT_EQ(chart.texts[0].text.trimmed(), "Pérez, Juan");
    const auto* x = chart.axis(platform::chart::Axis::Kind::X);
    const auto* y = chart.axis(platform::chart::Axis::Kind::Y);
    EXPECT_EQ(x->title.trimmed(), "Edad (meses)");
    EXPECT_EQ(y->title.trimmed(), "Kilos");
    // The tick counts include both ends: 0 to 12 in whole months is 13 ticks, and 0 to 14 kg in
    // whole kilos is 15 ticks.
    EXPECT_EQ(std::make_tuple(x->min, x->max, x->ticks, y->min, y->max, y->ticks),
        std::make_tuple(0.0, 12.0, 13, 0.0, 14.0, 15));
    closeViewer();
}

TEST_F(GrowthChartsTest, AGirlHasTheGirlsCurvesAndHerColours)
{
    storeReferenceMonths(0, 12);
    PACIENTES girl = boy;
    girl.SEXO = QStringLiteral("F");
    drawChart(WeightFirstYear, girl);
    auto series = pointsBySeries();
    // A girl reads the second column: curve 1 at month 0 is 1 + 10 × 2 = 21. Curve 7 at month 12
    // is 7 + 20 + 0.12.
    EXPECT_DOUBLE_EQ(series[1][0].Y, 1 + 20);
    EXPECT_DOUBLE_EQ(series[7][12].Y, 7 + 20 + 0.12);
    EXPECT_EQ(drawing().frame->background, 0xC1B6FFu);
    EXPECT_EQ(drawing().lines.back().colour, 0xB469FFu);
    closeViewer();
}

TEST_F(GrowthChartsTest, EachChartHasItsTitlesRangesAndUnits)
{
    struct Case {
        Button chart;
        const char* title;
        const char* xTitle;
        const char* yTitle;
        double yMin, yMax, xMin, xMax;
        int xTicks, yTicks;
        double firstX, lastX; // of the reference curves
        double birth; // the patient's point at x 0, or 0 when the chart has none
    };
    const Case cases[] = {
        { Weight0to6, "PESO - Nacimiento 6 Años", "Edad", "Kilos", 0, 30, 0, 6, 7, 7, 0, 6, 3.2 },
        { Weight6to18, "PESO 6-18 Años", "Edad", "Kilos", 0, 90, 6, 18, 13, 19, 6, 18, 0 },
        { Height0to6, "ESTATURA - Nacimiento 6 Años", "Edad", "Cms.", 30, 130, 0, 6, 7, 11, 0, 6, 50 },
        { HeightFirstYear, "ESTATURA - Primer Año", "Edad  (meses)", "Cms.", 30, 90, 0, 12, 13, 13, 0, 12,
            50 },
        { Height6to18, "ESTATURA 6-18 Años", "Edad", "Cms.", 90, 190, 6, 18, 13, 11, 6, 18, 0 },
        { Head, "PERÍMETRO CEFÁLICO - Nacimiento 24 Meses", "Edad (meses)", "Cms.", 30, 60, 0, 24, 25, 16, 0,
            24, 34.5 },
    };
    // Storing months 0 to 216 covers every chart's range, so each case can check the first and
    // last x of its reference curves.
    storeReferenceMonths(0, 216);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.title);
        // The fixture's closed flag is cleared before each further drawing in one test, as in the
        // other tests that draw more than once.
        closed = false;
        drawChart(each.chart, boy);
        const auto& chart = drawing();
        EXPECT_EQ(chart.caption->text.trimmed(), QString::fromUtf8(each.title));
        const auto* x = chart.axis(platform::chart::Axis::Kind::X);
        const auto* y = chart.axis(platform::chart::Axis::Kind::Y);
        // Axis titles are compared against fitted(..., 20) of the expected text, while the caption
        // is compared trimmed.
        EXPECT_EQ(x->title, fitted(QString::fromUtf8(each.xTitle), 20));
        EXPECT_EQ(y->title, fitted(QString::fromUtf8(each.yTitle), 20));
        EXPECT_EQ(std::make_tuple(y->min, y->max, x->min, x->max, x->ticks, y->ticks),
            std::make_tuple(each.yMin, each.yMax, each.xMin, each.xMax, each.xTicks, each.yTicks));
        const std::size_t curves = each.chart == Head ? 3 : 7;
        // The 6-18 charts start at 6 years, so the birth point at x 0 is left out. Those cases
        // expect only the reference curves.
        ASSERT_EQ(chart.lines.size(), curves + (each.birth > 0 ? 1 : 0));
        EXPECT_DOUBLE_EQ(chart.lines.front().x.front(), each.firstX);
        EXPECT_DOUBLE_EQ(chart.lines.front().x.back(), each.lastX);
        if (each.birth > 0) {
            EXPECT_THAT(chart.lines.back().y, ElementsAre(testing::DoubleEq(each.birth)));
        }
        if (each.chart == Weight6to18) {
            // Months 72 to 216 inclusive are 216 − 72 + 1 = 145 points, drawn at month / 12 years.
            EXPECT_EQ(chart.lines.front().x.size(), 145u) << "every month from 72 to 216 is drawn";
        }
        closeViewer();
        // After the head chart's viewer closes, left holds that chart's title as its
        // ChartImageName.
        if (each.chart == Head) {
            EXPECT_EQ(left.ChartImageName, QStringLiteral("PERÍMETRO CEFÁLICO - Nacimiento 24 Meses"));
        }
    }
}

TEST_F(GrowthChartsTest, MissingMonthsAndZeroValuesLeaveGapsAndAConsultationAt7YearsIsOnlyInTheOlderChart)
{
    store(referenceRow(0));
    TABCRECIMIENTO withoutP3 = referenceRow(2);
    // Only the boys' first percentile at month 2 is zeroed. Curve 1 then has just month 0, while
    // curve 2 keeps months 0 and 2.
    withoutP3.PESOS[0][0] = 0;
    store(withoutP3);
    store(referenceRow(84));
    // The date is 2600 days after birth, but the stored age is 7y 0m 0d. The point therefore lands
    // at 2520 / 360 = 7 years on the 6-18 chart and falls outside both younger charts.
    store(consultationAt(1, 1, boy.FNACIMIENTO + 2600, 7, 0, 0, 12.5));
    drawChart(WeightFirstYear, boy);
    auto series = pointsBySeries();
    EXPECT_THAT(xs(series[1]), ElementsAre(0)) << "no row for month 1, no value for month 2";
    EXPECT_THAT(xs(series[2]), ElementsAre(0, 2));
    EXPECT_THAT(xs(series[8]), ElementsAre(0)) << "the birth only";
    closeViewer();

    for (const Button chart : { Weight0to6, Weight6to18 }) {
        closed = false;
        drawChart(chart, boy);
        series = pointsBySeries();
        if (chart == Weight6to18) {
            EXPECT_THAT(xs(series[8]), ElementsAre(7));
            EXPECT_THAT(ys(series[8]), ElementsAre(12.5));
            // Of the rows stored for months 0, 2 and 84, only month 84 is in the 72 to 216 range,
            // so each curve has a single point at 84 / 12 = 7.
            EXPECT_THAT(xs(series[1]), ElementsAre(7)) << "month 84 only: the second chart's rows alone";
        } else {
            EXPECT_THAT(xs(series[8]), ElementsAre(0));
        }
        closeViewer();
    }
}

// Two measures at one age (a consultation on the day of birth beside the birth measure, two
// consultations at one stored age) are no fault of the user's: the first is drawn, and the
// chart opens without a message.
TEST_F(GrowthChartsTest, ASecondMeasureAtOneAgeIsLeftOutWithoutAMessage)
{
    store(referenceRow(0));
    // A consultation on the birth day at age 0 weighs 3.4 kg, beside the form's birth weight of
    // 3.2 kg, at the same x of 0.
    store(consultationAt(1, 1, boy.FNACIMIENTO, 0, 0, 0, 3.4));
    store(consultationAt(2, 1, boy.FNACIMIENTO + 30, 0, 1, 0, 4.0));
    store(consultationAt(3, 1, boy.FNACIMIENTO + 31, 0, 1, 0, 4.2)); // the same stored age
    drawChart(WeightFirstYear, boy);
    // A duplicate age must not raise a message that the user would have to answer.
    EXPECT_EQ(answerMessage(), QString());
    auto series = pointsBySeries();
    EXPECT_THAT(xs(series[8]), ElementsAre(0, 1));
    // At x 0 the consultation's 3.4 is kept rather than the form's 3.2. At x 1 consultation 2's
    // 4.0 is kept rather than consultation 3's 4.2.
    EXPECT_THAT(ys(series[8]), ElementsAre(3.4, 4.0)) << "the earlier points stay";
    closeViewer();
}

TEST_F(GrowthChartsTest, ConsultationsBeforeTheBirthDateAreNotTheChildsAndAPatientWithoutOneHasAll)
{
    // A consultation dated five days before the birth date is not drawn, even though its stored
    // age of three months is in range.
    store(consultationAt(1, 1, boy.FNACIMIENTO - 5, 0, 3, 0, 9.0));
    store(consultationAt(2, 1, boy.FNACIMIENTO + 100, 0, 3, 10, 6.0));
    drawChart(WeightFirstYear, boy);
    EXPECT_THAT(ys(pointsBySeries()[8]), ElementsAre(3.2, 6.0));
    closeViewer();

    PACIENTES undated = boy;
    // With no birth date, neither consultation is filtered by date. With PESO 0 there is no birth
    // point.
    undated.FNACIMIENTO = 0;
    undated.PESO = 0; // typed as nothing on the form: no birth point
    closed = false;
    drawChart(WeightFirstYear, undated);
    // Sorting by x puts 9.0 first: 3 × 30 = 90 days comes before 3 × 30 + 10 = 100 days.
    EXPECT_THAT(ys(pointsBySeries()[8]), ElementsAre(9.0, 6.0));
    closeViewer();
}

TEST_F(GrowthChartsTest, TheBirthMeasuresAreTheFormsNotTheStoredOnes)
{
    PACIENTES typed = boy;
    typed.PESO = 3650;
    drawChart(Weight0to6, typed);
    // No reference rows are stored here, so the only point is the birth weight taken from the
    // buffer, 3650 g, not the stored 3200 g.
    EXPECT_THAT(ys(pointsBySeries()[8]), ElementsAre(3.65));
    closeViewer();
}

TEST_F(GrowthChartsTest, HeadCircumferenceHasThreeCurvesAndLeavesTheOtherLooksAsTheyWere)
{
    storeReferenceMonths(0, 24);
    open([patient = boy] {
        views::threadDictionary().buffer<PACIENTES>() = patient;
        // This colour is set in the chart parameters before the head chart draws. The check after
        // closing shows the head chart leaves it as it found it.
        chartParameters().ChartColors[4] = 0x123456;
        growthChart(Head);
    });
    const auto& chart = drawing();
    // Three head curves plus the patient's line make four lines. The middle curve has its own
    // colour and style, and the outer two share theirs.
    ASSERT_EQ(chart.lines.size(), 4u);
    EXPECT_EQ(std::make_tuple(chart.lines[0].colour, chart.lines[0].style), std::make_tuple(0x2222FBu, 68));
    EXPECT_EQ(std::make_tuple(chart.lines[1].colour, chart.lines[1].style), std::make_tuple(0x008000u, 73));
    EXPECT_EQ(std::make_tuple(chart.lines[2].colour, chart.lines[2].style), std::make_tuple(0x2222FBu, 68));
    // The middle curve (d = 1) at month 10 for a boy is (30 + 2 + 10) × 10 + 10 tenths, which is
    // 42 + 1.0 cm.
    EXPECT_DOUBLE_EQ(chart.lines[1].y[10], 30 + 2 + 10 + 1.0);
    closeViewer();
    EXPECT_EQ(left.ChartColors[4], 0x123456u);
}

// Two patient forms draw a chart each at once while another station fills a chart of its own:
// each viewer, made again at a new size, draws its own patient's points, and the shared file
// is left as it was.
TEST_F(GrowthChartsTest, ChartsFilledAtOnceEachRedrawTheirOwnPointsWhateverAnotherStationFills)
{
    storeReferenceMonths(0, 12);
    PACIENTES girl = boy;
    girl.CODIGO = 2;
    girl.SEXO = QStringLiteral("F");
    girl.PESO = 2900;
    store(girl);
    store(consultationAt(1, 1, boy.FNACIMIENTO + 40, 0, 1, 10, 4.1));
    store(consultationAt(2, 2, girl.FNACIMIENTO + 50, 0, 1, 20, 6.0));
    // Another window's points, in the shared file.
    store(test::point(8, 5, 7));
    // Counts the growthChart calls that have returned. The test waits for both after closing the
    // two viewers.
    int ended = 0;
    // Starts one chart on the driver and waits until a new chart record appears. Each chart
    // therefore has its viewer open before the next one starts.
    const auto draw = [&](const PACIENTES& patient) {
        const std::size_t shown = charts.records().size();
        driver.start([&ended, patient] {
            views::threadDictionary().buffer<PACIENTES>() = patient;
            growthChart(WeightFirstYear);
            ++ended;
        });
        ASSERT_TRUE(driver.runUntil([&] { return charts.records().size() == shown + 1; }));
    };
    draw(boy);
    draw(girl);
    // The other station fills a chart while both viewers are still open, so all three own copies
    // exist together.
    nidora::test::OtherStation station({ QStringLiteral("fill-chart"), QStringLiteral("7") });
    ASSERT_TRUE(station.waitFor(QStringLiteral("filled 3"))) << "the two charts hold copies 1 and 2";
    // Six scratch files are expected on disk while three copies are in use. On failure their names
    // are printed.
    EXPECT_EQ(test::scratchCopiesOnDisk().size(), 6) << qPrintable(test::scratchCopiesOnDisk().join(' '));

    struct Expected {
        std::uint32_t background;
        std::vector<double> own;
    };
    // Each chart's expected frame background and own points: the boy's 3.2 and 4.1, and the girl's
    // 2.9 and 6.0.
    const Expected expected[] = { { 0xFACE87u, { 3.2, 4.1 } }, { 0xC1B6FFu, { 2.9, 6.0 } } };
    for (std::size_t chart = 0; chart < 2; ++chart) {
        SCOPED_TRACE(chart);
        platform::ChartRecord& record = *charts.records()[chart];
        // Resizing the parent makes the viewer draw again. The redraw must still read this chart's
        // own copy, not the copy last filled by the other station.
        record.parent->resize(record.parent->size() + QSize(80, 40));
        ASSERT_TRUE(driver.runUntil([&] { return record.drawings.size() == 2; }));
        const platform::chart::Content& redrawn = record.drawings.back();
        EXPECT_EQ(redrawn.frame->background, expected[chart].background);
        ASSERT_EQ(redrawn.lines.size(), 8u);
        EXPECT_THAT(redrawn.lines.back().y,
            ElementsAre(
                testing::DoubleEq(expected[chart].own[0]), testing::DoubleEq(expected[chart].own[1])));
        // Curve 1 at month 0 is 1 + 10 = 11 for the boy and 1 + 20 = 21 for the girl.
        EXPECT_DOUBLE_EQ(redrawn.lines.front().y.front(), chart == 0 ? 11 : 21) << "the sex's curves";
    }
    station.goOn();
    EXPECT_EQ(station.finish(), 0);

    driver.close(QStringLiteral("Gráfico"));
    driver.close(QStringLiteral("Gráfico"));
    // Both viewers are closed first; only then are the calls expected to return and the scratch
    // copies to be gone.
    ASSERT_TRUE(driver.runUntil([&] { return ended == 2; }));
    EXPECT_TRUE(test::scratchCopiesOnDisk().isEmpty()) << qPrintable(test::scratchCopiesOnDisk().join(' '));
    // Only the other station's point, with Y 7, is left in the shared GRAFICO file. No patient's
    // points are written there.
    ASSERT_EQ(all<GRAFICO>().size(), 1u) << "the shared file is left alone";
    EXPECT_EQ(all<GRAFICO>().front().Y, 7);
}

} // namespace
} // namespace nidora::clinical

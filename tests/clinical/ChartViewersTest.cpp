// The three chart viewers: what each hands the chart layer from GRAFICO and its thread's chart
// parameters, the redrawing at a new size, and what its three buttons do.
#include "clinical/ChartViewerFixture.h"

#include "clinical/ChartDrawings.h"
#include "clinical/ChartViewers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPushButton>

namespace nidora::clinical {
namespace {

using platform::PrintOutcome;
using platform::chart::Axis;
using test::point;
using testing::ElementsAre;
using testing::IsEmpty;

class ChartViewersTest : public test::ChartViewerTest { };

// Growth-chart parameters: the x axis runs 0 to 12 months with 13 ticks, one per month counting
// both ends. The y axis runs 0 to 14 kilos with 15 ticks. The eight colours, styles and marks are
// what the lines pick from by their series.
void growthParameters(ChartParameters& p)
{
    // Each text is fitted to a set width, so the tests compare against fitted text or trim what
    // they read; the default image name on a fresh thread is 40 spaces.
    p.ChartImageName = fitted(QStringLiteral("PESO - Primer Año"), 40);
    p.XYChartTitle = fitted(QStringLiteral("Pérez, Ana"), 50);
    p.XYChartXTitle = fitted(QStringLiteral("Edad (meses)"), 20);
    p.XYChartYTitle = fitted(QStringLiteral("Kilos"), 20);
    p.XYChartXMin = 0;
    p.XYChartXMax = 12;
    p.XYChartYMin = 0;
    p.XYChartYMax = 14;
    p.XYChartXTicks = 13;
    p.XYChartYTicks = 15;
    p.XYChartBackColor = 0xFACE87;
    p.ChartColors = { 0x505050, 0x2222FB, 0x00CCFF, 0x008000, 0x00CCFF, 0x2222FB, 0x505050, 0xFF901E };
    p.XYChartSeriesStyle = { 70, 68, 68, 73, 68, 68, 70, 71 };
    p.XYChartSeriesMark = { 0, 0, 0, 0, 0, 0, 0, 21 };
}

// Statistics-chart parameters: titles, the legend text in ChartSeriesText as star-terminated
// entries, and the first colour, which the bars take. The background is left as it is.
void statisticsParameters(ChartParameters& p)
{
    p.ChartTitle = fitted(QStringLiteral("CONSULTAS POR MES"), 33);
    p.ChartSubtitle = fitted(QStringLiteral("Año 2024"), 43);
    p.ChartXTitle = fitted(QStringLiteral("Mes"), 20);
    p.ChartYTitle = fitted(QStringLiteral("Consultas"), 20);
    p.ChartSeriesText = fitted(QStringLiteral("Consultas*"), 250);
    p.ChartColors[0] = 0x3366FF;
}

TEST_F(ChartViewersTest, LinesHandTheirAxesSeriesAndTheLegendOfTheNamedSeries)
{
    // The two rows of series 1 are stored out of x order. Series 2 has no name, and series 9 is
    // expected to produce no line at all.
    store(point(1, 2, 4.0, "", "Niños"));
    store(point(1, 0, 3.0, "", "otro nombre"));
    store(point(2, 1, 5.5));
    store(point(3, 0, 2.0, "", "Niñas"));
    store(point(9, 0, 1.0, "", "no se dibuja"));
    open(GraficoX1, growthParameters);

    // The call order the chart layer receives: three lines for series 1, 2 and 3, then the legend
    // and zoom, with draw last.
    EXPECT_THAT(recorded().calls,
        ElementsAre("create", "addRegion", "addCaption", "addGrid", "addText", "addAxis", "addAxis",
            "addLineSeries", "addLineSeries", "addLineSeries", "addLegend", "setZoom", "draw"));
    const auto& chart = drawing();
    // The frame sits at (4, 34) and is 682 by 380 at the window's opening size; the saved pictures
    // below take the same size.
    EXPECT_EQ(chart.frame->place, QRect(4, 34, 682, 380));
    EXPECT_EQ(chart.frame->background, 0xFACE87u);
    QWidget* window = driver.window(QStringLiteral("Gráfico"));
    EXPECT_EQ(recorded().parent, window);
    // On the window, whatever its font makes of a dialog unit: inside it, below the buttons.
    EXPECT_TRUE(window->rect().contains(chart.frame->shown)) << "shown over " << chart.frame->shown.width();
    EXPECT_GT(chart.frame->shown.top(), driver.find(QStringLiteral("?BUTTON1"))->geometry().bottom());
    EXPECT_EQ(chart.region->top, 8);
    EXPECT_EQ(chart.region->right, -8);
    EXPECT_EQ(chart.caption->text, fitted(QStringLiteral("PESO - Primer Año"), 40)) << "handed as it stands";
    ASSERT_EQ(chart.texts.size(), 1u);
    EXPECT_EQ(chart.texts[0].text, fitted(QStringLiteral("Pérez, Ana"), 50));
    // The patient's name is placed 200 from the frame's right edge: 682 - 200 = 482.
    EXPECT_EQ(chart.texts[0].x, 682 - 200);
    EXPECT_EQ(chart.texts[0].background, 0xD2FAFAu);
    EXPECT_EQ(chart.texts[0].format, "10C");

    const Axis* x = chart.axis(Axis::Kind::X);
    const Axis* y = chart.axis(Axis::Kind::Y);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(std::make_tuple(x->alignment, x->min, x->max, x->ticks, x->lineColour),
        std::make_tuple(12, 0.0, 12.0, 13, 0xFF0000u));
    EXPECT_EQ(x->title.trimmed(), "Edad (meses)");
    EXPECT_EQ(std::make_tuple(y->alignment, y->min, y->max, y->ticks, y->decimals),
        std::make_tuple(9, 0.0, 14.0, 15, 2));

    ASSERT_EQ(chart.lines.size(), 3u);
    // Series 1 was stored with x = 2 first and x = 0 second; the line gets them sorted as 0, 2,
    // with y following as 3.0, 4.0.
    EXPECT_THAT(chart.lines[0].x, ElementsAre(0, 2)) << "by increasing x";
    EXPECT_THAT(chart.lines[0].y, ElementsAre(3.0, 4.0));
    // Each line takes the colour and style at its series' place in ChartColors and
    // XYChartSeriesStyle: series 1 gets 0x505050 and 70, series 2 gets 0x2222FB and 68.
    EXPECT_EQ(std::make_tuple(
                  chart.lines[0].colour, chart.lines[0].style, chart.lines[0].mark, chart.lines[0].width),
        std::make_tuple(0x505050u, 70, 0, 2));
    EXPECT_EQ(std::make_tuple(chart.lines[1].colour, chart.lines[1].style), std::make_tuple(0x2222FBu, 68));
    EXPECT_EQ(std::make_tuple(chart.lines[2].xAxis, chart.lines[2].yAxis), std::make_tuple(12, 9));
    // Only the first row of each series names it in the legend; series 2 has no name.
    ASSERT_EQ(chart.legends.size(), 1u);
    // Series 1 is named by its x = 0 row, "otro nombre", not by "Niños", which was stored first.
    // Series 2 adds no entry.
    EXPECT_EQ(chart.legends[0].entries.trimmed(), "otro nombre*Niñas*");
    EXPECT_EQ(chart.zoom->colour, 0xFF0000u);
    closeViewer();
    // Closing the viewer leaves the legend text it built in the thread's ChartSeriesText, fitted
    // to 250.
    EXPECT_EQ(left.ChartSeriesText, fitted(QStringLiteral("otro nombre*Niñas*"), 250));
}

TEST_F(ChartViewersTest, BarsAreTheFirstSeriesLabelledByTheirX)
{
    // Only series 1 becomes bars. The 99 of series 2 must not appear.
    store(point(1, 1, 12));
    store(point(1, 2, 0));
    store(point(1, 3, 7));
    store(point(2, 1, 99));
    open(GraficoX2, statisticsParameters);

    EXPECT_THAT(recorded().calls,
        ElementsAre("create", "addRegion", "addCaption", "addGrid", "addText", "addAxis", "addLabelAxis",
            "addLegend", "addBarSeries", "draw"));
    const auto& chart = drawing();
    EXPECT_EQ(chart.frame->place, QRect(4, 34, 682, 380));
    // The background is not taken from the parameters, which statisticsParameters leaves unset.
    EXPECT_EQ(chart.frame->background, 0xE3E3E3u);
    EXPECT_EQ(chart.caption->text.trimmed(), "CONSULTAS POR MES");
    EXPECT_EQ(chart.texts[0].text.trimmed(), "Año 2024");
    EXPECT_EQ(chart.texts[0].x, 482);
    const Axis* data = chart.axis(Axis::Kind::Data);
    ASSERT_NE(data, nullptr);
    // The data axis is handed 0 to 0 with 11 ticks, whatever the values are.
    EXPECT_EQ(std::make_tuple(data->min, data->max, data->ticks), std::make_tuple(0.0, 0.0, 11));
    EXPECT_EQ(data->title.trimmed(), "Consultas");
    // Each x of series 1 becomes one star-terminated label, so three points give "1*2*3*" and a
    // count of 3.
    EXPECT_EQ(chart.labelAxis->labels, "1*2*3*");
    EXPECT_EQ(chart.labelAxis->count, 3);
    EXPECT_EQ(chart.labelAxis->title.trimmed(), "Mes");
    // The bar legend comes from the parameters' ChartSeriesText, not from the file.
    EXPECT_EQ(chart.legends[0].entries.trimmed(), "Consultas*");
    ASSERT_EQ(chart.bars.size(), 1u);
    EXPECT_THAT(chart.bars[0].values, ElementsAre(12, 0, 7));
    EXPECT_EQ(chart.bars[0].colour, 0x3366FFu);
    closeViewer();
}

TEST_F(ChartViewersTest, APieIsTheFirstSeriesNamedByItsLabelsWithTheFifteenColours)
{
    // The third slice has a blank label, and series 3 is outside the pie.
    store(point(1, 1, 30, "Niños"));
    store(point(1, 2, 25, "Niñas"));
    store(point(1, 3, 1, ""));
    store(point(3, 1, 50, "otra serie"));
    open(GraficoX3, statisticsParameters);

    EXPECT_THAT(recorded().calls,
        ElementsAre("create", "addRegion", "addCaption", "addPieSeries", "addLegend", "addText", "draw"));
    const auto& chart = drawing();
    // The pie's region margins are 5 where the line and bar charts use 8.
    EXPECT_EQ(chart.region->top, 5);
    EXPECT_EQ(chart.region->right, -5);
    ASSERT_EQ(chart.pies.size(), 1u);
    EXPECT_THAT(chart.pies[0].values, ElementsAre(30, 25, 1));
    EXPECT_EQ(chart.pies[0].palette, piePalette());
    EXPECT_EQ(chart.pies[0].palette.size(), 15u);
    EXPECT_EQ(chart.pies[0].palette.front(), 0xFF901Eu);
    EXPECT_EQ(chart.pies[0].palette.back(), 0x006400u);
    // Labels are joined in x order. The blank third label leaves an empty entry before the last
    // star.
    EXPECT_EQ(chart.legends[0].entries, "Niños*Niñas**") << "a blank label is an empty entry";
    EXPECT_EQ(chart.legends[0].alignment, 4);
    EXPECT_EQ(std::make_tuple(chart.texts[0].x, chart.texts[0].y, chart.texts[0].background),
        std::make_tuple(30, 40, 0xB9DAFFu));
    closeViewer();
}

TEST_F(ChartViewersTest, AnEmptyFileGivesChartsWithoutSeries)
{
    // No parameters are set here, so each viewer draws with a fresh thread's defaults. `closed` is
    // reset because closeViewer waits for it to turn true again.
    for (auto* viewer : { &GraficoX1, &GraficoX2, &GraficoX3 }) {
        closed = false;
        open(viewer);
        const auto& chart = drawing();
        EXPECT_THAT(chart.lines, IsEmpty());
        for (const auto& bars : chart.bars)
            EXPECT_THAT(bars.values, IsEmpty());
        for (const auto& pie : chart.pies)
            EXPECT_THAT(pie.values, IsEmpty());
        if (chart.labelAxis) {
            EXPECT_EQ(chart.labelAxis->count, 0);
        }
        closeViewer();
    }
}

TEST_F(ChartViewersTest, AResizedWindowMakesItsChartAgainAtTheNewSizeFromTheFileAsItIsNow)
{
    store(point(1, 0, 3));
    open(GraficoX1, growthParameters);
    ASSERT_EQ(recorded().drawings.size(), 1u);
    // This row is stored after the first drawing, so only a redraw that reads GRAFICO again can
    // show it.
    store(point(2, 0, 4));
    QWidget* window = driver.window(QStringLiteral("Gráfico"));
    const QSize opened = window->size();
    window->resize(opened + QSize(120, 60));
    driver.settle();

    ASSERT_EQ(recorded().drawings.size(), 2u);
    // The chart is reset once and drawn again, rather than being created anew.
    EXPECT_EQ(recorded().calls.filter(QStringLiteral("reset")).size(), 1);
    const QRect place = drawing().frame->place;
    EXPECT_EQ(place.topLeft(), QPoint(4, 34));
    EXPECT_GT(place.width(), 682);
    EXPECT_GT(place.height(), 380);
    EXPECT_EQ(drawing().lines.size(), 2u) << "GRAFICO is read again";

    // Saving afterwards writes the picture at the size drawn last.
    driver.click(QStringLiteral("?BUTTON1"));
    answerMessage();
    ASSERT_EQ(recorded().saved.size(), 1u);
    // The picture is saved at the size of the last drawing, larger than 682 by 380.
    EXPECT_EQ(recorded().saved[0].size, place.size());
    closeViewer();
}

TEST_F(ChartViewersTest, SavingWritesTheChartUnderItsNameAndSaysWhatHappened)
{
    open(GraficoX1, growthParameters);
    EXPECT_EQ(qobject_cast<QPushButton*>(driver.find(QStringLiteral("?BUTTON1")))->text(), "Guardar");
    driver.click(QStringLiteral("?BUTTON1"));
    EXPECT_EQ(answerMessage(),
        QStringLiteral("EL GRÁFICO HA SIDO GUARDADO CON EL NOMBRE: \nPESO - Primer Año.jpg"));
    ASSERT_EQ(recorded().saved.size(), 1u);
    // The file name is the image name with its padding dropped and ".jpg" added.
    EXPECT_EQ(recorded().saved[0].file, "PESO - Primer Año.jpg");
    // Saved at the frame's size, 682 by 380, with quality 100.
    EXPECT_EQ(recorded().saved[0].size, QSize(682, 380));
    EXPECT_EQ(recorded().saved[0].quality, 100);

    // A failed save produces the "NO PUDO SER GUARDADO" message instead.
    recorded().saveSucceeds = false;
    driver.click(QStringLiteral("?BUTTON1"));
    EXPECT_EQ(answerMessage(),
        QStringLiteral("EL GRÁFICO NO PUDO SER GUARDADO CON EL NOMBRE: \nPESO - Primer Año.jpg"));
    closeViewer();

    // A statistics chart on a thread where no growth chart named a picture.
    closed = false;
    // open starts a new thread whose image name is still blank padding, so the picture is saved as
    // ".jpg" alone.
    open(GraficoX2, statisticsParameters);
    driver.click(QStringLiteral("?BUTTON1"));
    answerMessage();
    EXPECT_EQ(recorded().saved.at(0).file, ".jpg");
    closeViewer();
}

// A growth chart is saved under its title alone, the same for every child: a chart saved
// before, of another child, is replaced only when the user says so.
TEST_F(ChartViewersTest, SavingOverAChartSavedBeforeAsksFirst)
{
    // These painter charts are real, so the saved file is an actual image that QImage can read
    // back.
    platform::PainterChartMaker painting;
    platform::ChartService::Override realCharts { painting };
    const QString file = QStringLiteral("PESO - Primer Año.jpg");
    // A file with the chart's name already exists, standing for the same chart saved for another
    // child.
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("otro niño");
    other.close();
    const QString question = QStringLiteral(
        "YA EXISTE UN GRÁFICO GUARDADO CON EL NOMBRE: \nPESO - Primer Año.jpg\n¿DESEA REEMPLAZARLO?");

    open(GraficoX1, growthParameters);
    driver.click(QStringLiteral("?BUTTON1"));
    // Answering No leaves the old file's bytes in place, and no message follows.
    ASSERT_TRUE(driver.answer(question, QStringLiteral("No")));
    EXPECT_EQ(answerMessage(), QString());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("otro niño"));
    other.close();

    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_TRUE(driver.answer(question, QStringLiteral("Yes")));
    EXPECT_EQ(answerMessage(),
        QStringLiteral("EL GRÁFICO HA SIDO GUARDADO CON EL NOMBRE: \nPESO - Primer Año.jpg"));
    // Answering Yes overwrites the file with a 682 by 380 picture.
    EXPECT_EQ(QImage(file).size(), QSize(682, 380));
    closeViewer();
}

TEST_F(ChartViewersTest, PrintingWaitsForTheDialogAndSaysSoWhenThePrinterFailed)
{
    open(GraficoX3, statisticsParameters);
    QWidget* window = driver.window(QStringLiteral("Gráfico"));
    // The second button prints. While the print dialog is unanswered, the window takes no input.
    driver.click(QStringLiteral("?BUTTON1:2"));
    ASSERT_EQ(recorded().printing.size(), 1u);
    EXPECT_FALSE(window->isEnabled()) << "no input while the dialog is open";
    // A cancelled print re-enables the window and shows no message.
    recorded().answerPrint(PrintOutcome::Cancelled);
    driver.settle();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(answerMessage(), QString());

    driver.click(QStringLiteral("?BUTTON1:2"));
    // A failed print is the only print outcome reported to the user.
    recorded().answerPrint(PrintOutcome::Failed);
    EXPECT_EQ(answerMessage(), QStringLiteral("EL GRÁFICO NO PUDO SER IMPRESO."));

    // The third button copies the chart once and shows no message.
    driver.click(QStringLiteral("?BUTTON1:3"));
    EXPECT_EQ(recorded().copies, 1);
    EXPECT_EQ(answerMessage(), QString());
    closeViewer();
}

TEST_F(ChartViewersTest, ParametersBelongToTheThreadThatSetsThem)
{
    open(GraficoX1, growthParameters);
    // The test thread never ran growthParameters, so it still holds the defaults: 40 spaces and
    // colour 0.
    EXPECT_EQ(chartParameters().ChartImageName, QString(40, QLatin1Char(' '))) << "not this thread's";
    EXPECT_EQ(chartParameters().XYChartBackColor, 0u);
    closeViewer();
}

} // namespace
} // namespace nidora::clinical

/*
 * Describes the eight statistics charts: the pathology and consultation files, each counted
 * monthly, yearly, by sex or by age group. Each entry is looked up by the name of the procedure
 * that opens it. For a counted selection the caller writes the points into the GRAFICO scratch
 * file with fillChartPoints, then sets the chart texts, then calls showChart. showChart picks the
 * bar or the pie viewer by the entry's bars(). The texts live in the shared clinical chart
 * parameters, so each chart shown overwrites those of the last.
 */
#include "reports/StatisticsCharts.h"

#include "clinical/ChartParameters.h"
#include "clinical/ChartViewers.h"
#include "core/Picture.h"
#include "core/PictureFormat.h"
#include "data/access/AccessBuffer.h"
#include "data/access/ScratchRefill.h"
#include "data/records/ScratchRecords.h"

#include <algorithm>

namespace nidora::reports {

namespace {

using C = CountedFile;
using G = Grouping;

// The by-sex and by-age entries carry empty axis texts and a zero colour; setChartTexts stops
// before reading them when bars() is false.
constexpr StatisticsChart kCharts[] = {
    { "PantallaG1", C::Pathologies, G::Monthly, "DISTRIBUCION MENSUAL DIAGNOSTICOS", "Meses", "N° Casos",
        "Casos mensuales*", 0x006400 },
    { "PantallaG2", C::Pathologies, G::Yearly, "EVOLUCION DIAGNOSTICOS ANUALES", "Año", "N° Casos",
        "Casos anuales*", 0x00CCFF },
    { "PantallaG3", C::Pathologies, G::BySex, "DISTRIB. PATOLOGIAS POR SEXO", "", "", "", 0 },
    { "PantallaG4", C::Pathologies, G::ByAge, "DISTRIB. PATOLOGIAS POR EDADES", "", "", "", 0 },
    { "PantallaG21", C::Consultations, G::Monthly, "DISTRIBUCION MENSUAL CONSULTAS", "Meses", "# Casos",
        "Casos mensuales*", 0x3C14DC },
    { "PantallaG22", C::Consultations, G::Yearly, "EVOLUCION CONSULTAS ANUALES", "Año", "# Casos",
        "Casos anuales*", 0xFF9966 },
    { "PantallaG23", C::Consultations, G::BySex, "DISTRIB. CONSULTAS POR SEXO", "", "", "", 0 },
    { "PantallaG24", C::Consultations, G::ByAge, "DISTRIB. CONSULTAS POR EDADES", "", "", "", 0 },
};

QString formatted(const char* picture, std::int64_t value)
{
    return formatLong(*parsePicture(QString::fromLatin1(picture)), value);
}

// A text in a field at least as long as the longest text composed for it.
QString atLeast(const QString& text, int size)
{
    // The field is never shorter than the text. With size 33, a 10-character title gets a 33-place
    // field, while a 40-character title keeps all 40.
    return clinical::fitted(text, std::max(size, int(text.size())));
}

} // namespace

// A linear search over the eight entries; an unknown procedure gives nullptr, which runStatistics
// ignores.
const StatisticsChart* statisticsChart(const QString& procedure)
{
    for (const StatisticsChart& chart : kCharts)
        if (procedure == QLatin1String(chart.procedure))
            return &chart;
    return nullptr;
}

QString chartSubtitle(const StatisticsChart& chart, const QString& selection, int year, Date from, Date to)
{
    // The same widths the window's name combo uses: 20 for a pathology, 25 for a reason.
    const int width = chart.file == CountedFile::Pathologies ? 20 : 25;
    const QString name = clinical::fitted(selection, width);
    switch (chart.grouping) {
    case Grouping::Monthly:
        // The monthly chart covers one year, so the name is followed by that year in four places.
        return name + QLatin1Char(' ') + formatted("@N04", year);
    case Grouping::Yearly:
        // The yearly chart counts every date, so there is no range to show.
        return name;
    case Grouping::BySex:
    case Grouping::ByAge:
        break;
    }
    // A date not given keeps its eight places, so the subtitle keeps its layout.
    const auto date = [](Date day) { return formatted("@D5", day).rightJustified(8); };
    return name + QLatin1Char(' ') + date(from) + QLatin1Char('-') + date(to);
}

bool fillChartPoints(data::Dictionary& data, const std::vector<ChartRow>& rows)
{
    // point is the dictionary's single GRAFICO buffer; it is cleared for each row so that no field
    // of the previous row is carried into the next.
    auto& point = data.buffer<data::GRAFICO>();
    // The refill's result is returned; the window sets the texts and shows the chart only when it
    // is true.
    return data::refillScratch(data, data::FileId::GRAFICO, [&](data::AccessObject& points) {
        for (const ChartRow& row : rows) {
            data::clearRecord(points.desc(), point);
            // Every point goes into series 1, the only one the charts draw.
            point.SERIE = 1;
            point.X = row.x;
            point.Y = row.y;
            point.REFERENCIA = row.label;
            // A row that cannot be written is told by the access object; the others still go in.
            points.insert();
        }
        return true;
    });
}

void setChartTexts(const StatisticsChart& chart, const QString& subtitle)
{
    clinical::ChartParameters& parameters = clinical::chartParameters();
    const QString title = QString::fromUtf8(chart.title);
    parameters.ChartTitle = atLeast(title, 33);
    parameters.ChartSubtitle = atLeast(subtitle, 43);
    // The image name is cut to 40 places, while the title itself is only padded.
    parameters.ChartImageName = clinical::fitted(title, 40);
    // The pies have no axes or series colour, so their parameters for these are left as they were.
    if (!chart.bars())
        return;
    parameters.ChartXTitle = clinical::fitted(QString::fromUtf8(chart.xTitle), 20);
    parameters.ChartYTitle = clinical::fitted(QString::fromUtf8(chart.yTitle), 20);
    parameters.ChartSeriesText = clinical::fitted(QString::fromUtf8(chart.seriesText), 250);
    parameters.ChartColors[0] = chart.colour;
}

void showChart(const StatisticsChart& chart)
{
    if (chart.bars())
        clinical::GraficoX2();
    else
        clinical::GraficoX3();
}

} // namespace nidora::reports

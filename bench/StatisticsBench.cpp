// A statistics chart over the generated practice must come up in under 2 s from the OK button to
// the drawn chart, the progress shown while it counts: the consultations for one reason by
// month of a year (1,000,000 consultations in the file, about 143,000 for the reason) and the
// diagnoses of one pathology by age group over every date (500,000 pathologies, about 71,000 of
// it). The reasons' years are counted as well, every record of the reason in one pass.
//
// The counts alone, of each of the eight windows, must take under 0.5 s each (Count/...), and
// read only the records of the pathology or reason asked for: beside each, its Raw twin asks
// SQLite for the same counts in one grouped query on the same files (the sex of each case's
// patient looked up by code), the storage's own cost.
#include "GeneratedPractice.h"
#include "WindowBench.h"

#include "core/Clock.h"
#include "data/records/KeyCollation.h"
#include "data/storage/SqlSchema.h"
#include "data/storage/SqliteConnection.h"
#include "reports/StatisticsCharts.h"
#include "reports/StatisticsWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <map>

namespace {

using namespace nidora;

bench::PracticeWithData& practice()
{
    static bench::PracticeWithData shared;
    return shared;
}

QWidget* named(const char* name)
{
    for (QWidget* each : QApplication::allWidgets())
        if (each->objectName() == QLatin1String(name) && each->isVisible())
            return each;
    return nullptr;
}

// One chart an iteration: the window opened and the selection typed outside the time, then
// from the press of OK until the viewer shows its chart; closing the chart closes the window.
void chartFromButton(benchmark::State& state, void (*procedure)(), const char* selection)
{
    practice();
    // In the middle of the generated dates (1992 to 2016).
    const Clock::Fixed today(QDateTime(QDate(2004, 6, 1), QTime(9, 0)));
    for (auto _ : state) {
        bench::WindowOnThread window(procedure, 25'000, [] { return named("?BUTTON1"); });
        auto* combo = qobject_cast<QComboBox*>(window.widget()->window()->findChild<QComboBox*>());
        combo->lineEdit()->setText(QString::fromLatin1(selection));
        const bench::Clock::time_point start = bench::Clock::now();
        qobject_cast<QAbstractButton*>(window.widget())->click();
        QWidget* chart = nullptr;
        while (!(chart = named("chart")))
            QCoreApplication::processEvents();
        chart->repaint();
        bench::seconds(state, start);
        chart->window()->close();
    }
}

void MonthlyConsultationsToChart(benchmark::State& state)
{
    chartFromButton(state, reports::PantallaG21, "CONTROL");
}
BENCHMARK(MonthlyConsultationsToChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void YearlyConsultationsToChart(benchmark::State& state)
{
    chartFromButton(state, reports::PantallaG22, "CONTROL");
}
BENCHMARK(YearlyConsultationsToChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void PathologiesByAgeToChart(benchmark::State& state)
{
    chartFromButton(state, reports::PantallaG4, "GRIPE");
}
BENCHMARK(PathologiesByAgeToChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ConsultationsBySexToChart(benchmark::State& state)
{
    chartFromButton(state, reports::PantallaG23, "FIEBRE");
}
BENCHMARK(ConsultationsBySexToChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What each window counts in the benchmarks: the reasons and pathologies of the charts above,
// the years of 2004, the dates up to the day the charts above are drawn on.
struct CountedChart {
    const char* procedure;
    const char* selection;
};
constexpr CountedChart kCounted[] = {
    { "PantallaG1", "GRIPE" },
    { "PantallaG2", "GRIPE" },
    { "PantallaG3", "FIEBRE" },
    { "PantallaG4", "GRIPE" },
    { "PantallaG21", "CONTROL" },
    { "PantallaG22", "CONTROL" },
    { "PantallaG23", "FIEBRE" },
    { "PantallaG24", "CONTROL" },
};

reports::StatisticsSelection selectionOf(const CountedChart& counted)
{
    reports::StatisticsSelection selection;
    selection.name = QString::fromLatin1(counted.selection);
    selection.year = 2004;
    selection.to = makeDate(2004, 6, 1);
    return selection;
}

data::FileId countedFile(const reports::StatisticsChart& chart)
{
    return chart.file == reports::CountedFile::Pathologies ? data::FileId::ENFERMEDADES
                                                           : data::FileId::CONSULTAS;
}

// The count of one window as its OK button runs it, on the files a window holds open.
void countOf(benchmark::State& state, const CountedChart& counted)
{
    const reports::StatisticsChart& chart = *reports::statisticsChart(QString::fromLatin1(counted.procedure));
    data::Dictionary& data = *practice().dictionary;
    for (const data::FileId file : { countedFile(chart), data::FileId::PACIENTES })
        if (data.access(file).open() != data::AccessResult::Ok)
            std::abort();
    const reports::StatisticsSelection selection = selectionOf(counted);
    double cases = 0;
    for (auto _ : state) {
        const auto rows = reports::countChartRows(data, chart.file, chart.grouping, selection);
        if (!rows)
            state.SkipWithError("the count failed");
        cases = 0;
        for (const reports::ChartRow& row : rows.value_or(std::vector<reports::ChartRow> {}))
            cases += row.y;
    }
    state.counters["cases"] = cases;
    for (const data::FileId file : { countedFile(chart), data::FileId::PACIENTES })
        data.access(file).close();
}

// The same counts in one grouped query of SQLite's on a connection of its own, the patients'
// file attached: grouped by date (folded into months or years here), by stored age, or by the
// sex of the patient found by his code.
void countOfRaw(benchmark::State& state, const CountedChart& counted)
{
    practice();
    const reports::StatisticsChart& chart = *reports::statisticsChart(QString::fromLatin1(counted.procedure));
    const bool pathologies = chart.file == reports::CountedFile::Pathologies;
    const data::FileDesc& file = data::fileDesc(countedFile(chart));
    const data::FileDesc& patients = data::fileDesc(data::FileId::PACIENTES);
    data::sql::Connection connection(QDir::current().absoluteFilePath(file.fileName()), true, false);
    if (!data::registerKeyCollation(connection.handle())
        || !connection.exec("ATTACH DATABASE '"
            + QDir::current().absoluteFilePath(patients.fileName()).toUtf8() + "' AS patients"))
        std::abort();
    const data::SqlSchema schema(file);
    const data::KeyDesc& key = bench::keyNamed(file, pathologies ? "ENF:KENFERMEDAD" : "CON:KMOTIVO");
    const QByteArray name = schema.componentTerm(
        file.fieldIndex(QString::fromLatin1(pathologies ? "ENF:ENFERMEDAD" : "CON:MOTIVO")));
    const data::SqlSchema patientSchema(patients);
    const QByteArray byCode
        = patientSchema.blankCondition(patientSchema.keyIndex(bench::keyNamed(patients, "PAC:KCODIGO")));
    QByteArray group = "\"FECHA\"";
    if (chart.grouping == reports::Grouping::ByAge)
        group = "\"ANIOS\"";
    else if (chart.grouping == reports::Grouping::BySex)
        group = "(SELECT \"SEXO\" FROM patients.records WHERE " + (byCode.isEmpty() ? "1" : byCode)
            + " AND \"CODIGO\" = c.\"PACIENTE\")";
    const QByteArray sql = "SELECT " + group + ", count(*) FROM main.records c WHERE "
        + schema.blankCondition(schema.keyIndex(key)) + " AND " + name
        + " = ? AND \"FECHA\" BETWEEN ? AND ? GROUP BY 1";
    const reports::StatisticsSelection selection = selectionOf(counted);
    Date from = selection.from == noDate ? 0 : selection.from;
    Date to = selection.to;
    if (chart.grouping == reports::Grouping::Monthly) {
        from = makeDate(selection.year, 1, 1);
        to = makeDate(selection.year, 12, 31);
    } else if (chart.grouping == reports::Grouping::Yearly) {
        to = maxDate;
    }
    double cases = 0;
    for (auto _ : state) {
        data::sql::Statement* statement = connection.prepare(sql);
        if (!statement)
            std::abort();
        data::sql::Connection::Use use(statement);
        statement->bind(1, selection.name);
        statement->bind(2, std::int64_t(from));
        statement->bind(3, std::int64_t(to));
        std::map<std::int64_t, std::int64_t> groups;
        while (statement->step())
            groups[chart.grouping == reports::Grouping::Monthly   ? dateParts(Date(statement->int64(0))).month
                    : chart.grouping == reports::Grouping::Yearly ? dateParts(Date(statement->int64(0))).year
                                                                  : statement->int64(0)]
                += statement->int64(1);
        cases = 0;
        for (const auto& [bucket, count] : groups)
            cases += double(count);
        benchmark::DoNotOptimize(groups);
    }
    state.counters["cases"] = cases;
}

const bool registered = [] {
    for (const CountedChart& counted : kCounted) {
        const std::string name = std::string("Count/") + counted.procedure;
        benchmark::RegisterBenchmark(name.c_str(), [&counted](benchmark::State& state) {
            countOf(state, counted);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "Raw").c_str(), [&counted](benchmark::State& state) {
            countOfRaw(state, counted);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return nidora::bench::runWindowBenchmarks(argc, argv);
}

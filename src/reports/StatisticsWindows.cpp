/*
 * Opens one statistics window per chart procedure. The window asks for a pathology or reason, then
 * a year or a date range, and for the age chart the three age bounds. When OK is pressed it counts
 * the matching records with a progress bar, writes the chart points, sets the texts, shows the
 * chart and ends its loop. The name, year and dates are bound to program-wide globals, so they
 * persist between windows. The age bounds belong to each window and start at 1, 5 and 10. Each of
 * the eight PantallaG procedures opens the window for its own table entry.
 */
#include "reports/StatisticsWindows.h"

#include "reports/StatisticsCharts.h"

#include "clinical/ChoiceLists.h"
#include "core/Clock.h"
#include "framework/Await.h"
#include "framework/ControlButton.h"
#include "framework/ControlCombo.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/ControlPictureSpin.h"
#include "framework/ControlShapes.h"
#include "framework/MessageBoxes.h"
#include "views/DataWindow.h"
#include "views/ProgramGlobals.h"

#include <QCoreApplication>

#include <array>

namespace nidora::reports {

namespace {

using framework::Control;
using framework::DialogRect;
using framework::PromptControl;
using framework::handled::Consumed;
using framework::handled::GoOn;

constexpr const char* kBackwardRange = "LA FECHA DESDE ES POSTERIOR A LA FECHA HASTA";

class StatisticsWindow final : public views::DataWindow {
public:
    // GRAFICO receives the points, and the name table feeds the combo. PACIENTES is opened only
    // for the sex chart, because only that count reads each patient's sex.
    explicit StatisticsWindow(const StatisticsChart& chart)
        : DataWindow(QString::fromLatin1(chart.procedure),
            chart.file == CountedFile::Pathologies ? data::FileId::ENFERMEDADES : data::FileId::CONSULTAS)
        , chart_(chart)
        , pathologies_(chart.file == CountedFile::Pathologies)
        , selection_(pathologies_ ? views::AppGlobals.SELECTPATOLOGIA : views::AppGlobals.SELECTMOTIVO)
    {
        openAlso(data::FileId::GRAFICO);
        openAlso(pathologies_ ? data::FileId::TABENFERMED : data::FileId::MOTIVOS);
        if (chart.grouping == Grouping::BySex)
            openAlso(data::FileId::PACIENTES);
        setCaption(QStringLiteral("Graficas"));
        setFont(QStringLiteral("MS Sans Serif"), 8);
        setWallpaper(QStringLiteral("paplib.bmp"));
        setCentred();
        describe();
    }

protected:
    // The year is reset to the current one at every opening. The end date is set to today only
    // when none has been given, so an earlier range is kept, and the start date is never touched.
    void onOpened() override
    {
        DataWindow::onOpened();
        names_->setChoices(pathologies_ ? clinical::pathologyNames(data()) : clinical::reasonNames(data()));
        const Date today = Clock::today();
        if (chart_.grouping == Grouping::Monthly)
            views::AppGlobals.ANIO = std::int16_t(dateParts(today).year);
        else if (chart_.grouping != Grouping::Yearly && views::AppGlobals.HF == noDate)
            views::AppGlobals.HF = today;
        display();
    }

    // The window's own copy of GRAFICO goes with it.
    void closeFiles() override
    {
        DataWindow::closeFiles();
        data().access(data::FileId::GRAFICO).dropOwnCopy();
    }

    int onAccepted(Control& control) override
    {
        // A result from the base class other than GoOn is passed on unchanged, before this window
        // looks at the control.
        if (const int result = DataWindow::onAccepted(control); result != GoOn)
            return result;
        if (&control == ok_)
            return count();
        // The read-only copies of the age bounds follow their spin boxes.
        updateFields();
        display();
        return GoOn;
    }

private:
    bool dated() const { return chart_.grouping == Grouping::BySex || chart_.grouping == Grouping::ByAge; }

    void describe()
    {
        const QString nameTitle = pathologies_ ? QStringLiteral("Patología:") : QStringLiteral("Consulta:");
        const int width = pathologies_ ? 20 : 25;
        // The combo writes straight into the global selection_, with the same width the subtitle
        // later cuts the name to.
        names_ = &add<framework::ComboControl>(
            pathologies_ ? QStringLiteral("?SELECTPATOLOGIA") : QStringLiteral("?SELECTMOTIVO"),
            DialogRect { 62, 8, 128, 12 }, width, 10, framework::bindTo(selection_),
            framework::ControlKind::DropCombo);
        // y runs down the window, and each block of prompts advances it. The final y places the
        // button and the bar, and the height is y + 26. For the monthly chart y goes from 26 to
        // 44, giving a 200 by 70 window. For the age chart it goes from 26 to 60 after the dates
        // and to 138 after the groups, giving a height of 164.
        int y = 26;
        if (chart_.grouping == Grouping::Monthly) {
            add<PromptControl>(
                QStringLiteral("?PROMPT2"), DialogRect { 10, y + 2, 50, 10 }, QStringLiteral("Año:"));
            add<framework::PictureSpinControl>(QStringLiteral("?ANIO"), DialogRect { 62, y, 44, 12 },
                QStringLiteral("@n04"), framework::bindTo(views::AppGlobals.ANIO), 1900, 3000, 1);
            y += 18;
        }
        if (dated()) {
            add<PromptControl>(
                QStringLiteral("?PROMPT2"), DialogRect { 10, y + 2, 50, 10 }, QStringLiteral("Desde Fecha:"));
            from_ = &add<framework::EntryControl>(QStringLiteral("?DF"), DialogRect { 62, y, 52, 12 },
                QStringLiteral("@D6"), framework::entryValue(views::AppGlobals.DF));
            y += 16;
            add<PromptControl>(
                QStringLiteral("?PROMPT3"), DialogRect { 10, y + 2, 50, 10 }, QStringLiteral("Hasta Fecha:"));
            add<framework::EntryControl>(QStringLiteral("?HF"), DialogRect { 62, y, 52, 12 },
                QStringLiteral("@D6"), framework::entryValue(views::AppGlobals.HF));
            y += 18;
        }
        if (chart_.grouping == Grouping::ByAge)
            y = describeAgeGroups(y);
        add<PromptControl>(QStringLiteral("?PROMPT1"), DialogRect { 10, 10, 50, 10 }, nameTitle);
        ok_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON1"), DialogRect { 150, y, 40, 20 }, QString(), QStringLiteral("si.bmp"));
        ok_->setTip(QStringLiteral("Ver el gráfico"));
        progress_ = &add<framework::ProgressControl>(
            QStringLiteral("?PROGRESS1"), DialogRect { 10, y + 4, 130, 10 });
        // The bar stays hidden until a count starts.
        progress_->setVisible(false);
        setSize(200, y + 26);
    }

    // The four groups read as their chart labels: "1- menores de [1] años", "2- de 1 a [5] años"...
    int describeAgeGroups(int y)
    {
        // The box is 74 high, enough for the heading and four rows 14 apart starting at y + 16.
        add<framework::BoxControl>(QStringLiteral("?GROUP1"), DialogRect { 6, y, 188, 74 });
        add<PromptControl>(
            QStringLiteral("?PROMPT5"), DialogRect { 10, y + 3, 80, 10 }, QStringLiteral("Grupos etareos:"));
        const auto text = [this](const char* name, int x, int row, int width, const char* shown) {
            add<PromptControl>(
                QString::fromLatin1(name), DialogRect { x, row + 2, width, 10 }, QString::fromUtf8(shown));
        };
        const auto spin = [this](const char* name, int x, int row, int& bound) {
            add<framework::PictureSpinControl>(QString::fromLatin1(name), DialogRect { x, row, 30, 12 },
                QStringLiteral("@n2"), framework::bindTo(bound), 1, 99, 1);
        };
        const auto copy = [this](const char* name, int x, int row, int& bound) {
            add<framework::StringControl>(QString::fromLatin1(name), DialogRect { x, row + 2, 14, 10 },
                *parsePicture(u"@n2"), framework::bindTo(bound));
        };
        const std::array<int, 4> rows { y + 16, y + 30, y + 44, y + 58 };
        text("?STRING1", 12, rows[0], 10, "1-");
        text("?STRING2", 24, rows[0], 46, "menores de");
        // ages_[0] is bound both to this spin box and to the read-only copy on the next row, so
        // group 2 is shown starting where group 1 ends.
        spin("?EDAD1", 72, rows[0], ages_[0]);
        text("?STRING3", 106, rows[0], 24, "años");
        text("?STRING4", 12, rows[1], 10, "2-");
        text("?STRING5", 24, rows[1], 12, "de");
        copy("?EDAD1:2", 38, rows[1], ages_[0]);
        text("?STRING6", 56, rows[1], 10, "a");
        spin("?EDAD2", 72, rows[1], ages_[1]);
        text("?STRING7", 106, rows[1], 24, "años");
        text("?STRING8", 12, rows[2], 10, "3-");
        text("?STRING9", 24, rows[2], 12, "de");
        copy("?EDAD2:2", 38, rows[2], ages_[1]);
        text("?STRING10", 56, rows[2], 10, "a");
        spin("?EDAD3", 72, rows[2], ages_[2]);
        text("?STRING11", 106, rows[2], 24, "años");
        text("?STRING12", 12, rows[3], 10, "4-");
        text("?STRING13", 24, rows[3], 46, "mayores de");
        // The last group shows only its lower bound, placed in the spin column above it.
        copy("?EDAD3:2", 72, rows[3], ages_[2]);
        text("?STRING14", 106, rows[3], 24, "años");
        return y + 78;
    }

    int count()
    {
        // If the fields cannot be taken, Consumed keeps the window open for the user to correct
        // them.
        if (!takeFields())
            return Consumed;
        // A range that ends before it starts can hold no record: the user is told so and may
        // mend the dates, instead of seeing an empty chart.
        if (dated() && views::AppGlobals.DF > views::AppGlobals.HF) {
            framework::showMessage(QString::fromUtf8(kBackwardRange));
            select(*from_);
            return Consumed;
        }
        // The year is read for every chart, but only the monthly count uses it; the dates serve
        // only the sex and age counts.
        StatisticsSelection selection;
        selection.name = selection_;
        selection.year = views::AppGlobals.ANIO;
        selection.from = views::AppGlobals.DF;
        selection.to = views::AppGlobals.HF;
        selection.ages = { ages_[0], ages_[1], ages_[2] };
        // The button is disabled for the count and not enabled again, because the window's loop
        // ends whatever the outcome.
        ok_->setEnabled(false);
        progress_->setValue(0);
        progress_->setVisible(true);
        // The bar is repainted between batches; the window's thread gives way to the others
        // meanwhile, and stops counting when it is asked to end.
        const std::optional<std::vector<ChartRow>> rows
            = countChartRows(data(), chart_.file, chart_.grouping, selection, [this](int percent) {
                  progress_->setValue(percent);
                  // A zero wait lets other threads run between batches; its false return stops the
                  // count.
                  return framework::waitFor(std::chrono::milliseconds(0));
              });
        // Stopped before the end (the thread is ending) or the file could not be read, as said.
        if (!rows)
            return framework::handled::EndLoop;
        // The bar is filled to 100 here, since the count reports no more than 99 on its own.
        progress_->setValue(100);
        // The texts are set and the chart shown only if the points were written.
        if (fillChartPoints(data(), *rows)) {
            setChartTexts(
                chart_, chartSubtitle(chart_, selection_, selection.year, selection.from, selection.to));
            showChart(chart_);
        }
        return framework::handled::EndLoop;
    }

    // A reference into the static chart table, which outlives any window.
    const StatisticsChart& chart_;
    const bool pathologies_;
    // A reference to the program-wide selection, so the name chosen here is kept for the next
    // window of the same file.
    QString& selection_;
    // These are per window, so every opening starts again from 1, 5 and 10.
    std::array<int, 3> ages_ { 1, 5, 10 };
    framework::ComboControl* names_ = nullptr;
    framework::EntryControl* from_ = nullptr;
    framework::ButtonControl* ok_ = nullptr;
    framework::ProgressControl* progress_ = nullptr;
};

void runStatistics(const char* procedure)
{
    // A procedure with no table entry opens nothing.
    if (const StatisticsChart* chart = statisticsChart(QString::fromLatin1(procedure))) {
        StatisticsWindow window(*chart);
        window.run();
    }
}

} // namespace

void PantallaG1()
{
    // Each procedure passes its own name, which must match a procedure name in the chart table, or
    // nothing is shown.
    runStatistics("PantallaG1");
}
void PantallaG2()
{
    runStatistics("PantallaG2");
}
void PantallaG3()
{
    runStatistics("PantallaG3");
}
void PantallaG4()
{
    runStatistics("PantallaG4");
}
void PantallaG21()
{
    runStatistics("PantallaG21");
}
void PantallaG22()
{
    runStatistics("PantallaG22");
}
void PantallaG23()
{
    runStatistics("PantallaG23");
}
void PantallaG24()
{
    runStatistics("PantallaG24");
}

} // namespace nidora::reports

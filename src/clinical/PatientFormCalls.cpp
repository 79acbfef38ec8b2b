// The growth-chart buttons beside the sheet, and how the patient form calls a window with the
// patient it holds: the charts, and for its lists the child forms and the prescription.
#include "clinical/PatientNoteLines.h"
#include "clinical/UpdatePACIENTES.h"

#include "framework/ControlShapes.h"

namespace nidora::clinical {
namespace {

using framework::handled::Consumed;

struct ChartButton {
    const char* text;
    const char* name;
    int chart; // the chart it draws, 0 to 6
};

// From top to bottom; the charts are numbered as their buttons were first described.
constexpr ChartButton kChartButtons[] = {
    { "Peso 0-12 meses", "?BUTTON15:3", 1 },
    { "Peso 0-6 años", "?BUTTON15", 0 },
    { "Peso 6-18 años", "?BUTTON15:2", 2 },
    { "Estatura 0-12 meses", "?BUTTON16:3", 4 },
    { "Estatura 0-6 años", "?BUTTON16", 3 },
    { "Estatura 6-18 años", "?BUTTON16:2", 5 },
    { "Perímetro Cefálico", "?BUTTON17", 6 },
};

} // namespace

void PatientForm::addChartButtons()
{
    add<framework::BoxControl>(QStringLiteral("?BOX1"), { 512, 4, 94, 244 });
    add<framework::StringControl>(QStringLiteral("?STRING1"), { 518, 8, 80, 9 }, QStringLiteral("Gráficas"));
    add<framework::StringControl>(
        QStringLiteral("?STRING2"), { 518, 17, 80, 9 }, QStringLiteral("Percentiles"));
    const bool drawn = static_cast<bool>(patientFormLookups().growthChart);
    int top = 32;
    for (const ChartButton& button : kChartButtons) {
        auto& made = add<framework::ButtonControl>(QString::fromUtf8(button.name), { 516, top, 86, 26 },
            QString::fromUtf8(button.text), QStringLiteral("grabarr.ico"));
        made.setEnabled(drawn);
        charts_[std::size_t(button.chart)] = &made;
        top += 30;
    }
}

void PatientForm::callWithPatient(const std::function<void()>& window)
{
    updateFields();
    // The consultation form shows the important notes as this form holds them.
    patientNoteLines() = { extras_.note1, extras_.note2 };
    window();
    display();
    refresh();
}

int PatientForm::drawChart(int chart)
{
    if (const auto& growthChart = patientFormLookups().growthChart)
        callWithPatient([&growthChart, chart] { growthChart(chart); });
    return Consumed;
}

} // namespace nidora::clinical

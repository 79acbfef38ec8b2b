/*
 * Builds and runs the patient form. The constructor lays out the task-panel area, a tab-less
 * wizard sheet of nine pages built in the Page enum's order, the growth-chart buttons and OK and
 * Cancel, then paints the fields and creates the task panel, whose clicks switch the sheet's page.
 * onOpened runs the base opening, reads the notes and photo from file, lets the pages set
 * themselves up, applies the user's rights, then refreshes and displays. onAccepted hands each
 * accepted control to the base, then the chart buttons, then the pages in turn until one answers.
 * ok writes the notes and photo before the base writes the patient, and flags that pass so refresh
 * skips its reload meanwhile.
 */
#include "clinical/UpdatePACIENTES.h"

#include "views/ProgramGlobals.h"

#include <optional>

namespace nidora::clinical {
namespace {

using framework::Control;
using framework::ControlKind;
using framework::handled::GoOn;

// The consultations and the note lines are for users with this right only.
constexpr int kClinicalHistoryRight = 2;

// Light yellow for the data fields, pink for the note lines, orange for the birth measures.
constexpr quint32 kFieldColour = 0x80FFFF;
constexpr quint32 kNoteColour = 0xC080FF;
constexpr quint32 kBirthMeasureColour = 0x60C8FF;

using Task = controls::PageTaskPanel::Task;

// Each task's page is a Page value, which the task panel hands straight to the sheet's
// setCurrentPage, so it only shows the right page while the sheet keeps the enum's order.
std::vector<controls::PageTaskPanel::Header> panelHeaders()
{
    using Page = PatientForm::Page;
    return {
        { QStringLiteral("Clínica"), 32,
            { Task { QStringLiteral("Datos"), QStringLiteral("estadocta.ico"), Page::DataPage },
                Task {
                    QStringLiteral("Consultas"), QStringLiteral("stethoscope.ico"), Page::ConsultationsPage },
                Task { QStringLiteral("Vacunas"), QStringLiteral("syringe.ico"), Page::VaccinationsPage },
                Task { QStringLiteral("Alimentación"), QStringLiteral("Apple.ico"), Page::FeedingPage },
                Task { QStringLiteral("Hitos motores"), QStringLiteral("bike.ico"), Page::MilestonesPage },
                Task { QStringLiteral("Patologías"), QStringLiteral("DNA.ico"), Page::PathologiesPage } } },
        { QStringLiteral("Prenatal"), 16,
            { Task { QStringLiteral("Embarazo"), QStringLiteral("embarazo.ICO"), Page::PregnancyPage },
                Task { QStringLiteral("Parto"), QStringLiteral("parto.ICO"), Page::BirthPage },
                Task { QStringLiteral("Antecedentes Familiares"), QStringLiteral("people2.ICO"),
                    Page::FamilyPage } } },
    };
}

} // namespace

// lists_ is built in the initializer list; patient_ and extras_ are declared before it, so the
// references it takes already point at built members.
PatientForm::PatientForm()
    : FormWindow(QStringLiteral("UpdatePACIENTES"), data::FileId::PACIENTES,
        { QStringLiteral("Nuevo Paciente"), QStringLiteral("Edición de Paciente"),
            QStringLiteral("Borrar Paciente"), QStringLiteral("Pacientes") })
    , patient_(record<data::PACIENTES>())
    , lists_(
          *this, patient_, extras_, [this](const std::function<void()>& window) { callWithPatient(window); })
{
    // The patient's relations open his family, notes, photo, coverage and history files with
    // his own. Left of the sheet is the room of the task panel, right of it that of the chart
    // buttons.
    openAlso(data::FileId::GRAFICO);
    openAlso(data::FileId::TABCRECIMIENTO);
    setSize(610, 272);
    setCentred();
    add<framework::ImageControl>(QStringLiteral("?XPTASKPANEL"), { 2, 4, 98, 264 });
    sheet_ = &add<framework::SheetControl>(
        QStringLiteral("?SHEET2"), { 104, 4, 404, 244 }, framework::SheetControl::Style::Wizard);
    // The pages are added in the Page enum's order because the task panel turns a Page value into
    // a sheet index; moving one of these calls would make its task show a different page.
    dataPage_.emplace(*this, addPage("?TAB9", "Tab 9"), patient_, extras_,
        PatientDataPage::Hooks { .refreshForm = [this] { refresh(); },
            .vaccinationsAdded = [this] { lists_.refreshVaccinations(); },
            .notesEdited = [this] { lists_.showNotes(); } });
    lists_.addConsultationsPage(addPage("?TAB10", "Tab 10"));
    lists_.addVaccinationsPage(addPage("?TAB17", "Tab 17"));
    feedingPage_.emplace(*this, addPage("?TAB20", "Tab 20"), patient_);
    lists_.addPathologiesPage(addPage("?TAB21", "Tab 21"));
    pregnancyPage_.emplace(*this, addPage("?TAB22", "Tab 22"), patient_);
    birthPage_.emplace(*this, addPage("?TAB23", "Tab 23"), patient_);
    familyPage_.emplace(*this, addPage("?TAB24", "Tab 24"), patient_);
    milestonesPage_.emplace(*this, addPage("?TAB11", "Tab 11"), patient_);
    addChartButtons();
    addOk(QStringLiteral("?OK"), { 494, 252, 54, 16 }, QStringLiteral("OK"), QStringLiteral("si.bmp"));
    addCancel(QStringLiteral("?CANCEL"), { 552, 252, 54, 16 }, QStringLiteral("Cancelar"),
        QStringLiteral("no.bmp"));
    // Painted only after every page exists, since it reads the note lines of dataPage_ and the
    // measures of birthPage_.
    paintFields();
    // The focus starts on ?PAC:GRUPO rather than on the first control added.
    setFirstControl(control(QStringLiteral("?PAC:GRUPO"))->number());
    // Created last: its callback uses sheet_, which is set above.
    taskPanel_.emplace(panelHeaders(),
        controls::PanelMargins { .TOP = 10, .LEFT = 4, .RIGHT = 4, .BOTTOM = 10 },
        [this](int page) { sheet_->setCurrentPage(page); });
}

framework::TabControl& PatientForm::addPage(const char* name, const char* caption)
{
    return addIn<framework::TabControl>(*sheet_, QString::fromUtf8(name), {}, QString::fromUtf8(caption));
}

void PatientForm::onOpened()
{
    FormWindow::onOpened();
    // Init is given control 1's widget only after the base opening, and returns without doing
    // anything if the panel is already set up or the widget is null.
    taskPanel_->Init(control(1)->widget());
    giveCurrentPhysician(patient_, views::AppGlobals.CurrentPhysician);
    // Read on every opening, before the data page's opened(), so the page starts from the notes
    // and photo on file for this patient.
    extras_ = readPatientExtras(data(), patient_.CODIGO);
    dataPage_->opened();
    milestonesPage_->computeAll();
    birthPage_->applyCaesareanRule();
    // Applied after the pages are set up, so hiding and disabling outlast anything they showed on
    // opening.
    applyRights();
    refresh();
    display();
}

int PatientForm::ok()
{
    // Only when OK is going to save are the fields taken and the notes and photo written, before
    // the base writes the patient record.
    if (session().okSaves()) {
        updateFields();
        writePatientExtras(data(), patient_.CODIGO, extras_);
    }
    // Raised around the base ok so that page hooks fired during its accept-all pass call refresh
    // without reloading the family page; cleared again once the base returns.
    accepting_ = true;
    const int result = FormWindow::ok();
    accepting_ = false;
    return result;
}

int PatientForm::onAccepted(Control& control)
{
    if (const int result = FormWindow::onAccepted(control); result != GoOn)
        return result;
    // A chart button's index in charts_ is the chart number passed to drawChart.
    for (std::size_t chart = 0; chart < charts_.size(); ++chart)
        if (&control == charts_[chart])
            return drawChart(static_cast<int>(chart));
    // Each page handles its own controls.
    std::optional<int> handled = dataPage_->accepted(control);
    if (!handled)
        handled = lists_.accepted(control);
    if (!handled)
        handled = birthPage_->accepted(control);
    if (!handled)
        handled = milestonesPage_->accepted(control);
    return handled.value_or(GoOn);
}

std::vector<Control*> PatientForm::themedControls() const
{
    return fields();
}

std::vector<Control*> PatientForm::fields() const
{
    // Picks controls by kind only, so it gathers every entry, spin, drop list and combo on any
    // page.
    std::vector<Control*> found;
    for (const auto& each : controls())
        if (each->kind() == ControlKind::Entry || each->kind() == ControlKind::Spin
            || each->kind() == ControlKind::DropList || each->kind() == ControlKind::Combo)
            found.push_back(each.get());
    return found;
}

void PatientForm::paintFields()
{
    // The order matters: the note lines and the birth measures are painted after the general field
    // colour and so keep their own.
    for (Control* field : fields())
        field->setBackground(kFieldColour);
    for (framework::EntryControl* line : dataPage_->noteLines())
        line->setBackground(kNoteColour);
    for (Control* measure : birthPage_->measures())
        measure->setBackground(kBirthMeasureColour);
}

void PatientForm::applyRights()
{
    // Users with the right keep the consultations and the note lines as built.
    if (views::AppGlobals.hasRight(kClinicalHistoryRight))
        return;
    // Off as well as out of sight, so no key or menu reaches the consultations and the
    // accept-all pass of OK passes over the note lines, whose lines are written back as read.
    lists_.hideClinicalHistory();
    for (Control* each : dataPage_->noteLines()) {
        each->setVisible(false);
        each->setEnabled(false);
    }
    // The prompt stays where it is, greyed, so the page keeps one layout whatever the user's
    // rights.
    control(QStringLiteral("?AUXNOTA1:Prompt"))->setEnabled(false);
}

void PatientForm::refresh()
{
    // Skipped while ok's accept-all pass runs, so the family page isn't reloaded in the middle of
    // saving.
    if (accepting_)
        return;
    familyPage_->reload();
}

void UpdatePACIENTES()
{
    // A new form is built for each call and lives only while it runs.
    PatientForm().run();
}

} // namespace nidora::clinical

/*
 * Provides the common frame of the report prompts: a centred window of fixed width whose controls
 * the add calls place at a given height and bind to the program's prompt values. Accepting a
 * control leads to the patient check, the patient lookup or printing. Printing takes the fields,
 * lets the window fill its rows and print, then closes. A patient typed or looked up is checked
 * against the patient file and, if not found, chosen from the patient selection list. Closing
 * drops this window's own OUTPUT rows after the files close.
 */
#include "reports/PromptWindow.h"

#include "clinical/PACIENTES_Seleccionar.h"
#include "data/records/PatientRecords.h"
#include "framework/ControlButton.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "reports/ReportRows.h"
#include "views/ProgramGlobals.h"

namespace nidora::reports {

using framework::ButtonControl;
using framework::EntryControl;
using framework::entryValue;
using framework::PromptControl;
using framework::handled::GoOn;
using views::AppGlobals;

namespace {

// Window width. The OK button sits 48 in from it, so with its width of 40 it spans 184 to 224,
// ending 8 short of the border.
constexpr int kWidth = 232;

} // namespace

PromptWindow::PromptWindow(QString procedureName, data::FileId primary, int height)
    : DataWindow(std::move(procedureName), primary)
{
    setCaption(QStringLiteral("Informes"));
    setSize(kWidth, height);
    setCentred();
    setWallpaper(QStringLiteral("paplib.bmp"));
}

void PromptWindow::addPatientSelection(int y)
{
    add<PromptControl>(
        QStringLiteral("?SELECTPACIENTE:Prompt"), { 8, y + 1, 40, 10 }, QStringLiteral("Paciente:"));
    patient_ = &add<EntryControl>(QStringLiteral("?SELECTPACIENTE"), { 52, y, 60, 11 },
        QStringLiteral("@n-14"), entryValue(AppGlobals.SELECTPACIENTE));
    lookup_ = &add<ButtonControl>(
        QStringLiteral("?FLDLOOKUP"), { 114, y - 1, 14, 13 }, QString(), QStringLiteral("buscar.ico"));
    lookup_->setTip(QStringLiteral("Buscar un paciente"));
}

void PromptWindow::addDateRange(int y)
{
    add<PromptControl>(QStringLiteral("?DF:Prompt"), { 8, y + 1, 40, 10 }, QStringLiteral("Fechas:"));
    add<framework::StringControl>(
        QStringLiteral("?String:Desde"), { 52, y + 1, 26, 10 }, QStringLiteral("Desde:"));
    from_ = &add<EntryControl>(
        QStringLiteral("?DF"), { 78, y, 52, 11 }, QStringLiteral("@D6"), entryValue(AppGlobals.DF));
    add<PromptControl>(QStringLiteral("?HF:Prompt"), { 136, y + 1, 26, 10 }, QStringLiteral("Hasta:"));
    add<EntryControl>(
        QStringLiteral("?HF"), { 162, y, 52, 11 }, QStringLiteral("@D6"), entryValue(AppGlobals.HF));
}

void PromptWindow::addOk(int y)
{
    ok_ = &add<ButtonControl>(
        QStringLiteral("?BUTTON1"), { kWidth - 48, y, 40, 20 }, QString(), QStringLiteral("si.bmp"));
    ok_->setTip(QStringLiteral("Imprimir"));
    ok_->setDefault(true);
}

void PromptWindow::onOpened()
{
    DataWindow::onOpened();
    display();
}

int PromptWindow::onAccepted(framework::Control& control)
{
    // The base handling gets the first say; only when it answers GoOn does this window look at the
    // control.
    if (const int handled = DataWindow::onAccepted(control); handled != GoOn)
        return handled;
    if (&control == patient_)
        return patientTyped();
    if (&control == lookup_)
        return lookUpPatient();
    if (&control == ok_) {
        // What this window shows is what its report prints, whatever another prompt set
        // meanwhile; text that is no value prints nothing, rather than the value before it.
        if (!takeFields())
            return GoOn;
        if (fill())
            print();
        // The window closes after the attempt whether or not fill succeeded; only fields that fail
        // to take keep it open.
        requestClose();
    }
    return GoOn;
}

int PromptWindow::patientTyped()
{
    // Code 0 means no patient has been chosen, so there is nothing to check.
    if (AppGlobals.SELECTPACIENTE == 0)
        return GoOn;
    auto& patient = record<data::PACIENTES>();
    patient = data::PACIENTES {};
    patient.CODIGO = AppGlobals.SELECTPACIENTE;
    data::AccessObject& patients = data().access<data::PACIENTES>();
    // Left by a click on the magnifier, the code is looked up there, once.
    if (patients.fetch(patients.key("PAC:KCODIGO")) != data::AccessResult::Ok && !clickWaiting(*lookup_)
        && !choosePatient())
        select(*patient_);
    display();
    return GoOn;
}

int PromptWindow::lookUpPatient()
{
    updateFields();
    auto& patient = record<data::PACIENTES>();
    patient = data::PACIENTES {};
    patient.CODIGO = AppGlobals.SELECTPACIENTE;
    data::AccessObject& patients = data().access<data::PACIENTES>();
    const data::KeyDesc& byCode = patients.key("PAC:KCODIGO");
    if (patients.fetch(byCode) != data::AccessResult::Ok) {
        // The lookup opens near the code typed: on the next patient after it.
        patients.setOrder(&byCode, true);
        patients.next();
    }
    if (!choosePatient()) {
        select(*lookup_);
        return GoOn;
    }
    display();
    // Focus moves to the first date when a date range was added, otherwise to OK.
    select(from_ ? static_cast<framework::Control&>(*from_) : *ok_);
    return GoOn;
}

bool PromptWindow::choosePatient()
{
    // Only a Completed answer from the selection list counts. The chosen patient is then in this
    // window's patient buffer, and its code becomes the prompt value.
    if (framework::callWithRequest(SelectRecord, clinical::PACIENTES_Seleccionar) != Completed)
        return false;
    AppGlobals.SELECTPACIENTE = record<data::PACIENTES>().CODIGO;
    return true;
}

bool PromptWindow::fillOutput(const RowWriter& write)
{
    // The writer gets this window's data and the OUTPUT access that refillOutput hands it.
    return refillOutput(data(), [&](data::AccessObject& output) { return write(data(), output); });
}

void PromptWindow::closeFiles()
{
    DataWindow::closeFiles();
    dropOwnOutput(data());
}

} // namespace nidora::reports

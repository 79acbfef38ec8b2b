/*
 * Edits one ENFERMEDADES row of the patient the caller holds, on a single wizard page that shows
 * the patient's code and name, the date with the age at it, the pathology picked from the table's
 * names, and free notes. onSetUp ties the row to the held patient before the base setup runs.
 * onOpened keeps the name the row held and loads the combo's choices before the base opening.
 * onAccepted lets the base answer first and goes on only on GoOn, recomputing the age for the date
 * and checking the name for the combo. UpdateENFERMEDADES builds one form and runs it.
 */
#include "clinical/UpdateENFERMEDADES.h"

#include "clinical/ChoiceLists.h"
#include "clinical/ClinicalForm.h"
#include "clinical/ClinicalHistoryRules.h"

#include "data/records/ClinicalRecords.h"
#include "framework/ControlCombo.h"
#include "framework/ControlEdits.h"
#include "framework/ControlEntry.h"
#include "framework/ControlSheet.h"

namespace nidora::clinical {
namespace {

using framework::Control;
using framework::TypedChoice;
using framework::handled::Consumed;
using framework::handled::GoOn;

class PathologyForm final : public ClinicalForm {
public:
    PathologyForm()
        : ClinicalForm(QStringLiteral("UpdateENFERMEDADES"), data::FileId::ENFERMEDADES,
            { QStringLiteral("Nuevo Diagnóstico"), QStringLiteral("Cambiar Diagnóstico"),
                QStringLiteral("Borrar Diagnóstico") })
        , pathology_(record<data::ENFERMEDADES>())
    {
        setCaption(QStringLiteral("Patologías"));
        setSize(260, 148);
        setCentred();
        auto& sheet = add<framework::SheetControl>(
            QStringLiteral("?CURRENTTAB"), { 4, 4, 252, 118 }, framework::SheetControl::Style::Wizard);
        auto& page
            = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB1"), {}, QStringLiteral("General"));
        addPatientPrompt(page, { 6, 9, 50, 10 });
        addShown(&page, QStringLiteral("?ENF:PACIENTE"), { 58, 9, 34, 10 }, "@n7", pathology_.PACIENTE);
        addShown(&page, QStringLiteral("?PAC:NOMBRE"), { 96, 9, 146, 10 }, "@s30", patient().NOMBRE);
        addIn<framework::PromptControl>(
            page, QStringLiteral("?ENF:FECHA:Prompt"), { 6, 25, 50, 10 }, QStringLiteral("Fecha:"));
        date_ = &addIn<framework::EntryControl>(page, QStringLiteral("?ENF:FECHA"), { 58, 24, 52, 11 },
            QStringLiteral("@D6"), framework::entryValue(pathology_.FECHA));
        addAge(page, QStringLiteral("?ENF:"), { 116, 25, 0, 10 }, pathology_.ANIOS, pathology_.MESES,
            pathology_.DIAS);
        addIn<framework::PromptControl>(
            page, QStringLiteral("?ENF:ENFERMEDAD:Prompt"), { 6, 41, 50, 10 }, QStringLiteral("Patología:"));
        name_ = &addIn<framework::ComboControl>(page, QStringLiteral("?ENF:ENFERMEDAD"), { 58, 39, 110, 12 },
            20, 8, framework::bindTo(pathology_.ENFERMEDAD), framework::ControlKind::DropCombo);
        addIn<framework::PromptControl>(
            page, QStringLiteral("?ENF:OBSERVACIONES:Prompt"), { 6, 57, 50, 10 }, QStringLiteral("Notas:"));
        addIn<framework::TextControl>(page, QStringLiteral("?ENF:OBSERVACIONES"), { 58, 56, 184, 44 },
            framework::bindTo(pathology_.OBSERVACIONES));
        addOk(QStringLiteral("?OK"), { 150, 128, 50, 16 }, QStringLiteral("OK"), QStringLiteral("si.bmp"));
        addCancel(QStringLiteral("?CANCEL"), { 204, 128, 50, 16 }, QStringLiteral("Cancelar"),
            QStringLiteral("no.bmp"));
    }

protected:
    // The row is tied to the held patient on every request, so changing a row can't move it to
    // another patient.
    bool onSetUp() override
    {
        pathology_.PACIENTE = patient().CODIGO;
        return ClinicalForm::onSetUp();
    }

    void onOpened() override
    {
        // The pathology table is open as a parent of the pathologies.
        heldName_ = pathology_.ENFERMEDAD;
        name_->setChoices(pathologyNames(data()));
        ClinicalForm::onOpened();
    }

    void holdShownRecords() override { holdPatient(data(), pathology_.PACIENTE); }

    int onAccepted(Control& control) override
    {
        if (const int result = ClinicalForm::onAccepted(control); result != GoOn)
            return result;
        // Accepting the date recomputes ANIOS, MESES and DIAS from FECHA through takeAge, so the
        // age fields built by addAge follow the date on screen.
        if (&control == date_)
            takeAge(pathology_, pathology_.FECHA);
        else if (&control == name_)
            return acceptName();
        return GoOn;
    }

    // Only the date and the pathology combo are themed; the shown patient fields and the notes
    // keep their own look.
    std::vector<Control*> themedControls() const override { return { date_, name_ }; }

private:
    // A pathology typed is one of the table's: the form adds none. Text that names none is
    // emptied, and the focus stays for another try. The name the row held when the form
    // opened stays as it is while the entry shows it, in the table or not.
    int acceptName()
    {
        // Checked first, so an unchanged name that matches no table entry still passes.
        if (showsHeldValue(*name_, heldName_))
            return GoOn;
        // Both a blank entry and a name that matches one of the choices let the acceptance go on;
        // only a non-matching name stops it.
        if (name_->pickTypedChoice().outcome != TypedChoice::Outcome::NoMatch)
            return GoOn;
        // Consumed keeps the acceptance from going on while the combo keeps the focus.
        select(*name_);
        return Consumed;
    }

    data::ENFERMEDADES& pathology_;
    // The pathology name the row held when the form opened.
    QString heldName_;
    framework::EntryControl* date_ = nullptr;
    framework::ComboControl* name_ = nullptr;
};

} // namespace

void UpdateENFERMEDADES()
{
    // A new form is built for each call and lives only while it runs.
    PathologyForm().run();
}

} // namespace nidora::clinical

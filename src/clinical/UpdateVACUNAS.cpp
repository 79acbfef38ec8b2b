/*
 * Edits one VACUNACION row of the held patient on a single wizard page: the patient's code and
 * name, then a column of prompted entries for the planned date, the real date, the vaccine and the
 * dose. The entry helper records every entry it makes in themed_, and dates_ pairs each date entry
 * with the field it edits, so onAccepted can check whichever date was accepted against the birth
 * date. onSetUp ties the row to the held patient before the base setup runs.
 */
#include "clinical/UpdateVACUNAS.h"

#include "clinical/ClinicalForm.h"
#include "clinical/ClinicalHistoryRules.h"
#include "clinical/DatesBeforeBirth.h"

#include "data/records/ClinicalRecords.h"
#include "framework/ControlEntry.h"
#include "framework/ControlSheet.h"
#include "framework/PromptColumn.h"

#include <array>
#include <utility>

namespace nidora::clinical {
namespace {

using framework::Control;
using framework::EntryControl;

class VaccinationForm final : public ClinicalForm {
public:
    VaccinationForm()
        : ClinicalForm(QStringLiteral("UpdateVACUNAS"), data::FileId::VACUNACION,
            { QStringLiteral("Agregar Vacuna"), QStringLiteral("Cambiar Vacuna"),
                QStringLiteral("Borrar Vacuna") })
        , vaccination_(record<data::VACUNACION>())
    {
        setCaption(QStringLiteral("Vacunas"));
        setSize(260, 118);
        setCentred();
        auto& sheet = add<framework::SheetControl>(
            QStringLiteral("?CURRENTTAB"), { 4, 4, 252, 88 }, framework::SheetControl::Style::Wizard);
        auto& page
            = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB1"), {}, QStringLiteral("General"));
        addPatientPrompt(page, { 6, 9, 70, 10 });
        addShown(&page, QStringLiteral("?VAC:PACIENTE"), { 78, 9, 34, 10 }, "@n7", vaccination_.PACIENTE);
        addShown(&page, QStringLiteral("?PAC:NOMBRE"), { 116, 9, 130, 10 }, "@s30", patient().NOMBRE);
        // The column places each row's prompt at x 6 and its field at x 78, from y 23 downwards.
        framework::PromptColumn rows(
            *this, page, { .promptX = 6, .fieldX = 78, .top = 23, .promptDown = 1, .fieldHeight = 11 });
        // Builds a prompt and entry row bound to the given field, adds it to the themed controls
        // and returns it, so the caller can keep it or adjust its widget.
        const auto entry = [&](const char* prompt, const char* name, int width, const char* picture,
                               auto& value) -> EntryControl& {
            auto& made = rows.row<EntryControl>(QString::fromUtf8(prompt), QString::fromLatin1(name),
                { .width = width }, QString::fromLatin1(picture), framework::entryValue(value));
            themed_.push_back(&made);
            return made;
        };
        // Each date entry is stored with a pointer to its own field, so the check on acceptance
        // reads the value of the entry that was accepted.
        dates_[0] = { &entry("Fecha Programada:", "?VAC:FECHAPROG", 52, "@D6", vaccination_.FECHAPROG),
            &vaccination_.FECHAPROG };
        dates_[1] = { &entry("Fecha Real:", "?VAC:FECHAREAL", 52, "@D6", vaccination_.FECHAREAL),
            &vaccination_.FECHAREAL };
        entry("Vacuna:", "?VAC:VACUNA", 90, "@s20", vaccination_.VACUNA);
        // The dose entry alone carries a status tip.
        entry("Dosis:", "?VAC:DOSIS", 50, "@s10", vaccination_.DOSIS)
            .widget()
            ->setStatusTip(QStringLiteral("DOSIS"));
        addOk(QStringLiteral("?OK"), { 150, 98, 50, 16 }, QStringLiteral("OK"), QStringLiteral("si.bmp"));
        addCancel(QStringLiteral("?CANCEL"), { 204, 98, 50, 16 }, QStringLiteral("Cancelar"),
            QStringLiteral("no.bmp"));
    }

protected:
    bool onSetUp() override
    {
        // Also when changing: the vaccination stays the calling form's patient's.
        vaccination_.PACIENTE = patient().CODIGO;
        return ClinicalForm::onSetUp();
    }

    void holdShownRecords() override { holdPatient(data(), vaccination_.PACIENTE); }

    // Neither the planned date nor the real one comes before the birth.
    int onAccepted(Control& control) override
    {
        if (const int result = ClinicalForm::onAccepted(control); result != framework::handled::GoOn)
            return result;
        // An accepted control matches at most one pair; when refuseDateBeforeBirth refuses that
        // date, Consumed ends the acceptance there.
        for (const auto& [entry, date] : dates_)
            if (&control == entry && refuseDateBeforeBirth(*this, *entry, patient().FNACIMIENTO, *date))
                return framework::handled::Consumed;
        return framework::handled::GoOn;
    }

    std::vector<Control*> themedControls() const override { return themed_; }

private:
    data::VACUNACION& vaccination_;
    std::vector<Control*> themed_;
    // Each entry's field pointer points into vaccination_, the record this form edits; both pairs
    // are filled in the constructor.
    std::array<std::pair<EntryControl*, const std::int32_t*>, 2> dates_ {};
};

} // namespace

void UpdateVACUNAS()
{
    // A new form is built for each call and lives only while it runs.
    VaccinationForm().run();
}

} // namespace nidora::clinical

/*
 * Edits one MEDICOS record on a single wizard page: seven entries, one under another, bind the
 * name, registration, speciality, two address lines, email and one further field to the form's
 * record buffer, and focus starts on the name.
 */
#include "practice/UpdateMEDICOS.h"

#include "data/records/ReferenceRecords.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/ControlSheet.h"
#include "views/FormWindow.h"

namespace nidora::practice {
namespace {

using framework::EntryControl;
using framework::entryValue;
using framework::PromptControl;

class DoctorForm final : public views::FormWindow {
public:
    DoctorForm()
        : FormWindow(QStringLiteral("UpdateMEDICOS"), data::FileId::MEDICOS,
            { QStringLiteral("Nuevo Registro"), QStringLiteral("Editando Registro"),
                QStringLiteral("Borrar Registro?") })
    {
        setCaption(QStringLiteral("Médicos"));
        setSize(260, 150);
        setCentred();
        setWallpaper(QStringLiteral("fondo.bmp"));
        data::MEDICOS& doctor = record<data::MEDICOS>();
        auto& sheet = add<framework::SheetControl>(
            QStringLiteral("?CURRENTTAB"), { 4, 4, 252, 120 }, framework::SheetControl::Style::Wizard);
        auto& page
            = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB1"), {}, QStringLiteral("General"));
        int y = 8;
        // Each call adds a prompt at x 6 and an entry at x 118 on line y, then moves y down 14:
        // the lines fall at 8, 22, 36, 50, 64, 78 and 92, so the last one ends at 102, inside the
        // 120-high sheet.
        const auto line
            = [&](const QString& prompt, const QString& name, const QString& picture, QString& value) {
                  // An empty prompt adds no prompt control, which leaves the second address line
                  // under Dirección with no label of its own.
                  if (!prompt.isEmpty())
                      addIn<PromptControl>(page, name + QStringLiteral(":Prompt"), { 6, y, 110, 10 }, prompt);
                  addIn<EntryControl>(page, name, { 118, y, 124, 10 }, picture, entryValue(value));
                  y += 14;
              };
        line(QStringLiteral("Nombre:"), QStringLiteral("?MED:NOMBRE"), QStringLiteral("@s30"), doctor.NOMBRE);
        line(QStringLiteral("Matrícula / Registro Profesional:"), QStringLiteral("?MED:MATRICULA"),
            QStringLiteral("@s20"), doctor.MATRICULA);
        line(QStringLiteral("Especialidad:"), QStringLiteral("?MED:ESPECIALIDAD"), QStringLiteral("@s30"),
            doctor.ESPECIALIDAD);
        line(QStringLiteral("Dirección:"), QStringLiteral("?MED:DIRECCION1"), QStringLiteral("@s30"),
            doctor.DIRECCION1);
        line({}, QStringLiteral("?MED:DIRECCION2"), QStringLiteral("@s30"), doctor.DIRECCION2);
        line(QStringLiteral("Email:"), QStringLiteral("?MED:MAIL"), QStringLiteral("@s40"), doctor.MAIL);
        line(
            QStringLiteral("Otro dato:"), QStringLiteral("?MED:OTROS"), QStringLiteral("@s30"), doctor.OTROS);
        addOk(QStringLiteral("?OK"), { 160, 130, 45, 14 }, QStringLiteral("OK"), QStringLiteral("si.bmp"));
        addCancel(QStringLiteral("?CANCEL"), { 210, 130, 45, 14 }, QStringLiteral("Cancelar"),
            QStringLiteral("no.bmp"));
        // The name entry is found by its name once all controls exist, and its number marks where
        // focus starts.
        setFirstControl(control(QStringLiteral("?MED:NOMBRE"))->number());
    }

protected:
    // Only the seven entries are painted in the desktop theme.
    std::vector<framework::Control*> themedControls() const override
    {
        std::vector<framework::Control*> entries;
        // Picked by kind, not by name: any control whose kind is not Entry keeps its own look.
        for (const auto& each : controls())
            if (each->kind() == framework::ControlKind::Entry)
                entries.push_back(each.get());
        return entries;
    }
};

} // namespace

void UpdateMEDICOS()
{
    DoctorForm().run();
}

} // namespace nidora::practice

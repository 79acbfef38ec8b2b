/*
 * Shows, stores and prints the prescription of one consultation through the shared
 * PrescriptionValues. On opening, the window reads the consultation's stored text and the current
 * physician's header into those values and displays them. The store button copies the typed text
 * back, writes it to the consultation's memo and prints. The response becomes Completed only when
 * the write succeeded, and the button ends the window's loop either way.
 */
#include "clinical/PantallaRECETA.h"

#include "clinical/Prescription.h"
#include "clinical/PrintRECETA.h"
#include "clinical/StoredRecord.h"

#include "data/records/ClinicalRecords.h"
#include "data/records/ReferenceRecords.h"
#include "framework/ControlButton.h"
#include "framework/ControlEdits.h"
#include "framework/ValueBinding.h"
#include "views/DataWindow.h"
#include "views/ProgramGlobals.h"

namespace nidora::clinical {
namespace {

using framework::handled::EndLoop;
using framework::handled::GoOn;

class PrescriptionWindow final : public views::DataWindow {
public:
    // values_ refers to the shared prescription values, so the consultation number set before the
    // window runs is the one read on opening and stored on the button.
    PrescriptionWindow()
        : DataWindow(QStringLiteral("PantallaRECETA"), data::FileId::CONSULTAS)
        , values_(prescriptionValues())
    {
        setCaption(QStringLiteral("Receta"));
        setSize(373, 249);
        setCentred();
        openAlso(data::FileId::MEDICOS);
        openAlso(data::FileId::PACIENTES);
        text_ = &add<framework::TextControl>(
            QStringLiteral("?RECETA"), { 16, 8, 334, 212 }, framework::bindTo(values_.RECETA));
        // The memo keeps this much: more would be lost without a word when the text is stored.
        text_->setMaxLength(PrescriptionValues::kStoredLength);
        text_->setTip(
            QStringLiteral("La receta guarda hasta %1 caracteres").arg(PrescriptionValues::kStoredLength));
        store_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON1"), { 300, 224, 70, 22 }, QString(), QStringLiteral("si.bmp"));
        store_->setTip(QStringLiteral("Guarda la receta en la consulta y la imprime"));
    }

protected:
    void onOpened() override
    {
        DataWindow::onOpened();
        // A consultation not on file gives the text of an empty one.
        const data::CONSULTAS consultation
            = storedRecord<data::CONSULTAS>(data(), "CON:KCODIGO", values_.PrescriptionConsultation)
                  .value_or(data::CONSULTAS {});
        // The text and header go into the values before display(), which shows them in the bound
        // controls.
        values_.RECETA = prescriptionText(consultation);
        readDoctorHeader(data(), views::rereadCurrentPhysician(), values_);
        display();
    }

    int onAccepted(framework::Control& control) override
    {
        // The base handling runs first, and anything other than GoOn is returned unchanged.
        if (const int result = DataWindow::onAccepted(control); result != GoOn)
            return result;
        if (&control != store_)
            return GoOn;
        storeAndPrint();
        // After the store button, the window's loop ends whether or not the text was stored.
        return EndLoop;
    }

private:
    void storeAndPrint()
    {
        // Copies the typed text into values_.RECETA; without this, the stored text would be the
        // one read on opening.
        updateFields();
        // A refused or failed write has said why; the prescription is printed all the same.
        if (storePrescription(data(), values_.PrescriptionConsultation, values_.RECETA)
            == PrescriptionStore::Stored)
            setResponse(Completed);
        PrintRECETA();
    }

    PrescriptionValues& values_;
    framework::TextControl* text_ = nullptr;
    framework::ButtonControl* store_ = nullptr;
};

} // namespace

void PantallaRECETA()
{
    PrescriptionWindow window;
    window.run();
}

} // namespace nidora::clinical

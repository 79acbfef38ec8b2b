#pragma once

#include "core/AgeAtDate.h"
#include "data/records/PatientRecords.h"
#include "framework/ControlLabels.h"
#include "views/FormWindow.h"

#include <array>
#include <cstdint>

namespace nidora::clinical {

// What the forms of a patient's clinical history share: the patient in the thread's buffer, as
// the calling form holds him (read from the file only when the buffer holds another), and the
// age at a date shown as years, months and days.
//
// Each of those forms (UpdateCONSULTAS, UpdateENFERMEDADES, UpdateVACUNAS, UpdateANALISIS) is
// called on its caller's thread: it edits the record in the thread's buffer of its file by
// CallRequest (1 a record the caller primed, 2 change, 3 delete, 6 view) and answers in
// CallResponse. It takes its patient from the thread's PACIENTES buffer as the caller holds him,
// unsaved edits included, and computes ages from that birth date; it reads the patient from the
// file only when the buffer holds another, so it never overwrites what the caller typed.
class ClinicalForm : public views::FormWindow {
public:
    ClinicalForm(QString procedureName, data::FileId file, views::FormCaptions captions);

protected:
    data::PACIENTES& patient() { return patient_; }

    // The "Paciente:" prompt at the head of a page, which is the form's first control: the
    // focus goes to the first field after the patient's code and name, which only show.
    framework::PromptControl& addPatientPrompt(framework::Control& page, const framework::DialogRect& at);
    // A value that only shows, through a picture, on a page (or on the window itself).
    template <class T>
    framework::StringControl& addShown(framework::Control* page, const QString& name,
        const framework::DialogRect& at, const char* picture, T& value)
    {
        const Picture shown = *parsePicture(QString::fromUtf8(picture));
        if (!page)
            return add<framework::StringControl>(name, at, shown, framework::bindTo(value));
        return addIn<framework::StringControl>(*page, name, at, shown, framework::bindTo(value));
    }
    // The three parts of an age, side by side from `at` ("?CON:ANIOS", "?CON:MESES", "?CON:DIAS").
    void addAge(framework::Control& page, const QString& prefix, const framework::DialogRect& at,
        std::uint8_t& years, std::uint8_t& months, std::uint8_t& days);
    // The patient's age at the date, stored in the record's three fields and shown.
    template <class R> void takeAge(R& record, Date date)
    {
        const Age age = AgeAtDate(patient_.FNACIMIENTO, date);
        record.ANIOS = age.years;
        record.MESES = age.months;
        record.DIAS = age.days;
        for (framework::StringControl* part : age_)
            if (part)
                part->display();
    }

    // Makes sure the buffers hold what the form shows besides its own record (its patient, the
    // consultation), then shows every control; what onOpened does.
    void refresh();
    virtual void holdShownRecords() = 0;

    void onOpened() override;

private:
    data::PACIENTES& patient_;
    std::array<framework::StringControl*, 3> age_ {};
};

} // namespace nidora::clinical

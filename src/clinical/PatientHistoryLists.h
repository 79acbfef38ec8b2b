#pragma once

#include "clinical/PatientFormLookups.h"
#include "clinical/PatientFormRules.h"

#include "data/records/PatientRecords.h"
#include "framework/ControlButton.h"
#include "framework/ControlLabels.h"
#include "framework/ControlSheet.h"
#include "views/FormWindow.h"
#include "views/ListPanel.h"

#include <array>
#include <functional>
#include <optional>

namespace nidora::clinical {

// The pages of the patient form that list his consultations, vaccinations and pathologies,
// each held to his rows, with the buttons that call its form; the consultations' page also has
// the prescription of the highlighted consultation and shows the note lines. The pages are
// added one by one, in the order of the sheet. Every window they call (a row's form, the
// prescription) is run through `call`, which the form gives: it hands the window the patient
// as the form holds him.
class PatientChildLists {
public:
    using Call = std::function<void(const std::function<void()>& window)>;

    PatientChildLists(
        views::FormWindow& form, const data::PACIENTES& patient, PatientExtras& extras, Call call);

    void addConsultationsPage(framework::TabControl& page);
    void addVaccinationsPage(framework::TabControl& page);
    void addPathologiesPage(framework::TabControl& page);

    std::optional<int> accepted(framework::Control& control);
    // The note lines as the form holds them now.
    void showNotes();
    // Planned vaccinations were added.
    void refreshVaccinations();
    // For a user without the clinical history's right: the consultations, the prescription and
    // the shown note lines off and out of sight.
    void hideClinicalHistory();

private:
    // A list of the patient's history with its form.
    struct ChildList {
        views::ListPanel* panel = nullptr;
        std::function<void()> PatientFormLookups::*form = nullptr;
    };

    // The child lists call their forms through the form's own numbers (4 consultations,
    // 5 vaccinations, 6 pathologies); an action whose form is not installed is disabled.
    void connect(ChildList& list, int number, const char* patientField);
    void updatePrescriptionButton();
    int prescribe();

    views::FormWindow& form_;
    const data::PACIENTES& patient_;
    PatientExtras& extras_;
    Call call_;
    ChildList consultations_;
    ChildList vaccinations_;
    ChildList pathologies_;
    framework::ButtonControl* prescription_ = nullptr;
    std::array<framework::StringControl*, 2> notesShown_ {};
};

} // namespace nidora::clinical

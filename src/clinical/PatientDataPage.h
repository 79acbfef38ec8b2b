#pragma once

#include "clinical/PatientFormLookups.h"
#include "clinical/PatientFormRules.h"

#include "data/records/PatientRecords.h"
#include "framework/ControlButton.h"
#include "framework/ControlCombo.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/ControlSheet.h"
#include "views/DataWindow.h"

#include <array>
#include <functional>
#include <optional>

namespace nidora::clinical {

// The "Datos" page of the patient form: who the patient is, his parents (looked up by name in
// their files, the mother's address, telephone and coverage taken where the patient's
// qualify), his photo, document, coverage, vaccination plan and important notes. It edits the
// patient record and the note lines and photo name the form keeps; what it changes elsewhere
// it tells the form through its hooks.
class PatientDataPage {
public:
    struct Hooks {
        // The parents named on the page may have changed: the form shows them again.
        std::function<void()> refreshForm;
        // Planned vaccinations were added for the patient.
        std::function<void()> vaccinationsAdded;
        // The note lines were edited: where else the form shows them follows.
        std::function<void()> notesEdited;
    };

    PatientDataPage(views::DataWindow& form, framework::TabControl& page, data::PACIENTES& patient,
        PatientExtras& extras, Hooks hooks);

    // Once the window is open: the coverage names to choose from and the patient's photo.
    void opened();
    // The handling of a control of this page when it is accepted; nothing for another control.
    std::optional<int> accepted(framework::Control& control);

    // The two editable note lines, which a user without the clinical history's right neither
    // sees nor reaches.
    const std::array<framework::EntryControl*, 2>& noteLines() const { return notes_; }

private:
    // A parent named on the page, looked up in his file by name.
    struct Parent {
        framework::EntryControl* name = nullptr;
        framework::ButtonControl* lookup = nullptr;
        std::function<void()> PatientFormLookups::*procedure = nullptr;
        QString* named = nullptr; // PAC:MADRE or PAC:PADRE
        QString* onFile = nullptr; // the name in the parent file's buffer
        data::FileId file {};
        const char* key = nullptr;
        // Where the focus goes when the lookup button brought a choice.
        framework::Control* afterChoice = nullptr;
    };

    int acceptParentName(Parent& parent);
    int lookUpParent(Parent& parent);
    // The parent named on the form is on file (and in his buffer).
    bool parentOnFile(Parent& parent);
    // What the parent's lookup answered: 2 at once while the form only views.
    int callLookup(const Parent& parent);
    // The mother's address, telephone and coverage where the patient's qualify.
    void takeFromMother(const Parent& parent);
    void showParent(const Parent& parent);
    void showPhoto();
    int choosePhotoFile();
    int takePhoto();
    int acceptPlan();

    views::DataWindow& form_;
    data::PACIENTES& patient_;
    PatientExtras& extras_;
    Hooks hooks_;
    Parent mother_;
    Parent father_;
    framework::ImageControl* photo_ = nullptr;
    framework::EntryControl* photoName_ = nullptr;
    framework::ButtonControl* photoLookup_ = nullptr;
    framework::ButtonControl* camera_ = nullptr;
    framework::ComboControl* coverage_ = nullptr;
    framework::EntryControl* plan_ = nullptr;
    // The address, telephone and coverage controls, which may take the mother's values.
    std::array<framework::Control*, 3> mothersValues_ {};
    std::array<framework::EntryControl*, 2> notes_ {};
    // What the webcam writes the photo as: "P" and the patient's code.
    QString photoBaseName_;
};

} // namespace nidora::clinical

#pragma once

#include "clinical/PatientHistoryRules.h"

#include "data/records/PatientRecords.h"
#include "framework/ControlChoices.h"
#include "framework/ControlEdits.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/ControlSheet.h"
#include "views/DataWindow.h"

#include <array>
#include <optional>
#include <vector>

// The pages of the patient form that keep his early history, each over the patient record:
// feeding, pregnancy, birth, family history and motor milestones. Each is built on a page of the
// form's sheet by its constructor.
namespace nidora::clinical {

// "Alimentación": breast-feeding, milk supplement, gluten and solid food, each with its months.
class PatientFeedingPage {
public:
    PatientFeedingPage(framework::Window& form, framework::TabControl& page, data::PACIENTES& patient);
};

// "Embarazo": the mother's pregnancy.
class PatientPregnancyPage {
public:
    PatientPregnancyPage(framework::Window& form, framework::TabControl& page, data::PACIENTES& patient);
};

// "Parto": the birth and the measures at birth. The caesarean's reason is open to typing only
// once the caesarean box was touched.
class PatientBirthPage {
public:
    PatientBirthPage(framework::Window& form, framework::TabControl& page, data::PACIENTES& patient);

    void applyCaesareanRule();
    std::optional<int> accepted(framework::Control& control);
    // The entries of the measures at birth, which the form shows in their own colour.
    const std::vector<framework::Control*>& measures() const { return measures_; }

private:
    data::PACIENTES& patient_;
    framework::CheckControl* caesarean_ = nullptr;
    framework::EntryControl* caesareanCause_ = nullptr;
    std::vector<framework::Control*> measures_;
};

// "Antecedentes Familiares": the histories of the mother and the father named on the form, as
// their own files hold them; the form writes no parent, so they only show.
class PatientFamilyPage {
public:
    PatientFamilyPage(views::DataWindow& form, framework::TabControl& page, const data::PACIENTES& patient);

    // Reads again the parents the patient record names and shows their histories.
    void reload();

private:
    struct Parent {
        data::FileId file;
        const char* key;
        const QString* named; // PAC:MADRE or PAC:PADRE
        QString* onFile; // the name in the parent file's buffer
        framework::TextControl* history;
    };
    void reload(const Parent& parent);

    views::DataWindow& form_;
    Parent mother_ {};
    Parent father_ {};
};

// "Hitos motores": the dates the patient reached six motor milestones, each with the age he
// reached it at. A milestone dated before the birth is refused when its date is accepted.
class PatientMilestonesPage {
public:
    PatientMilestonesPage(framework::Window& form, framework::TabControl& page, data::PACIENTES& patient);

    // Every milestone's age from the dates on the form.
    void computeAll();
    std::optional<int> accepted(framework::Control& control);

private:
    struct Milestone {
        std::int32_t* date = nullptr;
        framework::EntryControl* entry = nullptr;
        MilestoneAge age;
        std::array<framework::StringControl*, 2> shown {};
    };
    void compute(Milestone& milestone);

    framework::Window& form_;
    data::PACIENTES& patient_;
    std::array<Milestone, 6> milestones_ {};
};

} // namespace nidora::clinical

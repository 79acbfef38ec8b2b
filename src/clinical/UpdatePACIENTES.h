#pragma once

#include "clinical/PatientDataPage.h"
#include "clinical/PatientFormLookups.h"
#include "clinical/PatientFormRules.h"
#include "clinical/PatientHistoryLists.h"
#include "clinical/PatientHistoryPages.h"

#include "controls/PageTaskPanel.h"
#include "data/records/PatientRecords.h"
#include "framework/ControlButton.h"
#include "framework/ControlSheet.h"
#include "views/FormWindow.h"

#include <array>
#include <optional>

namespace nidora::clinical {

// The patient form: edits the PACIENTES record in this thread's buffer by CallRequest (1 a
// record the list primed, 2 change, 3 delete, 6 view) with the patient's important notes and
// photo, and answers in CallResponse. It calls the windows installed in PatientFormLookups.h.
void UpdatePACIENTES();

// Other files: PatientDataPage.cpp, PatientHistoryLists.cpp, PatientHistoryPages.cpp, PatientFormCalls.cpp.
//
// The window of UpdatePACIENTES: the patient record with his two important-note lines and his
// photo's file name, which the form keeps as its own values and writes to NOTASIMPO and FOTOS
// when OK is pressed; the lists of his consultations, vaccinations and pathologies with their
// forms; the pages of his early history; and the growth-chart buttons. Its sheet shows no
// tabs: the side task panel chooses its pages.
//
// Each page is a class of its own, built on its page of the sheet (PatientDataPage.h,
// PatientHistoryLists.h, PatientHistoryPages.h). The form builds them in the sheet's order,
// hands each accepted control to the pages, and keeps what spans them: the notes and photo
// written at OK, the user's rights, the colours, the growth-chart buttons and the windows it
// calls with the patient it holds (PatientFormCalls.cpp).
class PatientForm : public views::FormWindow {
public:
    // The pages in the order of the sheet.
    enum Page {
        DataPage,
        ConsultationsPage,
        VaccinationsPage,
        FeedingPage,
        PathologiesPage,
        PregnancyPage,
        BirthPage,
        FamilyPage,
        MilestonesPage
    };

    PatientForm();

    // Notes and photo first, then the patient as every form writes its record.
    int ok() override;

protected:
    void onOpened() override;
    int onAccepted(framework::Control& control) override;
    std::vector<framework::Control*> themedControls() const override;

private:
    framework::TabControl& addPage(const char* name, const char* caption);
    void addChartButtons();

    // The entries, spin boxes, the blood-group list and the coverage combo: what is filled
    // with the field colour and painted in the desktop theme.
    std::vector<framework::Control*> fields() const;
    void paintFields();
    void applyRights();

    // What the form shows again after its values changed underneath it: the family-history
    // page reloads the parents named on the form. Nothing during the accept-all pass of OK.
    void refresh();

    // Runs a window that takes the patient from the thread's PACIENTES buffer as the form holds
    // him, unsaved edits included (a child form, the prescription, a chart), and reads whatever
    // else it needs past that buffer; then shows what the window may have changed elsewhere.
    void callWithPatient(const std::function<void()>& window);
    int drawChart(int chart);

    data::PACIENTES& patient_;
    PatientExtras extras_;
    std::optional<controls::PageTaskPanel> taskPanel_;
    framework::SheetControl* sheet_ = nullptr;
    // The pages, each built on its page of the sheet, in the sheet's order.
    std::optional<PatientDataPage> dataPage_;
    PatientChildLists lists_;
    std::optional<PatientFeedingPage> feedingPage_;
    std::optional<PatientPregnancyPage> pregnancyPage_;
    std::optional<PatientBirthPage> birthPage_;
    std::optional<PatientFamilyPage> familyPage_;
    std::optional<PatientMilestonesPage> milestonesPage_;
    std::array<framework::ButtonControl*, 7> charts_ {};
    bool accepting_ = false; // the accept-all pass of OK is running
};

} // namespace nidora::clinical

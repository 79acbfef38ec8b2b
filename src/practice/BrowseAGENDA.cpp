#include "practice/BrowseAGENDA.h"

#include "practice/AgendaRows.h"
#include "practice/FreeSlots.h"
#include "practice/ParametosAgenda.h"
#include "practice/SelectDate.h"
#include "practice/UpdateAGENDA.h"
#include "practice/WorkingHours.h"

#include "clinical/UpdatePACIENTES.h"
#include "core/Clock.h"
#include "data/access/AccessBuffer.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "framework/ControlChoices.h"
#include "framework/ControlEdits.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/MessageBoxes.h"
#include "framework/WindowEvent.h"
#include "views/ListWindow.h"
#include "views/ProgramGlobals.h"

#include <QSpinBox>

namespace nidora::practice {
namespace {

using framework::ButtonControl;
using framework::Control;
using framework::DialogRect;
namespace handled = framework::handled;

// The rows are read by AGE:KFECHA from day_. A row passes the filter when all doctors are ticked
// or its MEDICO equals doctor_. Both lambdas read the fields when called, so a new day_ or doctor_
// takes effect at the next showRows.
class AgendaList final : public views::ListWindow {
public:
    AgendaList()
        : ListWindow(QStringLiteral("BrowseAGENDA"), data::FileId::AGENDA)
    {
        setCaption(QStringLiteral("Agenda"));
        setSize(372, 240);
        setWallpaper(QStringLiteral("fondo.bmp"));
        addList(QStringLiteral("?BROWSE:1"), { 8, 24, 356, 186 },
            { { &key("AGE:KFECHA"), views::LocatorKind::None, QString(),
                [this] { return std::vector<data::FieldValue> { std::int64_t(day_) }; } } },
            agendaColumns());
        list().model().setRowColouring(agendaRowColours);
        list().view().setFilter([this](const data::Record& record) {
            return allDoctors_ == 1 || static_cast<const data::AGENDA&>(record).MEDICO == doctor_;
        });
        patientCard_ = &add<ButtonControl>(QStringLiteral("?BUTTON9"), DialogRect { 8, 218, 72, 14 },
            QStringLiteral("Ficha Paciente"), QStringLiteral("doctor.ico"));
        dayBefore_ = &add<ButtonControl>(QStringLiteral("?BUTTON6"), DialogRect { 8, 5, 16, 14 }, QString(),
            QStringLiteral("1leftarrow.ico"));
        dayEntry_ = &add<framework::EntryControl>(QStringLiteral("?AUXFECHA"), DialogRect { 26, 7, 50, 10 },
            QStringLiteral("@d6"), framework::entryValue(day_));
        dayAfter_ = &add<ButtonControl>(QStringLiteral("?BUTTON7"), DialogRect { 78, 5, 16, 14 }, QString(),
            QStringLiteral("1rightarrow.ico"));
        calendar_ = &add<ButtonControl>(QStringLiteral("?POPCALENDAR"), DialogRect { 96, 5, 16, 14 },
            QString(), QStringLiteral("calendar.ico"));
        hours_ = &add<ButtonControl>(
            QStringLiteral("?BUTTON8"), DialogRect { 118, 5, 72, 14 }, QStringLiteral("Parámetros Agenda"));
        everyone_ = &add<framework::CheckControl>(QStringLiteral("?TMED"), DialogRect { 200, 7, 40, 10 },
            QStringLiteral("Todos"), framework::bindTo(allDoctors_), QVariant::fromValue(std::uint8_t(1)),
            QVariant::fromValue(std::uint8_t(0)));
        add<framework::PromptControl>(
            QStringLiteral("?PROMPT1"), DialogRect { 246, 7, 30, 10 }, QStringLiteral("Médico:"));
        doctorSpin_ = &add<framework::SpinControl>(
            QStringLiteral("?AUXMEDICO"), DialogRect { 278, 6, 30, 12 }, framework::bindTo(doctor_), 1, 9, 1);
        addEditButtons({ 214, 218, 48, 14 }, 50);
        withoutEditKeys();
        // A record added here starts on the day the arrows, box or calendar last set.
        panel().setPriming([this](data::Record& fresh) { static_cast<data::AGENDA&>(fresh).FECHA = day_; });
        openAlso(data::FileId::MEDICOS);
        openAlso(data::FileId::PACIENTES);
        setForm(UpdateAGENDA);
        // Spinning to another doctor shows his rows at once, as typing one does when accepted.
        QObject::connect(static_cast<QSpinBox*>(doctorSpin_->widget()), &QSpinBox::valueChanged,
            doctorSpin_->widget(), [this] { post(framework::event::Accepted, doctorSpin_->widget(), {}); });
    }

protected:
    // The hours come from the settings file, the step defaulting to 15 minutes, and the day's
    // free slots are made before its rows are first read.
    void onOpened() override
    {
        // The spin opens on the program's current doctor.
        doctor_ = views::AppGlobals.CurrentPhysician;
        AgendaHours = readWorkingHours();
        if (AgendaHours.INTERVALO == 0)
            AgendaHours.INTERVALO = WorkingHours::kDefaultInterval;
        // The slots are made before the base class opens the list, so its first reading already
        // holds them. The fault is told only afterwards, over the shown rows.
        const QString fault = makeFreeSlots();
        display();
        ListWindow::onOpened();
        tellFault(fault);
    }

    int onAccepted(Control& control) override
    {
        // The list's own buttons and keys are served first; only what it leaves as GoOn is looked
        // at here.
        if (const int handledByList = ListWindow::onAccepted(control); handledByList != handled::GoOn)
            return handledByList;
        if (&control == dayBefore_ || &control == dayAfter_) {
            // One day's step, e.g. today plus one for the right arrow; showDay then makes that
            // day's slots and reads its rows.
            day_ += &control == dayBefore_ ? -1 : 1;
            showDay();
        } else if (&control == dayEntry_) {
            // A cleared box names no day: the list keeps its day and the box shows it again.
            if (day_ == noDate)
                day_ = shownDay_;
            showDay();
        } else if (&control == calendar_) {
            // Cancelling the calendar answers 0: the day shown stays.
            if (const std::int32_t chosen = SelectDate(QString(), 0, 0, 1); chosen != noDate)
                day_ = chosen;
            showDay();
        } else if (&control == everyone_) {
            doctorSpin_->setEnabled(allDoctors_ != 1);
            showRows();
        } else if (&control == doctorSpin_) {
            showRows();
        } else if (&control == hours_) {
            // Values in the controls are taken into their fields before the working-hours window
            // opens, and the controls are shown again after it.
            updateFields();
            ParametosAgenda();
            display();
        } else if (&control == patientCard_) {
            openPatientCard();
        } else {
            return handled::GoOn;
        }
        return handled::Consumed;
    }

    // The calendar button's taking the focus also makes the day's slots, as its press does.
    int onSelected(Control& control) override
    {
        if (&control == calendar_)
            showDay();
        return ListWindow::onSelected(control);
    }

    void onRowChanged() override
    {
        const views::PagingCursor::Row* row = list().view().highlighted();
        // The patient button is live only on a row that names a patient (PACIENTE above 0); with
        // no highlighted row it is greyed.
        patientCard_->setEnabled(row && static_cast<const data::AGENDA&>(*row->record).PACIENTE > 0);
    }

    std::vector<Control*> themedControls() const override { return {}; }

private:
    void showDay()
    {
        // Set first, so a cleared date box can later fall back to this day. Slots, controls and
        // rows then follow in that order, so the list reads the slots just written.
        shownDay_ = day_;
        const QString fault = makeFreeSlots();
        display();
        showRows();
        tellFault(fault);
    }
    // The day's free slots; what keeps them from being made when the hours cannot be used.
    QString makeFreeSlots()
    {
        // generateFreeSlots writes nothing when the hours are faulty, since slotTimes then gives
        // no times; slots already in AGENDA are left as they are. The fault text is made apart so
        // it can be shown.
        generateFreeSlots(data(), AgendaHours, day_);
        return workingHoursFault(AgendaHours, day_);
    }
    // Said once, not again for every further day the same fault keeps empty.
    void tellFault(const QString& fault)
    {
        if (!fault.isEmpty() && fault != faultTold_)
            framework::showMessage(fault, { QString(), QMessageBox::Warning });
        // Stored even when empty, so only a run of days with the same text stays silent. A bad
        // interval faults every day and is told once, while a bad Monday hour is told again on
        // each Monday reached after a sound day.
        faultTold_ = fault;
    }
    // The rows read again from the day's first.
    void showRows() { panel().open(); }

    // The patient's form over the highlighted row's patient; nothing when he is gone.
    void openPatientCard()
    {
        const views::PagingCursor::Row* row = list().view().highlighted();
        if (!row)
            return;
        const std::int32_t code = static_cast<const data::AGENDA&>(*row->record).PACIENTE;
        // The slot goes into the AGENDA buffer. The PACIENTES buffer is cleared and given only the
        // code, so the fetch by PAC:KCODIGO looks up that patient alone.
        record<data::AGENDA>() = static_cast<const data::AGENDA&>(*row->record);
        data::AccessObject& patients = data().access<data::PACIENTES>();
        data::clearRecord(patients.desc(), patients.buffer());
        record<data::PACIENTES>().CODIGO = code;
        // A code with no patient record opens no form; the rows are read again either way.
        if (patients.tryFetch(patients.key("PAC:KCODIGO")) == data::AccessResult::Ok)
            framework::callWithRequest(ChangeRecord, clinical::UpdatePACIENTES);
        showRows();
    }

    std::int32_t day_ = Clock::today();
    // Declared after day_, so it starts on the same day; that order must stay.
    std::int32_t shownDay_ = day_; // the day whose rows the list shows
    QString faultTold_;
    std::uint8_t doctor_ = 1;
    std::uint8_t allDoctors_ = 0;
    ButtonControl* patientCard_ = nullptr;
    ButtonControl* dayBefore_ = nullptr;
    framework::EntryControl* dayEntry_ = nullptr;
    ButtonControl* dayAfter_ = nullptr;
    ButtonControl* calendar_ = nullptr;
    ButtonControl* hours_ = nullptr;
    framework::CheckControl* everyone_ = nullptr;
    framework::SpinControl* doctorSpin_ = nullptr;
};

} // namespace

void BrowseAGENDA()
{
    AgendaList().run();
}

} // namespace nidora::practice

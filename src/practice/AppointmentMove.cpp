/*
 * Keeps the agenda's free slots in step when an appointment moves. alongside gives RelationObject
 * two steps: makeRoom runs before the appointment is written at its new place, and freeLeftPlace
 * runs once it is. makeRoom compares the stored record with the buffer and sets left_, which
 * freeLeftPlace then reads, so the two must run in that order within one change.
 */
#include "practice/AppointmentMove.h"

#include "practice/AgendaRows.h"
#include "practice/FreeSlots.h"

#include "core/RecordMessages.h"
#include "data/access/AccessBuffer.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/ReferenceRecords.h"

#include <algorithm>

namespace nidora::practice {

namespace {

using data::AccessResult;

} // namespace

AppointmentMove::AppointmentMove(
    data::AccessObject& agenda, data::AccessObject& doctors, const WorkingHours& hours)
    : agenda_(agenda)
    , doctors_(doctors)
    , hours_(hours)
{
}

data::RelationObject::Alongside AppointmentMove::alongside()
{
    // The lambdas capture this, so the AppointmentMove must outlive the change they run in.
    return { [this] { return makeRoom(); }, [this] { return freeLeftPlace(); } };
}

// Before the appointment is written at its new place: a free slot there (no patient, no name,
// no note) is deleted.
AccessResult AppointmentMove::makeRoom()
{
    // Clearing left_ first stops the place from an earlier change being freed again.
    left_.reset();
    const auto& stored = static_cast<const data::AGENDA&>(agenda_.asRead());
    const auto& moved = static_cast<const data::AGENDA&>(agenda_.buffer());
    const Place from { stored.FECHA, stored.HORA, stored.MEDICO };
    const Place to { moved.FECHA, moved.HORA, moved.MEDICO };
    // A change that keeps the date, time and doctor has no room to make and no place to free.
    if (from == to)
        return AccessResult::Ok;
    left_ = from;
    data::DataFile& file = *agenda_.file();
    data::AGENDA there;
    data::RecordRef ref;
    // Looks up the new place by the date, time and doctor key.
    const data::Outcome found = file.fetch(agenda_.key("AGE:KFECHA"),
        { data::FieldValue(std::int64_t(to.day)), data::FieldValue(std::int64_t(to.time)),
            data::FieldValue(std::int64_t(to.doctor)) },
        there, &ref);
    if (found.status == data::Status::NotFound)
        return AccessResult::Ok;
    if (!found.ok())
        return agenda_.reportOutcome(core::message::RetrievalError, found, true);
    // A slot with a patient, a name or a note is a real appointment. It stays, and the write then
    // meets the duplicate key.
    if (there.PACIENTE != 0 || !isFreeSlot(there))
        return AccessResult::Ok;
    if (const data::Outcome removed = file.remove(ref.id); !removed.ok())
        return agenda_.reportOutcome(core::message::DeleteError, removed, true);
    return AccessResult::Ok;
}

// Once the appointment is written: the place it left is free again, as a slot of the working
// hours that the generation would have made there for its doctor.
AccessResult AppointmentMove::freeLeftPlace()
{
    // A slot is made only where the day's working hours would have generated one.
    if (!left_ || !generated(*left_))
        return AccessResult::Ok;
    data::AGENDA slot;
    // Cleared first, so only the three key fields carry values.
    data::clearRecord(agenda_.desc(), slot);
    slot.FECHA = left_->day;
    slot.HORA = left_->time;
    slot.MEDICO = left_->doctor;
    const data::Outcome added = agenda_.file()->add(slot);
    if (!added.ok())
        return agenda_.reportOutcome(core::message::InsertError, added, true);
    return AccessResult::Ok;
}

bool AppointmentMove::generated(const Place& place)
{
    // The time must be one of the day's slot times. For example, a 10:15 appointment on a day
    // whose slots run every half hour leaves no slot behind.
    const std::vector<std::int32_t> times = slotTimes(hours_, place.day);
    if (std::find(times.begin(), times.end(), place.time) == times.end())
        return false;
    data::DataFile* doctors = doctors_.file();
    if (!doctors)
        return false;
    data::MEDICOS doctor;
    // The doctor must still be in MEDICOS; a fetch that fails for any reason counts as not
    // generated.
    return doctors
        ->fetch(doctors_.key("MED:KCODIGO"), { data::FieldValue(std::int64_t(place.doctor)) }, doctor)
        .ok();
}

} // namespace nidora::practice

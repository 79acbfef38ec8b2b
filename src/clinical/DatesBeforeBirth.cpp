/*
 * Checks an event's date against the patient's birth date and, when the event comes first, tells
 * the user and selects the date's entry so the form is not closed.
 */
#include "clinical/DatesBeforeBirth.h"

#include "framework/MessageBoxes.h"
#include "framework/Window.h"

namespace nidora::clinical {

bool datedBeforeBirth(Date birth, Date event)
{
    // Either date at or below noDate counts as unset, so a missing date never refuses.
    return birth > noDate && event > noDate && event < birth;
}

bool refuseDateBeforeBirth(framework::Window& form, framework::Control& entry, Date birth, Date event)
{
    if (!datedBeforeBirth(birth, event))
        return false;
    framework::showMessage(
        QStringLiteral("La fecha no puede ser anterior a la fecha de nacimiento del paciente."));
    form.select(entry);
    return true;
}

} // namespace nidora::clinical

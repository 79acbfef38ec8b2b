#pragma once

#include "core/Date.h"

namespace nidora::framework {
class Control;
class Window;
} // namespace nidora::framework

// Events of a patient's life that cannot come before his birth: a consultation, a vaccination,
// a motor milestone. (His pregnancy and birth data come before it by nature, and a pathology
// may be found before birth.)
namespace nidora::clinical {

// Whether an event dated `event` comes before a birth on `birth`; never without either date.
bool datedBeforeBirth(Date birth, Date event);

// Refuses such an event dated before the birth: says so and puts the focus back on the date's
// entry, which also stops OK's pass over the controls before anything is written. True when
// refused.
bool refuseDateBeforeBirth(framework::Window& form, framework::Control& entry, Date birth, Date event);

} // namespace nidora::clinical

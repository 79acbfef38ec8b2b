#pragma once

#include "framework/ControlEntry.h"

#include <QString>

#include <cstdint>

namespace nidora::views {

// An entry's value bound to an element of a DECIMAL field of a record buffer ("CON:PESO"),
// stored in as many digits and decimals as the record's description gives the field, so that
// no form restates them. std::invalid_argument when no DECIMAL field has that name.
framework::EntryValue decimalFieldValue(std::int64_t& units, const QString& fullName);

} // namespace nidora::views

/*
 * Binds an entry to the caller's integer units, taking digits and decimals from the catalogue's
 * description of the named field, which must be DECIMAL.
 */
#include "views/DecimalField.h"

#include "data/records/Catalogue.h"

#include <stdexcept>

namespace nidora::views {

framework::EntryValue decimalFieldValue(std::int64_t& units, const QString& fullName)
{
    const data::FieldDesc* field = data::findFieldDesc(fullName);
    if (!field || field->type != data::FieldType::Decimal)
        throw std::invalid_argument(fullName.toStdString() + " is not a DECIMAL field");
    return framework::decimalEntryValue(units, DecimalType { field->size, field->precision });
}

} // namespace nidora::views

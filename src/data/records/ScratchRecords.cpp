/*
 * Builds the descriptions of the two scratch files: their fields with widths, their keys, and the
 * factory that makes a blank record. Each field<> pairs a field name with its struct member, so a
 * record is read and written member by member in the order the description lists them.
 */
#include "data/records/ScratchRecords.h"

namespace nidora::data {

FileDesc GRAFICO::describe()
{
    using R = GRAFICO;
    using enum FieldType;
    // 77 is the sum of the widths below: 1 + 30 + 8 + 30 + 8. The one key is unique, so a second
    // point with the same series and x is refused as a duplicate.
    return makeFileDesc("GRAFICO", "GRA", "GRAFICO", 77, true,
        {
            field<&R::SERIE, Byte>("GRA:SERIE", 1),
            field<&R::NSERIE, String>("GRA:NSERIE", 30),
            field<&R::X, Real>("GRA:X", 8),
            field<&R::REFERENCIA, String>("GRA:REFERENCIA", 30),
            field<&R::Y, Real>("GRA:Y", 8),
        },
        {},
        {
            // Readers take the points series by series, by increasing x.
            { .name = "GRA:KSERIE", .components = { "GRA:SERIE", "GRA:X" }, .unique = true },
        },
        &newRecord<R>);
}

FileDesc OUTPUT::describe()
{
    using R = OUTPUT;
    using enum FieldType;
    // 387 is the sum of the widths: four strings (4 × 30 = 120), three reals (24), three longs
    // (12), three shorts (6), and three decimals of 15 entries of 5 each (3 × 75 = 225). No key
    // here is unique, so rows may repeat any key's values.
    return makeFileDesc("OUTPUT", "OUT", "OUTPUT", 387, true,
        {
            field<&R::STRING1, String>("OUT:STRING1", 30),
            field<&R::STRING2, String>("OUT:STRING2", 30),
            field<&R::STRING3, String>("OUT:STRING3", 30),
            field<&R::STRING4, String>("OUT:STRING4", 30),
            field<&R::REAL1, Real>("OUT:REAL1", 8),
            field<&R::REAL2, Real>("OUT:REAL2", 8),
            field<&R::REAL3, Real>("OUT:REAL3", 8),
            field<&R::LONG1, Long>("OUT:LONG1", 4),
            field<&R::LONG2, Long>("OUT:LONG2", 4),
            field<&R::LONG3, Long>("OUT:LONG3", 4),
            field<&R::SHORT1, Short>("OUT:SHORT1", 2),
            field<&R::SHORT2, Short>("OUT:SHORT2", 2),
            field<&R::SHORT3, Short>("OUT:SHORT3", 2),
            field<&R::DECIMAL1, Decimal>("OUT:DECIMAL1", 5, "", 2, 15),
            field<&R::DECIMAL2, Decimal>("OUT:DECIMAL2", 5, "", 2, 15),
            field<&R::DECIMAL3, Decimal>("OUT:DECIMAL3", 5, "", 2, 15),
        },
        {},
        // Declared in this order; the key a report reads by decides its printed order.
        {
            { .name = "OUT:K1", .components = { "OUT:STRING1", "OUT:STRING2", "OUT:STRING3" } },
            { .name = "OUT:K3", .components = { "OUT:SHORT1", "OUT:LONG1", "OUT:STRING1", "OUT:STRING2" } },
            { .name = "OUT:K2", .components = { "OUT:SHORT1", "OUT:SHORT2", "OUT:SHORT3" } },
            { .name = "OUT:K4", .components = { "OUT:LONG1", "OUT:SHORT1" } },
            { .name = "OUT:K5", .components = { "OUT:LONG1", "OUT:LONG2" } },
        },
        &newRecord<R>);
}

} // namespace nidora::data

/*
 * Checks how field, group and key descriptions turn into a file's catalogue. It also checks that a
 * description disagreeing with the record member it names is refused. A type that the member
 * cannot hold is refused at compile time, through a concept. Other mismatches throw
 * std::logic_error when the description is built. The local sampleFile helper sums the field sizes
 * for the record size, so only the mistake under test can make a build fail.
 */
#include "data/records/Schema.h"

#include <gtest/gtest.h>

#include <functional>

namespace nidora::data {
namespace {

// The record the descriptions are checked against. A and B are single bytes, and TABLE is a 3×2
// array whose extents field() reads.
struct Sample : Record {
    std::int32_t CODE = 0;
    QString NAME;
    std::uint8_t A = 0;
    std::uint8_t B = 0;
    std::array<std::array<std::int64_t, 2>, 3> TABLE {};
    QString NOTES;
};

// A file of these fields, catalogued with the size they add up to.
FileDesc sampleFile(std::vector<FieldDesc> fields, const std::vector<KeySpec>& keys = {})
{
    // The record size is summed rather than written out, so makeFileDesc's check that the size
    // equals the fields' total always passes here.
    int bytes = 0;
    for (const FieldDesc& f : fields)
        bytes += f.bytes();
    return makeFileDesc(
        "SAMPLE", "SAM", "SAMPLE", bytes, true, std::move(fields), {}, keys, &newRecord<Sample>);
}

TEST(Schema, GroupsEndAfterTheirMembersAndFieldsAreNumberedAcrossThem)
{
    using enum FieldType;
    // Fields are numbered from 1 in the order listed, with the group taking a number of its own.
    // CODE is 1, PAIR is 2, A is 3, B is 4 and NAME is 5.
    const FileDesc file = sampleFile({
        field<&Sample::CODE, Long>("SAM:CODE", 4),
        group("SAM:PAIR", 2),
        field<&Sample::A, Byte>("SAM:A", 1),
        field<&Sample::B, Byte>("SAM:B", 1),
        field<&Sample::NAME, String>("SAM:NAME", 10),
    });
    EXPECT_EQ(file.field(QStringLiteral("SAM:PAIR"))->number, 2);
    // A group of 2 ends at the number of its second member, B, which is 4.
    EXPECT_EQ(file.field(QStringLiteral("SAM:PAIR"))->groupEnd, 4);
    EXPECT_EQ(file.field(QStringLiteral("SAM:NAME"))->number, 5);
    // 4 + 1 + 1 + 10 = 16, so the group adds no bytes of its own.
    EXPECT_EQ(file.declaredBytes(), 16);
}

TEST(Schema, ArrayExtentsComeFromTheMember)
{
    // A DECIMAL of 3 digits with 1 decimal. No DIM is given, so the extents are taken from the
    // nested std::array.
    const FieldDesc table = field<&Sample::TABLE, FieldType::Decimal>("SAM:TABLE", 3, "", 1);
    EXPECT_EQ(table.dim1, 3);
    EXPECT_EQ(table.dim2, 2);
    // 3 × 2 elements of 3 bytes each make 18.
    EXPECT_EQ(table.bytes(), 18);
}

// A field whose type its member cannot hold is refused when the description compiles.
template <auto Member, FieldType Type>
concept Describable = requires
{
    field<Member, Type>("SAM:FIELD", 1);
};

// The concept holds only while the field() call compiles. A mismatch therefore makes it false
// instead of stopping the build, so each refusal below can be asserted.
static_assert(Describable<&Sample::CODE, FieldType::Long>);
static_assert(Describable<&Sample::NAME, FieldType::String>);
static_assert(Describable<&Sample::NOTES, FieldType::Memo>);
static_assert(Describable<&Sample::TABLE, FieldType::Decimal>);
// Each negative case fails on a mismatch of type alone, with the size left at 1.
static_assert(!Describable<&Sample::NAME, FieldType::Long>, "a LONG declared on a text member");
static_assert(!Describable<&Sample::CODE, FieldType::Short>, "a SHORT declared on a LONG member");
static_assert(!Describable<&Sample::CODE, FieldType::String>, "a STRING declared on a LONG member");
static_assert(!Describable<&Sample::A, FieldType::Memo>, "a memo declared on a BYTE member");
static_assert(!Describable<&Sample::TABLE, FieldType::Real>, "a REAL declared on DECIMAL elements");

TEST(Schema, DescriptionsThatDisagreeWithTheRecordAreRefused)
{
    using enum FieldType;
    // Every case names the mistake it makes, so a case that does not throw is reported by that
    // name.
    const struct {
        const char* mistake;
        std::function<void()> declare;
    } cases[] = {
        { "a LONG of two bytes", [] { field<&Sample::CODE, Long>("SAM:CODE", 2); } },
        { "DIM that differs from the array",
            [] { field<&Sample::TABLE, Decimal>("SAM:TABLE", 3, "", 1, 2, 3); } },
        { "DIM on a plain member", [] { field<&Sample::A, Byte>("SAM:A", 1, "", 0, 4); } },
        { "more decimals than DECIMAL(2) holds",
            [] { field<&Sample::TABLE, Decimal>("SAM:TABLE", 2, "", 4); } },
        { "a precision on a BYTE", [] { field<&Sample::A, Byte>("SAM:A", 1, "", 1); } },
        { "a STRING of no characters", [] { field<&Sample::NAME, String>("SAM:NAME", 0); } },
        { "a group running past the record",
            [] {
                // The group claims two members, but only one field follows it.
                sampleFile({ group("SAM:PAIR", 2), field<&Sample::A, Byte>("SAM:A", 1) });
            } },
        { "a group holding a group",
            [] {
                // The outer group's first member is itself a group.
                sampleFile(
                    { group("SAM:OUTER", 2), group("SAM:INNER", 1), field<&Sample::A, Byte>("SAM:A", 1) });
            } },
        { "a record size other than its fields add up to",
            [] {
                // The record size is declared as 5, but the single LONG adds up to 4.
                makeFileDesc("SAMPLE", "SAM", "SAMPLE", 5, true,
                    { field<&Sample::CODE, Long>("SAM:CODE", 4) }, {}, {}, &newRecord<Sample>);
            } },
        { "a memo among the fixed fields",
            [] { sampleFile({ field<&Sample::NOTES, Memo>("SAM:NOTES", 100) }); } },
        { "a key on an unknown field",
            [] {
                sampleFile({ field<&Sample::A, Byte>("SAM:A", 1) },
                    { { .name = "SAM:KX", .components = { "SAM:X" } } });
            } },
        { "a key on a group",
            [] {
                // The group is a real field name, but a key may not be built on it.
                sampleFile({ group("SAM:PAIR", 1), field<&Sample::A, Byte>("SAM:A", 1) },
                    { { .name = "SAM:KPAIR", .components = { "SAM:PAIR" } } });
            } },
        { "automatic numbering on a text",
            [] {
                sampleFile({ field<&Sample::NAME, String>("SAM:NAME", 10) },
                    { { .name = "SAM:KNAME",
                        .components = { "SAM:NAME" },
                        .unique = true,
                        .autoNumber = true } });
            } },
        { "automatic numbering on two fields",
            [] {
                // Automatic numbering needs a single component, and this key has two.
                sampleFile({ field<&Sample::A, Byte>("SAM:A", 1), field<&Sample::B, Byte>("SAM:B", 1) },
                    { { .name = "SAM:KAB",
                        .components = { "SAM:A", "SAM:B" },
                        .unique = true,
                        .autoNumber = true } });
            } },
    };
    // Only std::logic_error counts. Any other exception, or none at all, fails with the mistake's
    // text.
    for (const auto& c : cases)
        EXPECT_THROW(c.declare(), std::logic_error) << c.mistake;
}

} // namespace
} // namespace nidora::data

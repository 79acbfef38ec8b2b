/*
 * Builds the catalogue entry for the SAMPLE test file and makes SAMPLE records for tests to store.
 * The entry is built once on first call and is then shared by every caller. It holds six fixed
 * fields, one memo and four keys.
 */
#include "SampleFile.h"

namespace nidora::test {

const data::FileDesc& sampleFile()
{
    using namespace data;
    using enum FieldType;
    // The record size 36 is the sum of the fixed fields: 4+10+6+5+3×1+8. The memo is listed apart
    // and adds nothing to it. The keys only name fields declared in the two lists above them.
    static const FileDesc file = makeFileDesc("SAMPLE", "SAM", "SAMPLE", 36, true,
        {
            field<&SAMPLE::CODIGO, Long>("SAM:CODIGO", 4),
            field<&SAMPLE::NOMBRE, String>("SAM:NOMBRE", 10, "@s10"),
            field<&SAMPLE::GRUPO, String>("SAM:GRUPO", 6, "@s6"),
            field<&SAMPLE::IMPORTE, Decimal>("SAM:IMPORTE", 5, "@n-13.2", 2),
            field<&SAMPLE::MARCAS, Byte>("SAM:MARCAS", 1, "", 0, 3),
            field<&SAMPLE::VALOR, Real>("SAM:VALOR", 8),
        },
        { field<&SAMPLE::NOTAS, Memo>("SAM:NOTAS", 50) },
        {
            { "SAM:KCODIGO", { "SAM:CODIGO" }, true, false, true },
            { "SAM:KNOMBRE", { "SAM:NOMBRE" }, true, false, false, "Indice por nombre" },
            { "SAM:KGRUPO", { "SAM:GRUPO", "SAM:CODIGO" } },
            { "SAM:KVALOR", { "SAM:VALOR" }, false, true },
        },
        [] { return std::make_unique<SAMPLE>(); });
    return file;
}

// Only the code, name and group are set. Every other member keeps its zero or empty default.
SAMPLE sample(std::int32_t code, const QString& name, const QString& group)
{
    SAMPLE record;
    record.CODIGO = code;
    record.NOMBRE = name;
    record.GRUPO = group;
    return record;
}

} // namespace nidora::test

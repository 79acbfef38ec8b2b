/*
 * Builds the descriptors of the reference files through makeFileDesc. Each one is made from its
 * label, prefix, disk name, catalogued record size, whether a missing file is created, its fixed
 * fields, memos and keys, and its record factory. makeFileDesc throws std::logic_error when the
 * fixed fields do not add up to the catalogued size, so each size below is the sum of its fields,
 * and memos add nothing. Array members take their extents from their std::array types, and any
 * extents passed in must match them.
 */
#include "data/records/ReferenceRecords.h"

namespace nidora::data {

FileDesc MEDICOS::describe()
{
    using R = MEDICOS;
    using enum FieldType;
    // 1 + 30 + 20 + 30 + 30 + 30 + 40 + 30 = 211 bytes. The one-byte code is the key's only
    // component, which an automatically numbered key requires.
    return makeFileDesc("MEDICOS", "MED", "MEDICOS", 211, true,
        {
            field<&R::CODIGO, Byte>("MED:CODIGO", 1),
            field<&R::NOMBRE, String>("MED:NOMBRE", 30, "@s30"),
            field<&R::MATRICULA, String>("MED:MATRICULA", 20, "@s20"),
            field<&R::ESPECIALIDAD, String>("MED:ESPECIALIDAD", 30, "@s30"),
            field<&R::DIRECCION1, String>("MED:DIRECCION1", 30, "@s30"),
            field<&R::DIRECCION2, String>("MED:DIRECCION2", 30, "@s30"),
            field<&R::MAIL, String>("MED:MAIL", 40, "@s40"),
            field<&R::OTROS, String>("MED:OTROS", 30, "@s30"),
        },
        {}, { { .name = "MED:KCODIGO", .components = { "MED:CODIGO" }, .unique = true, .autoNumber = true } },
        &newRecord<R>);
}

FileDesc TABCRECIMIENTO::describe()
{
    using R = TABCRECIMIENTO;
    using enum FieldType;
    // 2 bytes for EDAD, then each element size times its elements: PESOS 4 × 14 = 56, ALTURA 3 ×
    // 14 = 42 and PC 3 × 6 = 18, for 118 in all.
    return makeFileDesc("TABCRECIMIENTO", "TCR", "TABCRECI", 118, true,
        {
            field<&R::EDAD, Short>("TCR:EDAD", 2),
            field<&R::PESOS, Decimal>("TCR:PESOS", 4, "@n7.3", 3, 7, 2),
            field<&R::ALTURA, Decimal>("TCR:ALTURA", 3, "@N5.1", 1, 7, 2),
            field<&R::PC, Decimal>("TCR:PC", 3, "@n-6.1", 1, 3, 2),
        },
        {},
        {
            // Age 0 is a real row, so a zero age is indexed too.
            { .name = "TCR:KEDAD",
                .components = { "TCR:EDAD" },
                .unique = true,
                .blanksIndexed = true,
                .autoNumber = true },
        },
        &newRecord<R>);
}

FileDesc MOTIVOS::describe()
{
    using R = MOTIVOS;
    using enum FieldType;
    return makeFileDesc("MOTIVOS", "MOT", "MOTIVOS", 25, true,
        { field<&R::MOTIVO, String>("MOT:MOTIVO", 25) }, {},
        { { .name = "MOT:KMOTIVO", .components = { "MOT:MOTIVO" }, .unique = true } }, &newRecord<R>);
}

FileDesc TABENFERMED::describe()
{
    using R = TABENFERMED;
    using enum FieldType;
    // The pathology table comes with the program: a missing file is an error, not an empty table.
    return makeFileDesc("TABENFERMED", "TEN", "TABENFER", 20, false,
        { field<&R::NOMBRE, String>("TEN:NOMBRE", 20, "@s20") },
        { field<&R::CARACTERISTICAS, Memo>("TEN:CARACTERISTICAS", 1000) },
        { { .name = "TEN:KNOMBRE", .components = { "TEN:NOMBRE" }, .unique = true } }, &newRecord<R>);
}

FileDesc OBRASSOCIALES::describe()
{
    using R = OBRASSOCIALES;
    using enum FieldType;
    return makeFileDesc("OBRASSOCIALES", "OBR", "OBRASSOC", 20, true,
        { field<&R::NOMBRE, String>("OBR:NOMBRE", 20) }, {},
        { { .name = "OBR:KNOMBRE", .components = { "OBR:NOMBRE" }, .unique = true } }, &newRecord<R>);
}

FileDesc PLANVACUNACION::describe()
{
    using R = PLANVACUNACION;
    using enum FieldType;
    // 1 for CODIGO, three one-byte ages, then 20 and 10 make 34; the group counts no bytes.
    return makeFileDesc("PLANVACUNACION", "PLA", "PLANVACU", 34, true,
        {
            field<&R::CODIGO, String>("PLA:CODIGO", 1, "@s1"),
            group("PLA:EDAD", 3),
            field<&R::ANIOS, Byte>("PLA:ANIOS", 1, "@n2"),
            field<&R::MESES, Byte>("PLA:MESES", 1, "@n2"),
            field<&R::DIAS, Byte>("PLA:DIAS", 1, "@n2"),
            field<&R::VACUNA, String>("PLA:VACUNA", 20, "@s20"),
            field<&R::DOSIS, String>("PLA:DOSIS", 10, "@s10"),
        },
        {},
        {
            { .name = "PLA:KPLANES", .components = { "PLA:CODIGO" } },
            { .name = "PLA:KCODIGO", .components = { "PLA:CODIGO", "PLA:ANIOS", "PLA:MESES", "PLA:DIAS" } },
        },
        &newRecord<R>);
}

FileDesc TITULOS::describe()
{
    using R = TITULOS;
    using enum FieldType;
    return makeFileDesc("TITULOS", "TIT", "TITULOS", 80, true,
        {
            field<&R::TEMA, String>("TIT:TEMA", 40, "@s40"),
            field<&R::TITULO, String>("TIT:TITULO", 40, "@s40"),
        },
        {}, { { .name = "TIT:KTITULO", .components = { "TIT:TEMA", "TIT:TITULO" }, .unique = true } },
        &newRecord<R>);
}

FileDesc TEMAS::describe()
{
    using R = TEMAS;
    using enum FieldType;
    return makeFileDesc("TEMAS", "TEM", "TEMAS", 40, true,
        { field<&R::TEMA, String>("TEM:TEMA", 40, "@s40") }, {},
        { { .name = "TEM:KTITULOS", .components = { "TEM:TEMA" }, .unique = true } }, &newRecord<R>);
}

FileDesc ARTICULOS::describe()
{
    using R = ARTICULOS;
    using enum FieldType;
    // Three 40-character names and five 120-character links give 120 + 600 = 720.
    return makeFileDesc("ARTICULOS", "ART", "ARTICULO", 720, true,
        {
            field<&R::TEMA, String>("ART:TEMA", 40),
            field<&R::TITULO, String>("ART:TITULO", 40),
            field<&R::ARTICULO, String>("ART:ARTICULO", 40),
            field<&R::LINK1, String>("ART:LINK1", 120),
            field<&R::LINK2, String>("ART:LINK2", 120),
            field<&R::LINK3, String>("ART:LINK3", 120),
            field<&R::LINK4, String>("ART:LINK4", 120),
            field<&R::LINK5, String>("ART:LINK5", 120),
        },
        {
            field<&R::NOTAS1, Memo>("ART:NOTAS1", 5000),
            field<&R::NOTAS2, Memo>("ART:NOTAS2", 5000),
            field<&R::NOTAS3, Memo>("ART:NOTAS3", 5000),
            field<&R::NOTAS4, Memo>("ART:NOTAS4", 5000),
            field<&R::NOTAS5, Memo>("ART:NOTAS5", 5000),
        },
        { { .name = "ART:KTEMA", .components = { "ART:TEMA", "ART:TITULO", "ART:ARTICULO" } } },
        &newRecord<R>);
}

FileDesc ACCESOS::describe()
{
    using R = ACCESOS;
    using enum FieldType;
    // 10 + 30 + a 30-byte array = 70. The extent 30 passed for PUERTAS must equal the member's
    // std::array size, or checkField throws.
    FileDesc file = makeFileDesc("ACCESOS", "ACC", "ACCESOS", 70, true,
        {
            field<&R::CLAVE, String>("ACC:CLAVE", 10, "@s10"),
            field<&R::NOMBRE, String>("ACC:NOMBRE", 30, "@s30"),
            field<&R::PUERTAS, Byte>("ACC:PUERTAS", 1, "", 0, 30),
        },
        {}, { { .name = "ACC:KCLAVE", .components = { "ACC:CLAVE" }, .unique = true } }, &newRecord<R>);
    // Users' codes and rights are kept away from anyone reading the disk file.
    file.enciphered = true;
    return file;
}

} // namespace nidora::data

/*
 * Describes PACIENTES, MADRES, PADRES, FOTOS and NOTASIMPO in the same form as the clinical files.
 * For each of them, makeFileDesc receives the label, the prefix, the label cut to at most eight
 * characters, the fixed fields bound to the struct members of PatientRecords.h, the memos, the
 * keys and a factory. Group entries sit between the fixed fields and mark runs of them, and every
 * width and member pointer here must agree with the struct.
 */
#include "data/records/PatientRecords.h"

namespace nidora::data {

// PAC:KCODIGO is the only unique key and the only auto-numbered one. Each of the other multi-field
// keys ends in a second field, so equal leading values list by PAC:NOMBRE, PAC:FNACIMIENTO or
// PAC:CODIGO. Patients sharing a PAC:MADRE, for instance, fall in PAC:FNACIMIENTO order.
FileDesc PACIENTES::describe()
{
    using R = PACIENTES;
    using enum FieldType;
    // 1384 is the sum of the fixed-field widths, with the groups and the memo left out: 241 before
    // PAC:EMBARAZO, then 135, 708, 276 and 24 for the fields under the four groups. Each group's
    // number matches the count of fields listed after it, up to the next group or the end: 9, 16,
    // 13 and 6.
    return makeFileDesc("PACIENTES", "PAC", "PACIENTE", 1384, true,
        {
            field<&R::CODIGO, Long>("PAC:CODIGO", 4, "@n7"),
            field<&R::NOMBRE, String>("PAC:NOMBRE", 30, "@s30"),
            field<&R::MEDICO, Byte>("PAC:MEDICO", 1),
            field<&R::SEXO, String>("PAC:SEXO", 1, "@s1"),
            field<&R::GRUPO, String>("PAC:GRUPO", 3, "@s3"),
            field<&R::FNACIMIENTO, Long>("PAC:FNACIMIENTO", 4, "@d6"),
            field<&R::PADRE, String>("PAC:PADRE", 30, "@s30"),
            field<&R::MADRE, String>("PAC:MADRE", 30, "@s30"),
            field<&R::DOMICILIO, String>("PAC:DOMICILIO", 40, "@s40"),
            field<&R::CIUDAD, String>("PAC:CIUDAD", 25, "@s25"),
            field<&R::TELEFONO, String>("PAC:TELEFONO", 30, "@s30"),
            field<&R::TIPODOCUMENTO, String>("PAC:TIPODOCUMENTO", 3, "@s3"),
            field<&R::DOCUMENTO, Long>("PAC:DOCUMENTO", 4, "@n11"),
            field<&R::OBRASOCIAL, String>("PAC:OBRASOCIAL", 20, "@s20"),
            field<&R::NROOBRASOCIAL, String>("PAC:NROOBRASOCIAL", 15, "@s15"),
            field<&R::PLANVACUNACION, String>("PAC:PLANVACUNACION", 1, "@s1"),
            group("PAC:EMBARAZO", 9),
            field<&R::NROGESTACION, Byte>("PAC:NROGESTACION", 1, "@n2"),
            field<&R::SEMANAS, Byte>("PAC:SEMANAS", 1, "@n2"),
            field<&R::DIABETES, String>("PAC:DIABETES", 1),
            field<&R::HIPERTENSION, String>("PAC:HIPERTENSION", 1),
            field<&R::TRAUMATISMO, String>("PAC:TRAUMATISMO", 1),
            field<&R::INFECCIONES, String>("PAC:INFECCIONES", 40, "@s40"),
            field<&R::MEDICACION, String>("PAC:MEDICACION", 40, "@s40"),
            field<&R::ASMA, String>("PAC:ASMA", 30, "@s30"),
            field<&R::OBSTETRA, String>("PAC:OBSTETRA", 20, "@s20"),
            group("PAC:PARTO", 16),
            field<&R::LUGAR, String>("PAC:LUGAR", 20, "@s20"),
            field<&R::POSICION, String>("PAC:POSICION", 1),
            field<&R::EUTOSICO, String>("PAC:EUTOSICO", 1),
            field<&R::CESAREA, String>("PAC:CESAREA", 1),
            field<&R::CAUSA, String>("PAC:CAUSA", 40, "@s40"),
            field<&R::APGAR, String>("PAC:APGAR", 15, "@s15"),
            field<&R::PARTOGAMMA, String>("PAC:PARTOGAMMA", 20, "@s20"),
            field<&R::ANESTECIA, String>("PAC:ANESTECIA", 1),
            field<&R::PARTOOBSERVACIONES, String>("PAC:PARTOOBSERVACIONES", 150, "@s150"),
            field<&R::PARTOOBSERVACIONES2, String>("PAC:PARTOOBSERVACIONES2", 150, "@s150"),
            field<&R::PARTOOBSERVACIONES3, String>("PAC:PARTOOBSERVACIONES3", 150, "@s150"),
            field<&R::PESO, Decimal>("PAC:PESO", 4, "@n6.3", 3),
            field<&R::ALTURA, Byte>("PAC:ALTURA", 1, "@n3"),
            field<&R::PC, Decimal>("PAC:PC", 3, "@n5.2", 2),
            field<&R::OMBLIGODIAS, Byte>("PAC:OMBLIGODIAS", 1, "@n2"),
            field<&R::OMBOBSERVACIONES, String>("PAC:OMBOBSERVACIONES", 150, "@s150"),
            group("PAC:ALIMENTACION", 13),
            field<&R::PECHO, String>("PAC:PECHO", 20, "@s20"),
            field<&R::HPECHO, Byte>("PAC:HPECHO", 1, "@n3"),
            field<&R::GLUTEN, String>("PAC:GLUTEN", 20, "@s20"),
            field<&R::DGLUTEN, Byte>("PAC:DGLUTEN", 1, "@n3"),
            field<&R::HGLUTEN, Byte>("PAC:HGLUTEN", 1),
            field<&R::SOLIDOS, String>("PAC:SOLIDOS", 20, "@s20"),
            field<&R::DSOLIDOS, Byte>("PAC:DSOLIDOS", 1, "@n3"),
            field<&R::SUPLEMENTO, String>("PAC:SUPLEMENTO", 20, "@s20"),
            field<&R::DSUPLEMENTO, Byte>("PAC:DSUPLEMENTO", 1, "@n3"),
            field<&R::HSUPLEMENTO, Byte>("PAC:HSUPLEMENTO", 1),
            field<&R::NOTAS, String>("PAC:NOTAS", 150, "@s150"),
            field<&R::MATFECAL, String>("PAC:MATFECAL", 20),
            field<&R::ORINA, String>("PAC:ORINA", 20),
            group("PAC:MOTOR", 6),
            field<&R::SENTADO, Long>("PAC:SENTADO", 4, "@d6"),
            field<&R::DEPIECA, Long>("PAC:DEPIECA", 4, "@d6"),
            field<&R::GATEA, Long>("PAC:GATEA", 4, "@d6"),
            field<&R::ANDACA, Long>("PAC:ANDACA", 4, "@d6"),
            field<&R::DEPIE, Long>("PAC:DEPIE", 4, "@d6"),
            field<&R::ANDA, Long>("PAC:ANDA", 4, "@d6"),
        },
        { field<&R::EMBOBSERVACIONES, Memo>("PAC:EMBOBSERVACIONES", 500) },
        {
            { .name = "PAC:KCODIGO",
                .components = { "PAC:CODIGO" },
                .unique = true,
                .autoNumber = true,
                .description = "Indice por código" },
            { .name = "PAC:KNOMBRE", .components = { "PAC:NOMBRE" }, .description = "Key x Nombres" },
            { .name = "PAC:KGRUPO",
                .components = { "PAC:GRUPO", "PAC:NOMBRE" },
                .description = "Indice por grupo sanguineo" },
            { .name = "PAC:KOBRASOCIAL", .components = { "PAC:OBRASOCIAL", "PAC:NOMBRE" } },
            { .name = "PAC:KMADRE", .components = { "PAC:MADRE", "PAC:FNACIMIENTO" } },
            { .name = "PAC:KPADRE", .components = { "PAC:PADRE", "PAC:FNACIMIENTO" } },
            { .name = "PAC:KMEDICO", .components = { "PAC:MEDICO", "PAC:CODIGO" } },
        },
        &newRecord<R>);
}

// Only MAD:KNOMBRE sets blanksIndexed, and no MADRES key is unique, so two mothers with the same
// NOMBRE stay separate rows.
FileDesc MADRES::describe()
{
    using R = MADRES;
    using enum FieldType;
    // 148 = 30+3+40+25+30+20; the label fits in eight characters, so the third argument repeats it
    // whole.
    return makeFileDesc("MADRES", "MAD", "MADRES", 148, true,
        {
            field<&R::NOMBRE, String>("MAD:NOMBRE", 30, "@s30"),
            field<&R::GRUPO, String>("MAD:GRUPO", 3),
            field<&R::DOMICILIO, String>("MAD:DOMICILIO", 40, "@s40"),
            field<&R::CIUDAD, String>("MAD:CIUDAD", 25, "@s25"),
            field<&R::TELEFONO, String>("MAD:TELEFONO", 30, "@s30"),
            field<&R::OBRASOCIAL, String>("MAD:OBRASOCIAL", 20, "@s20"),
        },
        { field<&R::ANTECEDENTES, Memo>("MAD:ANTECEDENTES", 1000) },
        {
            // A mother without a name is still listed in name order.
            { .name = "MAD:KNOMBRE",
                .components = { "MAD:NOMBRE" },
                .blanksIndexed = true,
                .description = "Indice por Nombres" },
            { .name = "MAD:KGRUPO",
                .components = { "MAD:GRUPO", "MAD:NOMBRE" },
                .description = "Indice por grupo sanguineo" },
            { .name = "MAD:KOBRASOCIAL", .components = { "MAD:OBRASOCIAL", "MAD:NOMBRE" } },
        },
        &newRecord<R>);
}

// Follows MADRES, reduced to NOMBRE and GRUPO: the name key also takes blanks, and the group key
// lists equal groups by name.
FileDesc PADRES::describe()
{
    using R = PADRES;
    using enum FieldType;
    // 33 = 30+3.
    return makeFileDesc("PADRES", "PAD", "PADRES", 33, true,
        {
            field<&R::NOMBRE, String>("PAD:NOMBRE", 30, "@s30"),
            field<&R::GRUPO, String>("PAD:GRUPO", 3),
        },
        { field<&R::ANTECEDENTES, Memo>("PAD:ANTECEDENTES", 1000) },
        {
            // A father without a name is still listed in name order.
            { .name = "PAD:KNOMBRE",
                .components = { "PAD:NOMBRE" },
                .blanksIndexed = true,
                .description = "Indice por Nombres" },
            { .name = "PAD:KGRUPO",
                .components = { "PAD:GRUPO", "PAD:NOMBRE" },
                .description = "Indice por grupo sanguineo" },
        },
        &newRecord<R>);
}

// The unique key on FOT:PACIENTE alone allows one row per patient, and ARCHIVO is the only other
// field.
FileDesc FOTOS::describe()
{
    using R = FOTOS;
    using enum FieldType;
    // 164 = 4+160; the memo list is empty.
    return makeFileDesc("FOTOS", "FOT", "FOTOS", 164, true,
        {
            field<&R::PACIENTE, Long>("FOT:PACIENTE", 4),
            field<&R::ARCHIVO, String>("FOT:ARCHIVO", 160),
        },
        {},
        {
            // At most one photo per patient.
            { .name = "FOT:KPACIENTE", .components = { "FOT:PACIENTE" }, .unique = true },
        },
        &newRecord<R>);
}

// Its single key on NTA:PACIENTE is not unique, so a patient may have several rows of NOTA1 to
// NOTA3.
FileDesc NOTASIMPO::describe()
{
    using R = NOTASIMPO;
    using enum FieldType;
    // 94 = 4+30+30+30; the memo list is empty and the key list is written inline.
    return makeFileDesc("NOTASIMPO", "NTA", "NOTASIMP", 94, true,
        {
            field<&R::PACIENTE, Long>("NTA:PACIENTE", 4),
            field<&R::NOTA1, String>("NTA:NOTA1", 30),
            field<&R::NOTA2, String>("NTA:NOTA2", 30),
            field<&R::NOTA3, String>("NTA:NOTA3", 30),
        },
        {}, { { .name = "NTA:KPACIENTE", .components = { "NTA:PACIENTE" } } }, &newRecord<R>);
}

} // namespace nidora::data

/*
 * Describes CONSULTAS, ENFERMEDADES, VACUNACION, ANALISIS and AGENDA. Each describe() hands
 * makeFileDesc the file's label, its prefix, the label cut to at most eight characters, its fixed
 * fields in order, its memos, its keys and a factory for the record type. Each field binds a
 * struct member by pointer to a name, type and width, so this table and the structs in
 * ClinicalRecords.h must change together.
 */
#include "data/records/ClinicalRecords.h"

namespace nidora::data {

// CON:KCODIGO is the only unique and auto-numbered key. The other keys end in the code or the
// date, so rows sharing a MOTIVO, PACIENTE or MEDICO fall in that order; one patient's
// consultations, for instance, list by FECHA.
FileDesc CONSULTAS::describe()
{
    using R = CONSULTAS;
    using enum FieldType;
    // 172 is the sum of the fixed-field widths (4+4+4+25+40+40+1+1+1+4+3+2+3+1+1+2+3+2+2+4+5+20),
    // with the group and the memos not counted. The CON:EDAD group's 3 matches ANIOS, MESES and
    // DIAS listed after it. Each Decimal's last argument matches its DECIMAL scale in the header,
    // so a PESO of 12.345 kg is held as 12345.
    return makeFileDesc("CONSULTAS", "CON", "CONSULTA", 172, true,
        {
            field<&R::CODIGO, Long>("CON:CODIGO", 4, "@n10"),
            field<&R::PACIENTE, Long>("CON:PACIENTE", 4, "@n_7"),
            field<&R::FECHA, Long>("CON:FECHA", 4, "@D6"),
            field<&R::MOTIVO, String>("CON:MOTIVO", 25, "@s20"),
            field<&R::DIAGNOSTICOP, String>("CON:DIAGNOSTICOP", 40, "@s40"),
            field<&R::DIAGNOSTICOF, String>("CON:DIAGNOSTICOF", 40, "@s40"),
            group("CON:EDAD", 3),
            field<&R::ANIOS, Byte>("CON:ANIOS", 1, "@N3~a~"),
            field<&R::MESES, Byte>("CON:MESES", 1, "@N3~m~"),
            field<&R::DIAS, Byte>("CON:DIAS", 1, "@N3~d~"),
            field<&R::PESO, Decimal>("CON:PESO", 4, "@n7.3", 3),
            field<&R::ALTURA, Decimal>("CON:ALTURA", 3, "@n-6.1", 1),
            field<&R::MEDIDA, Short>("CON:MEDIDA", 2),
            field<&R::PC, Decimal>("CON:PC", 3, "@n-6.1", 1),
            field<&R::MEDICO, Byte>("CON:MEDICO", 1),
            field<&R::FC, Byte>("CON:FC", 1, "@n3"),
            field<&R::TEMPERATURA, Decimal>("CON:TEMPERATURA", 2, "@n4.1", 1),
            field<&R::FR, Decimal>("CON:FR", 3, "@n3", 2),
            field<&R::TA1, Short>("CON:TA1", 2, "@n3"),
            field<&R::TA2, Short>("CON:TA2", 2, "@n3"),
            field<&R::BONOSOBRASOCIAL, Decimal>("CON:BONOSOBRASOCIAL", 4, "", 2),
            field<&R::HONORARIOS, Decimal>("CON:HONORARIOS", 5, "@n-13.2", 2),
            field<&R::FACTURA, String>("CON:FACTURA", 20, "@s20"),
        },
        {
            field<&R::SINTOMATOLOGIA, Memo>("CON:SINTOMATOLOGIA", 1000),
            field<&R::MEDICACION, Memo>("CON:MEDICACION", 1000),
            field<&R::RECETA, Memo>("CON:RECETA", 2000),
            field<&R::OBSERVACIONES, Memo>("CON:OBSERVACIONES", 1000),
        },
        {
            { .name = "CON:KCODIGO", .components = { "CON:CODIGO" }, .unique = true, .autoNumber = true },
            { .name = "CON:KMOTIVO", .components = { "CON:MOTIVO", "CON:FECHA", "CON:CODIGO" } },
            { .name = "CON:KPACIENTE", .components = { "CON:PACIENTE", "CON:FECHA" } },
            { .name = "CON:KMEDICO", .components = { "CON:MEDICO", "CON:CODIGO" } },
        },
        &newRecord<R>);
}

// The unique key allows one row per patient, date and ENFERMEDAD, so the same entry on another
// date is a new row. ENF:KENFERMEDAD lists the same rows with ENFERMEDAD first.
FileDesc ENFERMEDADES::describe()
{
    using R = ENFERMEDADES;
    using enum FieldType;
    // 31 = 4+4+1+1+1+20; the group and the memo are not counted.
    return makeFileDesc("ENFERMEDADES", "ENF", "ENFERMED", 31, true,
        {
            field<&R::PACIENTE, Long>("ENF:PACIENTE", 4, "@n7"),
            field<&R::FECHA, Long>("ENF:FECHA", 4, "@D6"),
            group("ENF:EDAD", 3),
            field<&R::ANIOS, Byte>("ENF:ANIOS", 1, "@n3~a~"),
            field<&R::MESES, Byte>("ENF:MESES", 1, "@n3~m~"),
            field<&R::DIAS, Byte>("ENF:DIAS", 1, "@N3~d~"),
            field<&R::ENFERMEDAD, String>("ENF:ENFERMEDAD", 20, "@s20"),
        },
        { field<&R::OBSERVACIONES, Memo>("ENF:OBSERVACIONES", 1000) },
        {
            // One row per patient, date and pathology.
            { .name = "ENF:KPACIENTE",
                .components = { "ENF:PACIENTE", "ENF:FECHA", "ENF:ENFERMEDAD" },
                .unique = true },
            { .name = "ENF:KENFERMEDAD", .components = { "ENF:ENFERMEDAD", "ENF:FECHA", "ENF:PACIENTE" } },
        },
        &newRecord<R>);
}

// There are no memos, so an empty list is passed. The unique key leaves FECHAREAL out, so filling
// in that date does not change the row's key value.
FileDesc VACUNACION::describe()
{
    using R = VACUNACION;
    using enum FieldType;
    // 42 = 4+4+4+20+10.
    return makeFileDesc("VACUNACION", "VAC", "VACUNACI", 42, true,
        {
            field<&R::PACIENTE, Long>("VAC:PACIENTE", 4, "@n7"),
            field<&R::FECHAPROG, Long>("VAC:FECHAPROG", 4, "@D6"),
            field<&R::FECHAREAL, Long>("VAC:FECHAREAL", 4, "@D6"),
            field<&R::VACUNA, String>("VAC:VACUNA", 20, "@s20"),
            field<&R::DOSIS, String>("VAC:DOSIS", 10, "@s10"),
        },
        {},
        {
            // One row per patient, planned date and vaccine.
            { .name = "VAC:KPACIENTE",
                .components = { "VAC:PACIENTE", "VAC:FECHAPROG", "VAC:VACUNA" },
                .unique = true },
        },
        &newRecord<R>);
}

// None of its keys is unique, so one consultation may hold the same ANALISIS name twice.
// ANA:KPACIENTE and ANA:KFECHA hold the same two fields in opposite order.
FileDesc ANALISIS::describe()
{
    using R = ANALISIS;
    using enum FieldType;
    // 222 = 4+4+4+30+180.
    return makeFileDesc("ANALISIS", "ANA", "ANALISIS", 222, true,
        {
            field<&R::CONSULTA, Long>("ANA:CONSULTA", 4),
            field<&R::PACIENTE, Long>("ANA:PACIENTE", 4, "@n7"),
            field<&R::FECHA, Long>("ANA:FECHA", 4),
            field<&R::ANALISIS_, String>("ANA:ANALISIS", 30, "@s30"),
            field<&R::ARCHIVO, String>("ANA:ARCHIVO", 180, "@s180"),
        },
        { field<&R::RESULTADOS, Memo>("ANA:RESULTADOS", 2000) },
        {
            { .name = "ANA:KPACIENTE", .components = { "ANA:PACIENTE", "ANA:FECHA" } },
            { .name = "ANA:KCONSULTA", .components = { "ANA:CONSULTA", "ANA:ANALISIS" } },
            { .name = "ANA:KFECHA", .components = { "ANA:FECHA", "ANA:PACIENTE" } },
        },
        &newRecord<R>);
}

// The unique key allows one row per FECHA, HORA and MEDICO; DURACION is not a component of any
// key.
FileDesc AGENDA::describe()
{
    using R = AGENDA;
    using enum FieldType;
    // 94 = 4+4+1+4+30+50+1.
    return makeFileDesc("AGENDA", "AGE", "AGENDA", 94, true,
        {
            field<&R::FECHA, Long>("AGE:FECHA", 4, "@D6"),
            field<&R::HORA, Long>("AGE:HORA", 4, "@T1"),
            field<&R::DURACION, Byte>("AGE:DURACION", 1),
            field<&R::PACIENTE, Long>("AGE:PACIENTE", 4, "@n7"),
            field<&R::NOMBRE, String>("AGE:NOMBRE", 30, "@s30"),
            field<&R::COMENTARIOS, String>("AGE:COMENTARIOS", 50, "@s50"),
            field<&R::MEDICO, Byte>("AGE:MEDICO", 1, "@n2"),
        },
        {},
        {
            // One slot per day, time and doctor.
            { .name = "AGE:KFECHA", .components = { "AGE:FECHA", "AGE:HORA", "AGE:MEDICO" }, .unique = true },
            // A free slot (patient 0) of a real day is still indexed: only all-zero rows are left out.
            { .name = "AGE:KPACIENTE", .components = { "AGE:PACIENTE", "AGE:FECHA", "AGE:MEDICO" } },
        },
        &newRecord<R>);
}

} // namespace nidora::data

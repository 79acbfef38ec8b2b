/*
 * Decides how agenda rows look in a list. A slot whose name and comments are both blank counts as
 * free and gets its own background. The list's columns come from the AGENDA file's field
 * descriptions.
 */
#include "practice/AgendaRows.h"

#include "data/records/ClinicalRecords.h"

namespace nidora::practice {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFreeGround = 0x80FFFF;
constexpr std::uint32_t kHighlight = 0x800000;

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

bool isFreeSlot(const data::AGENDA& slot)
{
    // Text of spaces only counts as blank. The patient number is not looked at here.
    return blank(slot.NOMBRE) && blank(slot.COMENTARIOS);
}

views::RowColours agendaRowColours(const data::Record& record)
{
    // The record must be an AGENDA, as the static_cast assumes. The same ground goes in both
    // background places, so a free row keeps its colour when selected.
    const std::uint32_t ground = isFreeSlot(static_cast<const data::AGENDA&>(record)) ? kFreeGround : kWhite;
    return views::RowColours { kBlack, ground, ground, kHighlight };
}

std::vector<views::ListColumn> agendaColumns()
{
    const data::FileDesc& agenda = data::fileDesc<data::AGENDA>();
    const auto column = [&](const char* field, const char* heading, const char* picture) {
        // The field is dereferenced as found, so each name listed must exist in AGENDA's
        // description.
        return views::fieldColumn(*agenda.field(QString::fromLatin1(field)), QString::fromUtf8(heading),
            QString::fromLatin1(picture));
    };
    return { column("AGE:FECHA", "Fecha", "@D6"), column("AGE:HORA", "Hora", "@T1"),
        column("AGE:MEDICO", "Dr.", "@n3"), column("AGE:NOMBRE", "Paciente", "@s30"),
        column("AGE:COMENTARIOS", "Notas", "@s50") };
}

} // namespace nidora::practice

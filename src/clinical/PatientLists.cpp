/*
 * Builds the sort orders, columns and row colours for the patient browse list and the smaller
 * patient lookup list, all taken from the PACIENTES file's description. The helpers `order` and
 * `column` find a key or field there by its name and wrap it with a locator and caption, or with a
 * heading and group. `patientRowColours` colours each row by the patient's SEXO.
 */
#include "clinical/PatientLists.h"

#include "data/records/PatientRecords.h"

namespace nidora::clinical {
namespace {

using data::PACIENTES;
using views::LocatorKind;

const data::FileDesc& patients()
{
    return data::fileDesc<PACIENTES>();
}

views::SortOrder order(const char* key, LocatorKind locator, const char* caption)
{
    return views::SortOrder { patients().key(QString::fromUtf8(key)), locator, QString::fromUtf8(caption) };
}

views::ListColumn column(const char* field, const char* heading, const char* group = "")
{
    // The field found by name is dereferenced, so the name must be one of the file's fields.
    return views::fieldColumn(*patients().field(QString::fromUtf8(field)), QString::fromUtf8(heading), {},
        QString::fromUtf8(group));
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGirl = 0x8000FF;
constexpr std::uint32_t kBoy = 0xFF0000;

} // namespace

std::vector<views::SortOrder> patientListOrders()
{
    // Blood group and coverage use step locators; the other orders use incremental ones.
    return {
        order("PAC:KNOMBRE", LocatorKind::Incremental, "Indice x Nombre"),
        order("PAC:KCODIGO", LocatorKind::Incremental, "Indice x Código"),
        order("PAC:KGRUPO", LocatorKind::Step, "Indice x Grupo Sanguineo"),
        order("PAC:KMADRE", LocatorKind::Incremental, "Indice x Madre"),
        order("PAC:KOBRASOCIAL", LocatorKind::Step, "Indice x Cobertura Social"),
    };
}

std::vector<views::ListColumn> patientListColumns()
{
    // The two coverage columns have no heading of their own and share the group "Cobertura
    // Social".
    return {
        column("PAC:CODIGO", "Código"),
        column("PAC:NOMBRE", "Nombre"),
        column("PAC:GRUPO", "GS"),
        column("PAC:FNACIMIENTO", "F.Nacimiento"),
        column("PAC:OBRASOCIAL", "", "Cobertura Social"),
        column("PAC:NROOBRASOCIAL", "", "Cobertura Social"),
        column("PAC:TELEFONO", "Teléfono"),
    };
}

std::vector<views::SortOrder> patientLookupOrders()
{
    return { order("PAC:KNOMBRE", LocatorKind::Incremental, "Indice x Nombre") };
}

std::vector<views::ListColumn> patientLookupColumns()
{
    return {
        column("PAC:NOMBRE", "Nombre"),
        column("PAC:CODIGO", "Código"),
        column("PAC:FNACIMIENTO", "Fecha de Nacimiento"),
    };
}

views::RowColours patientRowColours(const data::Record& record)
{
    // Only an exact "F" gets kGirl; any other value, including blank or lowercase "f", gets kBoy.
    const std::uint32_t ink = static_cast<const PACIENTES&>(record).SEXO == QLatin1String("F") ? kGirl : kBoy;
    // The ink colour fills the first and last of the four colours, and white fills the two
    // between.
    return views::RowColours { ink, kWhite, kWhite, ink };
}

} // namespace nidora::clinical

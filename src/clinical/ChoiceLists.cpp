/*
 * Fills the clinical forms' choice lists: the three reference-table name lists share one template
 * that walks the thread's access object for the table in the order of a name key and copies one
 * field per row; the blood groups are a fixed list; a combo's shown text is compared with a held
 * value after clipping both.
 */
#include "clinical/ChoiceLists.h"

#include "core/TextClip.h"
#include "data/records/ReferenceRecords.h"

namespace nidora::clinical {
namespace {

template <class R> QStringList namesInOrder(data::Dictionary& data, const char* key, QString R::*name)
{
    data::AccessObject& file = data.access<R>();
    file.setOrder(&file.key(key));
    QStringList names;
    // Each Ok from next leaves a row in the thread's buffer, whose name field is appended; the
    // first other result ends the walk, so an empty table gives an empty list.
    while (file.next() == data::AccessResult::Ok)
        names << data.buffer<R>().*name;
    return names;
}

} // namespace

bool showsHeldValue(const framework::ComboControl& combo, const QString& held)
{
    // Both sides are clipped, so trailing spaces alone never make them differ.
    return clipped(combo.text()) == clipped(held);
}

std::vector<framework::DropListControl::Choice> bloodGroupChoices()
{
    std::vector<framework::DropListControl::Choice> groups;
    for (const char* group : { "XX", "0+", "0-", "A+", "A-", "B+", "B-", "AB+", "AB-" })
        groups.emplace_back(QString::fromLatin1(group), QString::fromLatin1(group));
    return groups;
}

QStringList coverageNames(data::Dictionary& data)
{
    return namesInOrder(data, "OBR:KNOMBRE", &data::OBRASSOCIALES::NOMBRE);
}

QStringList reasonNames(data::Dictionary& data)
{
    return namesInOrder(data, "MOT:KMOTIVO", &data::MOTIVOS::MOTIVO);
}

QStringList pathologyNames(data::Dictionary& data)
{
    return namesInOrder(data, "TEN:KNOMBRE", &data::TABENFERMED::NOMBRE);
}

} // namespace nidora::clinical

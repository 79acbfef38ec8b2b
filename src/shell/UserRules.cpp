/*
 * Rules on users' rights that keep at least one administrator, used by the users form.
 */
#include "shell/UserRules.h"

#include "data/access/AccessObject.h"
#include "data/records/ReferenceRecords.h"
#include "framework/Requests.h"

namespace nidora::shell {

// Reads every user in code-key order into the access object's record buffer; NotFound ends the
// count, while any other failed read gives no count at all instead of a partial one.
std::optional<int> countAdministrators(data::AccessObject& users)
{
    auto& user = static_cast<data::ACCESOS&>(users.buffer());
    users.setOrder(&users.key("ACC:KCLAVE"));
    int count = 0;
    for (;;) {
        const data::AccessResult read = users.next();
        if (read == data::AccessResult::NotFound)
            return count;
        if (read != data::AccessResult::Ok)
            return std::nullopt;
        count += isAdministrator(user) ? 1 : 0;
    }
}

bool isAdministrator(const data::ACCESOS& user)
{
    return user.PUERTAS[kAdministratorRight - 1] != 0;
}

// Sets rights 1 up to one below the administrator right, leaving the administrator right itself
// unchanged.
void grantAdministratorRights(data::ACCESOS& user)
{
    for (int right = 1; right < kAdministratorRight; ++right)
        user.PUERTAS[std::size_t(right - 1)] = 1;
}

bool deleteBlocked(int administratorCount, const data::ACCESOS& user, std::uint8_t request)
{
    return administratorCount < 2 && isAdministrator(user) && request == DeleteRecord;
}

bool removingLastAdministrator(
    int administratorCount, std::uint8_t openingRight, std::uint8_t request, const data::ACCESOS& user)
{
    // The opening right counts only when it was exactly 1; a new user cannot be the last
    // administrator being removed.
    return administratorCount < 2 && openingRight == 1 && request != InsertRecord && !isAdministrator(user);
}

bool cancelAsksToSave(std::uint8_t request, bool changed)
{
    return changed && (request == InsertRecord || request == ChangeRecord);
}

} // namespace nidora::shell

/*
 * Checks each code typed at the login against the users file and sets the program globals for
 * whoever gets in. The file opens in the constructor and is closed in the destructor only if it
 * opened. accept checks the file's soundness once and its readability on every call, then tries
 * the master password and then a lookup by user code, counting each failure.
 */
#include "shell/Login.h"

#include "data/access/AccessBuffer.h"
#include "data/access/Dictionary.h"
#include "data/records/ReferenceRecords.h"
#include "shell/UserRules.h"

#include <limits>

namespace nidora::shell {

namespace {

// Only spaces are stripped, and only at the end; leading spaces and other whitespace stay.
QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

} // namespace

LoginCheck::LoginCheck(data::Dictionary& data, views::ProgramGlobals& globals)
    : data_(data)
    , users_(data.access<data::ACCESOS>())
    , globals_(globals)
    , opened_(users_.open() == data::AccessResult::Ok)
{
}

LoginCheck::~LoginCheck()
{
    if (opened_)
        users_.close();
}

// Asked at each use rather than once: the file is read only when the password is typed.
bool LoginCheck::masterPasswordOpens()
{
    if (!opened_)
        return false;
    const std::optional<int> administrators = countAdministrators(users_);
    return administrators && *administrators == 0;
}

bool LoginCheck::usersReadable()
{
    const data::Outcome read = users_.file()->page(nullptr, {}, data::Direction::Forward,
        std::numeric_limits<int>::max(), [](const data::RecordRef&, const data::Record&) {});
    return read.ok();
}

bool LoginCheck::usersFileSound()
{
    // The result is cached, so the integrity check runs at most once per object, whatever its
    // outcome.
    if (!checked_) {
        checked_ = true;
        const data::Outcome found = users_.file()->checkIntegrity();
        // Damaged keys are mended (message 30) and the file is sound again.
        sound_ = found.ok()
            || (found.status == data::Status::KeysDamaged && users_.mend(found) == data::AccessResult::Ok);
    }
    return sound_;
}

LoginOutcome LoginCheck::accept(const QString& typedCode)
{
    globals_.LoggedIn = 0;
    // When the file did not open, both checks are skipped, but masterPasswordOpens and the lookup
    // both fail, so every code counts as a failed attempt.
    if (opened_ && (!usersFileSound() || !usersReadable()))
        return LoginOutcome::Damaged;
    if (withoutTrailingSpaces(typedCode) == QString::fromUtf8(kMasterPassword) && masterPasswordOpens()) {
        globals_.LoggedIn = 1;
        globals_.grantAllRights();
        return LoginOutcome::LoggedIn;
    }
    auto& user = data_.buffer<data::ACCESOS>();
    data::clearRecord(users_.desc(), user);
    user.CLAVE = typedCode;
    if (opened_ && users_.tryFetch(users_.key("ACC:KCLAVE")) == data::AccessResult::Ok) {
        globals_.AccessRights = user.PUERTAS;
        globals_.LoggedIn = 1;
        // The name is padded or cut to exactly 30 characters.
        globals_.CurrentUserName = user.NOMBRE.leftJustified(30, u' ', true);
        return LoginOutcome::LoggedIn;
    }
    ++failures_;
    // The third failure gives GaveUp, and every later call returns it too.
    return failures_ >= kAttempts ? LoginOutcome::GaveUp : LoginOutcome::Refused;
}

} // namespace nidora::shell

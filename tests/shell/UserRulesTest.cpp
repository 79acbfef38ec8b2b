/*
 * Tests the rules the users form relies on, with no window open: counting administrators in the
 * file, giving an administrator every right, blocking the deletion or untick of the last
 * administrator, and when Cancel asks to save. Right N of a user is PUERTAS[N-1], so right 30, the
 * administrator right, sits at index 29.
 */
#include "CaseName.h"
#include "UsersFile.h"

#include "shell/UserRules.h"

#include "data/access/Dictionary.h"
#include "data/records/ReferenceRecords.h"
#include "framework/Requests.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nidora::shell {
namespace {

// Sets only index 29; every other right keeps the record's default.
data::ACCESOS userWithAdministratorRight(bool administrator)
{
    data::ACCESOS user;
    user.PUERTAS[29] = administrator ? 1 : 0;
    return user;
}

TEST(UserRules, AdministratorsAreCountedOverTheWholeFile)
{
    nidora::test::ScratchDirectory scratch;
    data::Dictionary data;
    auto& users = data.access<data::ACCESOS>();
    ASSERT_EQ(users.open(), data::AccessResult::Ok);
    EXPECT_EQ(countAdministrators(users), 0) << "a new installation";
    users.close();

    // Two of the three users hold right 30, whatever other rights they have besides.
    test::addUser("zoe", "Zoe", { 30 });
    test::addUser("ana", "Ana", { 1, 2, 3 });
    test::addUser("Beto", "Beto", { 1, 30 });
    ASSERT_EQ(users.open(), data::AccessResult::Ok);
    EXPECT_EQ(countAdministrators(users), 2);
    users.close();
}

TEST(UserRules, AnAdministratorHoldsEveryOtherRight)
{
    data::ACCESOS user;
    user.PUERTAS[29] = 1;
    // Only right 30 is set beforehand, and all 30 rights must read 1 afterwards.
    grantAdministratorRights(user);
    for (int right = 1; right <= 30; ++right)
        EXPECT_EQ(user.PUERTAS[std::size_t(right - 1)], 1) << right;
}

struct LastAdministratorCase {
    const char* name;
    int administratorCount;
    // A 1 here counts as an administrator at opening.
    std::uint8_t openingRight; // the user's right 30 as the form opened
    bool nowAdministrator;
    std::uint8_t request;
    bool deleteBlocked;
    bool untickUndone;
};

void PrintTo(const LastAdministratorCase& c, std::ostream* os)
{
    *os << c.name;
}

class LastAdministratorTest : public ::testing::TestWithParam<LastAdministratorCase> { };

TEST_P(LastAdministratorTest, TheOnlyAdministratorCanNeitherBeDeletedNorLoseTheRight)
{
    const LastAdministratorCase& c = GetParam();
    const data::ACCESOS user = userWithAdministratorRight(c.nowAdministrator);
    const data::ACCESOS asOpened = userWithAdministratorRight(c.openingRight == 1);
    // deleteBlocked looks at the record as the form opened it; removingLastAdministrator takes the
    // opening value and the record as it is now.
    EXPECT_EQ(deleteBlocked(c.administratorCount, asOpened, c.request), c.deleteBlocked);
    EXPECT_EQ(
        removingLastAdministrator(c.administratorCount, c.openingRight, c.request, user), c.untickUndone);
}

// A count of 0 with right 30 held at opening still undoes the untick. Only deleting a user who
// held right 30 with a count of 1 is blocked, and an administrator still ticked is never undone.
INSTANTIATE_TEST_SUITE_P(Cases, LastAdministratorTest,
    ::testing::Values(
        LastAdministratorCase { "the only administrator, deleted", 1, 1, true, DeleteRecord, true, false },
        LastAdministratorCase { "the only administrator, unticked", 1, 1, false, ChangeRecord, false, true },
        LastAdministratorCase {
            "one of two administrators, deleted", 2, 1, true, DeleteRecord, false, false },
        LastAdministratorCase {
            "one of two administrators, unticked", 2, 1, false, ChangeRecord, false, false },
        LastAdministratorCase { "a plain user, deleted", 1, 0, false, DeleteRecord, false, false },
        LastAdministratorCase { "a new user ticked then unticked", 1, 0, false, InsertRecord, false, false },
        LastAdministratorCase {
            "the first administrator of an empty file", 0, 1, false, ChangeRecord, false, true },
        LastAdministratorCase {
            "the only administrator, still ticked", 1, 1, true, ChangeRecord, false, false }),
    test::CaseName {});

// Only a changed Insert or Change asks; Delete and View do not, even when changed.
TEST(UserRules, CancelAsksToSaveOnlyAChangedInsertOrChange)
{
    struct Case {
        std::uint8_t request;
        bool changed;
        bool asks;
    };
    for (const Case c : { Case { InsertRecord, true, true }, Case { ChangeRecord, true, true },
             Case { ChangeRecord, false, false }, Case { InsertRecord, false, false },
             Case { DeleteRecord, true, false }, Case { ViewRecord, true, false } })
        EXPECT_EQ(cancelAsksToSave(c.request, c.changed), c.asks)
            << int(c.request) << " changed " << c.changed;
}

} // namespace
} // namespace nidora::shell

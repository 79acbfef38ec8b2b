/*
 * Checks the patient history rules, first as plain functions and then against files. milestoneAge
 * runs over a table of birth and observed dates, and plannedDate over birth dates and plan
 * offsets. generatePlannedVaccinations is checked writing planned doses into the vaccination file
 * from a patient's plan. That last suite's SetUp opens both files and stores the plan rows before
 * each test.
 */
#include "clinical/PatientHistoryRules.h"

#include "data/AccessTestFixture.h"
#include "data/records/ClinicalRecords.h"

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::FileId;
using data::PLANVACUNACION;
using data::VACUNACION;
using testing::ElementsAre;

struct AgeCase {
    Date birth;
    Date observed;
    MilestoneAge age;
};

class MilestoneAges : public testing::TestWithParam<AgeCase> { };

TEST_P(MilestoneAges, CountWholeYearsAndTheMonthsLeftByTheCalendarAlone)
{
    EXPECT_EQ(milestoneAge(GetParam().birth, GetParam().observed), GetParam().age);
}

// Days are not compared. 2020-03-15 to 2021-03-14 still counts as one whole year, and 2021-05-20
// to 2022-04-01 as eleven months. A missing date on either side, or an observed date before the
// birth, gives zero.
INSTANTIATE_TEST_SUITE_P(BirthAndMilestone, MilestoneAges,
    testing::Values(AgeCase { makeDate(2020, 3, 15), makeDate(2021, 3, 14), { 1, 0 } },
        AgeCase { makeDate(2021, 5, 20), makeDate(2022, 4, 1), { 0, 11 } },
        AgeCase { makeDate(2021, 5, 20), noDate, { 0, 0 } },
        AgeCase { noDate, makeDate(2022, 4, 1), { 0, 0 } },
        AgeCase { makeDate(2021, 5, 20), makeDate(2021, 5, 1), { 0, 0 } },
        AgeCase { makeDate(2021, 5, 20), makeDate(2019, 7, 1), { 0, 0 } }));

// Builds one plan row: the plan code, the offset in years, months and days narrowed to bytes, and
// the vaccine and dose.
PLANVACUNACION planRow(
    const char* plan, int years, int months, int days, const char* vaccine, const char* dose)
{
    PLANVACUNACION row;
    row.CODIGO = QString::fromUtf8(plan);
    row.ANIOS = std::uint8_t(years);
    row.MESES = std::uint8_t(months);
    row.DIAS = std::uint8_t(days);
    row.VACUNA = QString::fromUtf8(vaccine);
    row.DOSIS = QString::fromUtf8(dose);
    return row;
}

struct PlannedCase {
    Date birth;
    int years;
    int months;
    int days;
    Date planned;
};

class PlannedDates : public testing::TestWithParam<PlannedCase> { };

TEST_P(PlannedDates, RunOnPastTheEndOfTheMonthTheBirthDayFallsIn)
{
    const PlannedCase& c = GetParam();
    EXPECT_EQ(plannedDate(c.birth, planRow("A", c.years, c.months, c.days, "BCG", "1")), c.planned);
}

// Months are added to the birth month and the day overflows into the next month. 2021-01-31 plus
// one month is February 31, which runs on to March 3, or to March 2 in leap 2020. From 2020-12-31,
// two months give March 3 and four give May 1 (April 31). One year plus twelve months is
// 2022-12-31, then ten days are added.
INSTANTIATE_TEST_SUITE_P(BirthAndPlanRow, PlannedDates,
    testing::Values(PlannedCase { makeDate(2021, 1, 31), 0, 1, 0, makeDate(2021, 3, 3) },
        PlannedCase { makeDate(2020, 1, 31), 0, 1, 0, makeDate(2020, 3, 2) },
        PlannedCase { makeDate(2020, 12, 31), 0, 2, 0, makeDate(2021, 3, 3) },
        PlannedCase { makeDate(2020, 12, 31), 0, 4, 0, makeDate(2021, 5, 1) },
        PlannedCase { makeDate(2020, 12, 31), 1, 12, 10, makeDate(2022, 12, 31) + 10 },
        PlannedCase { makeDate(2021, 6, 15), 0, 0, 0, makeDate(2021, 6, 15) }));

class PlannedVaccinationsTest : public data::test::AccessTest {
protected:
    // Both files must open before rows are stored. Plan A has two Sabin rows stored out of order,
    // and plan B has a row that patient 7 must not receive.
    void SetUp() override
    {
        ASSERT_EQ(access(FileId::VACUNACION).open(), data::AccessResult::Ok);
        ASSERT_EQ(access(FileId::PLANVACUNACION).open(), data::AccessResult::Ok);
        store(planRow("A", 0, 4, 0, "Sabin", "2ª"));
        store(planRow("A", 0, 2, 0, "Sabin", "1ª"));
        store(planRow("B", 0, 2, 0, "Otra", "1ª"));
        patient.CODIGO = 7;
        patient.PLANVACUNACION = "A";
        patient.FNACIMIENTO = makeDate(2020, 12, 31);
    }
    // Reads the vaccination file back as pairs of planned date and "vaccine dose".
    std::vector<std::pair<Date, QString>> planned()
    {
        std::vector<std::pair<Date, QString>> rows;
        for (const VACUNACION& each : all<VACUNACION>())
            rows.emplace_back(each.FECHAPROG, each.VACUNA + QLatin1Char(' ') + each.DOSIS);
        return rows;
    }

    data::PACIENTES patient;
};

TEST_F(PlannedVaccinationsTest, EveryRowOfThePlanGivesADoseOnceAndAgainAddsNothing)
{
    // Plan A gives two doses, listed earliest first: two and four months after 2020-12-31, with no
    // real date yet. A second run returns 0 and writes nothing, so existing doses are not
    // repeated.
    EXPECT_EQ(generatePlannedVaccinations(data, patient), 2);
    EXPECT_THAT(planned(),
        ElementsAre(std::pair { makeDate(2021, 3, 3), QStringLiteral("Sabin 1ª") },
            std::pair { makeDate(2021, 5, 1), QStringLiteral("Sabin 2ª") }));
    for (const VACUNACION& each : all<VACUNACION>()) {
        EXPECT_EQ(each.PACIENTE, 7);
        EXPECT_EQ(each.FECHAREAL, noDate);
    }
    EXPECT_EQ(generatePlannedVaccinations(data, patient), 0);
    EXPECT_EQ(all<VACUNACION>().size(), 2u);
}

TEST_F(PlannedVaccinationsTest, APlanWithoutRowsOrAPatientWithoutBirthDateGivesNothing)
{
    // A plan code with no rows, and then a missing birth date, each give zero doses and write
    // nothing.
    patient.PLANVACUNACION = "Z";
    EXPECT_EQ(generatePlannedVaccinations(data, patient), 0);
    patient.PLANVACUNACION = "A";
    patient.FNACIMIENTO = noDate;
    EXPECT_EQ(generatePlannedVaccinations(data, patient), 0);
    EXPECT_TRUE(all<VACUNACION>().empty());
}

} // namespace
} // namespace nidora::clinical

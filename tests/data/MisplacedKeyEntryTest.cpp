// One entry of the consultations' patient key leads to another patient's consultation (one
// damaged byte of the record identity it ends with): whatever reaches the consultations
// through that key finds the damage before it shows, changes or deletes that row as the first
// patient's, tells it with message 30, and the keys are rebuilt from the records.
#include "RelationTestFixture.h"
#include "support/FileFaults.h"

#include <gmock/gmock.h>

namespace nidora::data::test {
namespace {

using testing::ElementsAre;

constexpr std::int32_t kFirst = 5; // whose entry leads to the other's consultation
constexpr std::int32_t kOther = 6;
constexpr std::int32_t kNewCode = 9;

class MisplacedKeyEntryTest : public RelationTest {
protected:
    void SetUp() override
    {
        store(patient(kFirst, "PEREZ ANA"));
        store(patient(kOther, "GOMEZ LUIS"));
        // Identities 2 and 3 (identity 1 is kept in the entry without a byte of its own).
        store(consultation(1, 7));
        firstsId_ = store(consultation(2, kFirst)).id;
        othersId_ = store(consultation(3, kOther)).id;
        nidora::test::redirectEntry(
            QStringLiteral("CONSULTA.QVM"), QStringLiteral("CON:KPACIENTE"), firstsId_, othersId_);
    }

    // Each consultation's code and patient as the file holds them, by code.
    std::map<std::int32_t, std::int32_t> patientsOfConsultations()
    {
        std::map<std::int32_t, std::int32_t> found;
        for (const CONSULTAS& c : all<CONSULTAS>())
            found[c.CODIGO] = c.PACIENTE;
        return found;
    }

    void expectKeysRebuilt()
    {
        ASSERT_THAT(shownNumbers(), testing::Contains(30));
        EXPECT_EQ(presenter.shown().front().number, 30) << "something was told before the damage";
        EXPECT_EQ(presenter.shown().front().text,
            QStringLiteral("CONSULTAS key file is invalid. Key must be rebuilt."));
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(disk(FileId::CONSULTAS).checkIntegrity().ok());
    }

    std::int64_t firstsId_ = 0;
    std::int64_t othersId_ = 0;
};

TEST_F(MisplacedKeyEntryTest, AReadInKeyOrderMeetsTheDamageBeforeItShowsTheRow)
{
    AccessObject& consultations = access(FileId::CONSULTAS);
    ASSERT_EQ(consultations.open(), AccessResult::Ok);
    acknowledge();
    data.buffer<CONSULTAS>().PACIENTE = kFirst;
    data.buffer<CONSULTAS>().FECHA = 0;
    consultations.setOrder(&consultations.key("CON:KPACIENTE"), true);

    ASSERT_EQ(consultations.next(), AccessResult::Ok);

    expectKeysRebuilt();
    EXPECT_EQ(data.buffer<CONSULTAS>().CODIGO, 2) << "the first patient's own consultation";
    EXPECT_EQ(data.buffer<CONSULTAS>().PACIENTE, kFirst);
    ASSERT_EQ(consultations.next(), AccessResult::Ok);
    EXPECT_EQ(data.buffer<CONSULTAS>().CODIGO, 3);
    EXPECT_EQ(data.buffer<CONSULTAS>().PACIENTE, kOther);
}

TEST_F(MisplacedKeyEntryTest, AFetchByThePatientMeetsTheDamageBeforeItShowsTheRow)
{
    AccessObject& consultations = access(FileId::CONSULTAS);
    ASSERT_EQ(consultations.open(), AccessResult::Ok);
    acknowledge();
    clearRecord(consultations.desc(), data.buffer<CONSULTAS>());
    data.buffer<CONSULTAS>().PACIENTE = kFirst;
    data.buffer<CONSULTAS>().FECHA = consultation(2, kFirst).FECHA;

    EXPECT_NE(consultations.fetch(consultations.key("CON:KPACIENTE")), AccessResult::Ok);

    expectKeysRebuilt();
    EXPECT_EQ(consultations.fetch(consultations.key("CON:KPACIENTE")), AccessResult::Ok);
    EXPECT_EQ(data.buffer<CONSULTAS>().CODIGO, 2);
}

// Deleting the first patient deletes his own consultation, once the keys are rebuilt, and
// never the other's.
TEST_F(MisplacedKeyEntryTest, ACascadeDeleteMeetsTheDamageBeforeItDeletesTheOthersRow)
{
    fetchInto<PACIENTES>("PAC:KCODIGO", [](PACIENTES& p) { p.CODIGO = kFirst; });
    acknowledge();
    presenter.answer(core::Answer::Yes); // try the delete again

    EXPECT_EQ(data.relation<PACIENTES>().deleteRecord(false), AccessResult::Ok);

    expectKeysRebuilt();
    EXPECT_EQ(patientsOfConsultations(), (std::map<std::int32_t, std::int32_t> { { 1, 7 }, { 3, kOther } }));
}

// A new code for the first patient goes to his own consultation, once the keys are rebuilt, and
// never to the other's.
TEST_F(MisplacedKeyEntryTest, ACascadeChangeMeetsTheDamageBeforeItChangesTheOthersRow)
{
    fetchInto<PACIENTES>("PAC:KCODIGO", [](PACIENTES& p) { p.CODIGO = kFirst; });
    acknowledge();
    data.buffer<PACIENTES>().CODIGO = kNewCode;

    EXPECT_EQ(data.relation<PACIENTES>().change(), AccessResult::Failed);

    expectKeysRebuilt();
    EXPECT_EQ(patientsOfConsultations(),
        (std::map<std::int32_t, std::int32_t> { { 1, 7 }, { 2, kFirst }, { 3, kOther } }))
        << "the change was rolled back whole";
    EXPECT_EQ(data.relation<PACIENTES>().change(), AccessResult::Ok);
    EXPECT_EQ(patientsOfConsultations(),
        (std::map<std::int32_t, std::int32_t> { { 1, 7 }, { 2, kNewCode }, { 3, kOther } }));
}

} // namespace
} // namespace nidora::data::test

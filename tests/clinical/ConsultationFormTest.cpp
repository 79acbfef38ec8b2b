/*
 * Tests the consultation form, UpdateCONSULTAS, as the patient form calls it. Each test seeds the
 * data files with three reasons and two pathology names, then opens the form on its own thread
 * with a request and a CONSULTAS buffer that is primed or loaded. It types into named widgets,
 * presses OK or Cancel, and reads back what was stored in CONSULTAS, ENFERMEDADES, MOTIVOS and
 * ANALISIS. ScriptedProcedure objects, passed in through setConsultationLookups, stand in for the
 * reasons' form (first slot) and the pathology lookup (second slot). Together the tests cover the
 * age shown and stored, reason matching, the recording of a diagnosed pathology, studies, and the
 * keyboard and status-bar behaviour of the program's window components.
 */
#include "ClinicalFormFixture.h"

#include "controls/ProgramComponents.h"
#include "controls/ThemeLibrary.h"

#include "clinical/PatientNoteLines.h"
#include "clinical/UpdateCONSULTAS.h"
#include "core/AgeAtDate.h"
#include "data/records/ReferenceRecords.h"
#include "framework/KeyCodes.h"
#include "framework/WindowArea.h"
#include "shell/Main.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QStatusBar>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::ANALISIS;
using data::CONSULTAS;
using data::ENFERMEDADES;
using data::MOTIVOS;
using data::TABENFERMED;
using testing::ElementsAre;
using testing::IsEmpty;

// A reasons' row holding only its text.
MOTIVOS reason(const char* text)
{
    MOTIVOS made;
    made.MOTIVO = QString::fromUtf8(text);
    return made;
}

// A pathology-table row holding only its name.
TABENFERMED pathologyName(const char* text)
{
    TABENFERMED made;
    made.NOMBRE = QString::fromUtf8(text);
    return made;
}

class ConsultationFormTest : public test::ClinicalFormTest {
protected:
    ConsultationFormTest()
    {
        // The CONTROL row's reference is kept so that dropControlReason can remove it later.
        controlReason = disk.store(reason("CONTROL"));
        for (const char* each : { "FIEBRE", "GRIPE" })
            store(reason(each));
        store(pathologyName("ASMA"));
        store(pathologyName("Bronquiolitis aguda"));
    }

    // A new consultation primed for the patient, as his consultations list primes it.
    void openNew()
    {
        // Only PACIENTE is filled before priming; every other field keeps the record's cleared or
        // primed value.
        openForm(InsertRecord, UpdateCONSULTAS, [](data::Dictionary& data) {
            prime<CONSULTAS>(data, [](CONSULTAS& c) { c.PACIENTE = kPatient; });
        });
    }
    void openStored(int request, std::int32_t code)
    {
        // Loads the stored consultation by its code through the CON:KCODIGO key.
        openForm(request, UpdateCONSULTAS, [code](data::Dictionary& data) {
            load<CONSULTAS>(
                data, [code](CONSULTAS& c) { c.CODIGO = code; }, "CON:KCODIGO");
        });
    }
    // Returns a default CONSULTAS when no stored row has the code.
    CONSULTAS storedConsultation(std::int32_t code)
    {
        for (const CONSULTAS& each : all<CONSULTAS>())
            if (each.CODIGO == code)
                return each;
        return {};
    }
    QString age() const
    {
        // The three age labels joined by spaces, e.g. "0años 0meses 29días".
        return shown(QStringLiteral("?CON:ANIOS")) + u' ' + shown(QStringLiteral("?CON:MESES")) + u' '
            + shown(QStringLiteral("?CON:DIAS"));
    }
    // The reasons' table as it is after a reason is renamed or deleted: the one a new
    // consultation starts with is no longer in it.
    void dropControlReason() { ASSERT_TRUE(disk(data::FileId::MOTIVOS).remove(controlReason.id).ok()); }
    QStringList reasonChoices() const
    {
        // Gives an empty list when no combo goes by that name.
        auto* combo = qobject_cast<QComboBox*>(driver.find(QStringLiteral("?CON:MOTIVO")));
        QStringList texts;
        for (int row = 0; combo && row < combo->count(); ++row)
            texts << combo->itemText(row);
        return texts;
    }

    data::RecordRef controlReason;
};

TEST_F(ConsultationFormTest, TakesTheCaptionOfItsRequestAndShowsThePatient)
{
    store(nidora::test::consultation(3, kPatient));
    // The window's caption depends on the request. ViewRecord's caption is "View Record".
    for (const auto& [request, caption] : { std::pair { ChangeRecord, "Cambiar Consulta" },
             std::pair { DeleteRecord, "Borrar Consulta?" }, std::pair { ViewRecord, "View Record" } }) {
        openStored(request, 3);
        EXPECT_NE(driver.window(QString::fromUtf8(caption)), nullptr) << request;
        EXPECT_EQ(shown(QStringLiteral("?PAC:NOMBRE")), "Pérez, Ana");
        EXPECT_EQ(shown(QStringLiteral("?CON:PACIENTE")), "7");
        pressCancel();
    }
    openNew();
    EXPECT_NE(driver.window(QStringLiteral("Alta de Consulta")), nullptr);
    EXPECT_TRUE(focused(QStringLiteral("?CON:FECHA")));
    // The choices are listed in the table's order, and a new consultation starts on CONTROL.
    EXPECT_THAT(reasonChoices(), ElementsAre("CONTROL", "FIEBRE", "GRIPE"));
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "CONTROL");
    pressCancel();
    // Each form was cancelled, so only the consultation stored at the start remains.
    EXPECT_EQ(all<CONSULTAS>().size(), 1u);
}

TEST_F(ConsultationFormTest, ShowsTheNoteLinesItsCallerHandsOver)
{
    // These lines are set on a different thread, so the form's thread never sees them.
    driver.start([] {
        patientNoteLines().AUXNOTA1 = QStringLiteral("Alérgico a la penicilina");
        patientNoteLines().AUXNOTA2 = QStringLiteral("Asmático");
    });
    // Each thread has lines of its own: the form's thread was given none.
    openNew();
    EXPECT_EQ(shown(QStringLiteral("?AUXNOTA1")), QString());
    pressCancel();
    // Set inside prepare, the lines belong to the form's thread and appear on the form.
    openForm(InsertRecord, UpdateCONSULTAS, [](data::Dictionary& data) {
        patientNoteLines().AUXNOTA1 = QStringLiteral("Alérgico a la penicilina");
        prime<CONSULTAS>(data, [](CONSULTAS& c) { c.PACIENTE = kPatient; });
    });
    EXPECT_EQ(shown(QStringLiteral("?AUXNOTA1")), "Alérgico a la penicilina");
    pressCancel();
}

TEST_F(ConsultationFormTest, AcceptingTheDateShowsTheAgeThatOkStores)
{
    struct Case {
        const char* date;
        const char* shownAge;
        Age stored;
    };
    // The birth date is 31/01/2010. 01/03/2010 is 29 days later and not a full month. 10/01/2012
    // is 31/01/2010 plus one year (31/01/2011), plus eleven months (31/12/2011), plus ten days.
    // The birth date itself gives zeros.
    const Case cases[] = {
        { "01/03/2010", "0años 0meses 29días", { 0, 0, 29 } },
        { "10/01/2012", "1años 11meses 10días", { 1, 11, 10 } },
        { "31/01/2010", "0años 0meses 0días", { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        openNew();
        typeAndAccept(QStringLiteral("?CON:FECHA"), QString::fromLatin1(c.date));
        EXPECT_EQ(age(), QString::fromUtf8(c.shownAge));
        pressOk();
        EXPECT_EQ(answer, Completed);
        const CONSULTAS saved = all<CONSULTAS>().back();
        EXPECT_EQ((Age { saved.ANIOS, saved.MESES, saved.DIAS }), c.stored);
        EXPECT_EQ(saved.PACIENTE, kPatient);
    }
}

// A consultation cannot come before the patient's birth: its date is refused when accepted
// and again by OK, before the diagnosis is recorded on it.
TEST_F(ConsultationFormTest, ADateBeforeTheBirthIsRefusedWhenAcceptedAndByOk)
{
    // 15/01/2010 falls before the 31/01/2010 birth date.
    const QString refusal = QStringLiteral("anterior a la fecha de nacimiento");
    openNew();
    typeAndAccept(QStringLiteral("?CON:FECHA"), QStringLiteral("15/01/2010"));
    EXPECT_TRUE(driver.answer(refusal, QStringLiteral("OK")));
    EXPECT_TRUE(focused(QStringLiteral("?CON:FECHA")));
    // The refused date leaves the age at zeros.
    EXPECT_EQ(age(), "0años 0meses 0días");
    type(QStringLiteral("?CON:DIAGNOSTICOF"), QStringLiteral("ASMA"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_TRUE(driver.answer(refusal, QStringLiteral("OK")));
    // OK's refusal keeps the form open: the thread has not ended, and the focus is back on the
    // date.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(focused(QStringLiteral("?CON:FECHA")));
    EXPECT_THAT(all<ENFERMEDADES>(), IsEmpty());
    // The primed row is in the file, but its date is still empty.
    EXPECT_EQ(all<CONSULTAS>().back().FECHA, noDate) << "nothing written";

    // The birth date itself is accepted, and the ASMA diagnosis is recorded once.
    type(QStringLiteral("?CON:FECHA"), QStringLiteral("31/01/2010"));
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<CONSULTAS>().back().FECHA, makeDate(2010, 1, 31));
    EXPECT_EQ(all<ENFERMEDADES>().size(), 1u);
}

TEST_F(ConsultationFormTest, APatientWithoutBirthDateIsAgedNothing)
{
    data::PACIENTES unborn = nidora::test::patient(8, "Gómez, Juan");
    store(unborn);
    openForm(InsertRecord, UpdateCONSULTAS, [](data::Dictionary& data) {
        // Patient 8 replaces patient 7 in the thread's buffer before the consultation is primed.
        readPatient(data, 8);
        prime<CONSULTAS>(data, [](CONSULTAS& c) { c.PACIENTE = 8; });
    });
    typeAndAccept(QStringLiteral("?CON:FECHA"), QStringLiteral("01/03/2010"));
    // Without a birth date, the age is zeros rather than being counted from any date.
    EXPECT_EQ(age(), "0años 0meses 0días");
    pressOk();
    EXPECT_EQ(all<CONSULTAS>().back().PACIENTE, 8);
}

TEST_F(ConsultationFormTest, DoctorZeroTakesTheCurrentOneAndANewConsultationKeepsItsOwn)
{
    CONSULTAS old = nidora::test::consultation(3, kPatient);
    // A stored doctor of 0 is replaced on OK by the current one, 4.
    old.MEDICO = 0;
    store(old);
    openStored(ChangeRecord, 3);
    pressOk();
    EXPECT_EQ(storedConsultation(3).MEDICO, kCurrentPhysician);
    openNew();
    pressOk();
    // A new consultation keeps the doctor it comes with, 1, not the current 4.
    EXPECT_EQ(all<CONSULTAS>().back().MEDICO, 1);
}

TEST_F(ConsultationFormTest, MeasuresAndTextsAreSavedAsTyped)
{
    openNew();
    // Every field is typed over without Enter, so only OK stores them.
    const std::pair<const char*, const char*> typed[] = { { "?CON:FECHA", "10/01/2012" },
        { "?CON:PESO", "12.345" }, { "?CON:ALTURA", "85.5" }, { "?CON:PC", "47.2" },
        { "?CON:TEMPERATURA", "38.5" }, { "?CON:FC", "110" }, { "?CON:FR", "30" }, { "?CON:TA1", "95" },
        { "?CON:TA2", "60" }, { "?CON:DIAGNOSTICOP", "Otitis" }, { "?CON:HONORARIOS", "1500.50" },
        { "?CON:FACTURA", "A-0001" } };
    for (const auto& [name, text] : typed)
        type(QString::fromLatin1(name), QString::fromLatin1(text));
    pressOk();
    const CONSULTAS saved = all<CONSULTAS>().back();
    EXPECT_EQ(saved.FECHA, makeDate(2012, 1, 10));
    // Measures are stored as scaled integers: 12.345 kg → 12345, 85.5 → 855, 47.2 → 472, 38.5 →
    // 385, FR 30 → 3000, fees 1500.50 → 150050. FC and TA are stored as typed.
    EXPECT_THAT((std::vector<std::int64_t> { saved.PESO, saved.ALTURA, saved.PC, saved.TEMPERATURA, saved.FC,
                    saved.FR, saved.TA1, saved.TA2, saved.HONORARIOS }),
        ElementsAre(12345, 855, 472, 385, 110, 3000, 95, 60, 150050));
    EXPECT_EQ(saved.DIAGNOSTICOP, "Otitis");
    EXPECT_EQ(saved.FACTURA, "A-0001");
    EXPECT_EQ((Age { saved.ANIOS, saved.MESES, saved.DIAS }), (Age { 1, 11, 10 }));
}

TEST_F(ConsultationFormTest, TypedReasonChoosesTheRowItNames)
{
    // Typed text chooses the first reason it begins, ignoring case: "gri" chooses GRIPE and "Fie"
    // chooses FIEBRE. Empty text chooses nothing.
    const std::pair<const char*, const char*> cases[]
        = { { "control", "CONTROL" }, { "gri", "GRIPE" }, { "Fie", "FIEBRE" }, { "", "" } };
    for (const auto& [typed, chosen] : cases) {
        SCOPED_TRACE(typed);
        openNew();
        typeAndAccept(QStringLiteral("?CON:MOTIVO"), QString::fromUtf8(typed));
        EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), QString::fromUtf8(chosen));
        pressOk();
        EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, QString::fromUtf8(chosen));
    }
    // Choosing a reason never adds one to the table.
    EXPECT_EQ(all<MOTIVOS>().size(), 3u);
}

TEST_F(ConsultationFormTest, AReasonNotOnFileIsAddedThroughTheReasonsForm)
{
    test::ScriptedProcedure reasons { Completed, [](data::Dictionary& data) {
                                         // The reasons' form saves what it was given, in capitals.
                                         data.buffer<MOTIVOS>().MOTIVO = QStringLiteral("VACUNA");
                                         data.access<MOTIVOS>().insert();
                                     } };
    QString offered;
    // The wrapper records what the form found in the MOTIVOS buffer before the scripted insert
    // runs.
    reasons.act = [&offered, act = reasons.act](data::Dictionary& data) {
        offered = data.buffer<MOTIVOS>().MOTIVO;
        act(data);
    };
    // The first slot is the reasons' form; with no pathology lookup, its button stays disabled.
    setConsultationLookups({ reasons.procedure(), {} });
    openNew();
    typeAndAccept(QStringLiteral("?CON:MOTIVO"), QStringLiteral("vacuna"));
    EXPECT_EQ(reasons.calls, 1);
    // The reasons' form is called with InsertRecord, and its buffer holds the typed text padded,
    // so it is compared trimmed.
    EXPECT_EQ(reasons.request, InsertRecord);
    EXPECT_EQ(offered.trimmed(), "vacuna");
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "VACUNA");
    // The reason the form inserted joins the combo's choices in table order.
    EXPECT_THAT(reasonChoices(), ElementsAre("CONTROL", "FIEBRE", "GRIPE", "VACUNA"));
    pressOk();
    EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, "VACUNA");
}

TEST_F(ConsultationFormTest, AReasonTheReasonsFormCancelsGoesBackToTheHeldOneAndKeepsTheFocus)
{
    test::ScriptedProcedure reasons { Cancelled, {} };
    setConsultationLookups({ reasons.procedure(), {} });
    CONSULTAS blank = nidora::test::consultation(3, kPatient);
    blank.MOTIVO.clear();
    store(blank);
    // A new consultation holds its initial reason, a stored one here none.
    for (const auto& [stored, held] : { std::pair { 0, "CONTROL" }, std::pair { 3, "" } }) {
        SCOPED_TRACE(held);
        if (stored == 0)
            openNew();
        else
            openStored(ChangeRecord, stored);
        typeAndAccept(QStringLiteral("?CON:MOTIVO"), QStringLiteral("vacuna"));
        EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), QString::fromUtf8(held));
        EXPECT_TRUE(focused(QStringLiteral("?CON:MOTIVO")));
        pressCancel();
    }
    // The reasons' form is called once for each typed unknown reason, two in all. Both forms were
    // cancelled, so no consultation is added.
    EXPECT_EQ(reasons.calls, 2);
    EXPECT_EQ(all<CONSULTAS>().size(), 1u);
}

// Only what the user types is offered as a new reason. The reason a consultation holds, though
// the table has it no more, and a new consultation's initial reason the table lacks are kept
// through OK's pass, and a reasons' form cancelled over typed text puts the held one back.
TEST_F(ConsultationFormTest, AHeldReasonTheTableLacksIsKeptThroughOkAndACancelledReasonsForm)
{
    test::ScriptedProcedure reasons { Cancelled, {} };
    setConsultationLookups({ reasons.procedure(), {} });
    // CONTROL is gone from the table, but a new consultation still starts with it.
    dropControlReason();
    CONSULTAS old = nidora::test::consultation(3, kPatient);
    old.MOTIVO = QStringLiteral("Dolor de oído");
    store(old);

    openStored(ChangeRecord, 3);
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(storedConsultation(3).MOTIVO, "Dolor de oído");
    openNew();
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "CONTROL");
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, "CONTROL");
    // OK passed over held reasons the table lacks without ever calling the reasons' form.
    EXPECT_EQ(reasons.calls, 0);

    openStored(ChangeRecord, 3);
    typeAndAccept(QStringLiteral("?CON:MOTIVO"), QStringLiteral("otalgia"));
    // Only the typed "otalgia" calls the form. Its cancel puts "Dolor de oído" back, and the
    // following OK calls nothing more.
    EXPECT_EQ(reasons.calls, 1);
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "Dolor de oído");
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(reasons.calls, 1);
    EXPECT_EQ(storedConsultation(3).MOTIVO, "Dolor de oído");
    // After CONTROL was dropped, only FIEBRE and GRIPE remain.
    EXPECT_EQ(all<MOTIVOS>().size(), 2u);
}

// OK matches only what the user typed: a reason the consultation holds that only begins one of
// the table ("GRIP" where "GRIPE" stands, as when a reason is deleted while a longer one stays)
// is kept as it is, while the same text typed chooses the reason it begins.
TEST_F(ConsultationFormTest, OkKeepsAHeldReasonThatBeginsAnotherWhileTypedItChoosesThatOne)
{
    // The third argument is the reason stored on the consultation.
    store(nidora::test::consultation(3, kPatient, "GRIP"));
    openStored(ChangeRecord, 3);
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "GRIP");
    type(QStringLiteral("?CON:PESO"), QStringLiteral("12.500"));
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(storedConsultation(3).MOTIVO, "GRIP");
    // 12.500 kg is stored as 12500.
    EXPECT_EQ(storedConsultation(3).PESO, 12500);

    openNew();
    typeAndAccept(QStringLiteral("?CON:MOTIVO"), QStringLiteral("GRIP"));
    // The same text typed chooses GRIPE, the reason it begins.
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "GRIPE");
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, "GRIPE");
}

// The constructor set no lookups, so typed text unknown to the table stays as it is and MOTIVOS
// keeps its three rows.
TEST_F(ConsultationFormTest, WithoutTheReasonsFormAReasonNotOnFileIsKeptAsTyped)
{
    openNew();
    typeAndAccept(QStringLiteral("?CON:MOTIVO"), QStringLiteral("vacuna"));
    EXPECT_EQ(shown(QStringLiteral("?CON:MOTIVO")), "vacuna");
    pressOk();
    EXPECT_EQ(all<CONSULTAS>().back().MOTIVO, "vacuna");
    EXPECT_EQ(all<MOTIVOS>().size(), 3u);
}

TEST_F(ConsultationFormTest, OkRecordsAConfirmedDiagnosisThatNamesAPathology)
{
    struct Case {
        const char* date;
        const char* diagnosis;
        const char* recorded; // null: none
    };
    // Each case has its own date, so the rows it records can be told apart by FECHA. A match
    // ignores case and stores the diagnosis as typed. "Bronquiolitis aguda grave" is cut at 20
    // characters, "Bronquiolitis aguda " including the space, which trimmed names the table's row.
    const Case cases[] = {
        { "01/03/2010", "asma", "asma" },
        // The first 20 characters name it; what follows them does not count.
        { "02/03/2010", "Bronquiolitis aguda grave", "Bronquiolitis aguda" },
        { "03/03/2010", "Neumonía", nullptr },
        { "04/03/2010", "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diagnosis);
        openNew();
        type(QStringLiteral("?CON:FECHA"), QString::fromLatin1(c.date));
        type(QStringLiteral("?CON:DIAGNOSTICOF"), QString::fromUtf8(c.diagnosis));
        pressOk();
        EXPECT_EQ(answer, Completed);
        const CONSULTAS saved = all<CONSULTAS>().back();
        std::vector<ENFERMEDADES> rows;
        for (const ENFERMEDADES& each : all<ENFERMEDADES>())
            if (each.FECHA == saved.FECHA)
                rows.push_back(each);
        if (!c.recorded) {
            EXPECT_THAT(rows, IsEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].PACIENTE, kPatient);
        EXPECT_EQ(rows[0].ENFERMEDAD.trimmed(), QString::fromUtf8(c.recorded));
        // The pathology row carries the age the consultation stored.
        EXPECT_EQ((Age { rows[0].ANIOS, rows[0].MESES, rows[0].DIAS }),
            (Age { saved.ANIOS, saved.MESES, saved.DIAS }));
    }
    // Only the first two cases recorded a row.
    EXPECT_EQ(all<ENFERMEDADES>().size(), 2u);
}

TEST_F(ConsultationFormTest, APathologyAlreadyRecordedForThatDateIsNotAddedAgain)
{
    // ASMA is already recorded for this patient on 01/03/2010.
    store(nidora::test::pathologyCase(kPatient, makeDate(2010, 3, 1), "ASMA"));
    openNew();
    type(QStringLiteral("?CON:FECHA"), QStringLiteral("01/03/2010"));
    type(QStringLiteral("?CON:DIAGNOSTICOF"), QStringLiteral("asma"));
    pressOk();
    ASSERT_EQ(all<ENFERMEDADES>().size(), 1u);
    // The existing row keeps its own spelling, ASMA, and no lower-case "asma" is added beside it.
    EXPECT_EQ(all<ENFERMEDADES>()[0].ENFERMEDAD, "ASMA");
}

TEST_F(ConsultationFormTest, ASecondOkAfterAFailedSaveAddsNoSecondRowAndCancelKeepsTheFirst)
{
    // A patient no longer on file: the consultation fails its validation on every OK.
    openForm(InsertRecord, UpdateCONSULTAS, [](data::Dictionary& data) {
        // Patient 8 is put in the buffer without being stored, so validating the consultation
        // fails.
        data.buffer<data::PACIENTES>().CODIGO = 8;
        prime<CONSULTAS>(data, [](CONSULTAS& c) { c.PACIENTE = 8; });
    });
    type(QStringLiteral("?CON:FECHA"), QStringLiteral("01/03/2010"));
    type(QStringLiteral("?CON:DIAGNOSTICOF"), QStringLiteral("asma"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        driver.click(QStringLiteral("?OK"));
        EXPECT_TRUE(
            driver.answer(QStringLiteral("must be found in the PACIENTES file"), QStringLiteral("OK")));
        EXPECT_FALSE(ended);
        EXPECT_TRUE(focused(QStringLiteral("?CON:FECHA")));
        // The pathology is recorded on the first OK despite the failure. The second OK adds no
        // second row.
        EXPECT_EQ(all<ENFERMEDADES>().size(), 1u);
    }
    pressCancel();
    EXPECT_THAT(all<CONSULTAS>(), IsEmpty());
    // Cancel removes the primed consultation but leaves the pathology row.
    ASSERT_EQ(all<ENFERMEDADES>().size(), 1u);
    EXPECT_EQ(all<ENFERMEDADES>()[0].PACIENTE, 8);
}

TEST_F(ConsultationFormTest, OkWhenViewingRecordsThePathologyAndSavesNothingElse)
{
    CONSULTAS seen = nidora::test::consultation(3, kPatient);
    seen.FECHA = makeDate(2010, 3, 1);
    seen.DIAGNOSTICOF = QStringLiteral("asma");
    store(seen);
    openStored(ViewRecord, 3);
    type(QStringLiteral("?CON:FACTURA"), QStringLiteral("B-1"));
    pressOk();
    // Viewing answers Cancelled. The typed invoice is not stored, yet the stored diagnosis is
    // recorded.
    EXPECT_EQ(answer, Cancelled);
    EXPECT_EQ(all<ENFERMEDADES>().size(), 1u);
    EXPECT_EQ(storedConsultation(3).FACTURA, QString());
}

TEST_F(ConsultationFormTest, OkWhenDeletingRecordsThePathologyAndDeletesTheConsultation)
{
    CONSULTAS gone = nidora::test::consultation(3, kPatient);
    gone.FECHA = makeDate(2010, 3, 1);
    gone.DIAGNOSTICOF = QStringLiteral("asma");
    store(gone);
    openStored(DeleteRecord, 3);
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_THAT(all<CONSULTAS>(), IsEmpty());
    // Deleting removes the consultation and still records its diagnosis.
    EXPECT_EQ(all<ENFERMEDADES>().size(), 1u);
}

TEST_F(ConsultationFormTest, DiagnosisLookupOpensAtTheTypedNameAndTakesTheChoice)
{
    QString openedAt;
    // The scripted lookup captures the name it was opened at and chooses ASMA.
    test::ScriptedProcedure lookup { Completed, [&openedAt](data::Dictionary& data) {
                                        openedAt = data.buffer<TABENFERMED>().NOMBRE;
                                        data.buffer<TABENFERMED>().NOMBRE = QStringLiteral("ASMA");
                                    } };
    setConsultationLookups({ {}, lookup.procedure() });
    openNew();
    type(QStringLiteral("?CON:DIAGNOSTICOF"), QStringLiteral("Bron"));
    driver.click(QStringLiteral("?FLDLOOKUP"));
    EXPECT_EQ(lookup.request, SelectRecord);
    // "Bron" opens the lookup at the first name it begins, the full "Bronquiolitis aguda".
    EXPECT_EQ(openedAt.trimmed(), "Bronquiolitis aguda");
    EXPECT_EQ(shown(QStringLiteral("?CON:DIAGNOSTICOF")), "ASMA");
    // After a choice, the focus moves past the diagnosis to the observations.
    EXPECT_TRUE(focused(QStringLiteral("?CON:OBSERVACIONES")));
    pressOk();
    EXPECT_EQ(all<CONSULTAS>().back().DIAGNOSTICOF, "ASMA");
}

TEST_F(ConsultationFormTest, DiagnosisLookupClosedWithoutChoosingKeepsTheTextAndTheFocus)
{
    test::ScriptedProcedure lookup { Cancelled, {} };
    setConsultationLookups({ {}, lookup.procedure() });
    openNew();
    type(QStringLiteral("?CON:DIAGNOSTICOF"), QStringLiteral("asm"));
    driver.click(QStringLiteral("?FLDLOOKUP"));
    EXPECT_EQ(lookup.calls, 1);
    EXPECT_EQ(shown(QStringLiteral("?CON:DIAGNOSTICOF")), "asm");
    // A cancelled lookup leaves the typed text as it was and the focus on the lookup button.
    EXPECT_TRUE(focused(QStringLiteral("?FLDLOOKUP")));
    pressCancel();
}

// The keyboard navigator, the focus highlighter and the theme managers every window of the
// program installs, for as long as a test keeps this.
struct ProgramComponents {
    // The window components are installed for every window. The destructor removes them, so later
    // tests run without them.
    ProgramComponents() { framework::setWindowComponents(controls::programComponents(library)); }
    ~ProgramComponents() { framework::setWindowComponents({}); }
    controls::ThemeLibrary library;
};

// What was met: a tab typed into the symptoms took the next field's text into them, and only
// Shift+Tab or the mouse got out.
TEST_F(ConsultationFormTest, TabLeavesEachMemoWhereEnterStartsANewLine)
{
    const ProgramComponents components;
    openNew();
    // Keys as the keyboard types them, with their text: a tab's is a tab character.
    const auto typeInto = [](QWidget* memo, int key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(text));
        QApplication::sendEvent(memo, &press);
    };
    for (const char* name : { "?CON:SINTOMATOLOGIA", "?CON:MEDICACION", "?CON:OBSERVACIONES" }) {
        SCOPED_TRACE(name);
        QWidget* memo = driver.find(QString::fromLatin1(name));
        ASSERT_NE(memo, nullptr);
        memo->setFocus(Qt::MouseFocusReason);
        driver.settle();
        typeInto(memo, 0, "tos");
        // Enter is expected to stay in the memo and start a new line.
        driver.pressKey(QString::fromLatin1(name), keys::Enter);
        EXPECT_EQ(QApplication::focusWidget(), memo) << "Enter starts a new line";
        typeInto(memo, 0, "fiebre");
        typeInto(memo, Qt::Key_Tab, "\t");
        driver.settle();
        EXPECT_NE(QApplication::focusWidget(), memo) << "Tab moves on";
    }
    pressOk();
    const CONSULTAS saved = all<CONSULTAS>().back();
    EXPECT_THAT((QStringList { saved.SINTOMATOLOGIA, saved.MEDICACION, saved.OBSERVACIONES }),
        testing::Each(QStringLiteral("tos\nfiebre")));
}

// The status bar of the frame says what the focused field is for, however the focus came
// there; a field the mouse passes over has its say while the mouse is on it.
TEST_F(ConsultationFormTest, TheStatusBarFollowsTheFocusAndTheMouse)
{
    const ProgramComponents components;
    shell::MainFrame frame;
    frame.show();
    // The frame's workspace hosts the form, so its status bar is the one that follows the focus.
    framework::setWindowArea(frame.workspace());
    openNew();
    const auto status = [&frame] { return frame.statusBar()->currentMessage(); };
    QWidget* rate = driver.find(QStringLiteral("?CON:FR"));
    ASSERT_NE(rate, nullptr);
    rate->setFocus(Qt::MouseFocusReason);
    driver.settle();
    EXPECT_EQ(status(), "Frecuencia respiratoria") << "clicked";
    // From FR, Up goes back to FC; Enter and Tab move forward; Down and Up move between TA1 and
    // TA2. Enter from TA2 lands in the symptoms memo, which shows no status text, and Shift+Tab
    // returns to TA2.
    const std::pair<int, const char*> moves[] = {
        { keys::Up, "Frecuencia cardíaca" },
        { keys::Enter, "Frecuencia respiratoria" },
        { keys::Tab, "Tensión arterial sistolica" },
        { keys::Down, "Tensión arterial distolica" },
        { keys::Up, "Tensión arterial sistolica" },
        { keys::Enter, "Tensión arterial distolica" },
        { keys::Enter, "" }, // the symptoms say nothing
        { keys::ShiftTab, "Tensión arterial distolica" },
    };
    for (const auto& [key, text] : moves) {
        driver.pressKey(QString(), key);
        EXPECT_EQ(status(), QString::fromUtf8(text)) << "key " << key;
    }
    QWidget* head = driver.find(QStringLiteral("?CON:PC"));
    ASSERT_NE(head, nullptr);
    QEnterEvent enter(
        QPointF(2, 2), head->mapTo(head->window(), QPointF(2, 2)), head->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(head, &enter);
    EXPECT_EQ(status(), "Perimetro Cabeza") << "under the mouse";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(head, &leave);
    // When the mouse leaves, the status bar shows the focused field, TA2, again.
    EXPECT_EQ(status(), "Tensión arterial distolica") << "the mouse gone, the focused field's again";
    pressCancel();
    // The window area is cleared before the frame on the stack is destroyed.
    framework::setWindowArea(nullptr);
}

TEST_F(ConsultationFormTest, WithoutThePathologyLookupItsButtonIsDisabled)
{
    openNew();
    // The constructor set no pathology lookup, so the button is disabled.
    EXPECT_FALSE(enabled(QStringLiteral("?FLDLOOKUP")));
    pressCancel();
}

TEST_F(ConsultationFormTest, StudiesAddedToANewConsultationKeepWhatIsTypedAndGoWithItsCancel)
{
    openNew();
    type(QStringLiteral("?CON:PESO"), QStringLiteral("9.5"));
    // The weight is accepted before the study form opens, so the value is kept over the study's
    // round trip.
    driver.accept(QStringLiteral("?CON:PESO"));
    driver.click(QStringLiteral("?INSERT"));
    QWidget* studyForm = driver.window(QStringLiteral("Nuevo Estudio"));
    ASSERT_NE(studyForm, nullptr);
    auto* studied = studyForm->findChild<QLabel*>(QStringLiteral("?PAC:NOMBRE"));
    ASSERT_NE(studied, nullptr);
    EXPECT_EQ(studied->text(), "Pérez, Ana");
    type(QStringLiteral("?ANA:ANALISIS"), QStringLiteral("Hemograma"));
    clickIn(QStringLiteral("Nuevo Estudio"), QStringLiteral("?OK"));
    ASSERT_EQ(driver.window(QStringLiteral("Nuevo Estudio")), nullptr);
    const std::vector<ANALISIS> studies = all<ANALISIS>();
    ASSERT_EQ(studies.size(), 1u);
    // The study is linked to the new consultation's code before that consultation is confirmed.
    EXPECT_EQ(studies[0].CONSULTA, all<CONSULTAS>().back().CODIGO);
    EXPECT_EQ(studies[0].PACIENTE, kPatient);
    auto* list = qobject_cast<QAbstractItemView*>(driver.find(QStringLiteral("?LIST")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString().trimmed(), "Hemograma");
    // The typed 9.5 comes back formatted with three decimals.
    EXPECT_EQ(shown(QStringLiteral("?CON:PESO")), "9.500");
    pressCancel();
    // Cancelling the consultation also removes the study added under it.
    EXPECT_THAT(all<CONSULTAS>(), IsEmpty());
    EXPECT_THAT(all<ANALISIS>(), IsEmpty());
}

TEST_F(ConsultationFormTest, StudiesOfAConsultationOpenedForViewingCannotBeEdited)
{
    store(nidora::test::consultation(3, kPatient));
    openStored(ViewRecord, 3);
    // Viewing disables the study buttons for adding, changing and deleting.
    for (const char* button : { "?INSERT", "?CHANGE", "?DELETE" })
        EXPECT_FALSE(enabled(QString::fromLatin1(button))) << button;
    pressCancel();
}

} // namespace
} // namespace nidora::clinical

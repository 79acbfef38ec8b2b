/*
 * Tests prescriptionText, the prescription window opened by prescription(consultation), and the
 * page that window prints. A parameterized suite checks which text the window opens with.
 * PrescriptionWindowTest stores two doctors and a patient, runs prescription on the driver's
 * thread, and keeps prescriptionValues in `header` once the call returns. Printed pages are routed
 * to a PreviewSink through ProgramPreviewerOverride, and pageTexts turns them back into text.
 * Pressing ?BUTTON1 stores the edited text in RECETA and prints it; closing the window does
 * neither.
 */
#include "views/RecordWindowsTest.h"
#include "views/ReportTestSupport.h"

#include "support/QStringPrinter.h"

#include "clinical/Prescription.h"

#include "core/Date.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"
#include "data/records/ReferenceRecords.h"
#include "platform/PracticeSettings.h"
#include "reports/PageText.h"
#include "views/ProgramGlobals.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::CONSULTAS;
using data::MEDICOS;
using data::PACIENTES;

constexpr std::int32_t kPatient = 7;
constexpr std::int32_t kConsultation = 31;

// Every consultation built here has code kConsultation and belongs to kPatient. Only the three
// texts that prescriptionText reads vary.
CONSULTAS consultationWith(const char* prescription, const char* diagnosis, const char* medication)
{
    CONSULTAS made = nidora::test::consultation(kConsultation, kPatient);
    made.RECETA = QString::fromUtf8(prescription);
    made.DIAGNOSTICOP = QString::fromUtf8(diagnosis);
    made.MEDICACION = QString::fromUtf8(medication);
    return made;
}

// The text the window opens with, built or as stored.
struct TextCase {
    // Holds the RECETA already on file. `shown` is what prescriptionText returns, with CRLF line
    // breaks.
    const char* stored;
    const char* diagnosis;
    const char* medication;
    const char* shown;
};

class PrescriptionTextTest : public testing::TestWithParam<TextCase> { };

TEST_P(PrescriptionTextTest, IsBuiltWhenTheStoredOneIsShorterThanTenCharacters)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(
        prescriptionText(consultationWith(c.stored, c.diagnosis, c.medication)), QString::fromUtf8(c.shown));
}

// The stored text is kept only if it has 10 or more characters after trailing blanks are dropped;
// leading blanks count. So nine digits plus six spaces is still built, " 23456789" (9 characters)
// is built, and " 234567890" (10 characters) is kept. When the text is built, trailing blanks on
// the diagnosis are trimmed, the medication is copied as is, newline included, and an empty
// diagnosis leaves "DIAGNOSTICO:" with no space after it.
INSTANTIATE_TEST_SUITE_P(Cases, PrescriptionTextTest,
    testing::Values(TextCase { "", "", "", "DIAGNOSTICO:\r\n\r\n" },
        TextCase { "", "Otitis", "Amoxicilina", "DIAGNOSTICO: Otitis\r\n\r\nAmoxicilina" },
        TextCase { "", "Otitis   ", "Amoxicilina\n500 mg", "DIAGNOSTICO: Otitis\r\n\r\nAmoxicilina\n500 mg" },
        TextCase { "123456789", "Otitis", "", "DIAGNOSTICO: Otitis\r\n\r\n" },
        // Trailing blanks do not make a short prescription long enough to keep.
        TextCase { "123456789      ", "Otitis", "", "DIAGNOSTICO: Otitis\r\n\r\n" },
        TextCase { "1234567890", "Otitis", "Amoxicilina", "1234567890" },
        TextCase { " 23456789", "Otitis", "", "DIAGNOSTICO: Otitis\r\n\r\n" },
        TextCase { " 234567890", "Otitis", "", " 234567890" }));

// The text of every page the report handed over.
QStringList pageTexts(const std::vector<views::ReportPage>& pages)
{
    // Produces one string per page, made of that page's text lines joined with newlines, in the
    // order the pages were handed over.
    QStringList texts;
    for (const views::ReportPage& page : pages)
        texts << reports::pageTextLines(page.metafile()).join(u'\n');
    return texts;
}

class PrescriptionWindowTest : public views::test::RecordWindowsTest {
protected:
    PrescriptionWindowTest()
    {
        // Doctor 1 gets a MATRICULA of its own. The header lines the first test expects (address,
        // phone, mail) come from doctorWithHeader's record for doctor 2.
        MEDICOS first = nidora::test::doctor(1, "Dra. Primera");
        first.MATRICULA = QStringLiteral("M.P. 1111");
        store(first);
        store(nidora::test::doctorWithHeader(2, "Dr. Segundo Gómez"));
        PACIENTES child = nidora::test::patient(kPatient, "Pérez, Ana");
        child.OBRASOCIAL = QStringLiteral("OSDE");
        child.NROOBRASOCIAL = QStringLiteral("123-456");
        store(child);
    }
    // The window writes CurrentPhysician, so the globals are reset; otherwise the next test would
    // start with this test's doctor.
    ~PrescriptionWindowTest() override { views::AppGlobals = views::ProgramGlobals {}; }

    void storeConsultation(const char* prescription = "", const char* diagnosis = "Otitis",
        const char* medication = "Amoxicilina")
    {
        CONSULTAS c = consultationWith(prescription, diagnosis, medication);
        // The date and the age fields appear on the printed page, where the age shows as "5a",
        // "2m", "9d".
        c.FECHA = makeDate(2021, 3, 4);
        c.ANIOS = 5;
        c.MESES = 2;
        c.DIAS = 9;
        store(c);
    }
    // The window for the consultation, as the patient form calls it.
    void open(std::int32_t consultation = kConsultation)
    {
        // `ended` is reset so that open can be called again within one test.
        ended = false;
        driver.start([this, consultation] {
            prescription(consultation);
            // Read after prescription returns, so `header` holds the values the report used.
            header = prescriptionValues();
            ended = true;
        });
        ASSERT_NE(driver.window(QStringLiteral("Receta")), nullptr);
    }
    QPlainTextEdit* editor() const
    {
        return qobject_cast<QPlainTextEdit*>(driver.find(QStringLiteral("?RECETA")));
    }
    void press()
    {
        // The button both stores and prints, and it ends the window, so waiting for `ended` covers
        // both.
        driver.click(QStringLiteral("?BUTTON1"));
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }
    CONSULTAS stored()
    {
        // Reads the records anew on each call and returns a default CONSULTAS when none has the
        // code kConsultation.
        for (const CONSULTAS& each : all<CONSULTAS>())
            if (each.CODIGO == kConsultation)
                return each;
        return {};
    }

    QStringList printed() const { return pageTexts(sink.handed); }

    views::test::PreviewSink sink;
    // Declared after `sink`, so the override is destroyed before the sink it writes to.
    views::test::ProgramPreviewerOverride previewing { sink };
    PrescriptionValues header;
    bool ended = false;
};

TEST_F(PrescriptionWindowTest, OpensWithTheBuiltTextAndPrintsAndStoresItWithTheDoctorsHeader)
{
    storeConsultation();
    // The "medico" setting picks doctor 2, whose full header the page must show.
    ASSERT_TRUE(platform::PracticeSettings::writeInt(QStringLiteral("medico"), 2));
    open();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->toPlainText(), "DIAGNOSTICO: Otitis\n\nAmoxicilina");
    // Three blocks: the diagnosis line, the blank line, and the medication.
    EXPECT_EQ(editor()->document()->blockCount(), 3);
    editor()->moveCursor(QTextCursor::End);
    editor()->insertPlainText(QStringLiteral(" 250 mg cada 8 horas"));
    press();

    EXPECT_EQ(stored().RECETA, "DIAGNOSTICO: Otitis\n\nAmoxicilina 250 mg cada 8 horas");
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, 2);
    ASSERT_EQ(printed().size(), 1u);
    const QString page = printed().front();
    for (const char* expected :
        { "Dr. Segundo Gómez", "M.P. 12342", "Pediatría", "Av. San Martín 1234", "Rosario",
            "Tel. 0341 4401234", "consultorio@ejemplo.com.ar", "Fecha:", "04/03/2021", "Edad:", "5a", "2m",
            "9d", "Pérez, Ana", "OSDE", "123-456", "DIAGNOSTICO: Otitis", "Amoxicilina 250 mg cada 8 horas" })
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << " in\n" << qPrintable(page);
    // The header comes first, then the consultation, then the text.
    EXPECT_LT(page.indexOf(QStringLiteral("Dr. Segundo")), page.indexOf(QStringLiteral("Fecha:")));
    EXPECT_LT(page.indexOf(QStringLiteral("Pérez, Ana")), page.indexOf(QStringLiteral("DIAGNOSTICO")));
}

TEST_F(PrescriptionWindowTest, AStoredPrescriptionOfTenCharactersOrMoreIsShownAsStored)
{
    storeConsultation("Paracetamol gotas");
    open();
    EXPECT_EQ(editor()->toPlainText(), "Paracetamol gotas");
    driver.close(QStringLiteral("Receta"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
}

// The doctor of the header is the one the settings file names each time the window opens,
// doctor 1 when it names none.
struct DoctorCase {
    // `physician` is the CurrentPhysician expected afterwards. `name` is the trimmed header name,
    // which is empty when the doctor is not on file.
    const char* setting; // null: no key
    std::uint8_t physician;
    const char* name;
};

class PrescriptionDoctorTest : public PrescriptionWindowTest,
                               public testing::WithParamInterface<DoctorCase> { };

TEST_P(PrescriptionDoctorTest, HeaderIsTheDoctorOfTheSettingsFile)
{
    storeConsultation();
    const DoctorCase& c = GetParam();
    if (c.setting) {
        ASSERT_TRUE(
            platform::PracticeSettings::write(QStringLiteral("medico"), QString::fromUtf8(c.setting)));
    }
    // Starts from 9 so the test shows that the setting replaces what the program held, rather than
    // leaving it.
    views::AppGlobals.CurrentPhysician = 9; // what the program last held, replaced
    open();
    press();
    EXPECT_EQ(views::AppGlobals.CurrentPhysician, c.physician);
    EXPECT_EQ(header.NOMBREMEDICO.trimmed(), QString::fromUtf8(c.name));
    // The name is padded with blanks to 30 characters whatever its length.
    EXPECT_EQ(header.NOMBREMEDICO.size(), 30);
    ASSERT_EQ(printed().size(), 1u);
    // An unknown doctor leaves the header blank.
    EXPECT_EQ(printed().front().contains(QStringLiteral("M.P. ")), *c.name != '\0')
        << qPrintable(printed().front());
}

// No key and "0" both fall back to doctor 1. "5" is taken as the physician although no doctor 5 is
// stored, so the name and the "M.P. " line come out blank.
INSTANTIATE_TEST_SUITE_P(Settings, PrescriptionDoctorTest,
    testing::Values(DoctorCase { nullptr, 1, "Dra. Primera" }, DoctorCase { "0", 1, "Dra. Primera" },
        DoctorCase { "2", 2, "Dr. Segundo Gómez" }, DoctorCase { "5", 5, "" }));

TEST_F(PrescriptionWindowTest, TheEditorTakesNoMoreThanTheMemoStores)
{
    storeConsultation();
    open();
    editor()->selectAll();
    // 1500 "a", a newline and 1000 "b" make 2501 characters. The editor keeps the first 2000: the
    // "a"s, the newline and 499 "b"s.
    const QString typed = QString(1500, u'a') + u'\n' + QString(1000, u'b');
    editor()->insertPlainText(typed);
    EXPECT_EQ(editor()->toPlainText(), typed.left(2000));
    // Typing on at the end of a full text adds nothing.
    editor()->moveCursor(QTextCursor::End);
    // The editor is already full, so the insertion is dropped entirely rather than cutting off
    // other text.
    editor()->insertPlainText(QStringLiteral("zz"));
    EXPECT_EQ(editor()->toPlainText(), typed.left(2000));
    press();
    EXPECT_EQ(stored().RECETA, typed.left(2000));
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_TRUE(printed().front().contains(QStringLiteral("bbbb")));
}

TEST_F(PrescriptionWindowTest, ATextLongerThanThePageRunsOnUnderTheDoctorsDataAgain)
{
    // The 2,000 characters the prescription stores: words that fill lines, then short lines
    // one under another, more than a page holds.
    QStringList words;
    // The words run p0001, p0002 and so on, 5 characters each plus a space, so after 151 words the
    // joined text is 905 characters (6n − 1 ≥ 900).
    for (int n = 1; words.join(u' ').size() < 900; ++n)
        words << QStringLiteral("p%1").arg(n, 4, 10, QLatin1Char('0'));
    QStringList lines;
    // A line is added only while the next one still fits: 905 + 1 + 182×6 − 1 = 1997, and one more
    // would make 2003, so 182 lines are added and the whole text stays under the 2000 limit.
    for (int n = 1; (words.join(u' ') + u'\n' + lines.join(u'\n')).size() + 6 <= 2000; ++n)
        lines << QStringLiteral("l%1").arg(n, 4, 10, QLatin1Char('0'));
    const QString typed = words.join(u' ') + u'\n' + lines.join(u'\n');
    storeConsultation();
    ASSERT_TRUE(platform::PracticeSettings::writeInt(QStringLiteral("medico"), 2));
    open();
    editor()->selectAll();
    editor()->insertPlainText(typed);
    press();
    ASSERT_EQ(stored().RECETA, typed);
    const QStringList pages = printed();
    ASSERT_GE(pages.size(), 2u);
    // Picks out every numbered token on the pages. Joined in page order, the tokens must equal the
    // words followed by the lines, so nothing is lost or printed twice when the text runs onto a
    // new page.
    static const QRegularExpression numbered(QStringLiteral("\\b[pl]\\d{4}\\b"));
    QStringList found;
    for (const QString& page : pages) {
        // The doctor's header is repeated on every page.
        EXPECT_TRUE(page.contains(QStringLiteral("Dr. Segundo Gómez"))) << qPrintable(page);
        for (const auto& match : numbered.globalMatch(page))
            found << match.captured();
    }
    EXPECT_EQ(found.join(u' '), (words + lines).join(u' '));
    // The consultation's own lines stand on the first page only.
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Pérez, Ana")));
    EXPECT_FALSE(pages.back().contains(QStringLiteral("Pérez, Ana")));
}

TEST_F(PrescriptionWindowTest, ClosingWithoutTheButtonStoresAndPrintsNothing)
{
    // A text of 10 or more characters, so the window opens with it as stored, and the edit below
    // must not replace it.
    storeConsultation("Ibuprofeno jarabe");
    open();
    editor()->selectAll();
    editor()->insertPlainText(QStringLiteral("otra cosa"));
    driver.close(QStringLiteral("Receta"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(stored().RECETA, "Ibuprofeno jarabe");
    EXPECT_TRUE(printed().empty());
}

TEST_F(PrescriptionWindowTest, TheCallersPatientAndConsultationBuffersAreKept)
{
    storeConsultation();
    QString patientName;
    QString consultationReason;
    ended = false;
    // Fills the caller's patient and consultation buffers with values that were never written.
    // prescription must read its own consultation without leaving those buffers changed.
    driver.start([&] {
        data::Dictionary& data = views::threadDictionary();
        data.relation<PACIENTES>().open();
        // What a patient form holds and has not yet written.
        data.buffer<PACIENTES>() = nidora::test::patient(3, "Typed, Not Stored");
        data.buffer<CONSULTAS>() = nidora::test::consultation(99, 3, "TECLEADO");
        prescription(kConsultation);
        patientName = data.buffer<PACIENTES>().NOMBRE;
        consultationReason = data.buffer<CONSULTAS>().MOTIVO;
        data.relation<PACIENTES>().close();
        ended = true;
    });
    driver.click(QStringLiteral("?BUTTON1"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(patientName, "Typed, Not Stored");
    EXPECT_EQ(consultationReason, "TECLEADO");
    // The consultation on file still gets the built text, even though the buffers held other
    // records.
    EXPECT_EQ(stored().RECETA, "DIAGNOSTICO: Otitis\n\nAmoxicilina");
}

// The button shows its picture and no caption of its own.
TEST_F(PrescriptionWindowTest, TheButtonCarriesOnlyItsPicture)
{
    open(kConsultation);
    auto* button = qobject_cast<QAbstractButton*>(driver.find(QStringLiteral("?BUTTON1")));
    ASSERT_NE(button, nullptr);
    // An empty caption together with a non-null icon.
    EXPECT_EQ(button->text(), QString());
    EXPECT_FALSE(button->icon().isNull());
    driver.close(QStringLiteral("Receta"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
}

TEST_F(PrescriptionWindowTest, AConsultationNotOnFileIsNeitherStoredNorPrinted)
{
    // No consultation 0 is on file, so the window opens with the text built from an empty
    // consultation.
    open(0);
    EXPECT_EQ(editor()->toPlainText(), "DIAGNOSTICO:\n\n");
    driver.click(QStringLiteral("?BUTTON1"));
    // The empty consultation is refused by the record validation, in its own words.
    QMessageBox* refusal = nullptr;
    // Pressing tries to store that empty consultation, and validation refuses it because its
    // patient is not found. The two message boxes are answered in the order they appear, and then
    // the call ends.
    ASSERT_TRUE(driver.runUntil([&] {
        return (refusal = driver.messageBox(
                    QStringLiteral("The value of CON:PACIENTE must be found in the PACIENTES file.")));
    }));
    EXPECT_EQ(refusal->windowTitle(), QStringLiteral("Field contents error"));
    EXPECT_TRUE(driver.answer(QStringLiteral("must be found in the PACIENTES file"), QStringLiteral("OK")));
    EXPECT_TRUE(
        driver.answer(QStringLiteral("There are no records available to process."), QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_TRUE(printed().empty());
    EXPECT_TRUE(all<CONSULTAS>().empty());
}

} // namespace
} // namespace nidora::clinical

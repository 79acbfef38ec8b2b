/*
 * Drives the diagnosis, vaccination and study forms and checks what each one shows, refuses and
 * writes to its file. The fixture constructor stores three disease names and consultation 5 of the
 * patient. Each open helper starts one form with a request and a setup callback. That callback
 * primes or loads the form's record buffer before the form runs, so a row to change or view must
 * already be stored. The study tests add a temporary folder holding a plate image. They also
 * replace the file chooser and the shell launcher with doubles, so choosing and opening a file
 * never reaches the desktop.
 */
#include "ClinicalFormFixture.h"

#include "platform/FileChooserDouble.h"
#include "platform/ShellLauncherDouble.h"
#include "support/OtherStation.h"

#include "clinical/UpdateANALISIS.h"
#include "clinical/UpdateENFERMEDADES.h"
#include "clinical/UpdateVACUNAS.h"
#include "core/AgeAtDate.h"
#include "data/records/ReferenceRecords.h"
#include "framework/Beep.h"
#include "views/FormWindow.h"

#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <array>

namespace nidora::clinical {
namespace {

using data::ANALISIS;
using data::CONSULTAS;
using data::ENFERMEDADES;
using data::VACUNACION;
using testing::ElementsAre;

// Fixture for the three history forms; every test works on kPatient and on consultation 5, which
// the study helper puts in the buffer as the calling consultation.
class HistoryFormsTest : public test::ClinicalFormTest {
public:
    HistoryFormsTest()
    {
        // The disease table the diagnosis form matches typed names against; the tests expect it to
        // hold exactly these three upper-case rows.
        for (const char* name : { "ASMA", "BRONQUIOLITIS", "OTITIS" }) {
            data::TABENFERMED row;
            row.NOMBRE = QString::fromLatin1(name);
            store(row);
        }
        // Consultation 5 of the patient, which a stored study must point at through CONSULTA.
        CONSULTAS visit = nidora::test::consultation(5, kPatient);
        store(visit);
    }

    // Opens the diagnosis form. Insert primes an empty record; any other request loads, through
    // the key ENF:KPACIENTE, the patient's ASMA row on `date`, so that row must be stored first.
    void openPathology(int request, Date date = noDate)
    {
        openForm(request, UpdateENFERMEDADES, [request, date](data::Dictionary& data) {
            if (request == InsertRecord)
                prime<ENFERMEDADES>(data, [](ENFERMEDADES&) {});
            else
                load<ENFERMEDADES>(
                    data,
                    [date](ENFERMEDADES& row) {
                        row.PACIENTE = kPatient;
                        row.FECHA = date;
                        row.ENFERMEDAD = QStringLiteral("ASMA");
                    },
                    "ENF:KPACIENTE");
        });
    }
    // Opens the vaccination form. Any request but insert loads, through VAC:KPACIENTE, the BCG row
    // planned for 31/03/2010 and stored for `storedFor`; passing another patient lets a test load
    // a row that is not the calling patient's.
    void openVaccination(int request, std::int32_t storedFor = kPatient)
    {
        openForm(request, UpdateVACUNAS, [request, storedFor](data::Dictionary& data) {
            if (request == InsertRecord)
                prime<VACUNACION>(data, [](VACUNACION&) {});
            else
                load<VACUNACION>(
                    data,
                    [storedFor](VACUNACION& row) {
                        row.PACIENTE = storedFor;
                        row.FECHAPROG = makeDate(2010, 3, 31);
                        row.VACUNA = QStringLiteral("BCG");
                    },
                    "VAC:KPACIENTE");
        });
    }
    // The study form as the consultation form calls it: the consultation in its buffer; with
    // `forms` above 1, that many forms one after another on the consultation form's thread.
    void openStudy(int request, int forms = 1)
    {
        // The consultation is loaded before the study so the form finds consultation 5 as its
        // caller; an inserted study starts with CONSULTA already 5.
        openForm(
            request, UpdateANALISIS,
            [request](data::Dictionary& data) {
                load<CONSULTAS>(
                    data, [](CONSULTAS& c) { c.CODIGO = 5; }, "CON:KCODIGO");
                if (request == InsertRecord)
                    prime<ANALISIS>(data, [](ANALISIS& row) { row.CONSULTA = 5; });
                else
                    load<ANALISIS>(
                        data,
                        [](ANALISIS& row) {
                            row.CONSULTA = 5;
                            row.ANALISIS_ = QStringLiteral("Placa de tórax");
                        },
                        "ANA:KCONSULTA");
            },
            forms);
    }

protected:
    // The diagnosis row of the patient on 01/03/2010 named ASMA, matching the date the caption
    // test loads it by.
    static ENFERMEDADES pathologyOfPatient()
    {
        ENFERMEDADES row;
        row.PACIENTE = kPatient;
        row.FECHA = makeDate(2010, 3, 1);
        row.ENFERMEDAD = QStringLiteral("ASMA");
        return row;
    }
    // A study of consultation 5 for the patient, stored by several tests so that change, delete
    // and view have a row to load.
    ANALISIS storedStudy(const char* name = "Placa de tórax")
    {
        ANALISIS study;
        study.CONSULTA = 5;
        study.PACIENTE = kPatient;
        study.ANALISIS_ = QString::fromUtf8(name);
        return study;
    }
};

TEST_F(HistoryFormsTest, EachFormTakesTheCaptionOfItsRequest)
{
    VACUNACION given;
    given.PACIENTE = kPatient;
    given.FECHAPROG = makeDate(2010, 3, 31);
    given.VACUNA = QStringLiteral("BCG");
    store(given);
    store(pathologyOfPatient());
    store(storedStudy());
    // One form under test: how to open it with a request, and its four captions in the order of
    // `requests` below.
    struct Case {
        void (*open)(HistoryFormsTest&, int);
        std::array<const char*, 4> captions; // insert, change, delete, view
    };
    const Case forms[] = {
        { [](HistoryFormsTest& t, int request) { t.openPathology(request, makeDate(2010, 3, 1)); },
            { "Nuevo Diagnóstico", "Cambiar Diagnóstico", "Borrar Diagnóstico", "View Record" } },
        { [](HistoryFormsTest& t, int request) { t.openVaccination(request); },
            { "Agregar Vacuna", "Cambiar Vacuna", "Borrar Vacuna", "View Record" } },
        { [](HistoryFormsTest& t, int request) { t.openStudy(request); },
            { "Nuevo Estudio", "Cambiar Estudio", "Borrar Estudio?", "View Record" } },
    };
    for (const Case& form : forms) {
        const int requests[] = { InsertRecord, ChangeRecord, DeleteRecord, ViewRecord };
        for (std::size_t i = 0; i < 4; ++i) {
            form.open(*this, requests[i]);
            // The caption is matched exactly, so the question mark in the study's delete caption
            // is part of what the form must show.
            EXPECT_NE(driver.window(QString::fromUtf8(form.captions[i])), nullptr) << form.captions[i];
            EXPECT_EQ(shown(QStringLiteral("?PAC:NOMBRE")), "Pérez, Ana") << form.captions[i];
            // Each form is cancelled before the next opening, so the stored rows stay as they were
            // for the next request.
            pressCancel();
        }
    }
}

TEST_F(HistoryFormsTest, PathologyTakesTheAgeAtItsDateAndANameOfTheTable)
{
    struct Case {
        const char* date;
        const char* typed;
        const char* stored;
        Age age;
    };
    // Ages run from the patient's birth on 31/01/2010, the day the vaccination test shows to be
    // the earliest allowed. To 01/03/2010 is 29 days, since February 2010 has 28. To 10/01/2012 is
    // 1 year to 31/01/2011, 11 months to 31/12/2011, then 10 days. 01/01/2010 falls before the
    // birth and gives all zeros. Typed names match the table ignoring case and by their beginning,
    // as with bron.
    const Case cases[] = {
        { "01/03/2010", "asma", "ASMA", { 0, 0, 29 } },
        { "10/01/2012", "bron", "BRONQUIOLITIS", { 1, 11, 10 } },
        { "01/01/2010", "Otitis", "OTITIS", { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        openPathology(InsertRecord);
        // An inserted diagnosis opens with the date focused.
        EXPECT_TRUE(focused(QStringLiteral("?ENF:FECHA")));
        typeAndAccept(QStringLiteral("?ENF:FECHA"), QString::fromLatin1(c.date));
        typeAndAccept(QStringLiteral("?ENF:ENFERMEDAD"), QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(QStringLiteral("?ENF:ENFERMEDAD")), QString::fromLatin1(c.stored));
        pressOk();
        EXPECT_EQ(answer, Completed);
        // Each case inserts a new row, so the last stored row is the one this case wrote.
        const ENFERMEDADES saved = all<ENFERMEDADES>().back();
        EXPECT_EQ(saved.PACIENTE, kPatient);
        EXPECT_EQ(saved.ENFERMEDAD, QString::fromLatin1(c.stored));
        EXPECT_EQ((Age { saved.ANIOS, saved.MESES, saved.DIAS }), c.age);
    }
}

TEST_F(HistoryFormsTest, APathologyNameNotInTheTableIsEmptiedAndKeepsTheFocus)
{
    openPathology(InsertRecord);
    // Varicela begins no name of the table, so accepting it empties the entry and keeps the focus
    // there instead of moving on.
    typeAndAccept(QStringLiteral("?ENF:ENFERMEDAD"), QStringLiteral("Varicela"));
    EXPECT_EQ(shown(QStringLiteral("?ENF:ENFERMEDAD")), QString());
    EXPECT_TRUE(focused(QStringLiteral("?ENF:ENFERMEDAD")));
    pressCancel();
    // Cancel leaves the disease table at its three rows, so a refused name is never added to it.
    EXPECT_EQ(all<data::TABENFERMED>().size(), 3u);
}

// OK matches only a name the user typed: a stored name that only begins one of the table, or
// that names none, is kept as it is, and the row's date can still be put right.
TEST_F(HistoryFormsTest, OkKeepsAStoredPathologyNameTheUserLeftAlone)
{
    struct Case {
        const char* stored;
        const char* typed; // null: the name is left alone
        const char* saved;
    };
    // ASM only begins ASMA and VARICELA names nothing, yet both are kept when left alone; typing
    // asm over VARICELA is matched and becomes ASMA.
    const Case cases[] = {
        { "ASM", nullptr, "ASM" },
        { "VARICELA", nullptr, "VARICELA" },
        { "VARICELA", "asm", "ASMA" },
    };
    // Each case stores its row on a different day of January 2011, so the key loaded by a case
    // finds its own row and not one of an earlier case.
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " typed " + (c.typed ? c.typed : "nothing"));
        ENFERMEDADES row = pathologyOfPatient();
        row.FECHA = makeDate(2011, 1, ++day);
        row.ENFERMEDAD = QString::fromLatin1(c.stored);
        store(row);
        // The key buffer is set to the whole stored row, so ENF:KPACIENTE finds exactly this
        // case's row.
        openForm(ChangeRecord, UpdateENFERMEDADES, [row](data::Dictionary& data) {
            load<ENFERMEDADES>(
                data, [row](ENFERMEDADES& key) { key = row; }, "ENF:KPACIENTE");
        });
        EXPECT_EQ(shown(QStringLiteral("?ENF:ENFERMEDAD")), QString::fromLatin1(c.stored));
        // The date is changed in every case, showing that a name left alone does not stop the rest
        // of the row from being saved.
        typeAndAccept(QStringLiteral("?ENF:FECHA"), QStringLiteral("15/02/2011"));
        if (c.typed)
            typeAndAccept(QStringLiteral("?ENF:ENFERMEDAD"), QString::fromLatin1(c.typed));
        pressOk();
        EXPECT_EQ(answer, Completed);
        const ENFERMEDADES saved = all<ENFERMEDADES>().back(); // the row this case stored
        EXPECT_EQ(saved.FECHA, makeDate(2011, 2, 15));
        EXPECT_EQ(saved.ENFERMEDAD, QString::fromLatin1(c.saved));
    }
}

TEST_F(HistoryFormsTest, ASecondVaccinationOfThatVaccineAndPlannedDateIsRefused)
{
    // Inserts a BCG vaccination planned on `planned` by typing and clicking OK, without waiting
    // for the form to end.
    const auto add = [this](const char* planned) {
        openVaccination(InsertRecord);
        EXPECT_TRUE(focused(QStringLiteral("?VAC:FECHAPROG")));
        type(QStringLiteral("?VAC:FECHAPROG"), QString::fromLatin1(planned));
        type(QStringLiteral("?VAC:VACUNA"), QStringLiteral("BCG"));
        type(QStringLiteral("?VAC:DOSIS"), QStringLiteral("Única"));
        driver.click(QStringLiteral("?OK"));
    };
    add("31/03/2010");
    // The first add must end its form. The second one, with the same vaccine and planned date,
    // gets a duplicate entry message instead.
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    add("31/03/2010");
    EXPECT_TRUE(driver.answer(QStringLiteral("duplicate entry"), QStringLiteral("OK")));
    EXPECT_FALSE(ended);
    // After the refusal the form stays open with the planned date focused, so changing that date
    // alone lets a second row be saved.
    EXPECT_TRUE(focused(QStringLiteral("?VAC:FECHAPROG")));
    type(QStringLiteral("?VAC:FECHAPROG"), QStringLiteral("30/04/2010"));
    pressOk();
    const std::vector<VACUNACION> stored = all<VACUNACION>();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].FECHAPROG, makeDate(2010, 4, 30));
    EXPECT_EQ(stored[1].DOSIS, "Única");
    EXPECT_EQ(stored[1].PACIENTE, kPatient);
}

// A vaccination cannot come before the patient's birth, neither planned nor given: each date
// is refused when accepted and by OK, and keeps the focus until it is put right.
TEST_F(HistoryFormsTest, AVaccinationDatedBeforeTheBirthIsRefused)
{
    // Each pass refuses one of the two dates while the other holds the valid 31/03/2010.
    for (const auto& [refused, other] : { std::pair { "?VAC:FECHAPROG", "?VAC:FECHAREAL" },
             std::pair { "?VAC:FECHAREAL", "?VAC:FECHAPROG" } }) {
        SCOPED_TRACE(refused);
        openVaccination(InsertRecord);
        type(QString::fromLatin1(other), QStringLiteral("31/03/2010"));
        // `refused + 5` skips the five characters of "?VAC:", so each pass names its vaccine after
        // the field under test.
        type(QStringLiteral("?VAC:VACUNA"), QString::fromLatin1(refused + 5));
        // 30/01/2010 is one day before the birth; the 31/01/2010 typed afterwards is accepted.
        typeAndAccept(QString::fromLatin1(refused), QStringLiteral("30/01/2010"));
        // The same refusal must come twice: first when the entry is accepted, then again when OK
        // checks the whole form.
        for (const char* when : { "accepted", "by OK" }) {
            if (when[0] == 'b')
                driver.click(QStringLiteral("?OK"));
            EXPECT_TRUE(
                driver.answer(QStringLiteral("anterior a la fecha de nacimiento"), QStringLiteral("OK")))
                << when;
            EXPECT_FALSE(ended) << when;
            EXPECT_TRUE(focused(QString::fromLatin1(refused))) << when;
        }
        typeAndAccept(QString::fromLatin1(refused), QStringLiteral("31/01/2010"));
        EXPECT_EQ(driver.messageBox(QString()), nullptr) << "the birth day itself will do";
        pressOk();
        EXPECT_EQ(answer, Completed);
    }
    // The first pass stored its planned date on the birth day, and the second pass stored its
    // given date there.
    const std::vector<VACUNACION> stored = all<VACUNACION>();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].FECHAPROG, makeDate(2010, 1, 31));
    EXPECT_EQ(stored[1].FECHAREAL, makeDate(2010, 1, 31));
}

TEST_F(HistoryFormsTest, AChangedVaccinationStaysTheCallingFormsPatients)
{
    // A row stored for patient 99, loaded into a form whose caller's patient is kPatient.
    VACUNACION strayed;
    strayed.PACIENTE = 99;
    strayed.FECHAPROG = makeDate(2010, 3, 31);
    strayed.VACUNA = QStringLiteral("BCG");
    store(strayed);
    openVaccination(ChangeRecord, 99);
    // The form shows the calling patient, 7, not the 99 of the loaded row, and saves that patient
    // back into the row.
    EXPECT_EQ(shown(QStringLiteral("?VAC:PACIENTE")), "7");
    type(QStringLiteral("?VAC:FECHAREAL"), QStringLiteral("02/04/2010"));
    pressOk();
    EXPECT_EQ(all<VACUNACION>()[0].PACIENTE, kPatient);
    EXPECT_EQ(all<VACUNACION>()[0].FECHAREAL, makeDate(2010, 4, 2));
}

// Adds a temporary folder holding Estudios/rx.jpg to attach, and chooser and launcher doubles
// installed for the whole test.
class StudyFormTest : public HistoryFormsTest {
protected:
    StudyFormTest()
    {
        // The Estudios folder is made inside the temporary folder so the plate can be written into
        // it.
        EXPECT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("Estudios")));
        QFile plate(platePath());
        EXPECT_TRUE(plate.open(QIODevice::WriteOnly));
        plate.write("plate");
    }
    QString platePath() const { return QDir(elsewhere.path()).filePath(QStringLiteral("Estudios/rx.jpg")); }
    // Ctrl+H in the control; whether it beeped.
    bool recall(const char* control)
    {
        // The framework's running beep count is compared, so beeps from earlier steps do not
        // count.
        const int before = framework::beepsSoFar();
        driver.pressKey(QString::fromLatin1(control), views::FormWindow::kHistoryKey);
        return framework::beepsSoFar() != before;
    }
    // Types into an entry, or writes the results' memo; the patient's code only shows.
    void fill(const char* control, const char* text)
    {
        const QString name = QString::fromLatin1(control);
        // The results are a multi-line memo, so text is set directly; single-line entries are
        // typed; any other control, such as the patient's code, is left as it is.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(driver.find(name)))
            memo->setPlainText(QString::fromUtf8(text));
        else if (qobject_cast<QLineEdit*>(driver.find(name)))
            type(name, QString::fromUtf8(text));
    }

    QTemporaryDir elsewhere;
    nidora::test::FileChooserDouble chooser;
    // Each override is declared after its double, so the double exists when it is installed and
    // outlives the override, since members are destroyed in reverse order.
    platform::FileChooserService::Override useChooser { chooser };
    nidora::test::ShellLauncherDouble shell;
    platform::ShellLauncherService::Override useShell { shell };
};

TEST_F(StudyFormTest, AChosenFileIsCopiedOnOkAndVerOpensTheCopy)
{
    // The chooser double answers the lookup button with the plate's path.
    chooser.answer = platePath();
    openStudy(InsertRecord);
    EXPECT_TRUE(focused(QStringLiteral("?ANA:ANALISIS")));
    EXPECT_EQ(shown(QStringLiteral("?ANA:PACIENTE")), "7");
    type(QStringLiteral("?ANA:ANALISIS"), QStringLiteral("Placa de tórax"));
    driver.click(QStringLiteral("?LOOKUPFILE"));
    // The dialog is asked for with this title and a single all-files filter.
    EXPECT_EQ(chooser.askedTitle, "Select A File");
    EXPECT_EQ(chooser.askedFilter.name, "All Files");
    EXPECT_THAT(chooser.askedFilter.patterns, ElementsAre("*"));
    EXPECT_EQ(shown(QStringLiteral("?ANA:ARCHIVO")), platePath());
    pressOk();
    ASSERT_EQ(all<ANALISIS>().size(), 1u);
    const ANALISIS saved = all<ANALISIS>()[0];
    // The study stores only the copy's file name, and the copy lands in the scratch folder.
    EXPECT_EQ(saved.ARCHIVO, "rx.jpg");
    EXPECT_EQ(saved.PACIENTE, kPatient);
    EXPECT_EQ(saved.CONSULTA, 5);
    EXPECT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("rx.jpg"))));

    // Reopened for change, the study's view button hands the shell a file URL for the copy, not
    // for the original.
    openStudy(ChangeRecord);
    driver.click(QStringLiteral("?BUTTON4"));
    ASSERT_EQ(shell.handed.size(), 1u);
    EXPECT_EQ(shell.handed[0], QUrl::fromLocalFile(scratch.filePath(QStringLiteral("rx.jpg"))));
    pressCancel();
}

// The entry shows no more of a chosen path than the study stores; the copy is made from the
// whole of it, and the study names the copy.
TEST_F(StudyFormTest, AChosenPathLongerThanTheEntryIsCopiedWhole)
{
    const QString file = QStringLiteral("placa-larga.jpg");
    // The folder name is sized so the whole path comes to 217 characters: temporary path, two
    // separators, folder and file name. The assertion keeps the folder long enough for the path to
    // run past what the entry shows.
    const qsizetype folderLength = 217 - elsewhere.path().size() - 2 - file.size();
    ASSERT_GT(folderLength, 40);
    const QString folder = QDir(elsewhere.path()).filePath(QString(folderLength, u'e'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(file);
    ASSERT_EQ(path.size(), 217);
    QFile plate(path);
    ASSERT_TRUE(plate.open(QIODevice::WriteOnly));
    plate.write("long plate");
    plate.close();

    chooser.answer = path;
    openStudy(InsertRecord);
    driver.click(QStringLiteral("?LOOKUPFILE"));
    // The entry shows only the first 180 characters, yet OK copies from the full 217-character
    // path, and the study stores just the file name.
    EXPECT_EQ(shown(QStringLiteral("?ANA:ARCHIVO")), path.left(180));
    pressOk();
    ASSERT_EQ(all<ANALISIS>().size(), 1u);
    EXPECT_EQ(all<ANALISIS>()[0].ARCHIVO, file);
    QFile copy(scratch.filePath(file));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "long plate");
}

TEST_F(StudyFormTest, VerOnAMissingFileSaysSoAndTheFormStays)
{
    openStudy(InsertRecord);
    // ninguno.jpg names no existing file, so the view button reports it and the shell double
    // receives nothing.
    type(QStringLiteral("?ANA:ARCHIVO"), QStringLiteral("ninguno.jpg"));
    driver.click(QStringLiteral("?BUTTON4"));
    EXPECT_TRUE(driver.answer(QStringLiteral("File not found"), QStringLiteral("OK")));
    EXPECT_TRUE(shell.handed.empty());
    EXPECT_FALSE(ended);
    pressCancel();
}

TEST_F(StudyFormTest, ACancelledDialogKeepsTheFileTheStudyNames)
{
    openStudy(InsertRecord);
    // No answer is set on the chooser double, so the dialog counts as cancelled and the typed name
    // stays in the entry.
    type(QStringLiteral("?ANA:ARCHIVO"), QStringLiteral("rx.jpg"));
    driver.click(QStringLiteral("?LOOKUPFILE"));
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(shown(QStringLiteral("?ANA:ARCHIVO")), "rx.jpg");
    pressOk();
    ASSERT_EQ(all<ANALISIS>().size(), 1u);
    EXPECT_EQ(all<ANALISIS>()[0].ARCHIVO, "rx.jpg");
}

TEST_F(StudyFormTest, ANameWithoutAFolderOrAFolderAloneIsStoredAsTyped)
{
    // A bare file name and a folder with no file name are both stored untouched. The check on the
    // working directory shows that no copy was made there.
    for (const char* typed : { "rx.jpg", "C:\\Estudios\\" }) {
        openStudy(InsertRecord);
        type(QStringLiteral("?ANA:ARCHIVO"), QString::fromLatin1(typed));
        pressOk();
        EXPECT_EQ(all<ANALISIS>().back().ARCHIVO, QString::fromLatin1(typed));
    }
    EXPECT_EQ(QDir::current().entryList({ QStringLiteral("*.jpg") }, QDir::Files), QStringList());
}

// One control of the study form and the text a test puts in it.
struct StudyField {
    const char* control;
    const char* typed; // what the user types there; the patient's code only shows
};

TEST_F(StudyFormTest, TheNextStudyRecallsEachOfItsFourFieldsFromTheLastOne)
{
    const StudyField typed[] = {
        { "?ANA:ANALISIS", "Hemograma completo" },
        { "?ANA:ARCHIVO", "hemo.pdf" },
        { "?ANA:RESULTADOS", "Sin alteraciones" },
        { "?ANA:PACIENTE", "7" },
    };
    // Two study forms open one after another on the same thread, so the second can recall what the
    // first completed.
    openStudy(InsertRecord, 2);
    for (const StudyField& field : typed)
        fill(field.control, field.typed);
    // On the first form nothing has been completed on this thread yet, so Ctrl+H beeps and the
    // typed text stays.
    EXPECT_TRUE(recall("?ANA:ANALISIS")) << "nothing completed yet on this thread";
    EXPECT_EQ(shown(QStringLiteral("?ANA:ANALISIS")), QStringLiteral("Hemograma completo"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_EQ(all<ANALISIS>().size(), 1u);

    // The second study starts blank but for its patient; each key fills its own field alone.
    EXPECT_EQ(shown(QStringLiteral("?ANA:ARCHIVO")), QString());
    // In the second form each field recalls its own value from the completed study without a beep,
    // including the patient's code that is only shown.
    for (const StudyField& field : typed) {
        SCOPED_TRACE(field.control);
        EXPECT_FALSE(recall(field.control));
        EXPECT_EQ(shown(QString::fromLatin1(field.control)).trimmed(), QString::fromUtf8(field.typed));
    }
    // A button has nothing to recall, so Ctrl+H beeps there.
    EXPECT_TRUE(recall("?BUTTON4")) << "nothing to recall on a button";
    pressCancel();
    EXPECT_EQ(all<ANALISIS>().size(), 1u);
}

TEST_F(StudyFormTest, AfterAnotherStationsChangeMessage8ShowsTheirsAndCtrlHBringsBackWhatWasTyped)
{
    // The stored study the form loads for change; another station rewrites it while the form is
    // open.
    ANALISIS theirs = storedStudy();
    theirs.ARCHIVO = QStringLiteral("rx.jpg");
    theirs.RESULTADOS = QStringLiteral("Sin hallazgos");
    store(theirs);
    openStudy(ChangeRecord);
    const StudyField typed[] = {
        { "?ANA:ANALISIS", "Placa de tórax frente" },
        { "?ANA:ARCHIVO", "rx-frente.jpg" },
        { "?ANA:RESULTADOS", "Opacidad basal derecha" },
    };
    for (const StudyField& field : typed)
        fill(field.control, field.typed);

    nidora::test::OtherStation reception(
        { "change-study", "5", "Placa de tórax", "rx-otra.jpg", "Informe de la otra estación" });
    ASSERT_EQ(reception.finish(), 0);
    driver.click(QStringLiteral("?OK"));
    // OK does not write over the other station's change: it shows their values and keeps the form
    // open.
    ASSERT_TRUE(driver.answer(QStringLiteral("Those changes will now be displayed. Use the Ditto Button or "
                                             "Ctrl+H to recall your changes."),
        QStringLiteral("OK")));
    ASSERT_FALSE(ended) << "the form stays open";
    EXPECT_EQ(shown(QStringLiteral("?ANA:ANALISIS")).trimmed(), QStringLiteral("Placa de tórax"));
    EXPECT_EQ(shown(QStringLiteral("?ANA:ARCHIVO")).trimmed(), QStringLiteral("rx-otra.jpg"));
    EXPECT_EQ(shown(QStringLiteral("?ANA:RESULTADOS")), QStringLiteral("Informe de la otra estación"));

    // Ctrl+H brings back each value the user had entered before the conflict, without a beep.
    for (const StudyField& field : typed) {
        SCOPED_TRACE(field.control);
        EXPECT_FALSE(recall(field.control));
        EXPECT_EQ(shown(QString::fromLatin1(field.control)).trimmed(), QString::fromUtf8(field.typed));
    }
    EXPECT_EQ(all<ANALISIS>().at(0).RESULTADOS, QStringLiteral("Informe de la otra estación"))
        << "nothing written until OK";
    // The second OK writes the recalled values over the other station's.
    pressOk();
    EXPECT_EQ(answer, Completed);
    ASSERT_EQ(all<ANALISIS>().size(), 1u);
    const ANALISIS written = all<ANALISIS>()[0];
    EXPECT_EQ(written.ANALISIS_, QStringLiteral("Placa de tórax frente"));
    EXPECT_EQ(written.ARCHIVO, QStringLiteral("rx-frente.jpg"));
    EXPECT_EQ(written.RESULTADOS, QStringLiteral("Opacidad basal derecha"));
}

TEST_F(StudyFormTest, ACopyThatFailsKeepsTheOriginalPathAndSaysSo)
{
    openStudy(InsertRecord);
    // This path names no existing file, so the copy fails; OK reports it and still completes, with
    // the typed path stored.
    type(QStringLiteral("?ANA:ARCHIVO"), QStringLiteral("C:\\Estudios\\rx.jpg"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_TRUE(driver.answer(QStringLiteral("No se pudo copiar el archivo adjunto"), QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<ANALISIS>()[0].ARCHIVO, "C:\\Estudios\\rx.jpg");
}

TEST_F(StudyFormTest, AnotherAttachmentOfThatNameIsNeverReplaced)
{
    // A file already named rx.jpg in the scratch folder, standing for another study's attachment.
    QFile other(scratch.filePath(QStringLiteral("rx.jpg")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another patient's plate");
    other.close();
    openStudy(InsertRecord);
    type(QStringLiteral("?ANA:ARCHIVO"), platePath());
    pressOk();
    // The new copy is given the name rx(2).jpg, and the existing file keeps its contents.
    EXPECT_EQ(all<ANALISIS>()[0].ARCHIVO, "rx(2).jpg");
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "another patient's plate");
}

TEST_F(StudyFormTest, ViewingAStudyCopiesNothing)
{
    ANALISIS kept = storedStudy();
    // The stored study names the plate. Viewing it and pressing OK must answer Cancelled and leave
    // the scratch folder without a copy.
    kept.ARCHIVO = platePath();
    store(kept);
    openStudy(ViewRecord);
    pressOk();
    EXPECT_EQ(answer, Cancelled);
    EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("rx.jpg"))));
}

} // namespace
} // namespace nidora::clinical

/*
 * Tests how the patient form handles the mother's and father's names. When a mother's name is
 * found on file, her address, phone and insurance are copied to the patient. A name not on file is
 * kept as typed when no lookup is installed, and otherwise goes through a lookup, either scripted
 * with ScriptedLookup or installed by procedures(). Scripted lookups count their calls, and their
 * choose step writes the chosen parent into the thread dictionary's MADRES or PADRES buffer, where
 * the form reads it back. changeWithLookups installs the lookups before opening the form on
 * patient 1.
 */
#include "PatientFormFixture.h"
#include "shell/CaseName.h"

#include "clinical/Procedures.h"
#include "framework/KeyCodes.h"

#include <QAbstractItemView>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::MADRES;
using data::NOTASIMPO;
using data::PACIENTES;
using data::PADRES;
using test::patient;
using test::ScriptedLookup;

// Gives every mother the same address, phone and insurance, so the copy tests can tell her values
// apart from the patient's.
MADRES mother(const char* name)
{
    MADRES made;
    made.NOMBRE = QString::fromUtf8(name);
    made.DOMICILIO = QStringLiteral("Calle de la Madre 1");
    made.TELEFONO = QStringLiteral("4321-0000");
    made.OBRASOCIAL = QStringLiteral("Alfa Salud");
    return made;
}

class PatientFormParentsTest : public test::PatientFormTest {
protected:
    // Patient 1 in a change form whose parents' lookups are the scripted ones.
    void changeWithLookups()
    {
        PatientFormLookups lookups;
        lookups.mothers = mothers.procedure();
        lookups.fathers = fathers.procedure();
        setPatientFormLookups(std::move(lookups));
        store(patient(1, "Pérez, Ana"));
        openForm(ChangeRecord, 1);
    }

    // Each test sets response and choose on these lookups before calling changeWithLookups.
    ScriptedLookup mothers;
    ScriptedLookup fathers;
};

// What the patient has before his mother's name is accepted, and what he has after.
struct CopyCase {
    const char* name;
    const char* address;
    const char* phone;
    const char* addressAfter;
    const char* phoneAfter;
};

// Prints only the case's name, for gtest's failure messages.
void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.name;
}

class MothersValuesOnTheForm : public PatientFormParentsTest,
                               public testing::WithParamInterface<CopyCase> { };

TEST_P(MothersValuesOnTheForm, AcceptingHerNameFillsWhatThePatientLacks)
{
    store(mother("Gómez, Marta"));
    PACIENTES child = patient(1, "Pérez, Ana");
    child.DOMICILIO = QString::fromUtf8(GetParam().address);
    child.TELEFONO = QString::fromUtf8(GetParam().phone);
    store(child);
    openForm(ChangeRecord, 1);
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("gómez, marta"));
    driver.accept(QStringLiteral("?PAC:MADRE"));
    // The lowercase "gómez, marta" is found as typed, and accepting it fills in the patient's
    // address and phone according to each case.
    EXPECT_EQ(shown("?PAC:DOMICILIO"), QString::fromUtf8(GetParam().addressAfter));
    EXPECT_EQ(shown("?PAC:TELEFONO"), QString::fromUtf8(GetParam().phoneAfter));
    pressOk();
    const PACIENTES saved = storedPatient(1);
    EXPECT_EQ(saved.MADRE, "gómez, marta"); // found as typed: no lookup was needed
    EXPECT_EQ(saved.DOMICILIO, QString::fromUtf8(GetParam().addressAfter));
    EXPECT_EQ(saved.TELEFONO, QString::fromUtf8(GetParam().phoneAfter));
    EXPECT_EQ(saved.OBRASOCIAL, "Alfa Salud");
}

// A blank address is filled, while a non-blank one is kept. A phone starting with "(" is replaced
// by the mother's, while one starting with a digit is kept.
INSTANTIATE_TEST_SUITE_P(PatientsAddressAndPhone, MothersValuesOnTheForm,
    testing::Values(CopyCase { "BlankAddressAndPhone", "", "", "Calle de la Madre 1", "4321-0000" },
        CopyCase { "PhoneWithAreaCodeInParentheses", "San Martín 5", "(011) 4555-1234", "San Martín 5",
            "4321-0000" },
        CopyCase { "PhoneStartingWithADigit", "San Martín 5", "4555-1234", "San Martín 5", "4555-1234" }),
    shell::test::CaseName());

TEST_F(PatientFormParentsTest, NameNotOnFileWithNoLookupInstalledIsKeptAsTyped)
{
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    // With no lookup installed, the magnifier is disabled, and OK stores both unknown names just
    // as they were typed.
    EXPECT_FALSE(driver.find(QStringLiteral("?FLDLOOKUP"))->isEnabled());
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Nadie, Marta"));
    driver.type(QStringLiteral("?PAC:PADRE"), QStringLiteral("Nadie, Juan"));
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(storedPatient(1).MADRE, "Nadie, Marta");
    EXPECT_EQ(storedPatient(1).PADRE, "Nadie, Juan");
}

TEST_F(PatientFormParentsTest, MotherNotOnFileWhoseLookupIsClosedDuringOkLeavesTheFormOpenWithTheNotesStored)
{
    changeWithLookups();
    // The note is typed before OK. The lookup then stops OK, leaving MADRE unstored and the focus
    // on it, yet the note is already stored as one NOTASIMPO row.
    driver.type(QStringLiteral("?AUXNOTA1"), QStringLiteral("Alergia"));
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Nadie, Marta"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_GE(mothers.calls, 1);
    EXPECT_NE(driver.window(QStringLiteral("Edición de Paciente")), nullptr);
    EXPECT_FALSE(ended);
    EXPECT_EQ(driver.find(QStringLiteral("?PAC:MADRE")), QApplication::focusWidget());
    EXPECT_EQ(storedPatient(1).MADRE, QString());
    ASSERT_EQ(all<NOTASIMPO>().size(), 1u);
    EXPECT_EQ(all<NOTASIMPO>()[0].NOTA1, "Alergia");
    pressCancel();
}

TEST_F(PatientFormParentsTest, MotherChosenInHerLookupIsTheOneTheFormKeeps)
{
    store(mother("Gómez, Marta"));
    mothers.response = Completed;
    // The scripted choice puts the filed mother in the buffer. Accepting "Gomes" then calls the
    // lookup once, and the form shows her name and address.
    mothers.choose = [] { views::threadDictionary().buffer<MADRES>() = mother("Gómez, Marta"); };
    changeWithLookups();
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Gomes"));
    driver.accept(QStringLiteral("?PAC:MADRE"));
    EXPECT_EQ(mothers.calls, 1);
    EXPECT_EQ(shown("?PAC:MADRE"), "Gómez, Marta");
    EXPECT_EQ(shown("?PAC:DOMICILIO"), "Calle de la Madre 1");
    pressOk();
    // OK finds "Gómez, Marta" on file, so it makes no second call.
    EXPECT_EQ(mothers.calls, 1); // found on file by OK's pass
    EXPECT_EQ(storedPatient(1).MADRE, "Gómez, Marta");
}

TEST_F(PatientFormParentsTest, LookupButtonsFillTheNameAndMoveTheFocusOn)
{
    store(mother("Gómez, Marta"));
    store(mother("Luna, Rosa"));
    PADRES dad;
    dad.NOMBRE = QStringLiteral("Pérez, Juan");
    store(dad);
    QString nearTypedName;
    mothers.response = fathers.response = Completed;
    // nearTypedName records the buffer's name as the lookup opens. For "H", that is the first
    // mother after it: "Luna, Rosa", since "Gómez" sorts before "H".
    mothers.choose = [&nearTypedName] {
        MADRES& buffer = views::threadDictionary().buffer<MADRES>();
        nearTypedName = buffer.NOMBRE;
        buffer = mother("Luna, Rosa");
    };
    fathers.choose
        = [] { views::threadDictionary().buffer<PADRES>().NOMBRE = QStringLiteral("Pérez, Juan"); };
    changeWithLookups();
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("H"));
    driver.click(QStringLiteral("?FLDLOOKUP"));
    EXPECT_EQ(nearTypedName, "Luna, Rosa"); // the first mother after the typed name
    EXPECT_EQ(shown("?PAC:MADRE"), "Luna, Rosa");
    EXPECT_EQ(shown("?PAC:DOMICILIO"), "Calle de la Madre 1");
    // After the mother's button the focus moves to PADRE. After the father's button it moves to
    // DOMICILIO.
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:PADRE")));
    driver.click(QStringLiteral("?FLDLOOKUP:2"));
    EXPECT_EQ(shown("?PAC:PADRE"), "Pérez, Juan");
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:DOMICILIO")));
    pressOk();
    EXPECT_EQ(storedPatient(1).MADRE, "Luna, Rosa");
    EXPECT_EQ(storedPatient(1).PADRE, "Pérez, Juan");
}

TEST_F(PatientFormParentsTest, FatherNotOnFileWhoseLookupIsClosedPutsTheFocusBackOnHisName)
{
    // Accepting an unknown father calls only the fathers' lookup. Because the lookup ends without
    // a choice, the focus returns to PADRE with the name as typed.
    changeWithLookups();
    driver.type(QStringLiteral("?PAC:PADRE"), QStringLiteral("Nadie, Juan"));
    driver.accept(QStringLiteral("?PAC:PADRE"));
    EXPECT_EQ(fathers.calls, 1);
    EXPECT_EQ(mothers.calls, 0);
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:PADRE")));
    EXPECT_EQ(shown("?PAC:PADRE"), "Nadie, Juan");
    pressCancel();
}

// The program's own lookups, as the folder's procedures install them: a mother's name not on
// file opens the mothers' list near it, to choose from; the father's button opens the fathers'.
TEST_F(PatientFormParentsTest, TheParentsListsAreTheLookupsTheProgramInstalls)
{
    store(mother("Gómez, Marta"));
    MADRES rosa = mother("Luna, Rosa");
    rosa.DOMICILIO = QStringLiteral("Calle Luna 9");
    store(rosa);
    store(patient(1, "Pérez, Ana"));
    // procedures() installs the program's own lookups, which enables both magnifiers.
    procedures();
    openForm(ChangeRecord, 1);
    EXPECT_TRUE(driver.find(QStringLiteral("?FLDLOOKUP"))->isEnabled());
    EXPECT_TRUE(driver.find(QStringLiteral("?FLDLOOKUP:2"))->isEnabled());

    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Lu"));
    // Accepting "Lu" opens the mothers' list with "Luna, Rosa" as the current row. Selecting her
    // closes the list and copies her address, "Calle Luna 9".
    driver.accept(QStringLiteral("?PAC:MADRE"));
    ASSERT_NE(driver.window(QStringLiteral("Archivo de Madres")), nullptr);
    ASSERT_NE(driver.find(QStringLiteral("?SELECT")), nullptr);
    EXPECT_TRUE(driver.find(QStringLiteral("?SELECT"))->isVisible());
    const auto* rows = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:1")));
    EXPECT_EQ(rows->currentIndex().siblingAtColumn(0).data().toString().trimmed(), "Luna, Rosa");
    driver.click(QStringLiteral("?SELECT"));
    ASSERT_TRUE(
        driver.runUntil([&] { return driver.window(QStringLiteral("Archivo de Madres")) == nullptr; }));
    EXPECT_EQ(shown("?PAC:MADRE"), "Luna, Rosa");
    EXPECT_EQ(shown("?PAC:DOMICILIO"), "Calle Luna 9");

    driver.click(QStringLiteral("?FLDLOOKUP:2"));
    ASSERT_NE(driver.window(QStringLiteral("Archivo de Padres")), nullptr);
    // Closing the fathers' list without a choice returns the focus to the button that opened it.
    driver.close(QStringLiteral("Archivo de Padres"));
    ASSERT_TRUE(
        driver.runUntil([&] { return driver.window(QStringLiteral("Archivo de Padres")) == nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?FLDLOOKUP:2")));
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(storedPatient(1).MADRE, "Luna, Rosa");
}

// A name typed and its magnifier clicked, as the mouse clicks it: the click leaves the name for
// the button, and the two must open one lookup between them.
TEST_F(PatientFormParentsTest, TypingANameAndClickingItsMagnifierOpensOneLookup)
{
    for (const char* name : { "Martínez, Juan", "Pérez, Juan" }) {
        PADRES dad;
        dad.NOMBRE = QString::fromUtf8(name);
        store(dad);
    }
    store(patient(1, "Pérez, Ana"));
    procedures();
    openForm(ChangeRecord, 1);
    const QString lookup = QStringLiteral("Archivo de Padres");
    driver.type(QStringLiteral("?PAC:PADRE"), QStringLiteral("Mart"));
    // clickAtOnce makes leaving the name and clicking the button happen together. Only one
    // fathers' list may open, with "Martínez, Juan" as the row nearest "Mart".
    driver.clickAtOnce(QStringLiteral("?FLDLOOKUP:2"));
    ASSERT_NE(driver.window(lookup), nullptr);
    const auto* rows = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE:1")));
    EXPECT_EQ(rows->currentIndex().siblingAtColumn(0).data().toString().trimmed(), "Martínez, Juan");
    driver.click(QStringLiteral("?SELECT"));
    // settle lets any second lookup appear before the window count is checked.
    driver.settle();
    EXPECT_EQ(driver.window(lookup), nullptr) << "no second lookup after the choice";
    EXPECT_EQ(shown("?PAC:PADRE"), "Martínez, Juan");
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:DOMICILIO")));
    // Closes a stray list so that pressOk can still run when the check above has failed.
    if (driver.window(lookup))
        driver.close(lookup);
    pressOk();
    EXPECT_EQ(storedPatient(1).PADRE, "Martínez, Juan");
}

} // namespace
} // namespace nidora::clinical

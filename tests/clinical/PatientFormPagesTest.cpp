/*
 * Drives the patient form through its tabbed pages the way a user would. Each test stores records
 * through the fixture, opens the form to change or insert, and brings pages forward with
 * clickTask. It types, clicks or accepts controls by name through driver, then presses OK or
 * Cancel and reads back what was stored. The fixture's driver, answer and ended carry over between
 * steps, so each check depends on the order of the clicks and accepts before it. The helpers read
 * a label's or memo's text, or set a spin box, by the control's name.
 */
#include "PatientFormFixture.h"

#include "core/Date.h"
#include "framework/KeyCodes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::MADRES;
using data::PACIENTES;
using data::PADRES;
using test::patient;
using test::ScriptedLookup;
using testing::ElementsAre;

class PatientFormPagesTest : public test::PatientFormTest {
protected:
    // Returns a placeholder that names the control when no QLabel is found under that name. A
    // wrong name then shows up as a readable mismatch in EXPECT_EQ rather than a null dereference.
    QString label(const QString& name) const
    {
        auto* shownLabel = qobject_cast<QLabel*>(driver.find(name));
        return shownLabel ? shownLabel->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // Works the same way as label, for the read-only history memos.
    QString memo(const QString& name) const
    {
        auto* box = qobject_cast<QPlainTextEdit*>(driver.find(name));
        return box ? box->toPlainText() : QStringLiteral("<no text box %1>").arg(name);
    }
    // The ASSERT inside this void helper returns only from the helper, so the calling test carries
    // on after it fails. The value is set directly and skips the typed-keystroke path that the
    // range test exercises.
    void setSpin(const QString& name, int value)
    {
        auto* spin = qobject_cast<QSpinBox*>(driver.find(name));
        ASSERT_NE(spin, nullptr) << name.toStdString();
        spin->setValue(value);
    }
};

// The change form opens on ?TAB9. Each header and task pair of the panel is clicked in turn and
// the page in front is checked.
TEST_F(PatientFormPagesTest, EachTaskOfThePanelShowsItsPage)
{
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    EXPECT_EQ(pageInFront(), "?TAB9");
    struct Shown {
        std::size_t header;
        std::size_t task;
        const char* page;
    };
    // For example, header 1 task 0 must bring ?TAB22 forward. The last entry, 0 0, shows that the
    // first page can be brought back.
    const Shown tasks[] = { { 0, 1, "?TAB10" }, { 0, 2, "?TAB17" }, { 0, 3, "?TAB20" }, { 0, 4, "?TAB11" },
        { 0, 5, "?TAB21" }, { 1, 0, "?TAB22" }, { 1, 1, "?TAB23" }, { 1, 2, "?TAB24" }, { 0, 0, "?TAB9" } };
    for (const Shown& each : tasks) {
        clickTask(each.header, each.task);
        EXPECT_EQ(pageInFront(), QString::fromUtf8(each.page)) << each.header << ' ' << each.task;
    }
    pressCancel();
}

// The option frames hold their radio buttons below their line, and the blood group drops down
// from the light yellow of the other data fields.
TEST_F(PatientFormPagesTest, OptionFramesHoldTheirRadiosAndTheBloodGroupIsYellow)
{
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    const struct {
        const char* frame;
        std::size_t header;
        std::size_t task;
    } frames[] = { { "?PAC:SEXO", 0, 0 }, { "?PAC:POSICION", 1, 1 }, { "?PAC:EUTOSICO", 1, 1 },
        { "?PAC:ANESTECIA", 1, 1 } };
    for (const auto& each : frames) {
        SCOPED_TRACE(each.frame);
        clickTask(each.header, each.task);
        auto* frame = qobject_cast<QGroupBox*>(driver.find(QString::fromLatin1(each.frame)));
        ASSERT_NE(frame, nullptr);
        // The frame's lines where no caption or radio button covers them: the first and last
        // rows of its right edge's column that differ from the page behind.
        const QImage drawn = frame->grab().toImage();
        // Row 0 of this column stands for the page behind. top and bottom end as the first and
        // last rows that differ from it, which are the frame's upper and lower lines.
        const int column = drawn.width() - 3;
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixel(column, y) != drawn.pixel(column, 0)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << "a frame is drawn";
        const QList<QRadioButton*> radios = frame->findChildren<QRadioButton*>();
        ASSERT_FALSE(radios.isEmpty());
        for (const QRadioButton* radio : radios) {
            SCOPED_TRACE(radio->text().toStdString());
            // Every radio must lie strictly between the two lines. A radio drawn over the top
            // line, or past the bottom one, fails here.
            EXPECT_GT(radio->geometry().top(), top) << "below the frame's line";
            EXPECT_LT(radio->geometry().bottom(), bottom) << "above its lower edge";
        }
    }

    // The blood group control is looked up on the first page, so that page is brought forward
    // before it is grabbed.
    clickTask(0, 0);
    QWidget* group = driver.find(QStringLiteral("?PAC:GRUPO"));
    const QImage drawn = group->grab().toImage();
    int yellow = 0;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y) {
            // A pixel counts as yellow when red and green both exceed 220 and blue is at least 40
            // below red. For example, (250,250,200) counts, while white (255,255,255) and grey do
            // not.
            const QColor seen = drawn.pixelColor(x, y);
            // Shaded as the style shades a button, but yellow rather than white or grey.
            yellow += seen.red() > 220 && seen.green() > 220 && seen.blue() + 40 < seen.red();
        }
    // More than a third of the grabbed pixels must be yellow. This allows for the border and the
    // arrow drawn over the shading.
    EXPECT_GT(yellow, drawn.width() * drawn.height() / 3) << "light yellow";
    pressCancel();
}

// OK takes every page, those not in front included: what was typed on each is stored.
TEST_F(PatientFormPagesTest, WhatTheHistoryPagesHoldIsStoredByOkFromAnyPage)
{
    // Fields are filled on five pages, and OK is pressed while the family-history page is in
    // front. The saved values therefore show that pages not in front are read as well.
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    driver.type(QStringLiteral("?PAC:NOMBRE"), QStringLiteral("Pérez, Ana María"));
    clickTask(0, 3); // Alimentación
    driver.type(QStringLiteral("?PAC:PECHO"), QStringLiteral("Exclusivo"));
    setSpin(QStringLiteral("?PAC:HPECHO"), 6);
    driver.type(QStringLiteral("?PAC:NOTAS"), QStringLiteral("Sin problemas"));
    clickTask(1, 0); // Embarazo
    setSpin(QStringLiteral("?PAC:SEMANAS"), 39);
    driver.click(QStringLiteral("?PAC:DIABETES"));
    qobject_cast<QPlainTextEdit*>(driver.find(QStringLiteral("?PAC:EMBOBSERVACIONES")))
        ->setPlainText(QStringLiteral("Control mensual"));
    clickTask(1, 1); // Parto
    driver.click(QStringLiteral("?PAC:CESAREA"));
    driver.type(QStringLiteral("?PAC:CAUSA"), QStringLiteral("Podálica"));
    driver.click(QStringLiteral("?PAC:POSICION:Radio2"));
    driver.click(QStringLiteral("?PAC:ANESTECIA:Radio3"));
    // The expectations below have "3.250" stored as 3250 and "34.50" stored as 3450.
    driver.type(QStringLiteral("?PAC:PESO"), QStringLiteral("3.250"));
    driver.type(QStringLiteral("?PAC:PC"), QStringLiteral("34.50"));
    clickTask(0, 4); // Hitos motores
    driver.type(QStringLiteral("?PAC:ANDA"), QStringLiteral("02/05/2021"));
    clickTask(1, 2); // Antecedentes Familiares, the last page before OK
    pressOk();
    EXPECT_EQ(answer, Completed);
    const PACIENTES saved = storedPatient(1);
    EXPECT_EQ(saved.NOMBRE, "Pérez, Ana María");
    EXPECT_EQ(saved.PECHO, "Exclusivo");
    EXPECT_EQ(saved.HPECHO, 6);
    EXPECT_EQ(saved.NOTAS, "Sin problemas");
    EXPECT_EQ(saved.SEMANAS, 39);
    // A checked box is expected to be stored as "1".
    EXPECT_EQ(saved.DIABETES, "1");
    EXPECT_EQ(saved.HIPERTENSION, ""); // never touched
    EXPECT_EQ(saved.EMBOBSERVACIONES, "Control mensual");
    EXPECT_EQ(saved.CESAREA, "1");
    EXPECT_EQ(saved.CAUSA, "Podálica");
    EXPECT_EQ(saved.POSICION, "P");
    EXPECT_EQ(saved.ANESTECIA, "P");
    EXPECT_EQ(saved.PESO, 3250);
    EXPECT_EQ(saved.PC, 3450);
    // The date "02/05/2021" is read day first, so it is stored as 2 May 2021.
    EXPECT_EQ(saved.ANDA, makeDate(2021, 5, 2));
}

// A number typed past a spin box's range is refused naming the range and stays as typed for
// mending: never cut to its first digits, never stored.
TEST_F(PatientFormPagesTest, ANumberOutsideASpinBoxsRangeIsRefusedAndNeverTakenAsAnother)
{
    // Each case types one past its spin box's upper limit, for example 40 where the limit is 30.
    struct Case {
        std::size_t header;
        std::size_t task;
        const char* spin;
        const char* typed;
        const char* message;
    };
    // The message names each box's own range, so a box checked against the wrong range fails here.
    const Case cases[] = {
        { 0, 3, "?PAC:HPECHO", "40", "El número está fuera del rango permitido: de 0 a 30" },
        { 0, 3, "?PAC:DSOLIDOS", "31", "El número está fuera del rango permitido: de 0 a 30" },
        { 1, 0, "?PAC:NROGESTACION", "21", "El número está fuera del rango permitido: de 0 a 20" },
        { 1, 0, "?PAC:SEMANAS", "46", "El número está fuera del rango permitido: de 0 a 45" },
        { 1, 1, "?PAC:OMBLIGODIAS", "100", "El número está fuera del rango permitido: de 0 a 99" },
    };
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        const QString spin = QString::fromLatin1(c.spin);
        const QString message = QString::fromUtf8(c.message);
        clickTask(c.header, c.task);
        driver.typeKeys(spin, QString::fromLatin1(c.typed));
        // The text is read from the spin box's inner QLineEdit, because the value must stay as
        // typed: "40", not clamped to 30 or cut to "4".
        EXPECT_EQ(driver.find(spin)->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.typed));
        // Leaving the box with Tab runs the range check. The message box must be answered before
        // the test goes on, and the focus stays in the spin box.
        driver.pressKey(spin, keys::Tab);
        ASSERT_TRUE(driver.answer(message, QStringLiteral("OK")));
        EXPECT_EQ(driver.find(spin)->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(driver.find(spin)->hasFocus());
        // OK refuses it too, and the form stays open with nothing stored.
        driver.click(QStringLiteral("?OK"));
        ASSERT_TRUE(driver.answer(message, QStringLiteral("OK")));
        EXPECT_FALSE(ended);
        // Once 7 is typed, leaving the box raises no message. The final OK then stores 7 in every
        // box of the table.
        driver.typeKeys(spin, QStringLiteral("7"));
        driver.pressKey(spin, keys::Tab);
        EXPECT_EQ(driver.messageBox(message), nullptr);
    }
    pressOk();
    const PACIENTES saved = storedPatient(1);
    EXPECT_EQ(saved.HPECHO, 7);
    EXPECT_EQ(saved.DSOLIDOS, 7);
    EXPECT_EQ(saved.NROGESTACION, 7);
    EXPECT_EQ(saved.SEMANAS, 7);
    EXPECT_EQ(saved.OMBLIGODIAS, 7);
}

// In an insert form the caesarean reason starts disabled. The first click on the box enables it,
// and unchecking the box leaves it enabled.
TEST_F(PatientFormPagesTest, TheCaesareanReasonOpensOnceTheBoxIsTouchedAndStaysOpen)
{
    openForm(InsertRecord);
    QWidget* reason = driver.find(QStringLiteral("?PAC:CAUSA"));
    EXPECT_FALSE(reason->isEnabled());
    driver.click(QStringLiteral("?PAC:CESAREA"));
    EXPECT_TRUE(reason->isEnabled());
    driver.click(QStringLiteral("?PAC:CESAREA"));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(driver.find(QStringLiteral("?PAC:CESAREA")))->isChecked());
    EXPECT_TRUE(reason->isEnabled());
    driver.type(QStringLiteral("?PAC:NOMBRE"), QStringLiteral("García, Luis"));
    pressOk();
    // The unchecked box is stored as "0". Reopening the record shows the reason enabled even
    // though the box is unchecked.
    EXPECT_EQ(storedPatient(primedCode).CESAREA, "0");

    openForm(ChangeRecord, primedCode);
    EXPECT_TRUE(driver.find(QStringLiteral("?PAC:CAUSA"))->isEnabled());
    pressCancel();
}

// Birth on 15 Mar 2020 and sitting on 14 Mar 2021, one day short of a year, are expected to show
// as 1A and 0M.
TEST_F(PatientFormPagesTest, MilestoneAgesAreShownFromTheBirthDateAndFollowAMilestoneAccepted)
{
    PACIENTES child = patient(1, "Pérez, Ana");
    child.FNACIMIENTO = makeDate(2020, 3, 15);
    child.SENTADO = makeDate(2021, 3, 14);
    store(child);
    openForm(ChangeRecord, 1);
    EXPECT_EQ(label(QStringLiteral("?A1")), "1A");
    EXPECT_EQ(label(QStringLiteral("?M1")), "0M");
    EXPECT_EQ(label(QStringLiteral("?A2")), "0A"); // no date yet
    clickTask(0, 4);
    driver.type(QStringLiteral("?PAC:DEPIECA"), QStringLiteral("01/02/2021"));
    driver.accept(QStringLiteral("?PAC:DEPIECA"));
    EXPECT_EQ(label(QStringLiteral("?A2")), "0A");
    // From 15/03/2020 to 01/02/2021 is 10 months and 17 days, which is expected to show as 0A and
    // 11M.
    EXPECT_EQ(label(QStringLiteral("?M2")), "11M");
    // A new birth date counts only once a milestone is accepted again.
    driver.type(QStringLiteral("?PAC:FNACIMIENTO"), QStringLiteral("15/03/2019"));
    driver.accept(QStringLiteral("?PAC:FNACIMIENTO"));
    // Accepting the new birth date leaves ?A1 unchanged. Accepting SENTADO recounts it from
    // 15/03/2019 to 14/03/2021, which shows as 2A.
    EXPECT_EQ(label(QStringLiteral("?A1")), "1A");
    driver.accept(QStringLiteral("?PAC:SENTADO"));
    EXPECT_EQ(label(QStringLiteral("?A1")), "2A");
    pressCancel();
}

// A milestone cannot come before the birth: its date is refused when accepted and by OK from
// any page, and one stored before the birth shows no negative age.
TEST_F(PatientFormPagesTest, AMilestoneBeforeTheBirthIsRefusedAndNoAgeIsShownNegative)
{
    // Sitting is stored as 1 Jul 2019, before the 20 May 2021 birth. Its age must show as 0A0M
    // rather than a negative count.
    PACIENTES child = patient(1, "Pérez, Ana");
    child.FNACIMIENTO = makeDate(2021, 5, 20);
    child.SENTADO = makeDate(2019, 7, 1);
    store(child);
    openForm(ChangeRecord, 1);
    EXPECT_EQ(label(QStringLiteral("?A1")) + label(QStringLiteral("?M1")), "0A0M");
    clickTask(0, 4);
    driver.type(QStringLiteral("?PAC:DEPIECA"), QStringLiteral("01/04/2021"));
    driver.accept(QStringLiteral("?PAC:DEPIECA"));
    // The refusal keeps the focus on the rejected date, and its age stays at 0A0M.
    EXPECT_TRUE(driver.answer(QStringLiteral("anterior a la fecha de nacimiento"), QStringLiteral("OK")));
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:DEPIECA")));
    EXPECT_EQ(label(QStringLiteral("?A2")) + label(QStringLiteral("?M2")), "0A0M");
    driver.type(QStringLiteral("?PAC:DEPIECA"), QStringLiteral("01/04/2022"));
    driver.accept(QStringLiteral("?PAC:DEPIECA"));
    EXPECT_EQ(driver.messageBox(QString()), nullptr);
    // From 20 May 2021 to 1 Apr 2022 is 10 months and 12 days, which is expected to show as 0A11M.
    EXPECT_EQ(label(QStringLiteral("?A2")) + label(QStringLiteral("?M2")), "0A11M");

    clickTask(0, 0);
    // OK is clicked from the first page. The stored sitting date before the birth stops it, brings
    // the milestones page ?TAB11 forward and focuses SENTADO. The DEPIECA accepted earlier is not
    // written either.
    driver.click(QStringLiteral("?OK"));
    EXPECT_TRUE(driver.answer(QStringLiteral("anterior a la fecha de nacimiento"), QStringLiteral("OK")));
    EXPECT_FALSE(ended);
    EXPECT_EQ(pageInFront(), "?TAB11");
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:SENTADO")));
    EXPECT_EQ(storedPatient(1).DEPIECA, noDate) << "nothing written";
    driver.type(QStringLiteral("?PAC:SENTADO"), QStringLiteral("01/12/2021"));
    // Once sitting is moved after the birth, OK stores both dates.
    pressOk();
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(storedPatient(1).SENTADO, makeDate(2021, 12, 1));
    EXPECT_EQ(storedPatient(1).DEPIECA, makeDate(2022, 4, 1));
}

// The form writes no parent: the histories only show, and say where they are changed.
TEST_F(PatientFormPagesTest, FamilyHistoryShowsTheNamedParentsReadOnly)
{
    // The mother is on file under the child's MADRE. The father named "Nadie, Juan" is not on
    // file, so his history memo starts empty.
    MADRES mother;
    mother.NOMBRE = QStringLiteral("Gómez, Marta");
    mother.ANTECEDENTES = QStringLiteral("Hipotiroidismo");
    store(mother);
    PADRES father;
    father.NOMBRE = QStringLiteral("Pérez, Juan");
    father.ANTECEDENTES = QStringLiteral("Asma");
    store(father);
    PACIENTES child = patient(1, "Pérez, Ana");
    child.MADRE = mother.NOMBRE;
    child.PADRE = QStringLiteral("Nadie, Juan");
    store(child);
    openForm(ChangeRecord, 1);
    clickTask(1, 2);
    EXPECT_EQ(memo(QStringLiteral("?MAD:ANTECEDENTES")), "Hipotiroidismo");
    EXPECT_EQ(memo(QStringLiteral("?PAD:ANTECEDENTES")), ""); // not on file
    driver.type(QStringLiteral("?PAC:PADRE"), QStringLiteral("Pérez, Juan"));
    // Accepting a father's name that is on file refreshes his memo, here to "Asma".
    driver.accept(QStringLiteral("?PAC:PADRE"));
    EXPECT_EQ(memo(QStringLiteral("?PAD:ANTECEDENTES")), "Asma");
    // Each memo must be read-only, with a tooltip that names whose record it comes from.
    for (const auto& [name, whose] :
        { std::pair { "?MAD:ANTECEDENTES", "madre" }, std::pair { "?PAD:ANTECEDENTES", "padre" } }) {
        auto* history = qobject_cast<QPlainTextEdit*>(driver.find(QString::fromLatin1(name)));
        ASSERT_NE(history, nullptr);
        EXPECT_TRUE(history->isReadOnly()) << name;
        EXPECT_TRUE(history->toolTip().contains(QString::fromLatin1(whose)))
            << qPrintable(history->toolTip());
    }
    pressOk();
    EXPECT_EQ(answer, Completed);
    // After OK there is still a single mother record with her history unchanged, while the
    // patient's new PADRE is stored.
    ASSERT_EQ(all<MADRES>().size(), 1u);
    EXPECT_EQ(all<MADRES>()[0].ANTECEDENTES, "Hipotiroidismo");
    EXPECT_EQ(storedPatient(1).PADRE, "Pérez, Juan");
}

// A handler that stops OK's pass over the controls brings the page of its control forward.
TEST_F(PatientFormPagesTest, AMotherNotOnFileStopsOkOnTheDataPageWhateverPageWasInFront)
{
    // A scripted mothers' lookup is installed with no response or choice set. A mother's name that
    // is not on file is typed on the first page, and then the birth page is brought forward.
    ScriptedLookup mothers;
    PatientFormLookups lookups;
    lookups.mothers = mothers.procedure();
    setPatientFormLookups(std::move(lookups));
    store(patient(1, "Pérez, Ana"));
    openForm(ChangeRecord, 1);
    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Nadie, Marta"));
    clickTask(1, 1);
    driver.type(QStringLiteral("?PAC:LUGAR"), QStringLiteral("Rosario"));
    const int callsBefore = mothers.calls;
    driver.click(QStringLiteral("?OK"));
    // OK's pass calls the lookup once and then stops. The form stays open with ?TAB9 in front and
    // the focus on MADRE, and LUGAR, typed on another page, is not stored.
    EXPECT_EQ(mothers.calls, callsBefore + 1);
    EXPECT_FALSE(ended);
    EXPECT_EQ(pageInFront(), "?TAB9");
    EXPECT_EQ(QApplication::focusWidget(), driver.find(QStringLiteral("?PAC:MADRE")));
    EXPECT_EQ(storedPatient(1).LUGAR, "");
    pressCancel();
}

} // namespace
} // namespace nidora::clinical

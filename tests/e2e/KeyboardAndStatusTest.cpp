// The keyboard and the status bar as a practice's staff use them, on a real X server: Tab leaves
// a memo for the next field while Enter starts a new line in it, and the frame's status bar says
// what the focused field is for, however the focus came there, and what the field under the
// mouse is for while the mouse is on it.
#include "ProgramSteps.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nidora::e2e {
namespace {

bool focusOn(ProgramUnderTest& program, const QString& name)
{
    return program.waitFor(QStringLiteral("windows"),
        [&](const QJsonObject& answer) { return answer.value(QStringLiteral("focus")).toString() == name; });
}

bool statusSays(ProgramUnderTest& program, const QString& text)
{
    return program.waitFor(QStringLiteral("windows"),
        [&](const QJsonObject& answer) { return answer.value(QStringLiteral("status")).toString() == text; });
}

bool memoHolds(ProgramUnderTest& program, const QString& name, const QString& text)
{
    return program.waitFor(QStringLiteral("find ") + name,
        [&](const QJsonObject& memo) { return memo.value(QStringLiteral("text")).toString() == text; });
}

// A new patient's first consultation, opened from his form's consultations page.
void openConsultation(ProgramUnderTest& program)
{
    ASSERT_TRUE(program.clickAction(QStringLiteral("Pacientes")));
    ASSERT_TRUE(clickInsert(program, QStringLiteral("Pacientes")));
    ASSERT_TRUE(program.showWhole(QStringLiteral("Nuevo Paciente")));
    ASSERT_TRUE(clickClinicalTask(program, 1));
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?INSERT:3")));
    ASSERT_TRUE(program.showWhole(QStringLiteral("Alta de Consulta")));
}

TEST(KeyboardAndStatus, TabLeavesAMemoAndTheStatusBarFollowsTheFocusAndTheMouse)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ProgramUnderTest program(scratch.path());
    ASSERT_TRUE(loginReady(program));
    ASSERT_TRUE(logIn(program, kMasterPassword));
    ASSERT_TRUE(loginGone(program));
    dismissSplash(program);
    openConsultation(program);

    // The symptoms typed, Tab, and the medication typed: each in its own box. Enter in the
    // medication starts its second line.
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?CON:SINTOMATOLOGIA")));
    program.type(QStringLiteral("tos"));
    program.key(QStringLiteral("Tab"));
    ASSERT_TRUE(focusOn(program, QStringLiteral("?CON:MEDICACION")));
    program.type(QStringLiteral("Amoxicilina"));
    program.key(QStringLiteral("Return"));
    program.type(QStringLiteral("cada 8 h"));
    EXPECT_TRUE(memoHolds(program, QStringLiteral("?CON:SINTOMATOLOGIA"), QStringLiteral("tos")));
    EXPECT_TRUE(
        memoHolds(program, QStringLiteral("?CON:MEDICACION"), QStringLiteral("Amoxicilina\ncada 8 h")));
    EXPECT_TRUE(focusOn(program, QStringLiteral("?CON:MEDICACION")));

    // The respiratory rate clicked, then the keys that move the focus: the status bar says
    // what each field reached is for.
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?CON:FR")));
    EXPECT_TRUE(statusSays(program, QStringLiteral("Frecuencia respiratoria")));
    const std::pair<const char*, const char*> moves[] = {
        { "Up", "Frecuencia cardíaca" },
        { "Return", "Frecuencia respiratoria" },
        { "Tab", "Tensión arterial sistolica" },
        { "Down", "Tensión arterial distolica" },
    };
    for (const auto& [key, text] : moves) {
        program.key(QString::fromLatin1(key));
        EXPECT_TRUE(statusSays(program, QString::fromUtf8(text))) << key;
    }

    // The mouse over the head circumference says what it is; moved off it, the focused
    // field's text comes back.
    QJsonObject head;
    ASSERT_TRUE(program.waitForWidget(QStringLiteral("?CON:PC"), &head));
    ProgramUnderTest::hover(head);
    EXPECT_TRUE(statusSays(program, QStringLiteral("Perimetro Cabeza")));
    QJsonObject symptoms;
    ASSERT_TRUE(program.waitForWidget(QStringLiteral("?CON:SINTOMATOLOGIA:Prompt"), &symptoms));
    ProgramUnderTest::hover(symptoms);
    EXPECT_TRUE(statusSays(program, QStringLiteral("Tensión arterial distolica")));

    ASSERT_TRUE(program.clickWidget(QStringLiteral("?CANCEL")));
    ASSERT_TRUE(program.waitForNoWindow(QStringLiteral("Alta de Consulta")));
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?CANCEL")));
    ASSERT_TRUE(program.waitForNoWindow(QStringLiteral("Nuevo Paciente")));
    ASSERT_TRUE(choose(program, QStringLiteral("Archivo"), QStringLiteral("Salir")));
    EXPECT_EQ(program.waitForExit(), 0);
}

} // namespace
} // namespace nidora::e2e

/*
 * Builds the user's steps for the end-to-end tests out of ProgramUnderTest's waits, clicks and
 * keys, read against the probe's "windows" and "find" answers. Workspace windows are told apart by
 * the controls they list: the login holds "?CODIGO", and the splash is an untitled window with
 * content that does not. The steps follow the program's order: loginReady before logIn, then
 * loginGone. Every step that returns bool gives false once a wait ran out, so tests can assert on
 * each.
 */
#include "ProgramSteps.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace nidora::e2e {

bool holdsControl(const QJsonObject& window, const QString& name)
{
    // A window listed without "controls" (any top-level window) gives an empty array and so false.
    return window.value(QStringLiteral("controls")).toArray().contains(name);
}

bool isLogin(const QJsonObject& window)
{
    return holdsControl(window, QStringLiteral("?CODIGO"));
}

// The first untitled workspace window with content counts as the splash.
bool splashShown(const QJsonObject& answer, QJsonObject* splash)
{
    for (const QJsonValue& each : answer.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject window = each.toObject();
        if (window.contains(QStringLiteral("content"))
            && window.value(QStringLiteral("title")).toString().isEmpty()
            && !holdsControl(window, QStringLiteral("?CODIGO"))) {
            if (splash)
                *splash = window;
            return true;
        }
    }
    return false;
}

bool loginReady(ProgramUnderTest& program)
{
    // The frame is focused first so that typed keys reach the login. Each wait runs only if the
    // one before it held.
    return program.focusFrame() && program.showWhole(isLogin)
        && program.waitFor(QStringLiteral("windows"), [](const QJsonObject& answer) {
               return answer.value(QStringLiteral("focus")).toString() == QStringLiteral("?CODIGO");
           });
}

bool logIn(ProgramUnderTest& program, const QString& code)
{
    // Selecting everything first makes the typed code replace whatever the entry holds.
    program.key(QStringLiteral("ctrl+a"));
    program.type(code);
    return program.clickWidget(QStringLiteral("?OK"));
}

bool loginGone(ProgramUnderTest& program)
{
    // find answers empty once no visible widget has that name, which is also the answer after the
    // program ends.
    return program.waitFor(
        QStringLiteral("find ?CODIGO"), [](const QJsonObject& answer) { return answer.isEmpty(); });
}

void dismissSplash(ProgramUnderTest& program)
{
    QJsonObject answer;
    // When no splash shows within the bound, nothing is clicked, and the closing expectation holds
    // at once.
    if (program.waitFor(
            QStringLiteral("windows"), [](const QJsonObject& a) { return splashShown(a); }, &answer)) {
        QJsonObject splash;
        // The place is asked for again just before clicking, so the click lands where the splash
        // is now.
        if (splashShown(program.ask(QStringLiteral("windows")), &splash))
            ProgramUnderTest::click(splash.value(QStringLiteral("content")).toObject());
    }
    EXPECT_TRUE(program.waitFor(QStringLiteral("windows"), [](const QJsonObject& a) {
        return !splashShown(a);
    })) << "the splash went";
}

bool menuOpen(ProgramUnderTest& program, const QString& title)
{
    return program.waitFor(QStringLiteral("windows"),
        [&](const QJsonObject& answer) { return answer.value(QStringLiteral("menu")).toString() == title; });
}

bool choose(ProgramUnderTest& program, const QString& menu, const QString& item)
{
    // The menu's title is clicked, its opening is waited for, and then the item is clicked. action
    // searches the open menu first, so the item is found there.
    return program.clickAction(menu) && menuOpen(program, menu) && program.clickAction(item);
}

bool clickListButton(ProgramUnderTest& program, const QString& list, const QString& button)
{
    QJsonObject window;
    if (!program.showWhole(list) || !program.waitForWindow(list, &window))
        return false;
    for (const QJsonValue& name : window.value(QStringLiteral("controls")).toArray()) {
        // The button is matched as a prefix, so "?INSERT" finds "?INSERT:2". The first match in
        // the listed order is clicked.
        if (name.toString().startsWith(button))
            return program.clickWidget(name.toString());
    }
    return false;
}

bool clickInsert(ProgramUnderTest& program, const QString& list)
{
    return clickListButton(program, list, QStringLiteral("?INSERT"));
}

} // namespace nidora::e2e

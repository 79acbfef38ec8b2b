#pragma once

#include "ProgramUnderTest.h"

#include <QJsonObject>
#include <QString>

// Steps a user takes in the program under test, shared by the end-to-end tests.
namespace nidora::e2e {

// The fixed master password, which enters a new installation.
extern const QString kMasterPassword;

// Whether a workspace window the probe listed holds a control of that name.
bool holdsControl(const QJsonObject& window, const QString& name);
// A button of a list's window, named for its list ("?INSERT:2", "?CHANGE:2").
bool clickListButton(ProgramUnderTest& program, const QString& list, const QString& button);
bool clickInsert(ProgramUnderTest& program, const QString& list);

bool menuOpen(ProgramUnderTest& program, const QString& title);
// A menu of the frame, then its item.
bool choose(ProgramUnderTest& program, const QString& menu, const QString& item);

bool isLogin(const QJsonObject& window);
// The login opens over the frame with its entry focused; it is given room to be used.
bool loginReady(ProgramUnderTest& program);
// Types a code over whatever the login's entry holds and presses its OK.
bool logIn(ProgramUnderTest& program, const QString& code);
bool loginGone(ProgramUnderTest& program);
// The splash opens once the frame has opened; a click sends it away, as it does for the user.
void dismissSplash(ProgramUnderTest& program);

// Clicks a task of the patient form's side panel under its first header ("Clínica").
bool clickClinicalTask(ProgramUnderTest& program, int task);

} // namespace nidora::e2e

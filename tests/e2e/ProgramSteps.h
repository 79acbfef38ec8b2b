#pragma once

#include "ProgramUnderTest.h"

#include "data/records/Catalogue.h"
#include "data/records/PatientRecords.h"
#include "data/storage/DataFile.h"

#include <QDir>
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

// The record stored under this code, as its file holds it; a blank one when there is none.
template <typename Record>
Record stored(const QDir& folder, data::FileId file, const char* codeKey, std::int32_t code)
{
    const data::FileDesc& desc = data::fileDesc(file);
    data::OpenOptions options;
    options.fileName = folder.filePath(desc.fileName());
    data::DataFile::Opened opened = data::DataFile::open(desc, data::OpenMode::ReadOnly, options);
    Record record;
    if (opened.outcome.ok())
        opened.file->fetch(*desc.key(QLatin1String(codeKey)), { std::int64_t(code) }, record);
    return record;
}

inline data::PACIENTES storedPatient(const QDir& folder, std::int32_t code)
{
    return stored<data::PACIENTES>(folder, data::FileId::PACIENTES, "PAC:KCODIGO", code);
}

} // namespace nidora::e2e

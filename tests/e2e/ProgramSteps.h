#pragma once

#include "ProgramUnderTest.h"

#include "data/Catalogue.h"
#include "data/DataFile.h"
#include "data/PatientRecords.h"

#include <QDir>
#include <QJsonObject>
#include <QString>

// The steps every end-to-end sequence takes as a user would: logging in, sending the splash
// away, pressing a list's buttons; and reading what the program stored.
namespace nidora::e2e {

// The password that enters a folder without users.
inline const QString kMasterPassword = QStringLiteral("kwrt519");

bool holdsControl(const QJsonObject& window, const QString& name);
bool isLogin(const QJsonObject& window);
// The workspace's window without a caption and without the login's entry: the splash.
bool splashShown(const QJsonObject& answer, QJsonObject* splash = nullptr);

// The login opens over the frame with its entry focused; it is given room to be used.
bool loginReady(ProgramUnderTest& program);
// Types a code over whatever the login's entry holds and presses its OK.
bool logIn(ProgramUnderTest& program, const QString& code);
bool loginGone(ProgramUnderTest& program);
// The splash opens once the frame has opened; a click sends it away, as it does for the user.
void dismissSplash(ProgramUnderTest& program);

// Once the frame's menu of that title is open.
bool menuOpen(ProgramUnderTest& program, const QString& title);
// An item of a menu of the frame's menu bar ("Archivo", "Salir").
bool choose(ProgramUnderTest& program, const QString& menu, const QString& item);

// A button of a list's window, named for its list ("?INSERT:2", "?CHANGE:2").
bool clickListButton(ProgramUnderTest& program, const QString& list, const QString& button);
bool clickInsert(ProgramUnderTest& program, const QString& list);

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

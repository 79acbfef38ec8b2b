// Text that is no value, typed into an entry and left, is refused each time, the second time as
// the first: after the message the entry has the keyboard again, so leaving it is seen. Run on
// the program's own binary under an X server, where the message is a window of its own.
#include "ProgramSteps.h"
#include "ProgramUnderTest.h"

#include "data/records/Catalogue.h"
#include "data/records/PatientRecords.h"
#include "data/storage/DataFile.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace nidora::e2e {
namespace {

// A practice whose files are all there, with one patient, code 3.
void makePractice(const QDir& folder)
{
    for (const data::FileDesc& each : data::catalogue()) {
        if (each.enciphered)
            continue; // the users' file is made by the program on its first login
        data::OpenOptions options;
        options.fileName = folder.filePath(each.fileName());
        ASSERT_TRUE(data::DataFile::createEmpty(each, options).ok()) << qPrintable(each.fileName());
    }
    const data::FileDesc& patients = data::fileDesc(data::FileId::PACIENTES);
    data::OpenOptions options;
    options.fileName = folder.filePath(patients.fileName());
    data::DataFile::Opened opened = data::DataFile::open(patients, data::OpenMode::ReadWrite, options);
    ASSERT_TRUE(opened.outcome.ok());
    data::PACIENTES patient;
    patient.CODIGO = 3;
    patient.NOMBRE = QStringLiteral("Garcia, Luis");
    ASSERT_TRUE(opened.file->add(patient).ok());
}

bool messageSaying(const QJsonObject& window, const QString& text)
{
    return window.value(QStringLiteral("text")).toString() == text;
}

// Types over what the focused entry holds and leaves it with Tab; the refusal is waited for and
// answered with the keyboard.
bool refusedOnLeaving(ProgramUnderTest& program, const QString& typed, const QString& message)
{
    program.key(QStringLiteral("ctrl+a"));
    program.type(typed);
    program.key(QStringLiteral("Tab"));
    QJsonObject box;
    if (!program.waitForWindowWhere([&](const QJsonObject& w) { return messageSaying(w, message); }, &box))
        return false;
    ProgramUnderTest::focus(box);
    program.key(QStringLiteral("Return"));
    return program.waitFor(QStringLiteral("windows"), [&](const QJsonObject& answer) {
        for (const QJsonValue& each : answer.value(QStringLiteral("windows")).toArray())
            if (messageSaying(each.toObject(), message))
                return false;
        return true;
    });
}

TEST(RefusedEntry, ASecondUnreadableEntryIsRefusedAsTheFirstInPromptsAndTheAgenda)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir folder(scratch.path());
    makePractice(folder);
    ProgramUnderTest program(folder.path());
    ASSERT_TRUE(loginReady(program));
    ASSERT_TRUE(logIn(program, kMasterPassword));
    ASSERT_TRUE(loginGone(program));

    struct Case {
        const char* opens; // the launcher's button, or the toolbar's action
        const char* entry;
        std::vector<const char*> typed;
        const char* message;
        const char* mended; // a value, left so that no refusal waits when the next window opens
    };
    const Case cases[] = {
        { "?BUTTON_Pantalla1", "?SELECTPACIENTE", { "5x", "7x" }, "Número no válido", "3" },
        { "?BUTTON_Pantalla4", "?DF", { "31/02/2020", "30/02/2020" }, "Fecha no válida", "01/03/2020" },
        { "Agenda", "?AUXFECHA", { "31/02/2020", "30/02/2020" }, "Fecha no válida", "01/03/2020" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString opens = QString::fromLatin1(c.opens);
        if (opens.startsWith(u'?')) {
            ASSERT_TRUE(program.clickAction(QStringLiteral("Reportes")));
            ASSERT_TRUE(program.clickWidget(opens));
        } else {
            ASSERT_TRUE(program.clickAction(opens));
        }
        ASSERT_TRUE(program.showWhole([&](const QJsonObject& window) {
            return window.value(QStringLiteral("controls")).toArray().contains(QString::fromLatin1(c.entry));
        }));
        ASSERT_TRUE(program.clickWidget(QString::fromLatin1(c.entry)));
        // The first refused by leaving it; the second typed at once where the message left the
        // focus, without a click.
        for (const char* typed : c.typed)
            EXPECT_TRUE(refusedOnLeaving(program, QString::fromUtf8(typed), QString::fromUtf8(c.message)))
                << typed;
        program.key(QStringLiteral("ctrl+a"));
        program.type(QString::fromLatin1(c.mended));
        program.key(QStringLiteral("Tab"));
    }
}

} // namespace
} // namespace nidora::e2e

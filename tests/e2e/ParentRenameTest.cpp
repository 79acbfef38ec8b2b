// A father and a mother renamed from their toolbar lists while the patient list stays open: the
// patient's form opened from that list afterwards shows the new names and saves what is typed,
// run as the user would under an X server.
#include "ProgramSteps.h"

#include "data/records/Catalogue.h"
#include "data/records/PatientRecords.h"
#include "data/storage/DataFile.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nidora::e2e {
namespace {

// A folder that holds one patient with his father and mother (and the pathology table every
// practice holds).
void storeFamily(const QDir& folder)
{
    const auto opened = [&](data::FileId file) {
        data::OpenOptions options;
        options.fileName = folder.filePath(data::fileDesc(file).fileName());
        EXPECT_TRUE(data::DataFile::createEmpty(data::fileDesc(file), options).ok());
        return data::DataFile::open(data::fileDesc(file), data::OpenMode::ReadWrite, options);
    };
    opened(data::FileId::TABENFERMED);
    data::PADRES father;
    father.NOMBRE = QStringLiteral("Gomez, Juan");
    EXPECT_TRUE(opened(data::FileId::PADRES).file->add(father).ok());
    data::MADRES mother;
    mother.NOMBRE = QStringLiteral("Diaz, Lucia");
    EXPECT_TRUE(opened(data::FileId::MADRES).file->add(mother).ok());
    data::PACIENTES child;
    child.CODIGO = 1;
    child.NOMBRE = QStringLiteral("Gomez, Ana");
    child.PADRE = father.NOMBRE;
    child.MADRE = mother.NOMBRE;
    child.CIUDAD = QStringLiteral("Rosario");
    child.MEDICO = 1;
    EXPECT_TRUE(opened(data::FileId::PACIENTES).file->add(child).ok());
}

// Renames the parent highlighted in a list the toolbar opens, through its form.
void renameIn(ProgramUnderTest& program, const QString& list, const QString& entry, const QString& name)
{
    ASSERT_TRUE(program.clickAction(list));
    ASSERT_TRUE(clickListButton(program, list, QStringLiteral("?CHANGE")));
    ASSERT_TRUE(program.showWhole(QStringLiteral("Editando Registro")));
    ASSERT_TRUE(program.clickWidget(entry));
    program.key(QStringLiteral("ctrl+a"));
    program.type(name);
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?OK")));
    ASSERT_TRUE(program.waitForNoWindow(QStringLiteral("Editando Registro")));
}

// A click on the title bar of a workspace window, right of where the smaller lists opened
// over it stand, brings it to the front.
bool bringForward(ProgramUnderTest& program, const QString& title)
{
    QJsonObject window;
    if (!program.waitForWindow(title, &window))
        return false;
    const QRect frame = rectOf(window);
    const int titleBar = rectOf(window.value(QStringLiteral("content")).toObject()).y() - frame.y();
    ProgramUnderTest::click(QJsonObject { { QStringLiteral("x"), frame.x() + frame.width() * 3 / 4 },
        { QStringLiteral("y"), frame.y() + titleBar / 2 }, { QStringLiteral("w"), 1 },
        { QStringLiteral("h"), 1 } });
    return program.showWhole(title);
}

QString textOf(ProgramUnderTest& program, const QString& entry)
{
    return program.ask(QStringLiteral("find ") + entry).value(QStringLiteral("text")).toString().trimmed();
}

TEST(ParentRename, ThePatientFormFromTheListStillOpenShowsTheNewNamesAndSavesTheTypedCity)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir folder(scratch.path());
    storeFamily(folder);

    ProgramUnderTest program(folder.path());
    ASSERT_TRUE(loginReady(program));
    ASSERT_TRUE(logIn(program, kMasterPassword));
    ASSERT_TRUE(loginGone(program));
    dismissSplash(program);
    ASSERT_TRUE(program.clickAction(QStringLiteral("Pacientes")));
    ASSERT_TRUE(program.showWhole(QStringLiteral("Pacientes")));
    ASSERT_TRUE(program.waitFor(QStringLiteral("rows ?BROWSE:1"), [](const QJsonObject& list) {
        return list.value(QStringLiteral("cells")).toArray().contains(QStringLiteral("1|Gomez, Ana|||||"));
    }));

    renameIn(program, QStringLiteral("Archivo de Padres"), QStringLiteral("?PAD:NOMBRE"),
        QStringLiteral("Gomez Paz, Juan"));
    renameIn(program, QStringLiteral("Archivo de Madres"), QStringLiteral("?MAD:NOMBRE"),
        QStringLiteral("Diaz Ruiz, Lucia"));
    const data::PACIENTES renamed = storedPatient(folder, 1);
    ASSERT_EQ(renamed.PADRE, QStringLiteral("Gomez Paz, Juan")) << "the rename reached the patient";
    ASSERT_EQ(renamed.MADRE, QStringLiteral("Diaz Ruiz, Lucia"));

    ASSERT_TRUE(bringForward(program, QStringLiteral("Pacientes")));
    ASSERT_TRUE(clickListButton(program, QStringLiteral("Pacientes"), QStringLiteral("?CHANGE")));
    ASSERT_TRUE(program.showWhole(QStringLiteral("Edición de Paciente")));
    EXPECT_EQ(textOf(program, QStringLiteral("?PAC:PADRE")), QStringLiteral("Gomez Paz, Juan"));
    EXPECT_EQ(textOf(program, QStringLiteral("?PAC:MADRE")), QStringLiteral("Diaz Ruiz, Lucia"));
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?PAC:CIUDAD")));
    program.key(QStringLiteral("ctrl+a"));
    program.type(QStringLiteral("Tandil"));
    ASSERT_TRUE(program.clickWidget(QStringLiteral("?OK")));
    ASSERT_TRUE(program.waitForNoWindow(QStringLiteral("Edición de Paciente")))
        << "no lookup and no message in the middle of the save";
    const data::PACIENTES saved = storedPatient(folder, 1);
    EXPECT_EQ(saved.CIUDAD, QStringLiteral("Tandil"));
    EXPECT_EQ(saved.PADRE, QStringLiteral("Gomez Paz, Juan"));
    EXPECT_EQ(saved.MADRE, QStringLiteral("Diaz Ruiz, Lucia"));
    ASSERT_TRUE(choose(program, QStringLiteral("Archivo"), QStringLiteral("Salir")));
    EXPECT_EQ(program.waitForExit(), 0);
}

} // namespace
} // namespace nidora::e2e

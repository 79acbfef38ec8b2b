// The patient list stays open while a mother or father is renamed from her own list, which
// rewrites the name in her children's records; the patient's form opened from the list then
// works on the record as the file holds it.
#include "FormWindowsTest.h"

#include "support/QStringPrinter.h"

#include "clinical/BrowsePACIENTES.h"
#include "clinical/ParentWindows.h"
#include "clinical/PatientFormLookups.h"
#include "clinical/PatientListSlot.h"
#include "clinical/Procedures.h"

#include "data/records/PatientRecords.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace nidora::clinical {
namespace {

using data::MADRES;
using data::PACIENTES;
using data::PADRES;

// One parameter per kind of parent: the list to start and its caption, the name control in the
// parent's form, the patient field holding that parent's name and a function storing a parent on
// disk.
struct ParentRename {
    const char* name;
    void (*browse)();
    const char* caption;
    const char* nameControl; // in the parent's form
    QString PACIENTES::*childsField;
    void (*store)(nidora::test::DiskFiles& disk, const char* name);
};

// Lets gtest show the parameter by its name in failure messages.
void PrintTo(const ParentRename& rename, std::ostream* out)
{
    *out << rename.name;
}

// Stores a parent record of type R that carries only a name; MADRES and PADRES both have NOMBRE.
template <class R> void storeParent(nidora::test::DiskFiles& disk, const char* name)
{
    R parent;
    parent.NOMBRE = QString::fromUtf8(name);
    disk.store(parent);
}

class PatientListParentRenameTest : public test::FormWindowsTest,
                                    public testing::WithParamInterface<ParentRename> {
protected:
    PatientListParentRenameTest()
    {
        // The program's lookups: a name the form does not find on file opens the parent's list.
        (void)procedures();
    }
    // Clears the form lookups and the recorded patient list thread, so the next test starts
    // without either.
    ~PatientListParentRenameTest() override
    {
        setPatientFormLookups({});
        PatientBrowseThread = 0;
    }

    // Starts a list on a thread of its own, as the frame's toolbar does.
    void startOnItsOwnThread(void (*list)(), const QString& caption, bool& done)
    {
        // `done` is captured by reference and set once the list returns, so the test can wait for
        // its thread to end.
        driver.start([list, &done] {
            list();
            done = true;
        });
        ASSERT_NE(driver.window(caption), nullptr) << caption.toStdString();
    }
    // Reads a line edit by control name, trimmed. A missing control yields a marker text, so the
    // comparison fails with a readable value instead of a null dereference.
    QString shown(const QString& entry) const
    {
        auto* edit = qobject_cast<QLineEdit*>(driver.find(entry));
        return edit ? edit->text().trimmed() : QStringLiteral("<no entry %1>").arg(entry);
    }
};

TEST_P(PatientListParentRenameTest, TheFormOpenedFromTheListAfterTheRenameKeepsTheTypedCity)
{
    const ParentRename& parent = GetParam();
    parent.store(disk, "Gómez, Marta");
    PACIENTES child = nidora::test::patient(1, "Pérez, Ana");
    // The child's mother or father field holds the parent's name, so the rename must rewrite it.
    child.*parent.childsField = QStringLiteral("Gómez, Marta");
    child.CIUDAD = QStringLiteral("Rosario");
    store(child);
    const QString patients = QStringLiteral("Pacientes");
    bool patientsEnded = false;
    // The patient list is started first and stays open through the whole rename.
    startOnItsOwnThread(BrowsePACIENTES, patients, patientsEnded);

    const QString parents = QString::fromUtf8(parent.caption);
    bool parentsEnded = false;
    startOnItsOwnThread(parent.browse, parents, parentsEnded);
    // The change button opens the parent's form under "Editando Registro".
    clickIn(parents, QStringLiteral("?CHANGE:2"));
    ASSERT_NE(driver.window(QStringLiteral("Editando Registro")), nullptr);
    driver.type(QString::fromUtf8(parent.nameControl), QStringLiteral("Gómez de Paz, Marta"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(
        driver.runUntil([&] { return driver.window(QStringLiteral("Editando Registro")) == nullptr; }));
    // The rename has already rewritten the child's record on disk before the patient form is
    // opened.
    ASSERT_EQ(all<PACIENTES>().at(0).*parent.childsField, QStringLiteral("Gómez de Paz, Marta"));
    driver.close(parents);
    ASSERT_TRUE(driver.runUntil([&] { return parentsEnded; }));

    // The form opened now must show the new parent name, which shows it works on the record as the
    // file holds it.
    clickIn(patients, QStringLiteral("?CHANGE:2"));
    ASSERT_NE(driver.window(QStringLiteral("Edición de Paciente")), nullptr);
    const bool mother = parent.childsField == &PACIENTES::MADRE;
    EXPECT_EQ(shown(mother ? QStringLiteral("?PAC:MADRE") : QStringLiteral("?PAC:PADRE")),
        QStringLiteral("Gómez de Paz, Marta"));
    driver.type(QStringLiteral("?PAC:CIUDAD"), QStringLiteral("Tandil"));
    driver.click(QStringLiteral("?OK"));
    // OK must save at once: the parent's list must not come up as a lookup for the name, and no
    // message may appear.
    EXPECT_EQ(driver.window(parents), nullptr) << "no lookup in the middle of the save";
    EXPECT_EQ(driver.messageBox(QString()), nullptr) << "no message";
    ASSERT_TRUE(
        driver.runUntil([&] { return driver.window(QStringLiteral("Edición de Paciente")) == nullptr; }));
    const PACIENTES saved = all<PACIENTES>().at(0);
    EXPECT_EQ(saved.CIUDAD, QStringLiteral("Tandil"));
    // Both the typed city and the renamed parent end up in the saved record.
    EXPECT_EQ(saved.*parent.childsField, QStringLiteral("Gómez de Paz, Marta"));

    driver.close(patients);
    ASSERT_TRUE(driver.runUntil([&] { return patientsEnded; }));
}

// Test names come from the parameter's name, giving Mother and Father.
INSTANTIATE_TEST_SUITE_P(MothersAndFathers, PatientListParentRenameTest,
    testing::Values(ParentRename { "Mother", BrowseMADRES, "Archivo de Madres", "?MAD:NOMBRE",
                        &PACIENTES::MADRE, storeParent<MADRES> },
        ParentRename { "Father", BrowsePADRES, "Archivo de Padres", "?PAD:NOMBRE", &PACIENTES::PADRE,
            storeParent<PADRES> }),
    [](const testing::TestParamInfo<ParentRename>& param) { return std::string(param.param.name); });

} // namespace
} // namespace nidora::clinical

// A file no window uses found with damaged records after the login: told once, the program goes
// on, and the restore window, the way to mend it, opens.
#include "views/CountedEnds.h"
#include "views/RecordWindowsTest.h"

#include "data/records/ReferenceRecords.h"
#include "shell/BackupWindows.h"
#include "support/FileFaults.h"
#include "views/DataFileChecks.h"

namespace nidora::shell {
namespace {

class DamagedFileRestoreTest : public views::test::RecordWindowsTest {
protected:
    views::test::CountedEnds ends;
};

TEST_F(DamagedFileRestoreTest, TheRestoreWindowOpensAfterADamagedFileNoWindowUsesIsTold)
{
    for (const char* title : { "Vacunas", "Fiebre", "Crecimiento" }) {
        data::TITULOS row;
        row.TEMA = QStringLiteral("General");
        row.TITULO = QString::fromUtf8(title);
        store(row);
    }
    nidora::test::damageRecordsPage(QStringLiteral("TITULOS.QVM"), QStringLiteral("Fiebre"));

    // As the frame runs it from the login on.
    views::DataFileChecks checks;
    ASSERT_TRUE(driver.answer(QStringLiteral("El archivo TITULOS está dañado"), QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([&] { return checks.done() && scheduler.threadCount() == 1; }));
    EXPECT_EQ(ends.count, 0);

    bool ended = false;
    driver.start([&ended] {
        PantallaRestaurar();
        ended = true;
    });
    ASSERT_NE(driver.window(QStringLiteral("Restaurar Datos")), nullptr);
    EXPECT_EQ(driver.messageBox(QString()), nullptr);
    driver.close(QStringLiteral("Restaurar Datos"));
    ASSERT_TRUE(driver.runUntil([&] { return ended; }));
    EXPECT_EQ(ends.count, 0);
}

} // namespace
} // namespace nidora::shell

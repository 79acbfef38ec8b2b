// The background check of the data files: damage in the keys is told once (message 30) and
// mended while a list shows rows through them; a damaged scratch file is made anew without a word;
// damaged records of a file no window uses are told once, the program goes on, and a window that
// needs the file refuses to open.
#include "views/DataFileChecks.h"

#include "CountedEnds.h"
#include "RecordWindowsTest.h"
#include "data/records/PatientRecords.h"
#include "data/records/ReferenceRecords.h"
#include "data/records/ScratchRecords.h"
#include "support/FileFaults.h"
#include "views/ListWindow.h"
#include "views/RebuiltKeyLists.h"

#include <QAbstractItemView>
#include <QFile>
#include <QMessageBox>

namespace nidora::views::test {
namespace {

constexpr int kPatients = 12;

QString patientName(int code)
{
    return QStringLiteral("Paciente %1").arg(code, 3, 10, QLatin1Char('0'));
}

// The patients by name.
class NameList final : public ListWindow {
public:
    NameList()
        : ListWindow(QStringLiteral("Test:Names"), data::FileId::PACIENTES)
    {
        setCaption(QStringLiteral("Names"));
        setSize(200, 200);
        addList(QStringLiteral("?BROWSE"), { 4, 4, 192, 190 },
            { { &key("PAC:KNOMBRE"), LocatorKind::Incremental, QStringLiteral("Por nombre") } },
            { fieldColumn(field("PAC:NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("@s30")) });
    }
};

// The library's titles.
class TitleList final : public ListWindow {
public:
    TitleList()
        : ListWindow(QStringLiteral("Test:Titles"), data::FileId::TITULOS)
    {
        setCaption(QStringLiteral("Titles"));
        setSize(200, 200);
        addList(QStringLiteral("?BROWSE"), { 4, 4, 192, 190 },
            { { &key("TIT:KTITULO"), LocatorKind::Incremental, QStringLiteral("Por título") } },
            { fieldColumn(field("TIT:TITULO"), QStringLiteral("Título"), QStringLiteral("@s30")) });
    }
};

class DataFileChecksTest : public RecordWindowsTest {
protected:
    QStringList listed()
    {
        auto* table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE")));
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names << table->model()->index(row, 0).data().toString().trimmed();
        return names;
    }

    RebuiltKeyLists rebuiltKeyLists; // as the program holds it
    CountedEnds ends;
};

TEST_F(DataFileChecksTest, AListOpenWhileTheKeysAreRebuiltShowsEveryRowAgain)
{
    for (int code = 1; code <= kPatients; ++code)
        store(nidora::test::patient(code, qPrintable(patientName(code))));
    // The name key's page counts one entry fewer: the last patient is gone from the name order,
    // and nothing a read in that order meets tells it.
    const QString file = QStringLiteral("PACIENTE.QVM");
    const nidora::test::FileTree tree = nidora::test::treeOf(file, QStringLiteral("PAC:KNOMBRE"));
    ASSERT_EQ(tree.pages.size(), 1u);
    nidora::test::dropLastCell(file, tree, tree.pages.front());

    bool ended = false;
    driver.start([&ended] {
        NameList().run();
        ended = true;
    });
    ASSERT_NE(driver.window(QStringLiteral("Names")), nullptr);
    ASSERT_FALSE(listed().contains(patientName(kPatients)));
    ASSERT_EQ(listed().size(), kPatients - 1);

    DataFileChecks checks({ data::FileId::PACIENTES });
    ASSERT_TRUE(driver.answer(
        QStringLiteral("PACIENTES key file is invalid. Key must be rebuilt."), QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([&] { return checks.done() && scheduler.threadCount() == 2; }));
    driver.settle();

    QStringList every;
    for (int code = 1; code <= kPatients; ++code)
        every << patientName(code);
    EXPECT_EQ(listed(), every);
    EXPECT_EQ(driver.messageBox(QString()), nullptr) << "the damage was told more than once";
    driver.close(QStringLiteral("Names"));
    ASSERT_TRUE(driver.runUntil([&] { return ended; }));
}

// The scratch files hold nothing that lasts beyond the window that fills them.
TEST_F(DataFileChecksTest, ADamagedScratchFileIsMadeAnewWithoutAMessage)
{
    // OUTPUT is no data file at all; GRAFICO's page of records is damaged.
    {
        QFile output(QStringLiteral("OUTPUT.QVM"));
        ASSERT_TRUE(output.open(QIODevice::WriteOnly));
        output.write(QByteArray(8192, 'x'));
    }
    for (int serie = 1; serie <= 3; ++serie) {
        data::GRAFICO point;
        point.SERIE = std::uint8_t(serie);
        point.NSERIE = QStringLiteral("Serie %1").arg(serie);
        point.X = serie;
        disk.store(point);
    }
    nidora::test::damageRecordsPage(QStringLiteral("GRAFICO.QVM"), QStringLiteral("Serie 2"));

    DataFileChecks checks({ data::FileId::OUTPUT, data::FileId::GRAFICO });
    bool told = false;
    ASSERT_TRUE(driver.runUntil([&] {
        told = told || driver.messageBox(QString()) != nullptr;
        return told || (checks.done() && scheduler.threadCount() == 1);
    }));

    EXPECT_FALSE(told) << qPrintable(driver.messageBox(QString())->text());
    EXPECT_EQ(ends.count, 0);
    for (data::FileId file : { data::FileId::OUTPUT, data::FileId::GRAFICO }) {
        auto opened = data::DataFile::open(data::fileDesc(file));
        ASSERT_TRUE(opened.outcome.ok()) << qPrintable(opened.outcome.text);
        EXPECT_TRUE(opened.file->checkIntegrity().ok());
        std::int64_t records = -1;
        EXPECT_TRUE(opened.file->count(records).ok());
        EXPECT_EQ(records, 0);
    }
}

// A file no window uses (the library's titles) found with damaged records: told once, the
// program goes on, and a window that needs the file then refuses to open, saying why.
TEST_F(DataFileChecksTest, DamagedRecordsOfAFileNoWindowUsesAreToldOnceAndItsWindowsRefuseToOpen)
{
    for (const char* title : { "Vacunas", "Fiebre", "Crecimiento" }) {
        data::TITULOS row;
        row.TEMA = QStringLiteral("General");
        row.TITULO = QString::fromUtf8(title);
        disk.store(row);
    }
    nidora::test::damageRecordsPage(QStringLiteral("TITULOS.QVM"), QStringLiteral("Fiebre"));
    const QString told
        = QStringLiteral("El archivo TITULOS está dañado y debe restaurarse desde una copia de "
                         "seguridad (Archivo, Restaurar Backup).");

    DataFileChecks checks({ data::FileId::TITULOS });
    ASSERT_TRUE(driver.answer(told, QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([&] { return checks.done() && scheduler.threadCount() == 1; }));
    driver.settle();
    EXPECT_EQ(driver.messageBox(QString()), nullptr) << "the damage was told more than once";
    EXPECT_EQ(ends.count, 0);

    bool ended = false;
    driver.start([&ended] {
        TitleList().run();
        ended = true;
    });
    ASSERT_TRUE(driver.answer(told, QStringLiteral("OK")));
    ASSERT_TRUE(driver.runUntil([&] { return ended; }));
    EXPECT_EQ(driver.window(QStringLiteral("Titles")), nullptr);
    EXPECT_EQ(ends.count, 0);
}

} // namespace
} // namespace nidora::views::test

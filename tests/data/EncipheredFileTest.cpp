// The users file: kept sealed on disk, yet read and written like every other data file.
#include "data/records/Catalogue.h"
#include "data/records/ReferenceRecords.h"
#include "data/storage/DataFile.h"
#include "data/storage/SqliteConnection.h"
#include "support/ExchangeColumn.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace nidora::data;

namespace {

// Descriptor of the users file that every open in these tests goes through; its first key is the
// code key that fetch, page and the duplicate checks are tested against.
const FileDesc& users()
{
    return fileDesc(FileId::ACCESOS);
}
const KeyDesc& codeKey()
{
    return users().keys.front();
}

// Every open here uses this default; only the refused-password test passes other values, one of
// them empty.
OpenOptions withPassword(const char* password = "8826")
{
    OpenOptions options;
    options.password = password;
    return options;
}

ACCESOS user(const QString& code, const QString& name)
{
    ACCESOS record;
    record.CLAVE = code;
    record.NOMBRE = name;
    // Two door slots are set so a read can show they survive the seal: slot 29 comes back as 1
    // while slot 1 stays 0.
    record.PUERTAS[0] = 1;
    record.PUERTAS[29] = 1;
    return record;
}

class EncipheredFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An assertion failing inside SetUp ends the test, so each test body starts with an open
        // file.
        auto opened = DataFile::open(users(), OpenMode::ReadWrite, withPassword());
        ASSERT_TRUE(opened.outcome.ok()) << opened.outcome.errorText().toStdString();
        file = std::move(opened.file);
    }

    RecordRef add(const ACCESOS& record)
    {
        RecordRef ref;
        // The reference comes back through the out parameter; EXPECT rather than ASSERT lets a
        // failed add go on with a default reference.
        const Outcome outcome = file->add(record, &ref);
        EXPECT_TRUE(outcome.ok()) << outcome.errorText().toStdString();
        return ref;
    }

    QByteArray rawBytes() const
    {
        // Reads the file straight from the scratch directory, past the storage layer; callers
        // reset the file first so the file is closed before its bytes are read.
        QFile disk(directory.filePath("ACCESOS.QVM"));
        EXPECT_TRUE(disk.open(QIODevice::ReadOnly));
        return disk.readAll();
    }

    std::vector<QString> codesInOrder(Direction direction = Direction::Forward, const Position& from = {})
    {
        std::vector<QString> codes;
        // Up to 50 records along the code key, starting from the given position; a default
        // position starts from the start for Forward and the end for Backward, as the
        // blank-position calls below show.
        EXPECT_TRUE(file->page(&codeKey(), from, direction, 50,
                            [&](const RecordRef&, const Record& record) {
                                codes.push_back(static_cast<const ACCESOS&>(record).CLAVE);
                            })
                        .ok());
        return codes;
    }

    nidora::test::ScratchDirectory directory;
    std::unique_ptr<DataFile> file;
};

TEST_F(EncipheredFileTest, NoCodeOrNameIsOnDiskInClear)
{
    add(user("SUPERVISOR", "Marcelina Quintero"));
    add(user("ANA", "Ana Beltrame"));
    // Closing the file before the raw read makes the bytes under test those of a closed file.
    file.reset();
    const QByteArray bytes = rawBytes();
    ASSERT_FALSE(bytes.isEmpty());
    // Upper and lower case are both checked, so neither the typed nor a case-folded code, nor the
    // password, appears in the raw bytes.
    for (const char* clear : { "SUPERVISOR", "supervisor", "Marcelina", "Quintero", "Beltrame", "8826" })
        EXPECT_FALSE(bytes.contains(clear)) << clear;

    auto again = DataFile::open(users(), OpenMode::ReadWrite, withPassword());
    ASSERT_TRUE(again.outcome.ok()) << again.outcome.errorText().toStdString();
    ACCESOS read;
    ASSERT_TRUE(again.file->fetch(codeKey(), { QString("supervisor") }, read).ok());
    EXPECT_EQ(read.NOMBRE, "Marcelina Quintero");
    EXPECT_EQ(read.PUERTAS[29], 1);
    EXPECT_EQ(read.PUERTAS[1], 0);
}

TEST_F(EncipheredFileTest, CodesMatchWithoutCaseAndDuplicatesNameTheKey)
{
    add(user("ANA", "Ana Beltrame"));
    ACCESOS read;
    RecordRef ref;
    // Case is ignored and so are trailing blanks: "Ana  " finds the record, while "ANAS" does not,
    // so no prefix matching takes place.
    for (const char* typed : { "ana", "Ana  ", "ANA" }) {
        EXPECT_TRUE(file->fetch(codeKey(), { QString(typed) }, read, &ref).ok()) << typed;
        EXPECT_EQ(read.NOMBRE, "Ana Beltrame");
    }
    EXPECT_EQ(file->fetch(codeKey(), { QString("ANAS") }, read).status, Status::NotFound);

    // A duplicate is caught regardless of case, and the outcome points at the very key that
    // collided.
    const Outcome duplicate = file->add(user("aNa", "Otra"));
    EXPECT_EQ(duplicate.status, Status::Duplicate);
    EXPECT_EQ(duplicate.key, &codeKey());
    RecordRef other = add(user("EVA", "Eva"));
    // The same rule holds on change: EVA cannot take a code that ANA already holds.
    const Outcome changed = file->change(other, user("ana", "Eva"));
    EXPECT_EQ(changed.status, Status::Duplicate);
    EXPECT_EQ(changed.key, &codeKey());

    // A blank code is never found, and blank codes never collide.
    add(user("", "Sin codigo 1"));
    add(user("", "Sin codigo 2"));
    EXPECT_EQ(file->fetch(codeKey(), { QString() }, read).status, Status::NotFound);
    // Four records: ANA, EVA and the two blank ones; the refused duplicate was never stored.
    std::int64_t records = 0;
    ASSERT_TRUE(file->count(records).ok());
    EXPECT_EQ(records, 4);
}

TEST_F(EncipheredFileTest, ReadsInCodeOrderPageAndChangeLikeAnyFile)
{
    for (const char* code : { "marta", "ANA", "Zoe", "beto", "" })
        add(user(code, QStringLiteral("Nombre de %1").arg(code)));
    // Blank code left out; letters interleave regardless of case.
    EXPECT_EQ(codesInOrder(), (std::vector<QString> { "ANA", "beto", "marta", "Zoe" }));
    EXPECT_EQ(codesInOrder(Direction::Backward), (std::vector<QString> { "Zoe", "marta", "beto", "ANA" }));
    // Forward from "C" starts past "beto"; backward from "m" stops before "marta", since "m" sorts
    // ahead of it.
    EXPECT_EQ(
        codesInOrder(Direction::Forward, { { QString("C") } }), (std::vector<QString> { "marta", "Zoe" }));
    EXPECT_EQ(
        codesInOrder(Direction::Backward, { { QString("m") } }), (std::vector<QString> { "beto", "ANA" }));

    ACCESOS read;
    RecordRef ref;
    ASSERT_TRUE(file->fetch(codeKey(), { QString("BETO") }, read, &ref).ok());
    // The position is built from the record and its id, and paging from it starts after the record
    // itself, so "beto" is not listed again.
    const Position atBeto = file->positionOf(codeKey(), read, ref.id);
    EXPECT_EQ(codesInOrder(Direction::Forward, atBeto), (std::vector<QString> { "marta", "Zoe" }));

    // Copied before the change, the reference goes stale: the second change is refused with
    // Changed, not applied over the first.
    RecordRef stale = ref;
    read.NOMBRE = "Roberto";
    ASSERT_TRUE(file->change(ref, read).ok());
    EXPECT_EQ(file->change(stale, read).status, Status::Changed);
    ASSERT_TRUE(file->read(ref.id, read).ok());
    EXPECT_EQ(read.NOMBRE, "Roberto");
    // A record found by identity after a change keeps its code's key entry.
    EXPECT_TRUE(file->fetch(codeKey(), { QString("beto") }, read).ok());
    ASSERT_TRUE(file->remove(ref.id).ok());
    EXPECT_EQ(file->fetch(codeKey(), { QString("beto") }, read).status, Status::NotFound);
}

TEST_F(EncipheredFileTest, SealedTextIsFittedLikePlainText)
{
    // Fitting counts characters, not UTF-8 bytes: several characters here take more than one byte.
    const QString exact = QString::fromUtf8("€šŸ Ñandú Müller 1234567890abc"); // 30 characters
    ASSERT_EQ(exact.size(), 30);
    // The code has 12 characters and is cut to 10, giving "ŠŸ€CÓDIGO1"; "cut" falls off the name,
    // which keeps its 30 characters.
    const RecordRef fitted = add(user(QString::fromUtf8("ŠŸ€CÓDIGO10X"), exact + "cut"));
    ACCESOS read;
    ASSERT_TRUE(file->read(fitted.id, read).ok());
    EXPECT_EQ(read.CLAVE, QString::fromUtf8("ŠŸ€CÓDIGO1"));
    EXPECT_EQ(read.NOMBRE, exact);
    // Case folding reaches accented and non-Latin letters too: "š", "ÿ" and "ó" match their
    // capitals.
    EXPECT_TRUE(file->fetch(codeKey(), { QString::fromUtf8("šÿ€códiGO1") }, read).ok());
}

TEST_F(EncipheredFileTest, WrongOrMissingPasswordIsRefused)
{
    add(user("ANA", "Ana"));
    file.reset();
    // A wrong and an empty password both get Damaged, and no file object is returned.
    for (const char* password : { "8825", "" }) {
        auto opened = DataFile::open(users(), OpenMode::ReadWrite, withPassword(password));
        EXPECT_EQ(opened.outcome.status, Status::Damaged) << password;
        EXPECT_FALSE(opened.file);
    }
}

TEST_F(EncipheredFileTest, AlteredOrSwappedBlobsAreRefusedNeverMisread)
{
    const RecordRef ana = add(user("ANA", "Ana"));
    const RecordRef eva = add(user("EVA", "Eva"));
    file.reset();
    {
        // Behind the storage's back: Eva's sealed blob copied into Ana's row.
        nidora::data::sql::Connection raw(directory.filePath("ACCESOS.QVM"), false, false);
        // Copies Eva's sealed blob into Ana's row; the blob is then refused under Ana's id, by
        // read and by fetch alike, while Eva's own row still reads.
        ASSERT_TRUE(raw.exec("UPDATE records SET _sealed = (SELECT _sealed FROM records WHERE _id = "
            + QByteArray::number(qlonglong(eva.id))
            + ") WHERE _id = " + QByteArray::number(qlonglong(ana.id))));
    }
    auto opened = DataFile::open(users(), OpenMode::ReadWrite, withPassword());
    ASSERT_TRUE(opened.outcome.ok());
    ACCESOS read;
    EXPECT_EQ(opened.file->read(ana.id, read).status, Status::Damaged);
    EXPECT_EQ(opened.file->fetch(codeKey(), { QString("ana") }, read).status, Status::Damaged);
    EXPECT_TRUE(opened.file->read(eva.id, read).ok());

    // The lambda lets EXPECT check the add and still hand the reference out as a const.
    const RecordRef luz = [&] {
        RecordRef ref;
        EXPECT_TRUE(opened.file->add(user("LUZ", "Luz"), &ref).ok());
        return ref;
    }();
    opened.file.reset();
    {
        // And one flipped byte in Luz's blob.
        nidora::data::sql::Connection raw(directory.filePath("ACCESOS.QVM"), false, false);
        sql::Statement* select = raw.prepare("SELECT _sealed FROM records WHERE _id = ?");
        ASSERT_TRUE(select);
        QByteArray sealed;
        {
            sql::Connection::Use use(select);
            select->bind(1, luz.id);
            ASSERT_TRUE(select->step());
            sealed = select->blob(0);
        }
        // Flips the lowest bit of the middle byte; for a 200-byte blob that is byte 100.
        sealed[sealed.size() / 2] = char(sealed[sealed.size() / 2] ^ 0x01);
        sql::Statement* update = raw.prepare("UPDATE records SET _sealed = ? WHERE _id = ?");
        ASSERT_TRUE(update);
        sql::Connection::Use use(update);
        update->bindBlob(1, sealed);
        update->bind(2, luz.id);
        update->step();
        ASSERT_TRUE(update->ok());
    }
    auto again = DataFile::open(users(), OpenMode::ReadWrite, withPassword());
    ASSERT_TRUE(again.outcome.ok());
    EXPECT_EQ(again.file->fetch(codeKey(), { QString("luz") }, read).status, Status::Damaged);
    // The page fails as a whole: it reports Damaged and the callback is never called.
    int visited = 0;
    EXPECT_EQ(again.file
                  ->page(&codeKey(), {}, Direction::Forward, 10,
                      [&](const RecordRef&, const Record&) { ++visited; })
                  .status,
        Status::Damaged);
    EXPECT_EQ(visited, 0);
}

// The hash a code is fetched by lies outside the seal: exchanged between two rows by hand, it
// would hand a user without rights the administrator's record. Every read finds it instead.
TEST_F(EncipheredFileTest, HashesExchangedBetweenRowsAreDamageNeverAnotherUsersRecord)
{
    ACCESOS nobody = user("NADIE", "Sin derechos");
    // Cleared doors leave this user without any rights, unlike the administrator.
    nobody.PUERTAS = {};
    const RecordRef admin = add(user("ADMIN", "Administradora"));
    const RecordRef plain = add(nobody);
    file.reset();
    // Swaps the stored code hashes of the two rows; each fetch then finds a row whose sealed code
    // disagrees with the code asked for.
    nidora::test::exchangeColumn(directory.filePath("ACCESOS.QVM"), "_key_0", admin.id, plain.id);
    auto opened = DataFile::open(users(), OpenMode::ReadWrite, withPassword());
    ASSERT_TRUE(opened.outcome.ok());
    for (const char* code : { "nadie", "admin" }) {
        ACCESOS read;
        EXPECT_EQ(opened.file->fetch(codeKey(), { QString(code) }, read).status, Status::Damaged) << code;
        // Even when the fetch fails, the administrator's name must never end up in the record
        // handed back.
        EXPECT_NE(read.NOMBRE, QStringLiteral("Administradora")) << code;
    }
    // Reading in record order, with no key, also meets the swapped hashes and reports Damaged.
    EXPECT_EQ(
        opened.file->page(nullptr, {}, Direction::Forward, 10, [](const RecordRef&, const Record&) {}).status,
        Status::Damaged);
}

} // namespace

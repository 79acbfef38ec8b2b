// Keyed reads and writes on a real SQLite data file in a scratch working directory.
#include "data/storage/DataFile.h"
#include "SampleFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace nidora::data;
using nidora::test::SAMPLE;
using nidora::test::sample;
using nidora::test::sampleFile;
using nidora::test::sampleKey;

namespace {

class DataFileTest : public testing::Test {
protected:
    // SetUp runs with a new scratch directory, so the open must build the file; an ASSERT failing
    // here stops the test before its body runs.
    void SetUp() override
    {
        auto opened = DataFile::open(sampleFile());
        ASSERT_TRUE(opened.outcome.ok()) << opened.outcome.errorText().toStdString();
        EXPECT_TRUE(opened.created);
        // The fixture takes ownership of the open file, so each test starts from one empty,
        // already created file.
        file = std::move(opened.file);
    }

    // Returns the record's identity and version as the file reports them; on failure the
    // expectation is marked and a default reference comes back, so later steps still run.
    RecordRef add(const SAMPLE& record)
    {
        RecordRef ref;
        const Outcome outcome = file->add(record, &ref);
        EXPECT_TRUE(outcome.ok()) << outcome.errorText().toStdString();
        return ref;
    }

    // Codes of the records read in a key's order from a position.
    std::vector<int> codes(
        const KeyDesc* key, const Position& from = {}, Direction direction = Direction::Forward, int n = 100)
    {
        // Collects CODIGO in the order page hands records over, at most n of them; the cast holds
        // because every record of this file is a SAMPLE.
        std::vector<int> seen;
        const Outcome outcome
            = file->page(key, from, direction, n, [&](const RecordRef&, const Record& record) {
                  seen.push_back(static_cast<const SAMPLE&>(record).CODIGO);
              });
        EXPECT_TRUE(outcome.ok()) << outcome.errorText().toStdString();
        return seen;
    }

    // Declared before file, so it is built first and destroyed last: the data file is closed
    // before the scratch directory goes away.
    nidora::test::ScratchDirectory directory;
    std::unique_ptr<DataFile> file;
};

TEST_F(DataFileTest, MissingFileIsCreatedInTheWorkingDirectoryAndReopens)
{
    EXPECT_TRUE(QFileInfo::exists(directory.filePath("SAMPLE.QVM")));
    add(sample(1, "Ana"));
    // Closing the first handle before reopening means the second open finds the file on disk, so
    // created must be false.
    file.reset();
    auto again = DataFile::open(sampleFile());
    ASSERT_TRUE(again.outcome.ok());
    EXPECT_FALSE(again.created);
    SAMPLE read;
    EXPECT_TRUE(again.file->fetch(sampleKey("SAM:KCODIGO"), { std::int64_t(1) }, read).ok());
    EXPECT_EQ(read.NOMBRE, "Ana");
}

TEST_F(DataFileTest, EveryKindOfFieldRoundTrips)
{
    SAMPLE record = sample(7, "Ana", "B+");
    // IMPORTE holds hundredths as an integer, so 999999999 reads back unchanged.
    record.IMPORTE = 999999999; // 9999999.99: exact, no floating point on the way
    record.MARCAS = { 1, 0, 255 };
    record.VALOR = 2.5;
    record.NOTAS = QStringLiteral("Fiebre alta\ndesde ayer");
    const RecordRef ref = add(record);
    EXPECT_GT(ref.id, 0);

    SAMPLE read;
    RecordRef readRef;
    // Reading by identity also returns the reference, whose version must match the one add
    // reported.
    ASSERT_TRUE(file->read(ref.id, read, &readRef).ok());
    EXPECT_EQ(readRef.id, ref.id);
    EXPECT_EQ(readRef.version, ref.version);
    EXPECT_EQ(read.CODIGO, 7);
    EXPECT_EQ(read.NOMBRE, "Ana");
    EXPECT_EQ(read.GRUPO, "B+");
    EXPECT_EQ(read.IMPORTE, 999999999);
    EXPECT_EQ(read.MARCAS, record.MARCAS);
    EXPECT_EQ(read.VALOR, 2.5);
    EXPECT_EQ(read.NOTAS, record.NOTAS);
}

TEST_F(DataFileTest, TextIsFittedToTheFieldInWindows1252Characters)
{
    struct Case {
        QString stored;
        QString read;
    };
    // The first two cases show NOMBRE holds ten characters; "Señora Müller" is cut after "Señora
    // Mül", its tenth character.
    const std::vector<Case> cases = {
        { "ABCDEFGHIJ", "ABCDEFGHIJ" }, // exactly ten
        { "KLMNOPQRSTUVW", "KLMNOPQRST" }, // longer: cut
        { QString::fromUtf8("€šŸ ñÁ"), QString::fromUtf8("€šŸ ñÁ") }, // code-page-only letters
        { "Ana   ", "Ana" }, // trailing spaces are not kept
        { QString::fromUtf8("Señora Müller"), QString::fromUtf8("Señora Mül") },
    };
    int code = 1;
    for (const Case& c : cases) {
        const RecordRef ref = add(sample(code++, c.stored));
        SAMPLE read;
        ASSERT_TRUE(file->read(ref.id, read).ok());
        EXPECT_EQ(read.NOMBRE, c.read) << c.stored.toStdString();
        SAMPLE found;
        // The lookup uses the value as stored, uncut and with spaces, and still finds the record,
        // so key values are fitted the same way before comparing.
        EXPECT_TRUE(file->fetch(sampleKey("SAM:KNOMBRE"), { c.stored }, found).ok())
            << c.stored.toStdString();
    }
    SAMPLE longMemo = sample(code, "Memo");
    longMemo.NOTAS = QString(80, QLatin1Char('x'));
    const RecordRef ref = add(longMemo);
    SAMPLE read;
    ASSERT_TRUE(file->read(ref.id, read).ok());
    // The memo is cut as well: 80 characters stored, 50 read.
    EXPECT_EQ(read.NOTAS.size(), 50);
}

TEST_F(DataFileTest, UniqueKeysCompareWithoutCaseAndNameTheKeyRefused)
{
    add(sample(1, "Gripe"));
    for (const char* name : { "GRIPE", "gripe  ", "gRiPe" }) {
        // Every spelling differs from "Gripe" only in case or trailing spaces, and each is refused
        // on the name key, which the outcome names through its description.
        const Outcome outcome = file->add(sample(2, name));
        EXPECT_EQ(outcome.status, Status::Duplicate) << name;
        ASSERT_NE(outcome.key, nullptr);
        EXPECT_EQ(outcome.key->description, "Indice por nombre");
    }
    // Accented letters fold too: "ÑANDÚ" and "ñandú" are one key value.
    add(sample(3, QString::fromUtf8("ÑANDÚ")));
    EXPECT_EQ(file->add(sample(4, QString::fromUtf8("ñandú"))).status, Status::Duplicate);
    // An accent makes another key value, though it sorts beside the plain one.
    add(sample(5, QString::fromUtf8("GRIPÉ")));
    EXPECT_EQ(file->add(sample(6, QString::fromUtf8("gripé"))).status, Status::Duplicate);
    // Code 1 is taken, so the code key is the one named, compared by address against the key
    // description.
    const Outcome code = file->add(sample(1, "Otro"));
    EXPECT_EQ(code.status, Status::Duplicate);
    EXPECT_EQ(code.key, &sampleKey("SAM:KCODIGO"));
    std::int64_t records = 0;
    ASSERT_TRUE(file->count(records).ok());
    // Only codes 1, 3 and 5 were accepted; every refused add left nothing behind.
    EXPECT_EQ(records, 3);
}

TEST_F(DataFileTest, BlankEntriesAreLeftOutOfTheirKeyButStayInTheFile)
{
    // Several records with a blank name coexist on the unique name key.
    add(sample(1, "", "A"));
    add(sample(2, "", "A"));
    add(sample(3, "Eva", ""));
    add(sample(0, "Zoe", "A"));
    // Records 1 and 2 have a blank name and are missing from the name key; Eva sorts before Zoe.
    EXPECT_EQ(codes(&sampleKey("SAM:KNOMBRE")), (std::vector<int> { 3, 0 }));
    // Code 0 counts as blank on the code key, as the NotFound fetch below shows, so record 0 is
    // missing here.
    EXPECT_EQ(codes(&sampleKey("SAM:KCODIGO")), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(codes(&sampleKey("SAM:KGRUPO")), (std::vector<int> { 3, 0, 1, 2 })); // not blank: CODIGO
    // VALOR 0 is a value of its key: every record is listed.
    EXPECT_EQ(codes(&sampleKey("SAM:KVALOR")).size(), 4u);
    // With no key the page walks record order and sees all four records.
    EXPECT_EQ(codes(nullptr).size(), 4u);
    SAMPLE read;
    EXPECT_EQ(file->fetch(sampleKey("SAM:KNOMBRE"), { QString() }, read).status, Status::NotFound);
    EXPECT_EQ(file->fetch(sampleKey("SAM:KCODIGO"), { std::int64_t(0) }, read).status, Status::NotFound);
}

// A count that needs a field or two of many records reads those fields (and the key it reads
// by), and leaves the rest of its buffer alone.
TEST_F(DataFileTest, ReadingSomeFieldsReadsThemAndTheKeyAndNothingElse)
{
    SAMPLE stored = sample(4, "Ana", "B+");
    stored.MARCAS = { 1, 2, 3 };
    stored.NOTAS = QStringLiteral("larga");
    add(stored);
    add(sample(5, "Eva", "B+"));
    const int marks = sampleFile().fieldIndex(QStringLiteral("SAM:MARCAS"));
    // The buffer is filled with "antes" first, so any field left with that value was not read.
    SAMPLE read = sample(0, "antes", "antes");
    // "ANA" finds "Ana": the name key compares without case, as the duplicate test shows.
    ASSERT_TRUE(file->fetchFields(sampleKey("SAM:KNOMBRE"), { QString("ANA") }, { marks }, read).ok());
    EXPECT_EQ(read.MARCAS, (std::array<std::uint8_t, 3> { 1, 2, 3 })) << "every element of the field";
    EXPECT_EQ(read.NOMBRE, "Ana") << "the key's component";
    EXPECT_EQ(read.GRUPO, "antes");
    // NOTAS was "larga" when stored; it is empty because it was neither asked for nor part of the
    // key.
    EXPECT_TRUE(read.NOTAS.isEmpty());
    // On the leading component of a key of duplicates: the first in the key's order.
    ASSERT_TRUE(file->fetchFields(sampleKey("SAM:KGRUPO"), { QString("B+") }, { marks }, read).ok());
    // Codes 4 and 5 share "B+"; the key orders them by code, so 4 comes first.
    EXPECT_EQ(read.CODIGO, 4);
    EXPECT_EQ(file->fetchFields(sampleKey("SAM:KCODIGO"), { std::int64_t(6) }, { marks }, read).status,
        Status::NotFound);

    // A page of them, in the key's order, resumes from the position of its last record.
    std::vector<std::pair<int, int>> paged;
    Position last;
    ASSERT_TRUE(
        file->pageFields(sampleKey("SAM:KGRUPO"), { { QString("B+") } }, Direction::Forward, 1, { marks },
                [&](const RecordRef& ref, const Record& record) {
                    const auto& row = static_cast<const SAMPLE&>(record);
                    paged.emplace_back(row.CODIGO, row.MARCAS[2]);
                    EXPECT_TRUE(row.NOMBRE.isEmpty());
                    // The position of the one record read, in the group key's order, is where the
                    // next page resumes.
                    last = file->positionOf(sampleKey("SAM:KGRUPO"), record, ref.id);
                })
            .ok());
    // Resuming from that position gives the record after it, not the same one again.
    ASSERT_TRUE(file->pageFields(sampleKey("SAM:KGRUPO"), last, Direction::Forward, 5, { marks },
                        [&](const RecordRef&, const Record& record) {
                            const auto& row = static_cast<const SAMPLE&>(record);
                            paged.emplace_back(row.CODIGO, row.MARCAS[2]);
                        })
                    .ok());
    // Record 5 was added with default MARCAS, so its third mark reads 0.
    EXPECT_EQ(paged, (std::vector<std::pair<int, int>> { { 4, 3 }, { 5, 0 } }));
}

TEST_F(DataFileTest, PagesResumeStablyThroughDuplicatesInBothDirections)
{
    // Five records in group "X" share the leading component; the identity orders them.
    for (int code = 1; code <= 9; ++code)
        add(sample(code, QStringLiteral("N%1").arg(code), code % 2 ? "X" : "y"));
    const KeyDesc& key = sampleKey("SAM:KNOMBRE");
    const KeyDesc& group = sampleKey("SAM:KGRUPO");

    std::vector<int> forward;
    Position at;
    // Pages of four until one comes back short: 4 + 4 + 1 records, with the position moved after
    // each record.
    for (;;) {
        int got = 0;
        ASSERT_TRUE(file->page(&key, at, Direction::Forward, 4,
                            [&](const RecordRef& ref, const Record& record) {
                                forward.push_back(static_cast<const SAMPLE&>(record).CODIGO);
                                at = file->positionOf(key, record, ref.id);
                                ++got;
                            })
                        .ok());
        if (got < 4)
            break;
    }
    EXPECT_EQ(forward, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    // "X" sorts before "y" because case is ignored; within a group the code orders records.
    EXPECT_EQ(codes(&group), (std::vector<int> { 1, 3, 5, 7, 9, 2, 4, 6, 8 }));
    EXPECT_EQ(codes(&group, {}, Direction::Backward, 3), (std::vector<int> { 8, 6, 4 }));
    // At-or-after a prefix of the key, and at-or-before it.
    EXPECT_EQ(codes(&group, { { QString("Y") } }, Direction::Forward, 2), (std::vector<int> { 2, 4 }));
    // Backward from "x" starts at the last record of that group, 9, then 7.
    EXPECT_EQ(codes(&group, { { QString("x") } }, Direction::Backward, 2), (std::vector<int> { 9, 7 }));
    EXPECT_EQ(codes(&group, { { QString("x"), std::int64_t(5) } }, Direction::Forward, 2),
        (std::vector<int> { 5, 7 }));
    // In record order, from an identity onwards.
    EXPECT_EQ(codes(nullptr, { {}, 7 }, Direction::Forward), (std::vector<int> { 8, 9 }));
    EXPECT_EQ(codes(nullptr, {}, Direction::Backward, 2), (std::vector<int> { 9, 8 }));

    SAMPLE first;
    SAMPLE last;
    ASSERT_TRUE(file->step(&key, {}, Direction::Forward, first).ok());
    ASSERT_TRUE(file->step(&key, {}, Direction::Backward, last).ok());
    EXPECT_EQ(first.CODIGO, 1);
    EXPECT_EQ(last.CODIGO, 9);
    // No name sorts at or after "Z", so stepping forward finds nothing.
    EXPECT_EQ(file->step(&key, { { QString("Z") } }, Direction::Forward, first).status, Status::NotFound);
}

TEST_F(DataFileTest, ChangeChecksTheVersionItRead)
{
    RecordRef mine = add(sample(1, "Ana"));
    RecordRef theirs = mine;
    // A successful change moves the caller's reference to the new version, one above the old.
    ASSERT_TRUE(file->change(theirs, sample(1, "Ana Maria")).ok());
    EXPECT_EQ(theirs.version, mine.version + 1);

    // mine still holds the old version, so the change is refused and the stored name stays "Ana
    // Maria".
    EXPECT_EQ(file->change(mine, sample(1, "Anita")).status, Status::Changed);
    SAMPLE read;
    ASSERT_TRUE(file->read(mine.id, read).ok());
    EXPECT_EQ(read.NOMBRE, "Ana Maria");

    add(sample(2, "Eva"));
    // "EVA" clashes with "Eva" on the name key, so the version check passing is not enough.
    EXPECT_EQ(file->change(theirs, sample(1, "EVA")).status, Status::Duplicate);
    ASSERT_TRUE(file->remove(theirs.id).ok());
    EXPECT_EQ(file->change(theirs, sample(1, "Ana")).status, Status::NotFound);
    EXPECT_EQ(file->remove(theirs.id).status, Status::NotFound);
}

TEST_F(DataFileTest, IdentitiesAreNeverReusedAndHighestFollowsTheKey)
{
    std::int64_t highest = 0;
    // An empty file has no highest value on the key.
    EXPECT_EQ(file->highest(sampleKey("SAM:KCODIGO"), highest).status, Status::NotFound);
    add(sample(41, "A"));
    const RecordRef last = add(sample(3, "B"));
    ASSERT_TRUE(file->highest(sampleKey("SAM:KCODIGO"), highest).ok());
    // The highest follows the code key, 41, not the record added last, code 3.
    EXPECT_EQ(highest, 41);
    ASSERT_TRUE(file->remove(last.id).ok());
    // The new record's identity is above the removed one, so a freed identity is not handed out
    // again.
    EXPECT_GT(add(sample(4, "C")).id, last.id);
}

TEST_F(DataFileTest, ReadsHoldNoLockBetweenCalls)
{
    for (int code = 1; code <= 5; ++code)
        add(sample(code, QStringLiteral("N%1").arg(code)));
    auto other = DataFile::open(sampleFile());
    ASSERT_TRUE(other.outcome.ok());
    // A zero lock wait makes any lock still held by the reader fail the write at once.
    other.file->setLockWait(std::chrono::milliseconds(0));
    // A page read by this connection leaves the other one free to write at once, even
    // from inside the visitor.
    Outcome written;
    int code = 100;
    file->page(&sampleKey("SAM:KNOMBRE"), {}, Direction::Forward, 2, [&](const RecordRef&, const Record&) {
        ++code;
        // Writing through the other connection inside the visitor; only the last outcome is kept
        // and checked.
        written = other.file->add(sample(code, QStringLiteral("W%1").arg(code)));
    });
    EXPECT_TRUE(written.ok()) << written.errorText().toStdString();
}

TEST_F(DataFileTest, BufferedFillsAndEmptyRecreation)
{
    ASSERT_TRUE(file->beginBuffered().ok());
    for (int code = 1; code <= 300; ++code)
        add(sample(code, QStringLiteral("N%1").arg(code)));
    ASSERT_TRUE(file->flush().ok());
    // flush ends buffered mode, so buffered() reads false afterwards.
    EXPECT_FALSE(file->buffered());
    file.reset();

    // The handle was closed above before the file is recreated; the reopen then finds no records.
    ASSERT_TRUE(DataFile::createEmpty(sampleFile()).ok());
    auto again = DataFile::open(sampleFile());
    ASSERT_TRUE(again.outcome.ok()) << again.outcome.errorText().toStdString();
    std::int64_t records = -1;
    ASSERT_TRUE(again.file->count(records).ok());
    EXPECT_EQ(records, 0);
}

TEST_F(DataFileTest, ScratchCopiesStayInTheWorkingDirectory)
{
    const QString copy = DataFile::copyFileName(sampleFile(), 2);
    // The name keeps five letters of "SAMPLE" and adds the number as three digits: 2 gives
    // "SAMPL002".
    EXPECT_EQ(copy, "SAMPL002.QVM");
    OpenOptions options;
    options.fileName = copy;
    auto opened = DataFile::open(sampleFile(), OpenMode::ReadWrite, options);
    ASSERT_TRUE(opened.outcome.ok());
    ASSERT_TRUE(opened.file->add(sample(1, "Copia")).ok());
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(copy)));
    opened.file.reset();
    EXPECT_TRUE(DataFile::removeFile(copy));
    EXPECT_FALSE(QFileInfo::exists(directory.filePath(copy)));
    SAMPLE read;
    // The copy is its own file: the record added to it is not found in the sample file.
    EXPECT_EQ(file->fetch(sampleKey("SAM:KNOMBRE"), { QString("Copia") }, read).status, Status::NotFound);
}

} // namespace

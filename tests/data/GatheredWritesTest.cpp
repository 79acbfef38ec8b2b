// A connection whose writes reach the disk in runs: every call on a file but a write following
// the last hands what was gathered to the system first, the connection reads back what it wrote,
// and a transaction cut short once its pages reached the file leaves on the disk a journal that
// gives the file back whole, as without the runs.
#include "data/storage/GatheredWrites.h"

#include "data/storage/CheckPragma.h"
#include "data/storage/SqliteConnection.h"
#include "support/ScratchDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace nidora::data::test {
namespace {

const QString kFile = QStringLiteral("GATHERED.QVM");

// Rows from..to, each of about half a page, so that a few hundred fill many pages.
void addRows(sql::Connection& connection, int from, int to)
{
    sql::Statement* insert = connection.prepare("INSERT INTO t VALUES (?, printf('%.2000c', 'x') || ?)");
    for (int row = from; row <= to; ++row) {
        sql::Connection::Use use(insert);
        insert->bind(1, std::int64_t(row));
        insert->bind(2, std::int64_t(row));
        ASSERT_FALSE(insert->step());
        ASSERT_TRUE(insert->ok()) << connection.error().text.toStdString();
    }
}

std::int64_t rowsOf(const QString& path)
{
    sql::Connection plain(path, true, false);
    return pragmaNumber(plain, "SELECT count(*) FROM t");
}

// Rows written in one transaction, with a cache small enough that most pages go into the file
// (their old contents into the journal first) before it ends.
class GatheredWritesTest : public testing::TestWithParam<int> {
protected:
    GatheredWritesTest()
    {
        sql::Connection plain(kFile, false, true);
        EXPECT_TRUE(plain.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"));
        addRows(plain, 1, 300);
    }

    void writeAhead(sql::Connection& gathered)
    {
        ASSERT_TRUE(gathered.isOpen()) << gathered.error().text.toStdString();
        ASSERT_TRUE(gathered.exec("PRAGMA cache_size = 100"));
        ASSERT_TRUE(gathered.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(gathered.exec("DELETE FROM t WHERE id % 3 = 0"));
        addRows(gathered, 1000, 1000 + GetParam());
        ASSERT_TRUE(gathered.exec("UPDATE t SET text = text || 'y' WHERE id <= 300 AND id % 7 = 0"));
    }

    nidora::test::ScratchDirectory scratch;
};

TEST_P(GatheredWritesTest, WhatItWroteIsReadBackAndCommittedWhole)
{
    sql::Connection gathered(kFile, false, false, gatheredWritesVfs());
    writeAhead(gathered);
    EXPECT_EQ(pragmaNumber(gathered, "SELECT count(*) FROM t"), 200 + GetParam() + 1);
    EXPECT_EQ(pragmaNumber(gathered, "SELECT count(*) FROM t WHERE text LIKE '%y'"), 28);
    ASSERT_TRUE(gathered.exec("COMMIT"));

    EXPECT_EQ(rowsOf(kFile), 200 + GetParam() + 1);
    sql::Connection plain(kFile, true, false);
    EXPECT_TRUE(pragmaProblems(plain, "PRAGMA integrity_check").isEmpty());
}

// The files as a kill would leave them: what was handed to the system, not what the runs still
// held. Opening them rolls the transaction back.
TEST_P(GatheredWritesTest, ATransactionCutShortAfterItsPagesReachedTheFileRollsBackWhole)
{
    sql::Connection gathered(kFile, false, false, gatheredWritesVfs());
    writeAhead(gathered);
    ASSERT_EQ(sqlite3_db_cacheflush(gathered.handle()), SQLITE_OK);
    ASSERT_TRUE(QFile::exists(kFile + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::copy(kFile, QStringLiteral("CUT.QVM")));
    ASSERT_TRUE(QFile::copy(kFile + QStringLiteral("-journal"), QStringLiteral("CUT.QVM-journal")));
    ASSERT_TRUE(gathered.exec("ROLLBACK"));

    sql::Connection cut(QStringLiteral("CUT.QVM"), false, false);
    EXPECT_EQ(pragmaNumber(cut, "SELECT count(*) FROM t"), 300);
    EXPECT_EQ(pragmaNumber(cut, "SELECT count(*) FROM t WHERE text LIKE '%y'"), 0);
    EXPECT_TRUE(pragmaProblems(cut, "PRAGMA integrity_check").isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("CUT.QVM-journal"))) << "rolled back on opening";
}

// Rows added in the transaction: fewer than a page of the cache, about the cache, many times it.
INSTANTIATE_TEST_SUITE_P(Sizes, GatheredWritesTest, testing::Values(5, 40, 2000));

// Any call on a file but a write following the last hands what was gathered to the system
// first; the bytes are read beside SQLite, through a descriptor of the test's own.
struct Call {
    const char* name;
    std::function<int(sqlite3_file*)> make;
};

void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.name;
}

class GatheredWritesHandOver : public testing::TestWithParam<Call> {
protected:
    static constexpr sqlite3_int64 kFar = 1 << 20;

    GatheredWritesHandOver()
    {
        sql::Connection plain(kFile, false, true);
        EXPECT_TRUE(plain.exec("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    }
    ~GatheredWritesHandOver() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    QByteArray onDisk(sqlite3_int64 offset, int size)
    {
        if (fd_ < 0)
            fd_ = ::open(QFile::encodeName(kFile).constData(), O_RDONLY | O_CLOEXEC);
        QByteArray bytes(size, '\0');
        const ssize_t read = ::pread(fd_, bytes.data(), std::size_t(size), offset);
        bytes.resize(int(std::max<ssize_t>(read, 0)));
        return bytes;
    }

    nidora::test::ScratchDirectory scratch;
    int fd_ = -1;
};

TEST_P(GatheredWritesHandOver, WhatWasGatheredBeforeTheCall)
{
    sql::Connection gathered(kFile, false, false, gatheredWritesVfs());
    sqlite3_file* file = nullptr;
    ASSERT_EQ(sqlite3_file_control(gathered.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file), SQLITE_OK);
    const QByteArray first(100, 'a');
    const QByteArray second(100, 'b');
    ASSERT_EQ(file->pMethods->xWrite(file, first.data(), 100, kFar), SQLITE_OK);
    ASSERT_EQ(file->pMethods->xWrite(file, second.data(), 100, kFar + 100), SQLITE_OK);
    EXPECT_TRUE(onDisk(kFar, 200).isEmpty()) << "gathered";

    ASSERT_EQ(GetParam().make(file), SQLITE_OK);

    EXPECT_EQ(onDisk(kFar, 200), first + second);
}

INSTANTIATE_TEST_SUITE_P(Calls, GatheredWritesHandOver,
    testing::Values(
        Call { "sync", [](sqlite3_file* f) { return f->pMethods->xSync(f, SQLITE_SYNC_NORMAL); } },
        Call { "size",
            [](sqlite3_file* f) {
                sqlite3_int64 size = 0;
                return f->pMethods->xFileSize(f, &size);
            } },
        Call { "read",
            [](sqlite3_file* f) {
                char header[16];
                return f->pMethods->xRead(f, header, 16, 0);
            } },
        Call { "truncate", [](sqlite3_file* f) { return f->pMethods->xTruncate(f, 2 * (1 << 20)); } },
        Call { "lock", [](sqlite3_file* f) { return f->pMethods->xLock(f, SQLITE_LOCK_SHARED); } },
        Call { "unlock", [](sqlite3_file* f) { return f->pMethods->xUnlock(f, SQLITE_LOCK_NONE); } },
        Call { "control",
            [](sqlite3_file* f) {
                sqlite3_int64 hint = 0;
                return f->pMethods->xFileControl(f, SQLITE_FCNTL_SIZE_HINT, &hint);
            } },
        Call { "another write elsewhere",
            [](sqlite3_file* f) { return f->pMethods->xWrite(f, "c", 1, 4 * (1 << 20)); } }),
    [](const testing::TestParamInfo<Call>& call) {
        QString name = QString::fromLatin1(call.param.name);
        name.remove(QLatin1Char(' '));
        return name.toStdString();
    });

} // namespace
} // namespace nidora::data::test

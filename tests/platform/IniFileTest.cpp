/*
 * Tests the behaviour expected of IniFile on real files in a scratch directory: byte-exact
 * rewrites that change only the targeted line, and lookups that ignore case, spacing, line-ending
 * style and a leading byte order mark. Each fixture writes the starting bytes with putFile, calls
 * read, readInt, write or writeInt on the IniFile bound to the path, then compares the raw bytes
 * with fileBytes. Parameterised tables cover the many layouts of one write or one read. Separate
 * tests cover refused input, all-or-nothing multi-key writes, a missing file, a directory at the
 * path, an oversized line and the integer parsing of toInt.
 */
#include "platform/IniFile.h"

#include "support/ScratchDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nidora::platform {
namespace {

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// matches an expected empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Must return void because ASSERT_TRUE returns from the enclosing function; a failed open ends
// only this helper.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Members initialise in declaration order: the scratch directory exists before path is taken from
// it, and path is set before ini is built from it.
class IniFileTest : public ::testing::Test {
protected:
    test::ScratchDirectory scratch;
    QString path = scratch.filePath(QStringLiteral("nidora.ini"));
    IniFile ini { path };
};

struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

class IniFileWrite : public IniFileTest, public ::testing::WithParamInterface<WriteCase> { };

// Each case seeds the file, writes one key and expects exactly the bytes given in after. Reading
// back must give the value with its outer spaces removed: " a = b " reads as "a = b".
TEST_P(IniFileWrite, ChangesOnlyTheKeyLine)
{
    const WriteCase& c = GetParam();
    putFile(path, c.before);
    ASSERT_TRUE(
        ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)));
    EXPECT_EQ(fileBytes(path), c.after);
    EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
        QString::fromUtf8(c.value).trimmed());
    // The temporary file of the write has replaced the file; none is left beside it.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "nidora.ini" });
}

// The lambda names each instance after its name field, so every name must be unique and made only
// of letters, digits and underscores. The after bytes show that the file's own line ending is kept
// and that a missing final newline is added only when a line is appended. A key before any section
// heading belongs to no section.
INSTANTIATE_TEST_SUITE_P(Files, IniFileWrite,
    ::testing::Values(WriteCase { "CommentsBlankLinesAndOddSpacingKept",
                          "; ajustes\r\n\r\n[otra]\r\nmedico = 9\r\n\r\n[parametros]\r\n  intervalo =  90000 "
                          "\r\nmedico=3\r\n; fin\r\n",
                          "parametros", "medico", "5",
                          "; ajustes\r\n\r\n[otra]\r\nmedico = 9\r\n\r\n[parametros]\r\n  intervalo =  90000 "
                          "\r\nmedico=5\r\n; fin\r\n" },
        WriteCase { "NewKeyAfterLastEntryOfItsSectionLf", "[parametros]\nmedico=3\n\n[otra]\nx=1\n",
            "parametros", "intervalo", "90000", "[parametros]\nmedico=3\nintervalo=90000\n\n[otra]\nx=1\n" },
        WriteCase { "NewKeyInSectionWithoutEntries", "[parametros]\r\n; nada\r\n[otra]\r\n", "parametros",
            "medico", "1", "[parametros]\r\nmedico=1\r\n; nada\r\n[otra]\r\n" },
        WriteCase { "LastLineWithoutNewlineStaysSo", "[parametros]\r\nmedico=3", "parametros", "medico", "4",
            "[parametros]\r\nmedico=4" },
        WriteCase { "NewSectionAfterLastLineWithoutNewline", "[otra]\nx=1", "parametros", "medico", "4",
            "[otra]\nx=1\n[parametros]\nmedico=4\n" },
        WriteCase { "NewKeyAfterLastLineWithoutNewline", "[parametros]\nmedico=3", "parametros", "intervalo",
            "0", "[parametros]\nmedico=3\nintervalo=0\n" },
        WriteCase { "DuplicateSectionFirstWins", "[parametros]\r\nmedico=1\r\n[parametros]\r\nmedico=2\r\n",
            "parametros", "medico", "7", "[parametros]\r\nmedico=7\r\n[parametros]\r\nmedico=2\r\n" },
        WriteCase { "NamesInOtherCaseKeepTheirSpelling", "[PARAMETROS]\r\nMedico=3\r\n", "parametros",
            "medico", "4", "[PARAMETROS]\r\nMedico=4\r\n" },
        WriteCase { "BytesThatAreNotUtf8Kept",
            "; m\xE9"
            "dico\r\n[parametros]\r\nmedico=1\r\n",
            "parametros", "medico", "2",
            "; m\xE9"
            "dico\r\n[parametros]\r\nmedico=2\r\n" },
        WriteCase { "ByteOrderMarkKept", "\xEF\xBB\xBF[parametros]\nmedico=1\n", "parametros", "medico", "2",
            "\xEF\xBB\xBF[parametros]\nmedico=2\n" },
        WriteCase { "SameKeyBeforeAnySectionUntouched", "medico=9\n[parametros]\n", "parametros", "medico",
            "1", "medico=9\n[parametros]\nmedico=1\n" },
        WriteCase { "ValueWrittenAsGiven", "[parametros]\r\n", "parametros", "texto", " a = b ",
            "[parametros]\r\ntexto= a = b \r\n" },
        WriteCase { "EmptyFileGetsCrLf", "", "parametros", "medico", "3", "[parametros]\r\nmedico=3\r\n" }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* expected;
};

class IniFileRead : public IniFileTest, public ::testing::WithParamInterface<ReadCase> { };

TEST_P(IniFileRead, FindsTheValue)
{
    const ReadCase& c = GetParam();
    putFile(path, c.file);
    EXPECT_EQ(
        ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
}

// Sections and keys match regardless of case and surrounding blanks, and the value is everything
// after the first '='. Only the first section of a repeated name is searched, so a key found only
// in a later duplicate reads empty.
INSTANTIATE_TEST_SUITE_P(Files, IniFileRead,
    ::testing::Values(ReadCase { "CrLf", "[parametros]\r\nmedico=3\r\n", "parametros", "medico", "3" },
        ReadCase { "Lf", "[parametros]\nmedico=3\n", "parametros", "medico", "3" },
        ReadCase { "NoFinalNewline", "[parametros]\nmedico=3", "parametros", "medico", "3" },
        ReadCase { "OtherCase", "[ParaMetros]\nMEDICO=3\n", "parametros", "medico", "3" },
        ReadCase { "SpacesTrimmed", "  [ parametros ]  \n\tmedico  =  3  \n", "parametros", "medico", "3" },
        ReadCase { "FirstOfDuplicateSections", "[parametros]\nmedico=1\n[parametros]\nmedico=2\nx=5\n",
            "parametros", "medico", "1" },
        ReadCase { "KeyOnlyInLaterDuplicateSection", "[parametros]\nmedico=1\n[parametros]\nx=5\n",
            "parametros", "x", "" },
        ReadCase {
            "FirstOfDuplicateKeys", "[parametros]\nmedico=1\nmedico=2\n", "parametros", "medico", "1" },
        ReadCase { "KeyOfAnotherSection", "[otra]\nmedico=1\n[parametros]\n", "parametros", "medico", "" },
        ReadCase { "CommentedOut", "[parametros]\n;medico=1\n", "parametros", "medico", "" },
        ReadCase { "EqualsInValue", "[parametros]\nclave=a=b\n", "parametros", "clave", "a=b" },
        ReadCase { "MissingSection", "[otra]\nmedico=1\n", "parametros", "medico", "" },
        ReadCase { "ByteOrderMark", "\xEF\xBB\xBF[parametros]\nmedico=3\n", "parametros", "medico", "3" }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Reading a missing file gives an empty string and zero, and it must not create the file.
TEST_F(IniFileTest, MissingFileReadsEmptyAndZero)
{
    EXPECT_EQ(ini.read("parametros", "medico"), QString());
    EXPECT_EQ(ini.readInt("parametros", "medico"), 0);
    EXPECT_FALSE(QFile::exists(path));
}

// Creating a file uses CRLF. The second writeInt lands after the first key of the same section,
// and negative numbers keep their minus sign.
TEST_F(IniFileTest, MissingFileIsCreatedWithCrLf)
{
    ASSERT_TRUE(ini.writeInt("parametros", "horario11", 2880001));
    ASSERT_TRUE(ini.writeInt("parametros", "horario21", -5));
    EXPECT_EQ(fileBytes(path), QByteArray("[parametros]\r\nhorario11=2880001\r\nhorario21=-5\r\n"));
}

// Each refused write would produce a file that does not read back as written. Line breaks in the
// value would start new lines. A key with '=', a leading ';' or a leading blank, an empty key, a
// section with ']' or an empty section are also refused. All must return false and leave the bytes
// untouched.
TEST_F(IniFileTest, RefusesWhatWouldNotReadBackAndLeavesTheFile)
{
    const QByteArray before("[parametros]\r\nmedico=3\r\n");
    putFile(path, before);
    struct Refused {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Refused& r :
        { Refused { "parametros", "medico", "3\r\n[otra]" }, Refused { "parametros", "medico", "3\nx=1" },
            Refused { "parametros", "me=dico", "1" }, Refused { "parametros", ";medico", "1" },
            Refused { "parametros", "", "1" }, Refused { "parametros", " medico", "1" },
            Refused { "para]metros", "medico", "1" }, Refused { "", "medico", "1" } }) {
        EXPECT_FALSE(
            ini.write(QString::fromUtf8(r.section), QString::fromUtf8(r.key), QString::fromUtf8(r.value)))
            << r.section << " / " << r.key;
    }
    EXPECT_EQ(fileBytes(path), before);
}

// Existing keys are changed in place, and new ones follow the section's last entry in the order
// given. A batch with one refused value fails as a whole: medico stays 4 and horario21 is never
// added.
TEST_F(IniFileTest, SeveralKeysInOneRewriteAllOrNothing)
{
    putFile(path, "[parametros]\nmedico=3\n[otra]\n");
    ASSERT_TRUE(ini.write("parametros",
        IniEntries { { "horario11", "2880001" }, { "medico", "4" }, { "intervalo", "90000" } }));
    EXPECT_EQ(
        fileBytes(path), QByteArray("[parametros]\nmedico=4\nhorario11=2880001\nintervalo=90000\n[otra]\n"));

    EXPECT_FALSE(ini.write("parametros", IniEntries { { "medico", "5" }, { "horario21", "1\n[x]" } }));
    EXPECT_EQ(ini.readInt("parametros", "medico"), 4);
    EXPECT_EQ(ini.read("parametros", "horario21"), QString());
}

// A directory stands at the file's path. Reading gives empty, writing fails, and the directory is
// not replaced by a temporary file.
TEST_F(IniFileTest, PathThatCannotBeReadIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir(scratch.path()).mkdir("nidora.ini"));
    EXPECT_EQ(ini.read("parametros", "medico"), QString());
    EXPECT_FALSE(ini.write("parametros", "medico", "3"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A line of megabytes (a damaged file) is read only in part, and the keys after it as usual, a
// last line without its end included.
TEST_F(IniFileTest, AVeryLongLineIsNotReadWhole)
{
    // Both long lines are 4 MiB of '7'. The second has no line end, which exercises the last-line
    // case.
    const QByteArray huge(4 * 1024 * 1024, '7');
    putFile(path, "[parametros]\r\nmedico=" + huge + "\r\nintervalo=90000\r\nnotas=" + huge);

    // The first 1024 bytes of the line are kept. Minus the 7 bytes of "medico=", that leaves 1017
    // digits, and that many digits overflow int, so readInt gives 0. The key after the long line
    // is still found. "notas=" is 6 bytes, so 1018 digits remain.
    EXPECT_EQ(ini.read(QStringLiteral("parametros"), QStringLiteral("medico")),
        QString(1024 - 7, QLatin1Char('7')));
    EXPECT_EQ(ini.readInt(QStringLiteral("parametros"), QStringLiteral("medico")), 0);
    EXPECT_EQ(ini.readInt(QStringLiteral("parametros"), QStringLiteral("intervalo")), 90000);
    EXPECT_EQ(ini.read(QStringLiteral("parametros"), QStringLiteral("notas")).size(), 1024 - 6);
}

// Only trimmed decimal text with an optional sign counts. Trailing letters, fractions, hex or a
// value beyond int range give 0, while 2147483647, the int maximum, is kept.
TEST(IniFileToInt, DecimalTextOrZero)
{
    const std::pair<const char*, int> cases[] = { { "0", 0 }, { "", 0 }, { "3", 3 }, { "256", 256 },
        { " 7 ", 7 }, { "abc", 0 }, { "-2", -2 }, { "+4", 4 }, { "12abc", 0 }, { "1.5", 0 }, { "0x10", 0 },
        { "2147483647", 2147483647 }, { "99999999999", 0 } };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(IniFile::toInt(QString::fromUtf8(text)), number) << '"' << text << '"';
}

} // namespace
} // namespace nidora::platform

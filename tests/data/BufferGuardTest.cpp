#include "AccessTestFixture.h"

#include "data/access/BufferGuard.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace nidora::data::test {
namespace {

using testing::ElementsAreArray;

// Two reasons on file; the buffer holds "Gripe" as read, edited to "Gripe A" by a form.
class BufferGuardTest : public AccessTest {
protected:
    void SetUp() override
    {
        store(reasonNamed("Gripe"));
        store(reasonNamed("Tos"));
        ASSERT_EQ(reasons().open(), AccessResult::Ok);
        read("Gripe");
        reason().MOTIVO = QStringLiteral("Gripe A");
    }

    static MOTIVOS reasonNamed(const char* name)
    {
        MOTIVOS r;
        r.MOTIVO = QString::fromUtf8(name);
        return r;
    }
    AccessObject& reasons() { return access(FileId::MOTIVOS); }
    MOTIVOS& reason() { return data.buffer<MOTIVOS>(); }
    void read(const char* name)
    {
        reason().MOTIVO = QString::fromUtf8(name);
        ASSERT_EQ(reasons().fetch(reasons().key("MOT:KMOTIVO")), AccessResult::Ok);
    }
    // Writes the buffer over the record last read, and gives the reasons then on file.
    std::vector<QString> changedOnFile()
    {
        EXPECT_EQ(reasons().change(), AccessResult::Ok);
        std::vector<QString> stored;
        for (const MOTIVOS& r : all<MOTIVOS>())
            stored.push_back(r.MOTIVO);
        return stored;
    }
};

TEST_F(BufferGuardTest, NestedGuardsEachPutBackWhatTheyFoundWhenTheCallThrows)
{
    try {
        const BufferGuard outer(reasons());
        read("Tos");
        reason().MOTIVO = QStringLiteral("Tos B");
        try {
            const BufferGuard inner(reasons());
            read("Gripe");
            throw std::runtime_error("the call failed");
        } catch (const std::runtime_error&) {
            EXPECT_EQ(reason().MOTIVO, QStringLiteral("Tos B"));
        }
        read("Gripe");
        throw std::runtime_error("the call failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(reason().MOTIVO, QStringLiteral("Gripe A"));
    // The record last read is back too: the change goes over "Gripe".
    EXPECT_EQ(changedOnFile(), (std::vector<QString> { "Gripe A", "Tos" }));
}

struct KeptCase {
    const char* name;
    BufferGuard::Keeps keeps;
    bool released;
    const char* buffer; // after the guard
    std::vector<QString> stored; // after the buffer is written over the record last read
};

class BufferGuardKeepsTest : public BufferGuardTest, public testing::WithParamInterface<KeptCase> { };

TEST_P(BufferGuardKeepsTest, WhatIsPutBackAfterTheCallReadAnotherRecord)
{
    const KeptCase& c = GetParam();
    {
        BufferGuard kept(reasons(), c.keeps);
        read("Tos");
        if (c.released)
            kept.release();
    }
    EXPECT_EQ(reason().MOTIVO, QString::fromUtf8(c.buffer));
    EXPECT_THAT(changedOnFile(), ElementsAreArray(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BufferGuardKeepsTest,
    testing::Values(
        KeptCase { "Everything", BufferGuard::Keeps::Everything, false, "Gripe A", { "Gripe A", "Tos" } },
        KeptCase { "BufferOnly", BufferGuard::Keeps::BufferOnly, false, "Gripe A", { "Gripe", "Gripe A" } },
        KeptCase { "Released", BufferGuard::Keeps::Everything, true, "Tos", { "Gripe", "Tos" } }),
    [](const testing::TestParamInfo<KeptCase>& each) { return std::string(each.param.name); });

} // namespace
} // namespace nidora::data::test

#pragma once

#include "data/records/ScratchRecords.h"
#include "data/storage/DataFile.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// What a window that fills a copy of GRAFICO of its own leaves in the working directory while
// its chart is shown: the copy's points and the copies' files.
namespace nidora::clinical::test {

// The points of the one window that has filled its own copy of GRAFICO, in key order.
inline std::vector<data::GRAFICO> ownCopyPoints()
{
    const QStringList copies = QDir::current().entryList({ QStringLiteral("GRAFI???.QVM") });
    EXPECT_EQ(copies.size(), 1) << qPrintable(copies.join(QLatin1Char(' ')));
    std::vector<data::GRAFICO> read;
    if (copies.size() != 1)
        return read;
    data::OpenOptions options;
    options.fileName = copies.front();
    const data::FileDesc& desc = data::fileDesc(data::FileId::GRAFICO);
    auto opened = data::DataFile::open(desc, data::OpenMode::ReadOnly, options);
    EXPECT_TRUE(opened.outcome.ok());
    if (opened.file)
        opened.file->page(desc.key(QStringLiteral("GRA:KSERIE")), {}, data::Direction::Forward, 1000,
            [&](const data::RecordRef&, const data::Record& r) {
                read.push_back(static_cast<const data::GRAFICO&>(r));
            });
    return read;
}

// The copies of GRAFICO and their lock files.
inline QStringList scratchCopiesOnDisk()
{
    return QDir::current().entryList({ QStringLiteral("GRAFI???.*") });
}

} // namespace nidora::clinical::test

#pragma once

#include "views/ProgramPreviewer.h"
#include "views/ReportPass.h"

#include "data/AccessTestFixture.h"

#include <QPainter>

#include <functional>
#include <vector>

namespace nidora::views::test {

// A layout of three consultations a page that notes what it printed. Each page shows its
// number ("Hoja 2."); the pages before the one still open are finished.
class NotingBands : public ReportBands {
public:
    void detail(const data::Record& record) override
    {
        if (printed.size() % 3 == 0)
            ++pages;
        printed.push_back(static_cast<const data::CONSULTAS&>(record).CODIGO);
    }
    int pageCount() const override { return pages; }
    std::vector<ReportPage> takeFinishedPages() override { return upTo(pages - 1); }
    std::vector<ReportPage> closePages() override { return upTo(pages); }

    std::vector<std::int32_t> printed;
    int pages = 0;

private:
    std::vector<ReportPage> upTo(int last)
    {
        std::vector<ReportPage> made;
        while (taken_ < last) {
            ReportPage page;
            QPainter painter(&page);
            painter.drawText(QPointF(500, 500), QStringLiteral("Hoja %1.").arg(++taken_));
            painter.end();
            made.push_back(std::move(page));
        }
        return made;
    }
    int taken_ = 0;
};

// The numbers NotingBands showed on the pages, in order.
inline std::vector<int> pageNumbersOf(const std::vector<ReportPage>& pages)
{
    std::vector<int> numbers;
    for (const ReportPage& page : pages) {
        const QByteArray& bytes = page.records();
        const qsizetype at = bytes.indexOf("Hoja ");
        numbers.push_back(at < 0 ? 0 : bytes.mid(at + 5, bytes.indexOf('.', at) - at - 5).toInt());
    }
    return numbers;
}

// Stands in for the previewer: keeps what it was handed and answers Completed.
class PreviewSink : public ReportPreviewer {
public:
    Response preview(std::vector<ReportPage> pages, const PreviewOptions& options) override
    {
        previewed.push_back(int(pages.size()));
        zooms.push_back(options.zoom);
        for (ReportPage& page : pages)
            handed.push_back(std::move(page));
        if (onPreview)
            onPreview();
        return Completed;
    }
    std::vector<int> previewed;
    std::vector<QString> zooms;
    // Every page handed over, in order.
    std::vector<ReportPage> handed;
    // Looks at the screen while the preview would be shown.
    std::function<void()> onPreview;
};

// Stands in for a previewer that shows pages as they come: notes what it had when it opened,
// then takes the rest as the screen's does, a stretch of the pass at a time, or leaves at once.
class FeedSink : public ReportPreviewer {
public:
    Response preview(std::vector<ReportPage>, const PreviewOptions&) override
    {
        ++previewedWhole;
        return Completed;
    }
    bool takesPagesAsTheyCome() const override { return true; }
    Response previewAsTheyCome(std::vector<ReportPage> first, PageFeed& rest, const PreviewOptions&) override
    {
        firstPages = int(first.size());
        percentAtFirst = rest.percent();
        if (onFirst)
            onFirst();
        pages = std::move(first);
        if (leaveAtOnce) {
            rest.cancel();
            return Cancelled;
        }
        while (rest.more(pages)) { }
        return rest.whole() ? Completed : Cancelled;
    }
    int previewedWhole = 0;
    int firstPages = -1;
    int percentAtFirst = -1;
    std::vector<ReportPage> pages;
    bool leaveAtOnce = false;
    std::function<void()> onFirst;
};

// Makes a previewer the program's previewer (ProgramPreviewer.h) while it lives.
class ProgramPreviewerOverride {
public:
    explicit ProgramPreviewerOverride(ReportPreviewer& target)
    {
        setProgramPreviewer([&target] { return std::make_unique<Forwarding>(target); });
    }
    ~ProgramPreviewerOverride() { setProgramPreviewer({}); }
    ProgramPreviewerOverride(const ProgramPreviewerOverride&) = delete;
    ProgramPreviewerOverride& operator=(const ProgramPreviewerOverride&) = delete;

private:
    struct Forwarding final : ReportPreviewer {
        explicit Forwarding(ReportPreviewer& to)
            : target(to)
        {
        }
        Response preview(std::vector<ReportPage> pages, const PreviewOptions& options) override
        {
            return target.preview(std::move(pages), options);
        }
        ReportPreviewer& target;
    };
};

// Patient 2 has consultations 1 to 120, dated backwards (so in key order they come from 120
// down to 1); patients 1 and 3 one each.
inline void storeConsultations(data::DataFile& file)
{
    ASSERT_TRUE(file.beginBuffered().ok());
    const auto add = [&](const data::CONSULTAS& c) { ASSERT_TRUE(file.add(c).ok()); };
    add(nidora::test::consultation(500, 1));
    for (std::int32_t code = 1; code <= 120; ++code) {
        data::CONSULTAS c = nidora::test::consultation(code, 2);
        c.FECHA = 90000 - code;
        add(c);
    }
    add(nidora::test::consultation(501, 3));
    ASSERT_TRUE(file.flush().ok());
}

// The consultations of one patient by CON:KPACIENTE.
inline SortOrder consultationsOf(const data::KeyDesc& byPatient, std::int64_t patientCode)
{
    return { &byPatient, LocatorKind::None, {},
        [patientCode] { return std::vector<data::FieldValue> { patientCode }; } };
}

} // namespace nidora::views::test

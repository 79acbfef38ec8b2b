/*
 * Lists the names in OUTPUT, in OUT:K1 order, one line each, under a header that gives the
 * selected blood group and a Nombre caption.
 */
#include "reports/ReportParts.h"
#include "reports/ReportRun.h"
#include "reports/Reports.h"

#include "data/records/ScratchRecords.h"
#include "views/ProgramGlobals.h"

namespace nidora::reports {
namespace {

// The names of the people of one blood group, patients, mothers and fathers in one list.
class BloodGroupList final : public ReportLayout {
protected:
    double pageHeader(BandPainter& band) override
    {
        double y = header(band, { QStringLiteral("Lista de"), QStringLiteral("Grupos sanguineos") });
        y += selectionLine(
            band, y, { { QStringLiteral("Grupo:"), shownText("@s3", views::AppGlobals.SELECTGRUPO) } });
        // The rule lies 30 below the selection line; the caption starts 80 below it, clear of the
        // rule.
        band.rule(y + 30);
        y += 80;
        band.text(0, y, QStringLiteral("Nombre"), courier(8, true));
        return y + lineHeight(courier(8, true));
    }
    void printDetail(const data::Record& record) override
    {
        const QString name = shownText("@s30", static_cast<const data::OUTPUT&>(record).STRING1);
        // Each name gets its line height plus 20 and is drawn 10 down, so the lines keep a small
        // gap.
        printDetailBand({ lineHeight(courier(8)) + 20,
            [name](BandPainter& band) { band.text(0, 10, name, courier(8)); } });
    }
};

} // namespace

void PrintGRUPOS()
{
    BloodGroupList layout;
    runLayout({ .procedure = "PrintGRUPOS", .file = data::FileId::OUTPUT, .key = "OUT:K1" }, layout);
}

} // namespace nidora::reports

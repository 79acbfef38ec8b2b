// The chart drawn with QPainter: in its window at its place, into a JPEG file that reads back,
// on the clipboard, and on the printer once the print dialog was confirmed.
#include "platform/PainterChart.h"

#include "platform/PagePrinter.h"
#include "platform/PrinterSetup.h"
#include "platform/PrinterSetupDouble.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

namespace nidora::platform {
namespace {

using namespace chart;

// The chart fills a 682x380 frame placed at (4,34) in a 700x430 window. The colour 0xFACE87 is
// expected back as red 0x87, green 0xCE, blue 0xFA, its lowest byte being red. The x axis runs 0
// to 12 with 13 ticks, one per unit, and the y axis 0 to 14 with 15.
class PainterChartTest : public ::testing::Test {
protected:
    PainterChartTest()
    {
        window.resize(700, 430);
        chart.create(&window, Frame { QRect(4, 34, 682, 380), 0xFACE87, 3 });
        chart.addRegion(Region { 5, 8, -8, -5, {} });
        chart.addCaption(Caption { QStringLiteral("PESO - Primer Año") });
        chart.addGrid(Grid { 0xFFFFFF });
        Axis x;
        x.kind = Axis::Kind::X;
        x.min = 0;
        x.max = 12;
        x.ticks = 13;
        Axis y;
        y.kind = Axis::Kind::Y;
        y.min = 0;
        y.max = 14;
        y.ticks = 15;
        chart.addAxis(x);
        chart.addAxis(y);
        chart.addLineSeries(LineSeries { { 0, 1, 2 }, { 3.2, 4.1, 5 }, 0xFF901E, 71, 2, 21 });
        chart.setZoom(Zoom {});
    }

    // Declared before chart, so the window is destroyed after the chart whose widget it parents.
    QWidget window;
    PainterChart chart;
    QTemporaryDir folder;
};

// Close to the colour, as a JPEG keeps colours only nearly.
bool near(QColor seen, QColor wanted)
{
    // A difference under 16 per channel counts as the same colour.
    return std::abs(seen.red() - wanted.red()) < 16 && std::abs(seen.green() - wanted.green()) < 16
        && std::abs(seen.blue() - wanted.blue()) < 16;
}

// Pixel (1,1) of the grabbed widget shows the frame colour. After reset, no child widget remains
// in the window and saving a JPEG fails.
TEST_F(PainterChartTest, IsShownInItsWindowAtItsPlaceOnceDrawnAndGoesWithReset)
{
    ASSERT_NE(chart.widget(), nullptr);
    EXPECT_EQ(chart.widget()->parentWidget(), &window);
    EXPECT_EQ(chart.widget()->geometry(), QRect(4, 34, 682, 380));
    window.show();
    EXPECT_FALSE(chart.widget()->isVisible()) << "nothing is shown before the drawing";
    chart.draw();
    EXPECT_TRUE(chart.widget()->isVisible());
    const QImage shown = chart.widget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0x87, 0xCE, 0xFA));

    chart.reset();
    EXPECT_EQ(chart.widget(), nullptr);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(chart.saveJpeg(folder.filePath(QStringLiteral("gone.jpg")), QSize(682, 380), 100))
        << "no chart, no file";
}

// The file name has a space and a non-ASCII letter. The reader's format checks the content is
// JPEG, not just the extension. A missing folder and a zero size must both fail, and the zero size
// must leave no file.
TEST_F(PainterChartTest, SavesAReadableJpegAtTheSizeAskedAndSaysWhenItCannot)
{
    chart.draw();
    const QString file = folder.filePath(QStringLiteral("PESO - Primer Año.jpg"));
    ASSERT_TRUE(chart.saveJpeg(file, QSize(682, 380), 100));
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(682, 380));
    EXPECT_TRUE(near(read.pixelColor(1, 1), QColor(0x87, 0xCE, 0xFA)));

    EXPECT_FALSE(
        chart.saveJpeg(folder.filePath(QStringLiteral("no such folder/chart.jpg")), QSize(682, 380), 100));
    EXPECT_FALSE(chart.saveJpeg(folder.filePath(QStringLiteral("empty.jpg")), QSize(0, 0), 100));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("empty.jpg"))));
}

// The clipboard keeps the image lossless, so the frame colour is compared exactly, unlike the
// JPEG.
TEST_F(PainterChartTest, CopiesTheDrawnChartToTheClipboard)
{
    chart.draw();
    ASSERT_TRUE(chart.copyToClipboard());
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(682, 380));
    EXPECT_EQ(copied.pixelColor(1, 1), QColor(0x87, 0xCE, 0xFA));
}

TEST_F(PainterChartTest, DraggingOverTheLinesZoomsInAndADoubleClickShowsThemWhole)
{
    window.show();
    chart.draw();
    QWidget* shown = chart.widget();
    const QImage whole = shown->grab().toImage();
    // The release event carries no held buttons, as a real release does. Events are sent directly,
    // so each takes effect before the next line.
    const auto mouse = [shown](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, shown->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(shown, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(120, 120));
    mouse(QEvent::MouseMove, QPoint(300, 250));
    mouse(QEvent::MouseButtonRelease, QPoint(300, 250));
    // The drag from (120,120) to (300,250) must change what is shown, and the double click must
    // bring back exactly the first image.
    EXPECT_NE(shown->grab().toImage(), whole);
    mouse(QEvent::MouseButtonDblClick, QPoint(200, 200));
    EXPECT_EQ(shown->grab().toImage(), whole);
}

// The dialog double stays in place only while useDialog lives. programPrinter is shared by the
// whole program, so output goes to a PDF file here and is set back at the end. Print returns
// before the user answers; the outcome arrives only through the callback.
TEST_F(PainterChartTest, PrintsThroughThePrintDialogOnTheProgramsPrinter)
{
    chart.draw();
    test::PrinterSetupDouble dialog;
    PrinterSetupService::Override useDialog(dialog);
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.filePath(QStringLiteral("chart.pdf"));
    printer.setOutputFileName(file);

    std::vector<PrintOutcome> outcomes;
    chart.print(&window, [&outcomes](PrintOutcome outcome) { outcomes.push_back(outcome); });
    EXPECT_TRUE(outcomes.empty()) << "waits for the user";
    ASSERT_EQ(dialog.parents, std::vector<QWidget*> { &window });
    // Refusing the dialog reports Cancelled and writes nothing.
    dialog.answer(false);
    EXPECT_EQ(outcomes, std::vector<PrintOutcome> { PrintOutcome::Cancelled });
    EXPECT_FALSE(QFileInfo::exists(file));

    chart.print(&window, [&outcomes](PrintOutcome outcome) { outcomes.push_back(outcome); });
    // What was asked for is printed, whatever happens to the chart meanwhile.
    chart.reset();
    dialog.answer(true);
    EXPECT_EQ(outcomes.back(), PrintOutcome::Printed);
    // A non-empty PDF shows the page was drawn even though the chart was reset before the answer.
    EXPECT_GT(QFileInfo(file).size(), 1000);
    // Restores the shared printer so later tests do not print into this temporary file.
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
}

// The replacement printer calls its completion before print returns, so outcome is already set
// when checked.
TEST_F(PainterChartTest, APageThatCannotBeDrawnOnIsAFailedPrint)
{
    chart.draw();
    struct Unprintable final : PagePrinter {
        void print(QWidget*, PagePainter paint, Completion done) override
        {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat); // no file named: nothing can be drawn
            done(paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed);
        }
    } unprintable;
    PagePrinterService::Override use(unprintable);
    std::optional<PrintOutcome> outcome;
    chart.print(&window, [&outcome](PrintOutcome answered) { outcome = answered; });
    EXPECT_EQ(outcome, PrintOutcome::Failed);
}

// The chart keeps within the printer's margins, also on a printer drawing over the whole paper,
// as printing a report leaves the program's printer.
TEST_F(PainterChartTest, APrintedChartKeepsWithinThePrintersMargins)
{
    const QSize size(682, 380);
    // With fullPage false, the printer's coordinates start at the margin corner, so placed is
    // moved by the left and top margins to compare it on the paper. With fullPage true, they
    // already start at the paper corner.
    for (const bool fullPage : { false, true }) {
        SCOPED_TRACE(fullPage ? "drawing over the whole paper" : "drawing within the margins");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Unequal margins of 20, 15, 20 and 25 mm make a shift or an edge mix-up show.
        printer.setPageMargins(QMarginsF(20, 15, 20, 25), QPageLayout::Millimeter);
        printer.setFullPage(fullPage);
        const QPageLayout layout = printer.pageLayout();
        const int resolution = printer.resolution();
        const QMargins margins = layout.marginsPixels(resolution);
        const QRect printable = layout.fullRectPixels(resolution).marginsRemoved(margins);
        // On the paper, whatever corner the printer draws from.
        const QRect placed = PainterChart::placeOnPage(printer, size);
        const QRect onPaper = fullPage ? placed : placed.translated(margins.left(), margins.top());
        EXPECT_TRUE(printable.contains(onPaper)) << "placed at " << onPaper.x() << "," << onPaper.y() << " "
                                                 << onPaper.width() << "x" << onPaper.height();
        // The chart starts at the top of the printable area.
        EXPECT_EQ(onPaper.top(), printable.top());
        EXPECT_LE(std::abs(onPaper.width() - printable.width()), 1) << "as wide as the margins allow";
        // Cross-multiplying avoids division: allowing a difference of up to the 682-pixel width
        // lets the height be off by at most one pixel from width times 380 over 682.
        EXPECT_LE(std::abs(onPaper.width() * size.height() - onPaper.height() * size.width()), size.width())
            << "its shape kept";
    }
}

} // namespace
} // namespace nidora::platform

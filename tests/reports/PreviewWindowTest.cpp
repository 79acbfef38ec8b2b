/*
 * Drives the report preview window over pages drawn here and checks its navigation, marking,
 * deleting, thumbnails, printing and saving. reportPage draws a page with a body line "Página n"
 * and the footer placeholder, and bodiesOf and pdfPageCount read back what was printed or saved.
 * ScriptedFeed brings the later pages of a report whose pass is still running, in scripted
 * batches. The fixture opens the window through driver.start, keeps a pointer to it only while
 * run() executes and stores the Response it returns. For the fixture's lifetime it overrides the
 * printer setup and the save-file chooser with objects it holds, so every print and save goes to
 * the scratch directory.
 */
#include "reports/PreviewWindow.h"

#include "framework/KeyCodes.h"
#include "framework/WindowTestSupport.h"
#include "platform/FileChooserDouble.h"
#include "platform/PrinterSetupDouble.h"
#include "reports/PageNumbering.h"
#include "reports/PagePrinting.h"
#include "reports/PageText.h"
#include "reports/PreviewCanvas.h"
#include "reports/StatusBarControl.h"
#include "support/QStringPrinter.h"
#include "support/ScratchDirectory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <optional>

namespace nidora::reports {
namespace {

// A page of a report: its number in the body and the numbering placeholder in the footer.
views::ReportPage reportPage(int n)
{
    // Each page has three marks at fixed coordinates: the body text, a rectangle and
    // kPagePlaceholder in the footer. The tests expect the window to replace the placeholder with
    // "Page n of m", so the footer stays raw until the page count is known.
    views::ReportPage page = views::ReportPage::portrait();
    QPainter painter(&page);
    painter.setFont(QFont("Courier New", 10));
    painter.drawText(QPointF(500, 1000), QStringLiteral("Página %1").arg(n));
    painter.drawRect(QRectF(500, 1500, 7000, 8000));
    painter.drawText(QPointF(3000, 10500), kPagePlaceholder);
    painter.end();
    return page;
}

// Pages are numbered from 1, so the nth page's body reads "Página n", which is what bodiesOf later
// finds.
std::vector<views::ReportPage> reportPages(int count)
{
    std::vector<views::ReportPage> pages;
    for (int n = 1; n <= count; ++n)
        pages.push_back(reportPage(n));
    return pages;
}

// The body line of each page printed or saved, in order.
QStringList bodiesOf(const QString& text)
{
    // Keeps, in order, each trimmed line that starts with "Página", so footers such as "Page 2 of
    // 3" and any other text are dropped.
    QStringList bodies;
    for (const QString& line : text.split('\n'))
        if (line.trimmed().startsWith(QStringLiteral("Página")))
            bodies.append(line.trimmed());
    return bodies;
}

// Returns -1 when the file cannot be opened, so a missing file is not mistaken for an empty one.
// The bytes are read as Latin-1 so each byte maps to one character. "/Type /Page" must be followed
// by a character other than "s", which leaves out the "/Pages" tree node.
int pdfPageCount(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return int(
        QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The rest of a report whose pass is still running: while held, each stretch brings nothing;
// then each brings the next batch of pages, and the last one ends the pass.
class ScriptedFeed final : public views::PageFeed {
public:
    // firstToCome is the number of the first page still to come, and batches holds how many pages
    // each stretch brings once released.
    ScriptedFeed(int firstToCome, std::vector<int> batches)
        : next_(firstToCome)
        , batches_(std::move(batches))
    {
    }
    // While held, the call reports that the pass is still running and adds nothing. Otherwise it
    // appends the front batch and removes it, returning false once no batch is left. For example,
    // ScriptedFeed(3, {2, 2}) adds pages 3 and 4 and returns true, then adds pages 5 and 6 and
    // returns false.
    bool more(std::vector<views::ReportPage>& pages) override
    {
        if (held)
            return true;
        for (int n = 0; n < batches_.front(); ++n)
            pages.push_back(reportPage(next_++));
        batches_.erase(batches_.begin());
        return !batches_.empty();
    }
    // Set fails to make the finished pass report that it did not complete.
    bool whole() const override { return !fails; }
    // The 40 shows in status part 3 as "40%" while held.
    int percent() const override { return held ? 40 : 100; }
    // Records that the window ended the pass itself, so tests can tell this apart from a pass that
    // ended on its own.
    void cancel() override { cancelled = true; }

    bool held = true;
    bool fails = false;
    bool cancelled = false;

private:
    int next_;
    std::vector<int> batches_;
};

class PreviewWindowTest : public framework::test::WindowsTest {
protected:
    // Opens the preview of `count` pages on a logical thread of its own, as a report would.
    // With `rest`, the pages after the first `count` are still to come from it.
    void open(int count, const views::PreviewOptions& options = {}, views::PageFeed* rest = nullptr)
    {
        // The window lives on the stack of this lambda, so window_ is set only while run()
        // executes and is cleared before the object is destroyed. count, options and rest are
        // captured by value because the lambda runs after open returns.
        driver.start([this, count, options, rest] {
            PreviewWindow window(reportPages(count), options, printOptions, rest);
            window_ = &window;
            answer = Response(window.run());
            window_ = nullptr;
        });
        // Waits until the pointer is set and the Next button exists, so the window is built before
        // any test step touches it.
        ASSERT_TRUE(driver.runUntil([this] { return window_ && driver.find(PreviewWindow::kNext); }));
    }
    bool closed()
    {
        // True once run() has returned and stored its Response.
        return driver.runUntil([this] { return answer.has_value(); });
    }

    // These dereference window_, so they can only be used while the preview is open.
    const PreviewState& state() const { return window_->state(); }
    QString status(int part) const { return window_->statusBar().text(part); }
    // A missing widget counts as disabled.
    bool enabled(const char* name) const
    {
        QWidget* found = driver.find(QLatin1String(name));
        return found && found->isEnabled();
    }
    void press(const char* name) { driver.click(QLatin1String(name)); }
    // A failed ASSERT here returns only from this helper, not from the test.
    void setSpin(const char* name, int value)
    {
        auto* spin = qobject_cast<QSpinBox*>(driver.find(QLatin1String(name)));
        ASSERT_NE(spin, nullptr) << name;
        spin->setValue(value);
    }
    // Chooses in the print options and presses OK (or Cancel).
    void printWith(const std::function<void()>& choose, const char* button = "?OkButton")
    {
        // choose runs only after the "Print Options" window exists, so the controls it sets can be
        // found. The button defaults to OK.
        press(PreviewWindow::kPrint);
        ASSERT_TRUE(
            driver.runUntil([this] { return driver.window(QStringLiteral("Print Options")) != nullptr; }));
        choose();
        press(button);
        driver.settle();
    }

    // Files printed or saved land here, and saveChooser.answer names each one in advance.
    nidora::test::ScratchDirectory scratch;
    nidora::test::SaveFileChooserDouble saveChooser;
    // Declared after the objects they refer to, so each Override is built after its object and
    // destroyed before it.
    platform::SaveFileChooserService::Override useSaveChooser { saveChooser };
    nidora::test::PrinterSetupDouble printer;
    platform::PrinterSetupService::Override usePrinter { printer };
    // Read after printing to check the copies and collation that were chosen.
    PrintOptions printOptions;
    PreviewWindow* window_ = nullptr;
    std::optional<Response> answer;
};

TEST_F(PreviewWindowTest, OpensOnTheFirstPageWithThePagesNumbered)
{
    // Status part 2 holds the zoom and part 5 the page position. Page 2's footer is already
    // numbered because all three pages are there from the start.
    open(3);
    EXPECT_TRUE(driver.window(QStringLiteral("Report Preview")));
    EXPECT_EQ(state().pageCount(), 3);
    EXPECT_EQ(status(2), QStringLiteral("Zoom (100%)"));
    EXPECT_EQ(status(5), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(pageTextLines(state().page(2).metafile()).last().trimmed(), QStringLiteral("Page 2 of 3"));
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
}

TEST_F(PreviewWindowTest, PagesStillToComeShowAtOnceAndAreNumberedWhenTheLastHasCome)
{
    // Two pages are given at once, and the feed brings pages 3 to 6 in two batches of two.
    ScriptedFeed feed(3, { 2, 2 });
    open(2, {}, &feed);
    driver.settle();
    EXPECT_EQ(status(5), QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(status(3), QStringLiteral("40%"));
    EXPECT_EQ(pageTextLines(state().page(1).metafile()).last().trimmed(), QLatin1String(kPagePlaceholder))
        << "numbered only once the count is known";
    // Printing, saving and deleting stay disabled while pages are still coming, but marking and
    // moving between pages already work.
    for (const char* waits : { PreviewWindow::kPrint, PreviewWindow::kPrintSingle,
             PreviewWindow::kSaveCurrent, PreviewWindow::kSaveAll, PreviewWindow::kDelete })
        EXPECT_FALSE(enabled(waits)) << waits;
    EXPECT_TRUE(enabled(PreviewWindow::kMark));
    press(PreviewWindow::kNext);
    EXPECT_EQ(state().current(), 2);

    // Releasing the feed lets both batches arrive. The current page stays on 2, the percent text
    // clears, and every footer is renumbered against the final count of 6.
    feed.held = false;
    ASSERT_TRUE(driver.runUntil([this] { return !window_->takingPages(); }));
    driver.settle();
    EXPECT_EQ(state().pageCount(), 6);
    EXPECT_EQ(status(5), QStringLiteral("Page 2 of 6"));
    EXPECT_EQ(status(3), QString());
    QStringList bodies;
    for (int n = 1; n <= 6; ++n) {
        const QStringList lines = pageTextLines(state().page(n).metafile());
        bodies << bodiesOf(lines.join('\n'));
        EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Page %1 of 6").arg(n));
    }
    EXPECT_EQ(
        bodies, QStringList({ "Página 1", "Página 2", "Página 3", "Página 4", "Página 5", "Página 6" }));
    for (const char* ready : { PreviewWindow::kPrint, PreviewWindow::kPrintSingle,
             PreviewWindow::kSaveCurrent, PreviewWindow::kSaveAll, PreviewWindow::kDelete })
        EXPECT_TRUE(enabled(ready)) << ready;
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
    // Leaving after the pass has ended must not call cancel.
    EXPECT_FALSE(feed.cancelled) << "the pass had ended";
}

TEST_F(PreviewWindowTest, LeavingWhilePagesComeEndsTheReportsPass)
{
    // Both ways of leaving, the Exit button and the close box, must cancel a pass that is still
    // running. answer is reset so closed() waits for this round's result.
    for (const bool byCloseBox : { false, true }) {
        answer.reset();
        ScriptedFeed feed(2, { 1 });
        open(1, {}, &feed);
        if (byCloseBox)
            driver.close(QStringLiteral("Report Preview"));
        else
            press(PreviewWindow::kExit);
        ASSERT_TRUE(closed());
        EXPECT_EQ(*answer, Cancelled);
        EXPECT_TRUE(feed.cancelled) << byCloseBox;
    }
}

TEST_F(PreviewWindowTest, APassThatFailsWhilePagesComeClosesThePreview)
{
    ScriptedFeed feed(2, { 1 });
    feed.fails = true;
    // A failing pass closes the preview by itself with Cancelled, and cancel is not called because
    // the pass had already ended.
    open(1, {}, &feed);
    feed.held = false;
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
    EXPECT_FALSE(feed.cancelled);
}

TEST_F(PreviewWindowTest, TheTitleIsTheCaption)
{
    // The first option is the zoom text shown in status part 2, and the second becomes the window
    // title.
    open(1, { QStringLiteral("Zoom (50%)"), QStringLiteral("Historia clínica") });
    EXPECT_TRUE(driver.window(QStringLiteral("Historia clínica")));
    EXPECT_EQ(status(2), QStringLiteral("Zoom (50%)"));
    driver.close(QStringLiteral("Historia clínica"));
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
}

TEST_F(PreviewWindowTest, NavigationIsEnabledWhereItLeadsSomewhere)
{
    open(3);
    // Order: top, previous, next, bottom.
    const auto buttons = [this] {
        return std::vector<bool> { enabled(PreviewWindow::kTop), enabled(PreviewWindow::kPrevious),
            enabled(PreviewWindow::kNext), enabled(PreviewWindow::kBottom) };
    };
    const std::vector<bool> onFirst { false, false, true, true }, between { true, true, true, true },
        onLast { true, true, false, false };
    EXPECT_EQ(buttons(), onFirst);
    press(PreviewWindow::kNext);
    EXPECT_EQ(state().current(), 2);
    EXPECT_EQ(buttons(), between);
    press(PreviewWindow::kBottom);
    EXPECT_EQ(status(5), QStringLiteral("Page 3 of 3"));
    EXPECT_EQ(buttons(), onLast);
    // PageUp moves from page 3 to 2. Of the two PageDowns, the second finds the last page and
    // stays on 3.
    driver.pressKey(QLatin1String(PreviewWindow::kCanvas), keys::PageUp);
    driver.settle();
    EXPECT_EQ(state().current(), 2);
    driver.pressKey(QLatin1String(PreviewWindow::kCanvas), keys::PageDown);
    driver.pressKey(QLatin1String(PreviewWindow::kCanvas), keys::PageDown);
    driver.settle();
    EXPECT_EQ(state().current(), 3);
    press(PreviewWindow::kTop);
    EXPECT_EQ(buttons(), onFirst);
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

TEST_F(PreviewWindowTest, MarksAndDeletesKeepCountsAndTheLastPage)
{
    open(3);
    // Deleting the marked page 2 drops the page count and the mark count together, moves to page 1
    // and clears the status. The former page 3 becomes page 2.
    press(PreviewWindow::kNext);
    press(PreviewWindow::kMark);
    EXPECT_TRUE(state().isMarked(2));
    EXPECT_EQ(status(4), QStringLiteral("Marked"));
    press(PreviewWindow::kDelete);
    EXPECT_EQ(state().pageCount(), 2);
    EXPECT_EQ(state().markedCount(), 0);
    EXPECT_EQ(state().current(), 1);
    EXPECT_EQ(status(4), QString());
    EXPECT_EQ(bodiesOf(pageTextLines(state().page(2).metafile()).join('\n')), QStringList({ "Página 3" }));

    // With no page marked any more, the marked and unmarked choices cannot be taken.
    printWith(
        [this] {
            EXPECT_FALSE(enabled("?MarkedPages"));
            EXPECT_FALSE(enabled("?UnmarkedPages"));
            EXPECT_FALSE(enabled("?PAGEFROM"));
        },
        "?CancelButton");
    // Cancelling the print options also ends the preview, with Cancelled.
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
}

TEST_F(PreviewWindowTest, TheOnlyPageLeftCannotBeDeleted)
{
    open(2);
    // Delete is allowed with two pages, but once one page is left, delete and navigation are all
    // disabled.
    EXPECT_TRUE(enabled(PreviewWindow::kDelete));
    press(PreviewWindow::kDelete);
    EXPECT_EQ(state().pageCount(), 1);
    EXPECT_FALSE(enabled(PreviewWindow::kDelete));
    EXPECT_FALSE(enabled(PreviewWindow::kNext));
    EXPECT_FALSE(enabled(PreviewWindow::kPrevious));
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

// Where a picture's dark pixels are: how many, and the rightmost column holding one.
struct Ink {
    // right stays -1 when the picture has no dark pixel.
    int count = 0;
    int right = -1;
};

// A pixel counts as dark when its gray value is under 128. Because x is the outer loop, right ends
// as the largest x that has one.
Ink inkOf(const QImage& picture)
{
    Ink ink;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                ++ink.count;
                ink.right = x;
            }
    return ink;
}

// The jump's prompt marks its letter: "Page:" with the P underlined, not the "&" shown, and the
// letter leads to the page number.
TEST_F(PreviewWindowTest, TheJumpsPromptShowsItsMnemonicUnderlined)
{
    open(3);
    press(PreviewWindow::kJump);
    ASSERT_TRUE(driver.runUntil([this] { return driver.window(QStringLiteral("Jump to a Report Page")); }));
    // The prompt's name has two leading "?". Its buddy must be the page field, so the mnemonic
    // moves focus there.
    auto* prompt = qobject_cast<QLabel*>(driver.find(QStringLiteral("??PAGEPrompt")));
    ASSERT_NE(prompt, nullptr);
    QWidget* page = driver.find(QStringLiteral("?PAGE"));
    EXPECT_EQ(prompt->buddy(), page);

    // Drawn as "Page:" is, with an underline added: no "&" widens it.
    QLabel plain(QStringLiteral("Page:"));
    // Same font and size as the prompt, so the two pictures compare column by column.
    plain.setFont(prompt->font());
    plain.resize(prompt->size());
    const Ink shown = inkOf(prompt->grab().toImage());
    const Ink unmarked = inkOf(plain.grab().toImage());
    EXPECT_EQ(shown.right, unmarked.right);
    EXPECT_GT(shown.count, unmarked.count) << "the P is underlined";

    press("?CancelButton");
    // The jump dialog must be gone before Exit is pressed in the preview.
    ASSERT_TRUE(driver.runUntil([this] { return !driver.window(QStringLiteral("Jump to a Report Page")); }));
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

TEST_F(PreviewWindowTest, ThumbnailsShowAGridAndAClickZoomsIntoAPage)
{
    open(10);
    press(PreviewWindow::kChangeDisplay);
    ASSERT_TRUE(
        driver.runUntil([this] { return driver.window(QStringLiteral("Change the Report Display")); }));
    // 3 across by 2 down gives 6 thumbnails. With no zoom, the single-page actions are disabled.
    setSpin("?PAGESACROSS", 3);
    setSpin("?PAGESDOWN", 2);
    press("?OkButton");
    driver.settle();
    EXPECT_EQ(state().zoom(), kNoZoom);
    EXPECT_EQ(state().thumbnailsShown(), 6);
    for (const char* single : { PreviewWindow::kMark, PreviewWindow::kDelete, PreviewWindow::kPrintSingle,
             PreviewWindow::kSaveCurrent })
        EXPECT_FALSE(enabled(single)) << single;
    PreviewCanvasWidget& canvas = window_->canvas().canvas();
    ASSERT_EQ(canvas.thumbnails().size(), 6u);
    // Next moves a whole screen of thumbnails, from page 1 to page 7, and only pages 7 to 10
    // remain, so 4 are shown and Next is disabled.
    press(PreviewWindow::kNext);
    EXPECT_EQ(state().current(), 7);
    EXPECT_EQ(state().thumbnailsShown(), 4);
    EXPECT_FALSE(enabled(PreviewWindow::kNext));

    // A click on the third thumbnail shows page 9 at the page's width; a click on it goes back.
    const QRect third = canvas.thumbnails()[2].second;
    EXPECT_EQ(canvas.thumbnails()[2].first, 9);
    // The press goes to the viewport at the rectangle's center, with its global position mapped
    // through the viewport.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(third.center()),
        QPointF(canvas.viewport()->mapToGlobal(third.center())), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.viewport(), &click);
    driver.settle();
    EXPECT_EQ(state().current(), 9);
    EXPECT_EQ(state().zoom(), kPageWidth);
    EXPECT_EQ(canvas.zoomedSize().width() + 16, canvas.viewport()->width());
    EXPECT_TRUE(enabled(PreviewWindow::kMark));
    // The same press again returns to the thumbnails.
    QCoreApplication::sendEvent(canvas.viewport(), &click);
    driver.settle();
    EXPECT_EQ(state().zoom(), kNoZoom);
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

TEST_F(PreviewWindowTest, PrintsTheChosenPagesAsOneJobIntoTheNamedFile)
{
    // The printer must print to a file both before and after the job, so the file chosen applies
    // to this job alone.
    ASSERT_TRUE(printsToFile(printer.printer()));
    // Given without an extension, the file is expected to be written as "informe.pdf", and the
    // chooser is offered the caption plus ".pdf".
    saveChooser.answer = scratch.filePath(QStringLiteral("informe"));
    open(4, { QStringLiteral("Zoom (100%)"), QStringLiteral("Listado") });
    printWith([this] {
        driver.click(QStringLiteral("?RangeOfPages"));
        driver.settle();
        EXPECT_TRUE(enabled("?PAGEFROM"));
        setSpin("?PAGEFROM", 2);
        setSpin("?PAGETO", 3);
        setSpin("?PRINTCOPIES", 3);
        driver.click(QStringLiteral("?PRINTCOLLATE"));
    });
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Completed);
    EXPECT_EQ(saveChooser.askedName, QStringLiteral("Listado.pdf"));
    // Pages 2 and 3, three copies each, give 6 PDF pages. The printer's own copy count stays 1, so
    // the window lays out the copies itself within one job.
    EXPECT_EQ(pdfPageCount(scratch.filePath(QStringLiteral("informe.pdf"))), 6);
    EXPECT_EQ(printer.printer().docName(), QStringLiteral("Listado"));
    EXPECT_EQ(printer.printer().copyCount(), 1);
    EXPECT_EQ(printOptions.copies, 3);
    EXPECT_TRUE(printOptions.collate);
    // The file was for that job only.
    EXPECT_TRUE(printsToFile(printer.printer()));
}

TEST_F(PreviewWindowTest, AChoiceOfNoPagePrintsNothingAndSaysSo)
{
    // A range from 3 to 2 holds no page, so a message is shown, no file is written, the chooser is
    // never asked and the preview stays open.
    saveChooser.answer = scratch.filePath(QStringLiteral("nada.pdf"));
    open(3);
    printWith([this] {
        driver.click(QStringLiteral("?RangeOfPages"));
        setSpin("?PAGEFROM", 3);
        setSpin("?PAGETO", 2);
    });
    EXPECT_TRUE(driver.answer(QStringLiteral("no se imprimió nada"), QStringLiteral("OK")));
    driver.settle();
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("nada.pdf"))));
    EXPECT_EQ(saveChooser.asked, 0);
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

TEST_F(PreviewWindowTest, TheCurrentPagePrintsAloneAndThePreviewStays)
{
    saveChooser.answer = scratch.filePath(QStringLiteral("una.pdf"));
    // Printing the current page (3) writes a one-page file and leaves the preview open.
    open(3);
    press(PreviewWindow::kBottom);
    press(PreviewWindow::kPrintSingle);
    driver.settle();
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(pdfPageCount(scratch.filePath(QStringLiteral("una.pdf"))), 1);
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*answer, Cancelled);
}

TEST_F(PreviewWindowTest, SavesTheCurrentPageAsMetafileOrText)
{
    open(2);
    press(PreviewWindow::kNext);
    const struct {
        const char* name;
        bool metafile;
    } cases[] = { { "pagina.WMF", true }, { "pagina2.wmf", true }, { "pagina.txt", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveChooser.answer = scratch.filePath(QLatin1String(c.name));
        press(PreviewWindow::kSaveCurrent);
        driver.settle();
        EXPECT_EQ(saveChooser.askedTitle, QStringLiteral("Save Current Page to File..."));
        QFile saved(saveChooser.answer);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (c.metafile) {
            EXPECT_EQ(bytes, state().page(2).metafile());
        } else {
            EXPECT_EQ(bodiesOf(QString::fromUtf8(bytes)), QStringList({ "Página 2" }));
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Page 2 of 2")));
        }
    }
    // The dialog proposes the last name used.
    EXPECT_EQ(saveChooser.askedName, scratch.filePath(QStringLiteral("pagina2.wmf")));
    // Of the three filters offered, the second is "*.WMF".
    ASSERT_EQ(saveChooser.askedFilters.size(), 3u);
    EXPECT_EQ(saveChooser.askedFilters[1].patterns, QStringList({ QStringLiteral("*.WMF") }));
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

TEST_F(PreviewWindowTest, SavesAllOrMarkedPagesAsTextIntoSaveTxt)
{
    open(3);
    // With all pages chosen, OK writes every page's text to Save.txt.
    press(PreviewWindow::kSaveAll);
    ASSERT_TRUE(
        driver.runUntil([this] { return driver.window(QStringLiteral("Save All Pages to File...")); }));
    press("?OkButton");
    driver.settle();
    QFile all(scratch.filePath(QStringLiteral("Save.txt")));
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        bodiesOf(QString::fromUtf8(all.readAll())), QStringList({ "Página 1", "Página 2", "Página 3" }));
    // Closed here so the same QFile can be opened again after the second save.
    all.close();

    // Marks page 1, then page 3 after Bottom.
    press(PreviewWindow::kMark);
    press(PreviewWindow::kBottom);
    press(PreviewWindow::kMark);
    press(PreviewWindow::kSaveAll);
    ASSERT_TRUE(
        driver.runUntil([this] { return driver.window(QStringLiteral("Save All Pages to File...")); }));
    driver.click(QStringLiteral("?MarkedPages"));
    press("?OkButton");
    driver.settle();
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    // Created anew: the marked pages alone.
    EXPECT_EQ(bodiesOf(QString::fromUtf8(all.readAll())), QStringList({ "Página 1", "Página 3" }));
    press(PreviewWindow::kExit);
    ASSERT_TRUE(closed());
}

} // namespace
} // namespace nidora::reports

/*
 * Tests the vertical scroll bar of a list a few rows high over many doctors. Each test stores a
 * number of doctors, opens ShortList on the driver's thread and then moves the bar by dragging its
 * thumb, turning the wheel, or using its arrows and trough. After every move it checks which
 * doctor codes the page shows. The list's model holds only the rows on the page, fewer than the 40
 * stored, so shownCodes reads the page and not the file.
 */
#include "RecordWindowsTest.h"

#include "data/records/ReferenceRecords.h"
#include "views/ListWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gmock/gmock.h>

namespace nidora::views::test {
namespace {

using data::MEDICOS;

// The doctors by number, in a list a few rows high.
class ShortList final : public ListWindow {
public:
    ShortList()
        : ListWindow(QStringLiteral("Test:Short"), data::FileId::MEDICOS)
    {
        setCaption(QStringLiteral("Corta"));
        setSize(160, 80);
        addList(QStringLiteral("?BROWSE"), { 4, 4, 152, 60 },
            { { &key("MED:KCODIGO"), LocatorKind::Incremental, QStringLiteral("Por número") } },
            { fieldColumn(field("MED:CODIGO"), QStringLiteral("Nº"), QStringLiteral("@n3")),
                fieldColumn(field("MED:NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("@s30")) });
    }
};

class ListScrollBarTest : public RecordWindowsTest {
protected:
    // Codes and names run 1 to count ("Dr. 1", "Dr. 2" and so on); the code is cast to
    // std::uint8_t, so count stays within 255.
    void storeDoctors(int count)
    {
        for (int code = 1; code <= count; ++code)
            store(nidora::test::doctor(
                std::uint8_t(code), QStringLiteral("Dr. %1").arg(code).toUtf8().constData()));
    }
    void open()
    {
        // window points at the list only while it runs and is reset once run() returns, which is
        // how TearDown knows it has closed.
        driver.start([this] {
            ShortList list;
            window = &list;
            list.run();
            window = nullptr;
        });
        ASSERT_NE(driver.window(QStringLiteral("Corta")), nullptr);
        // Settled before the table and its bar are looked up.
        driver.settle();
        table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE")));
        bar = table->verticalScrollBar();
    }
    void TearDown() override
    {
        // Closes only a window still running, then waits for it to end.
        if (window) {
            driver.close(QStringLiteral("Corta"));
            driver.runUntil([this] { return window == nullptr; });
        }
    }
    // The numbers of the rows on the page.
    std::vector<int> shownCodes() const
    {
        std::vector<int> codes;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            codes.push_back(table->model()->index(row, 0).data().toString().trimmed().toInt());
        return codes;
    }
    int pageRows() const { return table->model()->rowCount(); }
    // The thumb dragged to a place and let go there.
    void drag(int value)
    {
        // Pressing the slider before moving it and releasing it after, with a settle at each step,
        // gives the list a drag and then its release.
        bar->setSliderDown(true);
        bar->setSliderPosition(value);
        driver.settle();
        bar->setSliderDown(false);
        driver.settle();
    }
    void wheelDown(QWidget* over)
    {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        // An angle delta of (0, -120) is one notch of the wheel downward.
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        driver.settle();
    }

    ShortList* window = nullptr;
    QAbstractItemView* table = nullptr;
    QScrollBar* bar = nullptr;
};

TEST_F(ListScrollBarTest, ListWhoseRowsFitShowsNoBar)
{
    storeDoctors(2);
    open();
    // With only two doctors, every row fits on the page.
    ASSERT_GE(pageRows(), 2);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ListScrollBarTest, FortyRowsShowABarWhoseThumbDraggedToEitherEndReachesTheFirstAndLastRow)
{
    storeDoctors(40);
    open();
    ASSERT_LT(pageRows(), 40);
    // Waits for the bar to appear, as it may show only after the window settles.
    ASSERT_TRUE(driver.runUntil([this] { return bar->isVisible(); }));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(shownCodes().front(), 1);

    drag(bar->maximum());
    EXPECT_EQ(shownCodes().back(), 40);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Halfway along, the page shows the middle of the list.
    drag(bar->maximum() / 2);
    const std::vector<int> middle = shownCodes();
    EXPECT_GT(middle.front(), 10);
    // With 40 rows, the middle of the list falls between codes 10 and 31.
    EXPECT_LT(middle.back(), 31);
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), bar->maximum());

    drag(0);
    EXPECT_EQ(shownCodes().front(), 1);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ListScrollBarTest, TheWheelOverTheRowsOrTheBarReachesTheLastRowAndTheThumbFollows)
{
    storeDoctors(40);
    open();
    ASSERT_TRUE(driver.runUntil([this] { return bar->isVisible(); }));
    int lastValue = bar->value();
    // Alternates between the rows and the bar and stops at the last row or after 45 turns; the
    // thumb must never move back.
    for (int turn = 0; turn < 45 && shownCodes().back() != 40; ++turn) {
        wheelDown(turn % 2 == 0 ? table->viewport() : static_cast<QWidget*>(bar));
        EXPECT_GE(bar->value(), lastValue);
        lastValue = bar->value();
    }
    EXPECT_EQ(shownCodes().back(), 40);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ListScrollBarTest, TheBarsArrowsAndTroughMoveThePageByARowAndByAPage)
{
    storeDoctors(40);
    open();
    ASSERT_TRUE(driver.runUntil([this] { return bar->isVisible(); }));
    const int page = pageRows();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    driver.settle();
    // One arrow step moves the first row shown from 1 to 2; one trough step moves it by a full
    // page, from 2 to 2 plus the page size.
    EXPECT_EQ(shownCodes().front(), 2);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    driver.settle();
    EXPECT_EQ(shownCodes().front(), 2 + page);
    // Going back a page and then a row returns the page to row 1.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    driver.settle();
    EXPECT_EQ(shownCodes().front(), 1);
}

} // namespace
} // namespace nidora::views::test

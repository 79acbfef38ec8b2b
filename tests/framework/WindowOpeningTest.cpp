/*
 * Checks how windows open in a workspace. The free function openingGeometry puts a frame at a
 * given point, or centres it in the area, clamped so it never starts above or left of the top-left
 * corner. The other two tests run a PlacedWindow through the fixture's driver. Each test first
 * hands a shown QMdiArea to setWindowArea, and the window opens there at its size in dialog units
 * and at its place. A second same-size centred window opens offset from the first. Each test
 * clears the area at the end, because the workspace is local to it.
 */
#include "WindowTestSupport.h"

#include "framework/WindowArea.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace nidora::framework::test {
namespace {

// The centred cases work out as (area - frame) / 2 with integer division. 800x600 with a 200x100
// frame gives (300, 250), and 801x601 also gives (300, 250) because the half pixel is dropped. A
// 400x260 frame in a 300x200 area would centre at (-50, -30), so it is clamped to (0, 0).
TEST(WindowOpening, AFrameGoesToItsPlaceOrTheMiddleNeverPastTheTopLeftCorner)
{
    struct Case {
        const char* what;
        QSize area;
        QSize frame;
        std::optional<QPoint> at;
        QPoint expected;
    };
    for (const Case& c : {
             Case { "at its place", { 800, 600 }, { 200, 100 }, QPoint(30, 40), { 30, 40 } },
             Case { "centred", { 800, 600 }, { 200, 100 }, std::nullopt, { 300, 250 } },
             Case { "centred, odd sizes", { 801, 601 }, { 200, 100 }, std::nullopt, { 300, 250 } },
             Case { "larger than the area", { 300, 200 }, { 400, 260 }, std::nullopt, { 0, 0 } },
         })
        EXPECT_EQ(openingGeometry(c.area, c.frame, c.at), QRect(c.expected, c.frame)) << c.what;
}

// A window of placed controls has no size hint; the workspace used to size its frame from that
// hint, so every window opened as a bare title bar.
class PlacedWindow : public SampleWindow {
public:
    // The size and position are in dialog units, which the test turns into pixels with the
    // window's own DialogUnits. With centred set, no position is given, and the workspace centres
    // the frame.
    PlacedWindow(const QString& caption, bool centred, bool resizable)
        : SampleWindow(caption)
    {
        setSize(180, 90);
        if (centred)
            setCentred();
        else
            setPosition(20, 16);
        setResizable(resizable);
    }
};

TEST_F(WindowsTest, WindowsOpenInTheWorkspaceAtTheirDescribedSizeAndPlace)
{
    QMdiArea workspace;
    workspace.resize(900, 700);
    workspace.show();
    // Windows opened from now on become subwindows of this local workspace. The area is cleared at
    // the end, before the workspace is destroyed.
    setWindowArea(&workspace);
    struct Case {
        const char* caption;
        bool centred;
        bool resizable;
    };
    for (const Case& c : { Case { "Fija", false, false }, Case { "Centrada", true, false },
             Case { "Ajustable", true, true } }) {
        SCOPED_TRACE(c.caption);
        bool ended = false;
        const DialogUnits* units = nullptr;
        // driver.start returns while window.run() still blocks inside the lambda. That is why the
        // subwindow can be inspected right after it. units points into the live window and is
        // reset once run returns, so it is only read while the window stands.
        driver.start([&] {
            PlacedWindow window(QString::fromUtf8(c.caption), c.centred, c.resizable);
            units = &window.units();
            window.run();
            units = nullptr;
            ended = true;
        });
        ASSERT_EQ(workspace.subWindowList().size(), 1);
        QMdiSubWindow* frame = workspace.subWindowList().front();
        QWidget* inner = frame->widget();
        ASSERT_NE(units, nullptr);
        const QSize described = units->toPixels(QSize(180, 90));
        EXPECT_EQ(inner->size(), described);
        // The inner widget's geometry is relative to the frame, so it is moved by the frame's
        // position into the workspace's coordinates before the containment check.
        EXPECT_TRUE(frame->geometry().contains(inner->geometry().translated(frame->pos())));
        // The centred place is worked out from the viewport, the part of the QMdiArea that holds
        // subwindows, and from the frame's size including its title bar, not from the inner
        // widget's size.
        const QPoint expected = c.centred
            ? openingGeometry(workspace.viewport()->size(), frame->size(), std::nullopt).topLeft()
            : QPoint(units->toPixelsX(20), units->toPixelsY(16));
        EXPECT_EQ(frame->pos(), expected);

        // A resizable window grows and shrinks back no further than its size; any other keeps it.
        frame->resize(frame->size() + QSize(60, 40));
        // A resizable window's inner widget takes the whole 60x40 growth. A fixed one stays at its
        // described size while the frame grows.
        EXPECT_EQ(inner->size(), c.resizable ? described + QSize(60, 40) : described);
        // This leaves the frame 140x110 smaller than it opened, yet the inner widget keeps its
        // described size as its minimum.
        frame->resize(frame->size() - QSize(200, 150));
        EXPECT_EQ(inner->size(), described);

        // Closing by caption ends window.run() in the driver's lambda. The test then waits for
        // ended before the next case opens its window.
        driver.close(QString::fromUtf8(c.caption));
        ASSERT_TRUE(driver.runUntil([&] { return ended; }));
    }
    setWindowArea(nullptr);
}

// A second window of the same size, opened while the first stands where it would go, opens a
// step lower and further right.
TEST_F(WindowsTest, ASameSizeWindowOpensOffsetFromTheOneStandingInItsPlace)
{
    QMdiArea workspace;
    workspace.resize(900, 700);
    workspace.show();
    setWindowArea(&workspace);
    int ended = 0;
    // caption is captured by value, because the loop variable is gone once the lambda runs later
    // inside the driver.
    for (const char* caption : { "Madres", "Padres" })
        driver.start([&, caption] {
            PlacedWindow window(QString::fromUtf8(caption), true, false);
            window.run();
            ++ended;
        });
    ASSERT_EQ(workspace.subWindowList().size(), 2);
    QMdiSubWindow* first = workspace.subWindowList()[0];
    QMdiSubWindow* second = workspace.subWindowList()[1];
    // The first window takes the plain centred place, because nothing stands there yet.
    EXPECT_EQ(
        first->pos(), openingGeometry(workspace.viewport()->size(), first->size(), std::nullopt).topLeft());
    const QPoint offset = second->pos() - first->pos();
    EXPECT_GT(offset.x(), 0);
    // The offset is the same down and right. It is at least the inner widget's top within its
    // frame, which is the title bar's height, so the first window's title stays visible.
    EXPECT_EQ(offset.x(), offset.y());
    EXPECT_GE(offset.y(), first->widget()->y()) << "its title bar shows";

    // The later window is closed first. ended counts both run() calls returning.
    driver.close(QStringLiteral("Padres"));
    driver.close(QStringLiteral("Madres"));
    ASSERT_TRUE(driver.runUntil([&] { return ended == 2; }));
    setWindowArea(nullptr);
}

} // namespace
} // namespace nidora::framework::test

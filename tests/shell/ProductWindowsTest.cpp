/*
 * Tests the splash and About windows, which open as subwindows of the main frame's workspace: what
 * they show, which clicks and focus changes close them, and the fonts they use. Each fixture test
 * shows a MainFrame first, since the open functions return null without one. Closing is checked
 * through closedSoon, which flushes posted and deferred-delete events before looking, so a window
 * closed or deleted asynchronously already reads as gone.
 */
#include "shell/ProductWindows.h"

#include "shell/Main.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <utility>

namespace nidora::shell {
namespace {

QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    // Labels holding only a picture have empty text and are left out.
    for (auto* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

void press(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at(5, 5);
    // The same button is given as the changed button and as the held buttons, at the point (5, 5)
    // inside the widget.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    // sendEvent delivers the event at once, without going through the event queue.
    QApplication::sendEvent(widget, &event);
}

bool closedSoon(const QPointer<QMdiSubWindow>& window)
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    // Deferred deletions are sent explicitly, so a window closed with deleteLater is already gone
    // when checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull() || !window->isVisible();
}

class ProductWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown and settled before any test opens a window, since the windows need a frame to open
        // in.
        frame.show();
        QApplication::processEvents();
    }
    MainFrame frame;
};

bool showsPicture(QWidget* window, const char* name)
{
    const auto* picture = window->findChild<QLabel*>(QString::fromUtf8(name));
    // The picture is found by its object name, which is the image file's name.
    return picture != nullptr && !picture->pixmap().isNull();
}

TEST_F(ProductWindows, SplashShowsTheTitleContactAndPicturesOnItsWallpaper)
{
    QPointer<QMdiSubWindow> splash = openSplashWindow();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(labelTexts(splash).contains(QStringLiteral("NIDORA 1.76")));
    EXPECT_TRUE(labelTexts(splash).contains(QStringLiteral("consultas@nidora.example")));
    EXPECT_TRUE(showsPicture(splash, "nidora.bmp"));
    EXPECT_FALSE(splash->widget()->palette().window().texture().isNull());
    // Left alone, the splash stays open through the event processing.
    EXPECT_FALSE(closedSoon(splash));
}

TEST_F(ProductWindows, SplashClosesOnLeftRightOrDoubleClick)
{
    const std::pair<QEvent::Type, Qt::MouseButton> clicks[] = {
        { QEvent::MouseButtonPress, Qt::LeftButton },
        { QEvent::MouseButtonPress, Qt::RightButton },
        { QEvent::MouseButtonDblClick, Qt::LeftButton },
    };
    for (const auto& [type, button] : clicks) {
        SCOPED_TRACE(button);
        QPointer<QMdiSubWindow> splash = openSplashWindow();
        ASSERT_TRUE(splash);
        press(splash->widget(), type, button);
        // Each click gets a fresh splash, since the previous one has closed.
        EXPECT_TRUE(closedSoon(splash));
    }
}

TEST_F(ProductWindows, SplashClosesWhenAnotherWindowTakesTheFocus)
{
    QPointer<QMdiSubWindow> splash = openSplashWindow();
    ASSERT_TRUE(splash);
    QMdiSubWindow* other = frame.workspace()->addSubWindow(new QLabel(QStringLiteral("otra")));
    other->show();
    // Activating another subwindow takes the focus from the splash.
    frame.workspace()->setActiveSubWindow(other);
    EXPECT_TRUE(closedSoon(splash));
}

TEST_F(ProductWindows, AboutOpensOncePerUseAndClosesOnAClick)
{
    QPointer<QMdiSubWindow> first = openAboutWindow();
    QPointer<QMdiSubWindow> second = openAboutWindow();
    ASSERT_TRUE(first && second);
    // Each call opens its own About window rather than reusing one that is open.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    auto* text = second->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), aboutText());
    EXPECT_TRUE(labelTexts(second).contains(QStringLiteral("Nidora 1.76")));
    EXPECT_TRUE(showsPicture(second, "nidora.bmp"));
    // The pointing finger is a picture of the program's own.
    EXPECT_EQ(second->widget()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(second->widget()->cursor().pixmap().isNull());

    press(second->widget(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(closedSoon(second));
    // Only the clicked window closes; the first stays open.
    EXPECT_FALSE(closedSoon(first));
}

TEST_F(ProductWindows, TheFontsTheWindowsNameAreDrawnWithTheirInstalledStandIns)
{
    struct Case {
        QMdiSubWindow* (*open)();
        const char* label; // a label's text, or empty for the window's own font
        const char* family;
        bool bold;
    };
    const Case cases[] = {
        { openSplashWindow, "", "Liberation Sans", false },
        { openSplashWindow, "NIDORA 1.76", "Liberation Mono", true },
        { openSplashWindow, "consultas@nidora.example", "Liberation Mono", true },
        { openAboutWindow, "", "Liberation Sans", false },
        { openAboutWindow, "Nidora 1.76", "Liberation Sans", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QPointer<QMdiSubWindow> window = c.open();
        ASSERT_TRUE(window);
        QFont font = window->widget()->font();
        // An empty label text means the window's own font, which must also be 8 points.
        if (*c.label != '\0') {
            QLabel* found = nullptr;
            for (auto* label : window->findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8(c.label))
                    found = label;
            ASSERT_NE(found, nullptr);
            font = found->font();
        } else {
            EXPECT_EQ(font.pointSize(), 8);
        }
        EXPECT_EQ(font.family(), QString::fromUtf8(c.family));
        EXPECT_EQ(font.bold(), c.bold);
        window->close();
    }
}

TEST(ProductWindowsWithoutFrame, OpenNothing)
{
    // No MainFrame exists in this test, so both return null.
    EXPECT_EQ(openSplashWindow(), nullptr);
    EXPECT_EQ(openAboutWindow(), nullptr);
}

} // namespace
} // namespace nidora::shell

/*
 * Builds the program's two title-less product windows, the splash and the About window, and shows
 * them as subwindows of the frame's workspace. A ProductWindow owns the content widget and
 * converts dialog units with the font it sets, so its place, text and picture calls lay out
 * children as every other window does; show then hands the content to the workspace, or deletes it
 * when no frame is open. Both windows close on a left or right click anywhere on them, and the
 * splash also closes after its lifetime or when it stops being the active window. PantallaFondo
 * and HelpAbout open their window and wait until it closes.
 */
#include "shell/ProductWindows.h"

#include "shell/FrameCommands.h"
#include "shell/Main.h"

#include "framework/Await.h"
#include "framework/ControlLabels.h"
#include "framework/DialogUnits.h"
#include "framework/FontSubstitution.h"
#include "framework/WindowArea.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

namespace nidora::shell {
namespace {

// The splash closes itself this long after it opens, unless a click or its loss of activation has
// closed it first.
constexpr int kSplashLifetimeMs = 20'000;
// The font the splash and About windows name, at the size every window of the program uses.
constexpr const char* kWindowFont = "MS Sans Serif";
constexpr int kWindowFontSize = 8;

// Takes the workspace of the first top-level MainFrame found; null when no frame exists, which
// makes show discard the content.
QMdiArea* frameWorkspace()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<MainFrame*>(widget))
            return frame->workspace();
    return nullptr;
}

// The two windows are described as every other window is, in dialog units of their font; they
// have no title bar and open centred in the workspace.
struct ProductWindow {
    QWidget* content;
    framework::DialogUnits units;

    // The units and the content's font come from the same face and size, so every dialog rect
    // given to place matches the font the window shows.
    explicit ProductWindow(const char* name)
        : content(new QWidget)
        , units(framework::describedFont(QString::fromUtf8(kWindowFont), kWindowFontSize))
    {
        content->setObjectName(QString::fromUtf8(name));
        content->setFont(framework::describedFont(QString::fromUtf8(kWindowFont), kWindowFontSize));
    }

    template <class W> W* place(W* child, const framework::DialogRect& at) const
    {
        child->setParent(content);
        child->setGeometry(units.toPixels(at));
        return child;
    }

    QLabel* text(
        const QString& shown, const framework::DialogRect& at, const QString& family, int pointSize) const
    {
        auto* label = place(new QLabel(shown), at);
        label->setFont(framework::describedFont(family, pointSize, true));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

    // The pixmap is drawn at the label's size, which is known only because place has already set
    // its geometry; building the pixmap first would give it the wrong size.
    QLabel* picture(const QString& name, const framework::DialogRect& at) const
    {
        auto* label = place(new QLabel, at);
        label->setObjectName(name);
        label->setPixmap(QIcon(framework::findPictureFile(name)).pixmap(label->size()));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

    // Width and height are in dialog units; with no workspace the content is deleted and null
    // returned, so callers must accept null, and a shown window frees itself and its content when
    // closed.
    QMdiSubWindow* show(int width, int height) const
    {
        QMdiArea* workspace = frameWorkspace();
        if (workspace == nullptr) {
            delete content;
            return nullptr;
        }
        QMdiSubWindow* window = framework::showInWorkspace(*workspace, content,
            framework::WindowOpening { units.toPixels(QSize(width, height)), {}, false, true });
        window->setAttribute(Qt::WA_DeleteOnClose);
        workspace->setActiveSubWindow(window);
        return window;
    }
};

// Closes the splash on any of its mouse clicks.
class ClickCloser : public QObject {
public:
    // Parented to the subwindow, so the filter is destroyed with it.
    explicit ClickCloser(QMdiSubWindow* window)
        : QObject(window)
        , window_(window)
    {
    }

protected:
    // A left or right press or double-click is consumed and the close is posted with a zero timer,
    // so the window is not closed while it is still delivering this event; other buttons and
    // events pass through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton || button == Qt::RightButton) {
                QTimer::singleShot(0, window_, &QWidget::close);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* window_;
};

// Installs the filter on the widget and each descendant existing now, so clicks on labels, frames
// and the text box also close the window; children added later are not watched.
void watchClicks(QWidget* widget, QObject* filter)
{
    widget->installEventFilter(filter);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

// A null window, when no frame was open, returns at once.
void waitOn(QMdiSubWindow* window)
{
    if (window != nullptr)
        framework::waitForClose(window);
}

} // namespace

// The %1 is filled with the contact address, the same one the splash shows.
QString aboutText()
{
    return QStringLiteral("Nidora 1.76\n"
                          "Historias clínicas para la consulta de pediatría\n"
                          "Copyright Nidora\n\n"
                          "Consultas y avisos: %1\n\n"
                          "Gracias por usar Nidora.")
        .arg(QString::fromUtf8(kContactAddress));
}

// A 32 by 32 pixmap with its hot spot at 11, 1.
QCursor fingerCursor()
{
    // The finger's tip is the cursor's hot spot.
    return QCursor(QIcon(framework::findPictureFile(QStringLiteral("Finger.cur"))).pixmap(32, 32), 11, 1);
}

QMdiSubWindow* openSplashWindow()
{
    const ProductWindow splash("PantallaFondo");
    QPalette palette = splash.content->palette();
    // The background picture is the Window brush, and autoFillBackground makes the content paint
    // it.
    palette.setBrush(
        QPalette::Window, QBrush(QPixmap(framework::findPictureFile(QStringLiteral("fondo.bmp")))));
    splash.content->setPalette(palette);
    splash.content->setAutoFillBackground(true);
    splash.place(new QFrame, { 8, 6, 184, 28 })->setFrameShape(QFrame::Box);
    splash.text(QStringLiteral("NIDORA 1.76"), { 10, 8, 180, 24 }, QStringLiteral("Courier New"), 20);
    splash.text(QString::fromUtf8(kContactAddress), { 8, 38, 184, 10 }, QStringLiteral("Courier New"), 10);
    splash.picture(QStringLiteral("nidora.bmp"), { 60, 52, 80, 60 });

    QMdiSubWindow* window = splash.show(200, 118);
    if (window == nullptr)
        return nullptr;
    watchClicks(window, new ClickCloser(window));
    QTimer::singleShot(kSplashLifetimeMs, window, &QWidget::close);
    // Closes only on a change from active to not active, such as another window taking the focus;
    // the close is posted so the state change finishes first.
    QObject::connect(window, &QMdiSubWindow::windowStateChanged, window,
        [window](Qt::WindowStates before, Qt::WindowStates now) {
            if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                QTimer::singleShot(0, window, &QWidget::close);
        });
    return window;
}

// Unlike the splash, the About window has no time limit and stays open when it loses activation.
QMdiSubWindow* openAboutWindow()
{
    const ProductWindow about("HelpAbout");
    about.text(QStringLiteral("Nidora 1.76"), { 8, 4, 184, 16 }, QStringLiteral("Arial"), 18);
    about.place(new QFrame, { 8, 22, 184, 2 })->setFrameShape(QFrame::HLine);
    about.text(QStringLiteral("Hecho para la consulta por el equipo de Nidora"), { 8, 26, 184, 10 },
        QStringLiteral("Arial"), 9);
    about.picture(QStringLiteral("nidora.bmp"), { 76, 38, 48, 36 });
    auto* text = about.place(new QPlainTextEdit(aboutText()), { 8, 78, 184, 78 });
    text->setReadOnly(true);
    // The clickable region covers the whole window: the finger shows wherever the mouse is.
    about.content->setCursor(fingerCursor());
    // The text box's viewport keeps a cursor of its own, so it needs the finger set separately.
    text->viewport()->setCursor(fingerCursor());

    QMdiSubWindow* window = about.show(200, 162);
    if (window != nullptr)
        watchClicks(window, new ClickCloser(window));
    return window;
}

void PantallaFondo()
{
    waitOn(openSplashWindow());
}

void HelpAbout()
{
    waitOn(openAboutWindow());
}

} // namespace nidora::shell

// Loaded into the program's own process by the end-to-end test (LD_PRELOAD), never linked into
// the program: it only looks. It answers questions about what is on screen, one line on
// standard input each, with one line of JSON on standard output after the mark "@probe ":
//   windows         every shown window (the frame, the workspace's windows with their content's
//                   place and controls, message boxes), the open menu's title, the focused
//                   control's name, the text the frame's status bar shows, and every caption
//                   shown so far
//   find <name>     the shown widget of that object name (a control's name, "?OK"), with the
//                   text it shows
//   action <text>   the menu-bar item, toolbar button or open menu's item of that text or tooltip
//   rows <name>     the rows of the list of that object name, first column (a tree's in display order),
//                   and as "cells" each top-level row's columns, trimmed and joined by "|"
// Every place is in the screen's coordinates, for the input the test sends through the X server.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Menu and button texts mark their shortcut letter with '&'. Removing every '&' lets the test's
// "File" match a menu text of "&File".
QString plain(QString text)
{
    return text.remove(u'&');
}

// The one shape every answer gives a place in: x, y, width, height and whether it takes input.
// rectOf in ProgramUnderTest.cpp reads the same four keys back.
QJsonObject place(const QRect& global, bool enabled)
{
    return QJsonObject { { QStringLiteral("x"), global.x() }, { QStringLiteral("y"), global.y() },
        { QStringLiteral("w"), global.width() }, { QStringLiteral("h"), global.height() },
        { QStringLiteral("enabled"), enabled } };
}

// Only the top-left corner is mapped to the screen, while the size stays the widget's own. For
// example, a widget at (5, 10) in a window whose inside starts at (100, 200) on screen gets x 105
// and y 210.
QJsonObject placeOf(const QWidget* widget)
{
    return place(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), widget->isEnabled());
}

// The first kind that matches gives the text. Any other widget gives an empty string, which the
// test cannot tell from an empty entry.
QString textOf(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

// Made once, from the event loop, and never deleted, so it answers for as long as the process
// runs.
class Probe final : public QObject {
public:
    // The notifier fires whenever standard input has bytes. The "ready" line is what the
    // ProgramUnderTest constructor waits for, so it is sent only after the filter and the
    // connection are in place.
    Probe()
        : input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        // Filtering at the application sees every object's events. A caption is then recorded even
        // when its window is gone by the time the test asks.
        qApp->installEventFilter(this);
        connect(&input_, &QSocketNotifier::activated, this, &Probe::readCommand);
        reply(QJsonObject { { QStringLiteral("ready"), true } });
    }

    // Returning false always passes the event on, so the probe never changes what the program
    // does. A window shown again or retitled is appended again, so shown_ keeps every caption in
    // the order it appeared, duplicates included. Menus and untitled windows are left out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowTitleChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget)) && widget->isVisible()
                && !widget->windowTitle().isEmpty() && !qobject_cast<QMenu*>(widget))
                shown_.append(widget->windowTitle());
        }
        return false;
    }

private:
    // A read of 0 means the test closed its end (waitForExit does so). Disabling the notifier then
    // stops it firing on end of file.
    void readCommand()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input_.setEnabled(false);
            return;
        }
        // Lines may come split over reads, or several in one read. For example, "windows\nfind ?O"
        // answers "windows" and keeps "find ?O" until its newline comes.
        pending_.append(buffer, std::size_t(got));
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            const QString line = QString::fromUtf8(pending_.data(), qsizetype(end));
            // The line and its newline are taken off before answering, so each command is answered
            // once and in the order it came.
            pending_.erase(0, end + 1);
            answer(line);
        }
    }

    // The verb is what comes before the first space, and the argument is all after it. "action
    // Save as" thus keeps its inner space. An unknown line is sent back as an error, so the test
    // still gets one reply per line.
    void answer(const QString& line)
    {
        const qsizetype space = line.indexOf(u' ');
        const QString verb = line.left(space < 0 ? line.size() : space);
        const QString argument = space < 0 ? QString() : line.mid(space + 1);
        if (verb == QLatin1String("windows"))
            reply(windows());
        else if (verb == QLatin1String("find"))
            reply(find(argument));
        else if (verb == QLatin1String("action"))
            reply(action(argument));
        else if (verb == QLatin1String("rows"))
            reply(rows(argument));
        else
            reply(QJsonObject { { QStringLiteral("error"), line } });
    }

    // The mark lets the test skip the program's own output on stdout. Compact JSON keeps the
    // answer on one line. The flush is needed because stdout into a pipe is buffered, and the test
    // would otherwise wait out its bound.
    static void reply(const QJsonObject& answer)
    {
        const QByteArray line = "@probe " + QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
    }

    // Each visible top-level window comes first, followed by the visible sub-windows of every
    // workspace inside it. An open menu is given only as "menu", never as a window.
    QJsonObject windows() const
    {
        QJsonArray shownNow;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || qobject_cast<QMenu*>(top))
                continue;
            QJsonObject entry = placeOf(top);
            entry.insert(QStringLiteral("title"), top->windowTitle());
            // The native window id as text, which ProgramUnderTest::focus hands to xdotool
            // unchanged.
            entry.insert(QStringLiteral("id"), QString::number(top->winId()));
            if (auto* box = qobject_cast<QMessageBox*>(top))
                entry.insert(QStringLiteral("text"), box->text());
            shownNow.append(entry);
            for (QMdiArea* area : top->findChildren<QMdiArea*>()) {
                for (QMdiSubWindow* sub : area->subWindowList()) {
                    if (!sub->isVisible())
                        continue;
                    QJsonObject inner = placeOf(sub);
                    inner.insert(QStringLiteral("title"), sub->windowTitle());
                    // These three keys, with the content's size, are what showWhole checks before
                    // a window counts as ready.
                    inner.insert(QStringLiteral("active"), area->activeSubWindow() == sub);
                    inner.insert(QStringLiteral("maximized"), sub->isMaximized());
                    inner.insert(QStringLiteral("framed"), !(sub->windowFlags() & Qt::FramelessWindowHint));
                    if (QWidget* content = sub->widget()) {
                        inner.insert(QStringLiteral("content"), placeOf(content));
                        QStringList controls;
                        // The search reaches all descendants. Only names starting with '?' are
                        // listed, so every other widget under the content stays out of "controls".
                        for (const QWidget* control : content->findChildren<QWidget*>()) {
                            if (control->objectName().startsWith(u'?'))
                                controls << control->objectName();
                        }
                        inner.insert(QStringLiteral("controls"), QJsonArray::fromStringList(controls));
                    }
                    shownNow.append(inner);
                }
            }
        }
        QJsonObject answer { { QStringLiteral("windows"), shownNow },
            { QStringLiteral("shown"), QJsonArray::fromStringList(shown_) } };
        // The open popup, if it is a menu, gives its title with '&' removed, which menuOpen
        // compares with the title it clicked.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            answer.insert(QStringLiteral("menu"), plain(menu->title()));
        if (QWidget* focus = QApplication::focusWidget())
            answer.insert(QStringLiteral("focus"), focus->objectName());
        // Each visible top-level window with a status bar as a direct child overwrites "status",
        // so when several have one, the last in topLevelWidgets order wins.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* status = top->isVisible()
                    ? top->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr)
                answer.insert(QStringLiteral("status"), status->currentMessage());
        }
        return answer;
    }

    // Where several windows hold a control of that name, the one in the active window.
    static QJsonObject find(const QString& name)
    {
        // Stays null when no visible widget has the name. The reply is then empty, which is what
        // waitForWidget and loginGone wait on.
        QWidget* chosen = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QWidget* widget : top->findChildren<QWidget*>(name)) {
                if (!widget->isVisible())
                    continue;
                // The first visible match is kept until a match in an active window turns up.
                // After that, a later match replaces it only when it is also in an active window.
                if (!chosen || inActiveWindow(widget))
                    chosen = widget;
            }
        }
        if (!chosen)
            return {};
        QJsonObject found = placeOf(chosen);
        found.insert(QStringLiteral("text"), textOf(chosen));
        // Only buttons carry "checked", so a test can read a check box's state.
        if (auto* button = qobject_cast<QAbstractButton*>(chosen))
            found.insert(QStringLiteral("checked"), button->isChecked());
        return found;
    }

    // Walks up the parents to the nearest workspace sub-window. Inside one, only the workspace's
    // active sub-window counts. Outside any, the widget's own window must be active.
    static bool inActiveWindow(const QWidget* widget)
    {
        for (const QObject* up = widget; up; up = up->parent()) {
            if (auto* sub = qobject_cast<const QMdiSubWindow*>(up))
                return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
        }
        return widget->isActiveWindow();
    }

    // The open menu is searched first, then the menu bars and then the toolbars of each visible
    // top-level window. The first match is returned, so an item of the open menu wins over a
    // toolbar button of the same text.
    static QJsonObject action(const QString& text)
    {
        const auto matches = [&](const QAction* action) {
            // Both sides are compared whole and with case, after '&' is removed from the action's
            // texts.
            return plain(action->text()) == text || plain(action->toolTip()) == text;
        };
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* item : menu->actions()) {
                // actionGeometry is in the menu's own coordinates, so only its corner is mapped to
                // the screen. The item counts as enabled when both the item and the menu are.
                if (matches(item))
                    return place(QRect(menu->mapToGlobal(menu->actionGeometry(item).topLeft()),
                                     menu->actionGeometry(item).size()),
                        item->isEnabled() && menu->isEnabled());
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
                for (QAction* item : bar->actions()) {
                    if (matches(item))
                        return place(QRect(bar->mapToGlobal(bar->actionGeometry(item).topLeft()),
                                         bar->actionGeometry(item).size()),
                            item->isEnabled() && bar->isEnabled());
                }
            }
            for (QToolBar* tools : top->findChildren<QToolBar*>()) {
                for (QAction* item : tools->actions()) {
                    // Actions with no widget on the toolbar are passed over.
                    QWidget* button = tools->widgetForAction(item);
                    if (matches(item) && button) {
                        QJsonObject found = placeOf(button);
                        found.insert(QStringLiteral("enabled"), button->isEnabled() && item->isEnabled());
                        return found;
                    }
                }
            }
        }
        return {};
    }

    // A tree's rows in display order: each row, then the rows under it.
    static void appendRows(const QAbstractItemModel& model, const QModelIndex& parent, QJsonArray& texts)
    {
        // Rows are taken depth first, each before its children. For example, A (with children A1,
        // A2) and then B gives A, A1, A2, B. A flat list has no children, so only its rows come
        // back.
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            texts.append(index.data().toString());
            appendRows(model, index, texts);
        }
    }

    // Only top-level rows are taken. A row whose cells are " 3 " and "Garcia, Luis" becomes
    // "3|Garcia, Luis".
    static QJsonArray cells(const QAbstractItemModel& model)
    {
        QJsonArray rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList columns;
            for (int column = 0; column < model.columnCount(); ++column)
                columns << model.index(row, column).data().toString().trimmed();
            rows.append(columns.join(u'|'));
        }
        return rows;
    }

    // The first visible view of that name that has a model is used. An empty object comes back
    // when there is none.
    static QJsonObject rows(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* view : top->findChildren<QAbstractItemView*>(name)) {
                if (!view->isVisible() || !view->model())
                    continue;
                QJsonArray texts;
                appendRows(*view->model(), QModelIndex(), texts);
                return QJsonObject { { QStringLiteral("rows"), texts },
                    { QStringLiteral("cells"), cells(*view->model()) } };
            }
        }
        return {};
    }

    // Watches standard input for commands.
    QSocketNotifier input_;
    // Bytes read but not yet ended by a newline.
    std::string pending_;
    // Every caption recorded since the probe began; it is never cleared.
    QStringList shown_;
};

// Because the single-shot timer has zero delay, it fires on the first pass of the program's event
// loop, after the program has built its first windows.
void startProbe()
{
    // Once the program's own loop runs, so that the probe answers from it.
    QTimer::singleShot(0, qApp, [] { new Probe; });
}

} // namespace

// The macro registers startProbe to run when the application object is constructed. Because the
// library is preloaded, that registration happens before the program's main runs.
Q_COREAPP_STARTUP_FUNCTION(startProbe)

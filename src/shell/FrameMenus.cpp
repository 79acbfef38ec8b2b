// The application frame's menu bar and toolbar, built from the frame's command table, and what
// its Edit and Window menus do themselves. Part of the frame's window (Main.h).
#include "shell/Main.h"

#include "shell/FrameEmailLink.h"
#include "shell/FrameIcons.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace nidora::shell {

namespace {

// Maps the three edit actions to the names of the editor slots that editFocused invokes; every
// other action gives nullptr, and editFocused then does nothing.
const char* slotFor(FrameAction action)
{
    switch (action) {
    case FrameAction::Cut:
        return "cut";
    case FrameAction::Copy:
        return "copy";
    case FrameAction::Paste:
        return "paste";
    default:
        return nullptr;
    }
}

// The editor inside the focused widget: an editable combo box edits through its line.
QWidget* focusedEditor()
{
    QWidget* focus = QApplication::focusWidget();
    // The focus sits on the combo box while its text lives in the line edit, which Qt gives as
    // nullptr for a combo that is not editable.
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    // These three editor types all have cut, copy and paste slots, so the focused widget is itself
    // the target; any other widget gives nullptr.
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)
        || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}

} // namespace

// Creates the action for one table entry, registers it in commands_ under its control number, and
// turns a trigger into commandChosen with that number.
QAction* MainFrame::addCommand(const FrameCommand& entry)
{
    // The e-mail link is no button of the toolbar's own but a region of ours (buildToolbar).
    QAction* action = entry.action == FrameAction::Email ? new QWidgetAction(this) : new QAction(this);
    action->setIcon(frameIcon(QString::fromUtf8(entry.icon)));
    action->setText(tableText(entry.text));
    action->setToolTip(tableText(entry.tooltip));
    action->setStatusTip(tableText(entry.statusTip));
    const int control = entry.control;
    // The control number is copied into the lambda, so a trigger never reads entry after this call
    // has returned.
    connect(action, &QAction::triggered, this, [this, control] { emit commandChosen(control); });
    commands_.emplace(control, action);
    return action;
}

// Builds one menu per table entry, with each item made through addCommand; a menu that lists
// windows records its number of fixed items so the list can be rebuilt after them.
void MainFrame::buildMenus()
{
    for (const FrameMenu& entry : frameMenus()) {
        QMenu* menu = menuBar()->addMenu(tableText(entry.title));
        menu->menuAction()->setStatusTip(tableText(entry.statusTip));
        // The menu's own message stays only while the menu is open.
        connect(menu, &QMenu::aboutToHide, statusBar(), &QStatusBar::clearMessage);
        for (const FrameCommand& item : entry.items)
            menu->addAction(addCommand(item));
        if (entry.listsWindows) {
            // Counted after the fixed items are added: each time the menu opens, listOpenWindows
            // removes everything past this index.
            const int fixedItems = int(menu->actions().size());
            connect(menu, &QMenu::aboutToShow, this,
                [this, menu, fixedItems] { listOpenWindows(menu, fixedItems); });
        }
    }
}

void MainFrame::buildToolbar()
{
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // Each toolbar entry gets its own action through addCommand, separate from any menu action
    // with the same control.
    for (const FrameCommand& entry : frameToolbar()) {
        QAction* action = addCommand(entry);
        // Only the Email entry is a QWidgetAction; its region forwards clicks to trigger, so the
        // click reaches commandChosen like any button's.
        if (auto* link = qobject_cast<QWidgetAction*>(action)) {
            auto* region = new FrameEmailLink(action->text(), kFramePointSize);
            connect(region, &FrameEmailLink::clicked, action, &QAction::trigger);
            link->setDefaultWidget(region);
        }
        toolbar_->addAction(action);
        auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
        // An entry with empty text keeps the icon-only style; text is shown beside the icon. The
        // e-mail region gives no QToolButton, and the null check skips it.
        if (button && *entry.text != '\0')
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

void MainFrame::listOpenWindows(QMenu* menu, int fixedItems)
{
    // The action list is copied before removal, so the indices stay valid as items leave the menu;
    // deleteLater frees each old item, the separator included, once control returns to the event
    // loop.
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = fixedItems; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        items[i]->deleteLater();
    }
    // A window without a caption (the splash, the About window) has no name to list.
    QList<QMdiSubWindow*> windows = workspace_->subWindowList();
    windows.removeIf([](const QMdiSubWindow* window) { return window->windowTitle().isEmpty(); });
    if (windows.isEmpty())
        return;
    // With no titled window no separator is added, and the menu shows only its fixed items.
    menu->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* item = menu->addAction(window->windowTitle());
        item->setCheckable(true);
        // The active window's item is checked; choosing an item activates that window.
        item->setChecked(window == workspace_->activeSubWindow());
        connect(item, &QAction::triggered, workspace_,
            [this, window] { workspace_->setActiveSubWindow(window); });
    }
}

void MainFrame::editFocused(FrameAction action)
{
    const char* slot = slotFor(action);
    // Nothing happens when no editor has focus or when the action has no slot.
    if (QWidget* editor = focusedEditor(); editor && slot)
        QMetaObject::invokeMethod(editor, slot);
}

void MainFrame::arrangeWindows(FrameAction action)
{
    switch (action) {
    case FrameAction::Tile:
        workspace_->tileSubWindows();
        break;
    case FrameAction::Cascade:
        workspace_->cascadeSubWindows();
        break;
    case FrameAction::ArrangeIcons:
        arrangeMinimisedWindows();
        break;
    default:
        break;
    }
}

// Lays the minimised windows in rows from the bottom-left of the viewport, left to right; a window
// that would pass the right edge starts a new row above, raised by the tallest window of the row
// below. For example, with 200-wide, 30-high windows in a 500 by 400 viewport, the first two go to
// x 0 and x 200 at y 370, and the third to x 0 at y 340.
void MainFrame::arrangeMinimisedWindows()
{
    const QSize area = workspace_->viewport()->size();
    int x = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* window : workspace_->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // The x > 0 test keeps a window wider than the area on the current row at x 0 instead of
        // starting an empty row.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

} // namespace nidora::shell

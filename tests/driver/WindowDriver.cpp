/*
 * Drives the program's widgets from tests by sending Qt events and calls, then lets the event loop
 * run between steps. Controls are found by object name among shown top-level windows, and windows
 * are found by caption. Every action that can wake a logical thread ends in settle(), so the next
 * step sees what the window did in reply. A missing control is ignored without error, so a test
 * only sees the fault through the state it checks afterwards.
 */
#include "driver/WindowDriver.h"
#include "support/RunUntil.h"

#include "framework/KeyCodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace nidora::test {

namespace {

// A null widget counts as not shown, so the lookups below can pass a failed cast straight in.
bool shown(const QWidget* widget)
{
    return widget && widget->isVisible();
}

// Removes the mnemonic marks, so "&Yes" and "Yes" compare equal.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

void sendKey(QWidget* target, QKeyCombination key)
{
    // A press is followed by its release, as a real key stroke gives both.
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &release);
}

} // namespace

int WindowDriver::start(framework::ThreadProcedure procedure, std::size_t stackSize)
{
    const int number = framework::StartOnNewThread(std::move(procedure), stackSize);
    settle();
    return number;
}

// Twenty rounds is a fixed bound. A chain of queued calls longer than that is left for a later
// settle() or runUntil().
void WindowDriver::settle()
{
    // A woken thread runs from a queued call and may queue more; a few rounds let every chain
    // of them finish.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WindowDriver::runUntil(const std::function<bool()>& done)
{
    return nidora::test::runUntil(done);
}

QWidget* WindowDriver::find(const QString& name) const
{
    // Hidden top-level windows are skipped. The first matching descendant, in Qt's window order,
    // is returned.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!shown(top))
            continue;
        for (QWidget* inside : top->findChildren<QWidget*>(name))
            if (inside->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return inside;
    }
    return nullptr;
}

QWidget* WindowDriver::window(const QString& caption) const
{
    // Every widget is searched, not only top-level ones. The caption must match exactly.
    for (QWidget* top : QApplication::allWidgets())
        if (shown(top) && top->windowTitle() == caption)
            return top;
    return nullptr;
}

void WindowDriver::type(const QString& name, const QString& text)
{
    QWidget* target = find(name);
    auto* edit = qobject_cast<QLineEdit*>(target);
    // An editable combo or a spin box is typed into through the line inside it.
    if (!edit && target)
        edit = target->findChild<QLineEdit*>();
    if (!edit)
        return;
    // Selecting everything before inserting replaces the old contents. No Return is sent, so the
    // entry is not accepted.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    edit->insert(text);
}

void WindowDriver::typeKeys(const QString& name, const QString& text)
{
    // Clears the control and gives it the focus. The keys below then go to whatever holds the
    // focus.
    type(name, QString());
    QWidget* target = QApplication::focusWidget();
    for (const QChar each : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(each));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(each));
        QApplication::sendEvent(target, &release);
        // Settling after each character lets the window react to every keystroke before the next
        // one arrives.
        settle();
    }
}

void WindowDriver::accept(const QString& name)
{
    QWidget* target = find(name);
    // A button gets a click. Any other control gets Return, which accepts its entry.
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->click();
    else if (target)
        sendKey(target, QKeyCombination(Qt::Key_Return));
    settle();
}

void WindowDriver::click(const QString& name)
{
    if (auto* button = qobject_cast<QAbstractButton*>(find(name))) {
        // A mouse click takes the focus first, so an entry being typed in is accepted before
        // the button acts, as on the desktop.
        if (button->focusPolicy() & Qt::ClickFocus) {
            // Settling after the focus move lets the control that loses focus finish its entry
            // before the click acts.
            button->setFocus(Qt::MouseFocusReason);
            settle();
        }
        button->click();
    }
    settle();
}

void WindowDriver::clickAtOnce(const QString& name)
{
    if (auto* button = qobject_cast<QAbstractButton*>(find(name))) {
        // There is no settle between the focus move and the click, so the window's thread sees
        // both only afterwards.
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    }
    settle();
}

void WindowDriver::pressKey(const QString& name, int code)
{
    // An empty name means the key goes to the focused widget, whichever it is.
    QWidget* target = name.isEmpty() ? QApplication::focusWidget() : find(name);
    if (target)
        sendKey(target, keys::keyCombinationFromCode(code));
    settle();
}

void WindowDriver::close(const QString& caption)
{
    if (QWidget* target = window(caption))
        target->close();
    settle();
}

QMessageBox* WindowDriver::messageBox(const QString& text) const
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); shown(box) && box->text().contains(text))
            return box;
    return nullptr;
}

bool WindowDriver::answer(const QString& text, const QString& button)
{
    QMessageBox* box = nullptr;
    // The lambda stores the box it finds, so the loop below uses the box whose appearance ended
    // the wait.
    if (!runUntil([&] { return (box = messageBox(text)) != nullptr; }))
        return false;
    for (QAbstractButton* each : box->buttons()) {
        if (withoutMnemonic(each->text()) == withoutMnemonic(button)) {
            each->click();
            settle();
            return true;
        }
    }
    // No button matched after removing mnemonics, so the box is left open.
    return false;
}

} // namespace nidora::test

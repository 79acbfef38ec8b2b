/*
 * Gives a combo box a themed drop button whose state follows the pointer, the mouse and its list.
 * init opens the combo-box theme, attaches with the edit theme and watches the list's popup
 * window; takeMessage keeps dropState_ in step with that window's Show and Hide events, opens or
 * closes the list on a left press and marks the button hot on hover. updateHotState drops the hot
 * state once the pointer has left, and draw paints the base control before the button. kill
 * removes the popup filter before the base kill.
 */
#include "controls/ThemedComboBox.h"

#include "controls/PointerOver.h"
#include "controls/ThemeLibrary.h"
#include "framework/Control.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace nidora::controls {

bool ThemedComboBox::init(framework::Control& control)
{
    // If the combo-box theme cannot be opened or attaching fails, init reports failure.
    comboTheme_ = openExtra(ThemeLibrary::Combobox);
    if (!comboTheme_ || !attach(control, ThemeLibrary::Edit))
        return false;
    auto* combo = qobject_cast<QComboBox*>(widget());
    // Only an editable combo box limits presses to its arrow; for the others a press anywhere
    // toggles the list.
    isCombo_ = combo && combo->isEditable();
    btnState_ = ThemeLibrary::Normal;
    widget()->setAttribute(Qt::WA_Hover);
    if (combo) {
        popup_ = combo->view()->window();
        popup_->installEventFilter(this);
        // Starting from the popup's current visibility keeps a list already open at init from
        // being reopened by the first press.
        dropState_ = popup_->isVisible();
    }
    return true;
}

void ThemedComboBox::kill()
{
    if (popup_)
        popup_->removeEventFilter(this);
    popup_ = nullptr;
    ThemedControl::kill();
}

QRect ThemedComboBox::buttonRect() const
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    if (!combo)
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
}

void ThemedComboBox::draw(QPainter& painter)
{
    ThemedControl::draw(painter);
    if (!widget() || !isVisible())
        return;
    // A disabled control always shows the disabled button, whatever state was tracked.
    const int shown = isEnabled() ? btnState_ : ThemeLibrary::Disabled;
    drawPart(comboTheme_, painter, ThemeLibrary::DropButton, shown, buttonRect());
}

void ThemedComboBox::updateHotState()
{
    // While the pointer is still over the control the hot state is kept.
    if (!widget() || pointerOver(widget()))
        return;
    const int before = btnState_;
    // An enabled control leaves the hot state; a disabled visible one takes Disabled; a hidden
    // disabled one keeps its state.
    if (isEnabled())
        btnState_ = 0;
    else if (isVisible())
        btnState_ = ThemeLibrary::Disabled;
    if (btnState_ != before)
        refresh();
}

void ThemedComboBox::toggleList()
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    // Which way the list goes depends on dropState_, taken from the popup's own events rather than
    // guessed from earlier presses.
    combo->setFocus(Qt::MouseFocusReason);
    if (dropState_)
        combo->hidePopup();
    else
        combo->showPopup();
}

bool ThemedComboBox::takeMessage(QObject* watched, QEvent* event)
{
    if (watched == popup_) {
        // The list's real state, however it was opened or closed.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // Covers every way the list opens or closes, including keys and clicks outside it.
            dropState_ = event->type() == QEvent::Show;
            refresh();
        }
        // Popup events are only watched, never consumed.
        return false;
    }
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // An editable box's presses outside the arrow pass on, so text editing keeps working.
            if (mouse->button() != Qt::LeftButton
                || (isCombo_ && !buttonRect().contains(mouse->position().toPoint())))
                break;
            toggleList();
            // The press is consumed so the combo box's own handling does not toggle the list a
            // second time.
            return true;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            if (btnState_ != ThemeLibrary::Hot) {
                btnState_ = ThemeLibrary::Hot;
                refresh();
            }
            break;
        case QEvent::FocusOut:
            refresh();
            break;
        default:
            break;
        }
    }
    // Every other widget event, and any press not taken, passes on to the base class.
    return ThemedControl::takeMessage(watched, event);
}

} // namespace nidora::controls

/*
 * Check boxes, radio buttons, option groups and drop lists that tie a widget to a bound value:
 * display() shows the value, a user's choice posts an accepted event, and only commit() writes the
 * value back. Radio buttons hold a value but no binding of their own. An option group gathers the
 * radios placed inside it, keeps them in one exclusive button group and stores the value of the
 * checked one. Option groups draw their frame through a group box of their own.
 */
#include "framework/ControlChoices.h"

#include "framework/ControlLabels.h"
#include "framework/WindowEvent.h"

#include <QPainter>
#include <QStyle>

namespace nidora::framework {
namespace {

// An option group's frame as the desktop draws a group box: its line runs through the middle
// of the caption, which stands on it, so that radio buttons placed a little under the caption
// sit inside the frame rather than across its line.
class OptionFrame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The caption's box starts one average character in and is one character wider than its title;
    // it is cut out of the clip so the frame's lines stop short of the caption.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const int indent = metrics.averageCharWidth();
        const QRect caption(indent, 0, metrics.horizontalAdvance(title()) + indent, metrics.height());
        QRegion around(rect());
        // Without a title nothing is cut, and the frame is drawn whole.
        if (!title().isEmpty())
            around -= caption;
        painter.setClipRegion(around);
        // An etched line: a dark one and a light one just inside it.
        const QRect line = rect().adjusted(0, metrics.height() / 2, -2, -2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(line);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(line.translated(1, 1));
        painter.setClipping(false);
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
            isEnabled(), title(), QPalette::WindowText);
    }
};

} // namespace

CheckControl::CheckControl(
    const QString& text, ValueBinding binding, QVariant checkedValue, QVariant clearedValue)
    : Control(ControlKind::Check, new QCheckBox(text))
    , box_(static_cast<QCheckBox*>(widget()))
    , binding_(std::move(binding))
    , checked_(std::move(checkedValue))
    , cleared_(std::move(clearedValue))
{
    // clicked comes only from the user, never from setChecked(), so touched_ records a real
    // choice.
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] {
        touched_ = true;
        post(event::Accepted);
    });
    display();
}

void CheckControl::display()
{
    const QVariant value = binding_.load();
    // A stored value that is neither of the two leaves the box cleared and untouched, and commit()
    // keeps that value until the user clicks. With checked "S", cleared "N" and a stored "", the
    // box shows cleared and nothing is written back.
    touched_ = value == checked_ || value == cleared_;
    box_->setChecked(value == checked_);
}

InputError CheckControl::commit()
{
    if (touched_)
        binding_.store(box_->isChecked() ? checked_ : cleared_);
    return InputError::None;
}

bool CheckControl::isChecked() const
{
    return box_->isChecked();
}

RadioControl::RadioControl(const QString& text, QVariant value, const QString& icon)
    : Control(ControlKind::Radio, new QRadioButton(text))
    , button_(static_cast<QRadioButton*>(widget()))
    , value_(std::move(value))
{
    // The icon is set only when the picture file is found.
    if (const QString found = findPictureFile(icon); !found.isEmpty())
        button_->setIcon(QIcon(found));
}

bool RadioControl::isChecked() const
{
    return button_->isChecked();
}

void RadioControl::setChecked(bool checked)
{
    button_->setChecked(checked);
}

OptionControl::OptionControl(const QString& text, ValueBinding binding)
    : Control(ControlKind::Option, new OptionFrame(text))
    , box_(static_cast<QGroupBox*>(widget()))
    , binding_(std::move(binding))
{
    group_.setExclusive(true);
    // The button group is no widget, so the box serves as the connection's context and ends it
    // with the frame.
    QObject::connect(&group_, &QButtonGroup::buttonClicked, box_, [this] { post(event::Accepted); });
}

void OptionControl::adopt(Control& child, const QRect& pixels)
{
    Control::adopt(child, pixels);
    if (auto* radio = dynamic_cast<RadioControl*>(&child)) {
        radios_.push_back(radio);
        group_.addButton(static_cast<QAbstractButton*>(radio->widget()));
        // A radio adopted into the group starts out checked only when its value is the one bound
        // now.
        radio->setChecked(radio->value() == binding_.load());
    }
}

void OptionControl::display()
{
    const QVariant value = binding_.load();
    // With no radio of the value, none is chosen: the exclusive group would keep the old one.
    group_.setExclusive(false);
    for (RadioControl* radio : radios_)
        radio->setChecked(radio->value() == value);
    group_.setExclusive(true);
}

InputError OptionControl::commit()
{
    // With no radio checked, the bound value stays as it was.
    for (RadioControl* radio : radios_)
        if (radio->isChecked())
            binding_.store(radio->value());
    return InputError::None;
}

DropListControl::DropListControl(std::vector<Choice> choices, ValueBinding binding)
    : Control(ControlKind::DropList, new QComboBox)
    , combo_(static_cast<QComboBox*>(widget()))
    , binding_(std::move(binding))
{
    combo_->setEditable(false);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { post(event::Accepted); });
    setChoices(std::move(choices));
}

void DropListControl::setChoices(std::vector<Choice> choices)
{
    // Clearing and refilling the list run with its signals blocked.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const auto& [text, value] : choices)
        combo_->addItem(text, value);
    display();
}

void DropListControl::display()
{
    // findData() gives -1 for a value no choice holds; no choice is shown then, and commit()
    // stores nothing.
    combo_->setCurrentIndex(combo_->findData(binding_.load()));
}

InputError DropListControl::commit()
{
    if (combo_->currentIndex() >= 0)
        binding_.store(combo_->currentData());
    return InputError::None;
}

QString DropListControl::currentText() const
{
    return combo_->currentText();
}

} // namespace nidora::framework

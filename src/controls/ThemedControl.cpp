/*
 * Paints the theme's frame over a control after the control's own painting. attach opens the
 * class's theme data, tags the widget with the painter through a property and installs the painter
 * as its event filter; takeMessage then lets each Paint run on the widget before calling draw.
 * draw rereads visibility and enablement, picks Disabled, ReadOnly or Normal, and clips paintFrame
 * to the one-pixel ring. release, run by kill or the destructor, undoes all of it.
 */
#include "controls/ThemedControl.h"

#include "controls/ThemeLibrary.h"
#include "framework/Control.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace nidora::controls {

namespace {

constexpr int kHotTrackingMs = 100;

bool isReadOnly(const QWidget* widget)
{
    // A combo box counts as read-only only when it is editable and its line edit is read-only; a
    // combo with no line edit is never read-only here.
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->lineEdit() && combo->lineEdit()->isReadOnly();
    return false;
}

// The ring one pixel wide along the rectangle's edges.
QRegion ring(const QRect& rect)
{
    // For a 10×4 rectangle the inner 8×2 is taken from 40 pixels, leaving a ring of 24.
    return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

} // namespace

ThemedControl::ThemedControl(ThemeLibrary& library)
    : library_(library)
{
    timer_.setInterval(kHotTrackingMs);
    // takeMessage starts the timer on the first event it sees and release stops it; each tick
    // re-runs updateHotState.
    connect(&timer_, &QTimer::timeout, this, [this] { updateHotState(); });
}

ThemedControl::~ThemedControl()
{
    release();
}

bool ThemedControl::attach(framework::Control& control, const char* themeClass)
{
    // A failed openThemeData leaves control_ set but widget_ null, so isAttached stays false and
    // the filter is never installed.
    if (noLib_ || !themeClass || !*themeClass || !control.widget())
        return false;
    control_ = &control;
    hTheme_ = library_.openThemeData(QString::fromLatin1(themeClass));
    if (!hTheme_)
        return false;
    widget_ = control.widget();
    readState();
    state_ = ThemeLibrary::Normal;
    widget_->setProperty(kPainterProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    widget_->installEventFilter(this);
    widget_->update();
    return true;
}

int ThemedControl::openExtra(const char* themeClass)
{
    extraTheme_ = noLib_ ? 0 : library_.openThemeData(QString::fromLatin1(themeClass));
    return extraTheme_;
}

void ThemedControl::readState()
{
    isVisible_ = widget_->isVisible();
    isEnabled_ = widget_->isEnabled();
}

void ThemedControl::kill()
{
    release();
}

void ThemedControl::release()
{
    timer_.stop();
    if (widget_) {
        widget_->removeEventFilter(this);
        widget_->setProperty(kPainterProperty, QVariant());
        widget_->update();
        widget_ = nullptr;
    }
    for (int* data : { &hTheme_, &extraTheme_ }) {
        if (*data)
            library_.closeThemeData(*data);
        *data = 0;
    }
}

QRect ThemedControl::frameOf() const
{
    return widget_->rect();
}

void ThemedControl::draw(QPainter& painter)
{
    if (!widget_)
        return;
    readState();
    state_ = !isEnabled_      ? ThemeLibrary::Disabled
        : isReadOnly(widget_) ? ThemeLibrary::ReadOnly
                              : ThemeLibrary::Normal;
    // The state is updated even while hidden, so state() stays current though nothing is painted.
    if (!isVisible_)
        return;
    frame_ = frameOf();
    painter.save();
    painter.setClipRegion(ring(frame_));
    paintFrame(painter, frame_);
    painter.restore();
}

void ThemedControl::paintFrame(QPainter& painter, const QRect& frame)
{
    drawPart(hTheme_, painter, ThemeLibrary::EditFrame, state_, frame);
}

void ThemedControl::drawPart(int data, QPainter& painter, int part, int state, const QRect& rect) const
{
    library_.drawThemeBackground(data, painter, part, state, rect, widget_);
}

void ThemedControl::refresh()
{
    if (widget_)
        widget_->update();
}

bool ThemedControl::passOn(QObject* watched, QEvent* event)
{
    // The object's own handling, as the toolkit would have run it had the painter not been
    // first to see the event.
    return watched->event(event);
}

bool ThemedControl::takeMessage(QObject* watched, QEvent* event)
{
    if (!timer_.isActive())
        timer_.start();
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        // The widget's own paint runs first and the frame is drawn over it with a new painter;
        // returning true keeps Qt from delivering the same paint a second time.
        passOn(watched, event);
        QPainter painter(widget_);
        draw(painter);
        return true;
    }
    case QEvent::EnabledChange:
        isEnabled_ = widget_->isEnabled();
        refresh();
        return false;
    default:
        return false;
    }
}

bool ThemedControl::eventFilter(QObject* watched, QEvent* event)
{
    if (!widget_)
        return false;
    return takeMessage(watched, event);
}

} // namespace nidora::controls

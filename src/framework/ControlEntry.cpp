/*
 * Builds the show-and-take pairs that tie an entry to a text, decimal or integer variable, and the
 * line edit that uses them. The control shows its variable through the picture on display and
 * passes the typed text to take on commit. The line edit's modified flag marks text still owed a
 * look: finishing or committing clears it, and a refusal sets it again so that leaving the field
 * refuses it once more.
 */
#include "framework/ControlEntry.h"

#include "core/PictureFormat.h"
#include "core/TextClip.h"
#include "framework/LeavingAfterChange.h"
#include "framework/WindowEvent.h"

#include <optional>
#include <stdexcept>

namespace nidora::framework {

namespace {

// Unknown picture text throws std::invalid_argument naming the text.
Picture pictureFrom(const QString& text)
{
    if (auto picture = parsePicture(text))
        return *picture;
    throw std::invalid_argument("unknown picture " + text.toStdString());
}

// The variable is written only when the parse succeeded; the parse's error is returned either way.
template <class T> InputError storeParsed(const Parsed<T>& parsed, T& variable)
{
    if (parsed.ok())
        variable = parsed.value;
    return parsed.error;
}

} // namespace

EntryValue entryValue(QString& variable)
{
    // Both lambdas hold the variable by reference, so it must outlive the entry.
    return EntryValue { [&variable](const Picture& picture) { return formatText(picture, variable); },
        [&variable](const Picture& picture, QStringView text) {
            return storeParsed(parseText(picture, text), variable);
        } };
}

EntryValue decimalEntryValue(std::int64_t& units, DecimalType type)
{
    return EntryValue { [&units, type](const Picture& picture) {
                           return formatDecimal(picture, Decimal(units, type.places));
                       },
        [&units, type](const Picture& picture, QStringView text) {
            const Parsed<Decimal> parsed = parseDecimal(picture, text, type);
            if (!parsed.ok())
                return parsed.error;
            // When rescaling to the type's places gives no value, the number is refused as
            // TooManyDigits and units keeps its old count.
            const std::optional<Decimal> stored = parsed.value.rescaled(type.places);
            if (!stored)
                return InputError::TooManyDigits;
            units = stored->units();
            return InputError::None;
        } };
}

EntryValue integerEntryValue(std::function<std::int64_t()> load, std::function<bool(std::int64_t)> store)
{
    return EntryValue { [load](const Picture& picture) { return formatLong(picture, load()); },
        [store](const Picture& picture, QStringView text) {
            const Parsed<std::int64_t> parsed = parseLong(picture, text);
            if (!parsed.ok())
                return parsed.error;
            // A store that answers false counts as too many digits: with a signed 8-bit variable,
            // 300 is outside its range, so the store refuses it and the variable stays as it was.
            return store(parsed.value) ? InputError::None : InputError::TooManyDigits;
        } };
}

EntryControl::EntryControl(const Picture& picture, EntryValue value)
    : Control(ControlKind::Entry, new QLineEdit)
    , edit_(static_cast<QLineEdit*>(widget()))
    , picture_(picture)
    , value_(std::move(value))
{
    // A text picture's width caps the line edit, so typing past it is stopped at the keystroke.
    if (picture_.kind == Picture::Kind::Text)
        edit_->setMaxLength(picture_.width);
    if (picture_.kind == Picture::Kind::Number)
        edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Once finished, the text counts as unchanged: leaving it again raises nothing more.
    const auto finished = [this] {
        edit_->setModified(false);
        post(event::Accepted);
    };
    // Enter and leaving after a change run the same finish.
    QObject::connect(edit_, &QLineEdit::returnPressed, edit_, finished);
    new LeavingAfterChange(edit_, finished);
    // Shows the variable's value from the start.
    display();
}

EntryControl::EntryControl(const QString& picture, EntryValue value)
    : EntryControl(pictureFrom(picture), std::move(value))
{
}

void EntryControl::display()
{
    QString shown = value_.show(picture_);
    // Numbers are right-aligned by the line edit itself; the picture's padding would only get
    // in the way of typing.
    if (picture_.kind == Picture::Kind::Text)
        shown = clipped(shown);
    else
        shown = shown.trimmed();
    edit_->setText(shown);
}

void EntryControl::displayAsTyped()
{
    display();
    // Shows the value but marks it changed, so leaving the field takes it as if it had been typed.
    edit_->setModified(true);
}

InputError EntryControl::commit()
{
    // Taken (or refused) now, the text needs no second look when the focus leaves it.
    edit_->setModified(false);
    const InputError error = value_.take(picture_, edit_->text());
    // Only text that was taken is shown again through the picture; refused text stays as typed, to
    // be mended.
    if (error == InputError::None)
        display();
    return error;
}

void EntryControl::keepUnread()
{
    // Still unread: leaving it again refuses it again; it never stays as if taken.
    edit_->setModified(true);
}

QString EntryControl::text() const
{
    return edit_->text();
}

void EntryControl::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
}

} // namespace nidora::framework

#pragma once

#include "core/Picture.h"
#include "framework/Control.h"
#include "framework/ValueBinding.h"

namespace nidora::framework {

// A spin box that shows and reads its number through a picture (a time as hh:mm, a date), in
// the units its variable stores, stepping by so many of them. Blank text is 0, shown blank.
// Finishing with it (Enter, or leaving it after a change) raises an accepted event. Whatever is
// typed stays as typed until then: text that is no value of the picture, or a value outside the
// range, is refused when the box is finished, never turned into another number.
class PictureSpinControl : public Control {
public:
    // An unknown picture is a programming error (std::invalid_argument).
    PictureSpinControl(const QString& picture, ValueBinding binding, int lowest, int highest, int step);
    PictureSpinControl(const Picture& picture, ValueBinding binding, int lowest, int highest, int step);

    bool holdsData() const override { return true; }
    void display() override;
    InputError commit() override;
    void keepUnread() override;
    // A number outside the range is refused naming the range.
    QString refusalText(InputError error) const override;

    int value() const;
    QString text() const;

private:
    class Box;

    Box* box_;
    ValueBinding binding_;
};

} // namespace nidora::framework

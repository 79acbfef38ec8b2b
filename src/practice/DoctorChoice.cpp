/*
 * Implements the doctor choice over an editable combo box whose popup is a two-column table of
 * numbers and names. The control works on a byte held by its owner: display puts that number in
 * the line, commit parses the line back into it, and setDoctors refills the rows and displays
 * again. Enter, a pick, or leaving after a change each end in an Accepted event.
 */
#include "practice/DoctorChoice.h"

#include "core/PictureFormat.h"
#include "framework/LeavingAfterChange.h"
#include "framework/WindowEvent.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace nidora::practice {
namespace {

const Picture kNumber = *parsePicture(u"@n2");
const Picture kNumberColumn = *parsePicture(u"@n3");

} // namespace

DoctorChoice::DoctorChoice(std::uint8_t& number)
    : Control(framework::ControlKind::DropCombo, new QComboBox)
    , combo_(static_cast<QComboBox*>(widget()))
    , rows_(new QStandardItemModel(0, 2, combo_))
    , number_(number)
{
    combo_->setEditable(true);
    // Typed numbers are never added as rows, so a number with no doctor stays only in the line.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setModel(rows_);
    auto* view = new QTableView;
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(true);
    combo_->setView(view);
    QLineEdit* line = combo_->lineEdit();
    line->setMaxLength(kNumber.width);
    const auto finished = [this, line] {
        // The line is marked unchanged so that leaving it later does not raise a second event for
        // the same edit.
        line->setModified(false);
        post(framework::event::Accepted);
    };
    QObject::connect(combo_, &QComboBox::activated, combo_, [this, finished](int row) {
        // The row's code is trimmed of any spaces its column format adds.
        combo_->setEditText(rows_->item(row, 0)->text().trimmed());
        finished();
    });
    QObject::connect(line, &QLineEdit::returnPressed, combo_, finished);
    new framework::LeavingAfterChange(line, finished, combo_);
    display();
}

void DoctorChoice::setDoctors(const std::vector<Doctor>& doctors)
{
    rows_->setRowCount(0);
    for (const Doctor& doctor : doctors) {
        auto* code = new QStandardItem(formatLong(kNumberColumn, doctor.number));
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows_->appendRow({ code, new QStandardItem(doctor.name.trimmed()) });
    }
    // As wide as its numbers and names, each name on one line.
    auto* view = static_cast<QTableView*>(combo_->view());
    view->setWordWrap(false);
    view->resizeColumnsToContents();
    // A scroll bar is counted only when the rows outnumber what the popup shows at once, e.g. 12
    // doctors against Qt's default of 10 visible.
    const int scrollBar = rows_->rowCount() > combo_->maxVisibleItems()
        ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view)
        : 0;
    view->setMinimumWidth(view->columnWidth(0) + view->columnWidth(1) + 2 * view->frameWidth() + scrollBar);
    display();
}

void DoctorChoice::display()
{
    // No row is current, so the line shows the number itself even when no doctor has it.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(formatLong(kNumber, number_).trimmed());
}

void DoctorChoice::displayAsTyped()
{
    display();
    combo_->lineEdit()->setModified(true);
}

InputError DoctorChoice::commit()
{
    const Parsed<std::int64_t> read = parseLong(kNumber, combo_->lineEdit()->text());
    if (!read.ok())
        return read.error;
    // Anything outside 0 to 255 cannot fit the byte: it fails as too many digits and number_ keeps
    // its old value.
    if (read.value < 0 || read.value > 255)
        return InputError::TooManyDigits;
    number_ = std::uint8_t(read.value);
    return InputError::None;
}

} // namespace nidora::practice

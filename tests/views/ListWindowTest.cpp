/*
 * Drives a doctors' list window and its form through a test driver that starts window code apart
 * from the test, acts on controls by name and answers message boxes, then checks what the file
 * holds. NameList shows doctors by number with one button per list action and a count of named
 * doctors kept by NamedDoctors; its form is NameForm, which can refuse one given name. The
 * fixture's startList and startForm call a window with a request and record the answer, the buffer
 * left behind and an ended flag, which tests wait on before checking. AgeForm covers a field rule,
 * and LockedListTest a file another station keeps locked.
 */
#include "RecordWindowsTest.h"
#include "support/OtherStation.h"

#include "data/records/ClinicalRecords.h"
#include "framework/ControlEntry.h"
#include "framework/ControlLabels.h"
#include "framework/KeyCodes.h"
#include "views/DictionarySetup.h"
#include "views/FormWindow.h"
#include "views/ListWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <optional>

#include <gmock/gmock.h>

namespace nidora::views::test {
namespace {

using data::MEDICOS;
using framework::DialogRect;
using testing::ElementsAre;

// A form with one entry over the doctor's name.
// Its entry's accepted handling can refuse a name by moving the focus away, as a lookup closed
// without a choice does.
class NameForm final : public FormWindow {
public:
    // The refused name defaults to empty, which onAccepted treats as refusing nothing.
    explicit NameForm(QString refused = {})
        : FormWindow(QStringLiteral("Test:Form"), data::FileId::MEDICOS,
            { QStringLiteral("Alta"), QStringLiteral("Cambio"), QStringLiteral("Baja") })
    {
        setCaption(QStringLiteral("Form"));
        // The entry is bound to NOMBRE of the MEDICOS record the form works on, so typing into it
        // changes what OK writes.
        add<framework::EntryControl>(QStringLiteral("?MED:NOMBRE"), DialogRect { 4, 4, 120, 10 },
            QStringLiteral("@s30"), framework::entryValue(record<MEDICOS>().NOMBRE));
        addOk(QStringLiteral("?OK"), { 4, 20, 40, 14 }, QStringLiteral("OK"));
        addCancel(QStringLiteral("?CANCEL"), { 50, 20, 40, 14 }, QStringLiteral("Cancel"));
        refused_ = std::move(refused);
    }

protected:
    // Refusing hands the focus to Cancel and returns GoOn; the test on a handler moving the focus
    // shows this stops the OK pass with nothing written.
    int onAccepted(framework::Control& accepted) override
    {
        // Only the name entry is checked, and the stored name is compared trimmed, so a refused
        // name typed into the field still matches.
        if (accepted.name() == QStringLiteral("?MED:NOMBRE") && !refused_.isEmpty()
            && record<MEDICOS>().NOMBRE.trimmed() == refused_) {
            select(*control(QStringLiteral("?CANCEL")));
            return framework::handled::GoOn;
        }
        return FormWindow::onAccepted(accepted);
    }

private:
    QString refused_;
};

// A form over a file with field rules: a consultation's age in years is at most 99.
class AgeForm final : public FormWindow {
public:
    // No check of its own: an age over 99 is refused by the file's field rules, as the insert test
    // with 120 shows.
    AgeForm()
        : FormWindow(QStringLiteral("Test:Age"), data::FileId::CONSULTAS,
            { QStringLiteral("Alta"), QStringLiteral("Cambio"), QStringLiteral("Baja") })
    {
        add<framework::EntryControl>(QStringLiteral("?CON:ANIOS"), DialogRect { 4, 4, 40, 10 },
            QStringLiteral("@n3"), framework::entryValue(record<data::CONSULTAS>().ANIOS));
        addOk(QStringLiteral("?OK"), { 4, 20, 40, 14 }, QStringLiteral("OK"));
        addCancel(QStringLiteral("?CANCEL"), { 50, 20, 40, 14 }, QStringLiteral("Cancel"));
    }
};

// Counts the doctors whose name is given.
struct NamedDoctors final : ListTotals {
    // Zeroed before each reading of the list, so a total never carries over from the last read.
    void reset() override { count = 0; }
    void add(const data::Record& record) override
    {
        // The bool adds 0 or 1: doctors "Pérez" and "" make a count of 1.
        count += !static_cast<const MEDICOS&>(record).NOMBRE.trimmed().isEmpty();
    }
    int count = 0;
};

// A list of doctors by number with every button, and the count of named doctors under it; as a
// lookup it may open on the doctor its caller left in the buffer.
class NameList final : public ListWindow {
public:
    explicit NameList(bool opensOnCallersRecord = false)
        : ListWindow(QStringLiteral("Test:List"), data::FileId::MEDICOS)
    {
        setCaption(QStringLiteral("List"));
        setSize(200, 160);
        // One order, by MED:KCODIGO with an incremental locator, so typed digits move the
        // highlight by number.
        addList(QStringLiteral("?BROWSE"), { 4, 4, 192, 100 },
            { { &key("MED:KCODIGO"), LocatorKind::Incremental, QStringLiteral("Por número") } },
            { fieldColumn(field("MED:CODIGO"), QStringLiteral("Nº"), QStringLiteral("@n3")),
                fieldColumn(field("MED:NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("@s30")) });
        // Pairs each list role with its control name, all six buttons in the order they are laid
        // out.
        const struct {
            ListButton role;
            const char* name;
        } buttons[] = { { ListButton::Insert, "?INSERT" }, { ListButton::Change, "?CHANGE" },
            { ListButton::Delete, "?DELETE" }, { ListButton::Select, "?SELECT" },
            { ListButton::View, "?VIEW" }, { ListButton::Close, "?CLOSE" } };
        int x = 4;
        for (const auto& b : buttons) {
            // The label is the name without its leading '?'; buttons are 30 wide and start 32
            // apart, so the sixth sits at 4 + 5 × 32 = 164 and ends at 194, inside the width of
            // 200.
            addButton(b.role, QString::fromUtf8(b.name), { x, 110, 30, 14 }, QString::fromUtf8(b.name + 1));
            x += 32;
        }
        total_ = &add<framework::StringControl>(
            QStringLiteral("?TOTAL"), DialogRect { 4, 130, 60, 10 }, QString());
        // The view gets the address of named_, a member, so the counts live as long as the window.
        list().view().setTotals(&named_);
        // Every button that needs a form runs a fresh NameForm that refuses no name.
        setForm([] { NameForm().run(); });
        // Without this a list opens at its top even when the buffer holds a doctor.
        if (opensOnCallersRecord)
            openOnTheCallersRecordWhenChoosing();
    }

protected:
    // Shows the count named_ holds after the list's last read.
    void onRowChanged() override { total_->setText(QString::number(named_.count)); }

private:
    NamedDoctors named_;
    framework::StringControl* total_;
};

// The started code writes answer, chosen and ended; the test reads them only after waiting on
// ended.
class ListWindowTest : public RecordWindowsTest {
protected:
    // Starts the list with a request, as a caller on its thread would; afterwards `answer`
    // holds its response and `chosen` the doctor in the buffer. A caller's doctor is left in
    // the buffer before the call, for a list that opens on it when choosing.
    void startList(std::uint8_t request = NoRequest, std::optional<std::uint8_t> callersDoctor = {})
    {
        // Request and doctor are captured by value, since the started code outlives this call's
        // arguments.
        driver.start([this, request, callersDoctor] {
            if (callersDoctor)
                views::threadDictionary().buffer<MEDICOS>().CODIGO = *callersDoctor;
            // The window's answer is what tests compare with Completed or Cancelled.
            answer = framework::callWithRequest(
                request, [callersDoctor] { NameList(callersDoctor.has_value()).run(); });
            // Copied after the window has ended, so it holds what Select left in the buffer.
            chosen = views::threadDictionary().buffer<MEDICOS>();
            ended = true;
        });
        // The list must be showing before the test goes on.
        ASSERT_NE(driver.window(QStringLiteral("List")), nullptr);
    }
    // Calls the form alone with a request, the doctor given loaded in the buffer.
    void startForm(std::uint8_t request, const MEDICOS& loaded = {}, const QString& refused = {})
    {
        driver.start([this, request, loaded, refused] {
            data::Dictionary& data = views::threadDictionary();
            data.buffer<MEDICOS>() = loaded;
            // A code of 0 means no record to load: the form starts on the given buffer and the
            // file is left unopened.
            if (loaded.CODIGO != 0) { // the record as the list would load it
                // A failed ASSERT returns from this code before ended is set, so a test waiting on
                // ended fails instead of going on.
                ASSERT_EQ(data.relation<MEDICOS>().open(), data::AccessResult::Ok);
                ASSERT_EQ(data.access<MEDICOS>().fetch(data.access<MEDICOS>().key("MED:KCODIGO")),
                    data::AccessResult::Ok);
            }
            // The refused name is captured by value for the form built inside the call.
            answer = framework::callWithRequest(request, [refused] { NameForm(refused).run(); });
            if (loaded.CODIGO != 0)
                data.relation<MEDICOS>().close();
            ended = true;
        });
    }
    // Another window or station renames the doctor, straight in the file.
    void renameInFile(std::int32_t code, const QString& name)
    {
        // A handle of its own on the doctors' file, so the write does not go through the window's
        // access.
        auto other = data::DataFile::open(data::fileDesc(data::FileId::MEDICOS));
        MEDICOS theirs;
        data::RecordRef ref;
        // read fills ref, which change needs to write the same record back.
        ASSERT_TRUE(other.file->read(code, theirs, &ref).ok());
        theirs.NOMBRE = name;
        ASSERT_TRUE(other.file->change(ref, theirs).ok());
    }
    QString formCaption()
    {
        QWidget* entry = driver.find(QStringLiteral("?MED:NOMBRE"));
        // With no name entry on screen this text comes back, so a caption check fails showing that
        // no form was open.
        return entry ? entry->window()->windowTitle() : QStringLiteral("(no form)");
    }
    // The highlighted row's texts, as the list shows them.
    QStringList highlightedRow()
    {
        auto* table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE")));
        const QModelIndex current = table->currentIndex();
        QStringList texts;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            texts << table->model()->index(current.row(), column).data().toString().trimmed();
        return texts;
    }
    bool buttonEnabled(const char* name) { return driver.find(QString::fromUtf8(name))->isEnabled(); }
    std::vector<int> numbers()
    {
        std::vector<int> found;
        for (const MEDICOS& d : all<MEDICOS>())
            found.push_back(d.CODIGO);
        return found;
    }
    void closeList()
    {
        // Closing the window ends the list's run; runUntil waits until the started code sets
        // ended.
        driver.close(QStringLiteral("List"));
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }

    int answer = 0;
    MEDICOS chosen;
    bool ended = false;
};

TEST_F(ListWindowTest, CancelledInsertGivesItsNumberBackToTheNextInsert)
{
    // Doctor 1 is stored so the insert is numbered after it.
    store(doctor(1, "Pérez"));
    startList();
    driver.click(QStringLiteral("?INSERT"));
    ASSERT_NE(driver.window(QStringLiteral("Alta")), nullptr);
    // The primed doctor 2 is already in the file while the Alta form is open.
    EXPECT_THAT(numbers(), ElementsAre(1, 2)); // numbered and added at once
    driver.click(QStringLiteral("?CANCEL"));
    // Cancel removes the primed doctor 2.
    EXPECT_THAT(numbers(), ElementsAre(1));

    driver.click(QStringLiteral("?INSERT"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Gómez"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(driver.window(QStringLiteral("Alta")), nullptr);
    const std::vector<MEDICOS> stored = all<MEDICOS>();
    ASSERT_EQ(stored.size(), 2u);
    // Number 2 again, not 3, since the cancelled insert gave it back.
    EXPECT_EQ(stored[1].CODIGO, 2);
    EXPECT_EQ(stored[1].NOMBRE, QStringLiteral("Gómez"));
    closeList();
}

TEST_F(ListWindowTest, ListOpenedForViewingCallsNoForm)
{
    store(doctor(1, "Pérez"));
    startList(ViewRecord);
    // A view-only list disables every button that would open a form.
    for (const char* name : { "?INSERT", "?CHANGE", "?DELETE", "?VIEW" })
        EXPECT_FALSE(buttonEnabled(name)) << name;
    // The Insert key is refused as well: no Alta form and no new doctor.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::Insert);
    EXPECT_EQ(driver.window(QStringLiteral("Alta")), nullptr);
    EXPECT_THAT(numbers(), ElementsAre(1));
    closeList();
    // Closing without choosing answers Cancelled.
    EXPECT_EQ(answer, Cancelled);
}

TEST_F(ListWindowTest, SelectLeavesTheHighlightedRecordInTheBufferAndAnswersOne)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    startList(SelectRecord);
    EXPECT_TRUE(driver.find(QStringLiteral("?SELECT"))->isVisible());
    // Down moves the highlight from doctor 1 to doctor 2.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::Down);
    driver.click(QStringLiteral("?SELECT"));
    // Select ends the list itself, so there is no closeList here.
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(chosen.CODIGO, 2);
    EXPECT_EQ(chosen.NOMBRE, QStringLiteral("Gómez"));
}

// The rows hold the records as the list read them. A form, or a lookup's caller, gets the
// record as the file holds it when the button is pressed; one deleted meanwhile is told with
// message 9, calls nothing and leaves the list.
TEST_F(ListWindowTest, ButtonsTakeTheRecordAsStoredNowAndARowDeletedMeanwhileIsDroppedWithMessage9)
{
    for (std::uint8_t code = 1; code <= 3; ++code)
        store(doctor(code, "Médico"));
    startList(SelectRecord);
    // Renamed after the list read its rows, so the row still shows "Médico" while the file holds
    // "Pérez".
    renameInFile(1, QStringLiteral("Pérez")); // by another window
    // Kept open to delete rows under the list in the loop below.
    auto other = data::DataFile::open(data::fileDesc(data::FileId::MEDICOS));
    ASSERT_THAT(highlightedRow(), ElementsAre("1", "Médico"));
    driver.click(QStringLiteral("?CHANGE"));
    // Change opens on doctor 1 as the file holds it now.
    ASSERT_EQ(formCaption(), QStringLiteral("Cambio"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?MED:NOMBRE")))->text().trimmed(),
        QStringLiteral("Pérez"));
    driver.click(QStringLiteral("?CANCEL"));

    // Each button on a row gone from the file.
    for (const char* button : { "?CHANGE", "?SELECT" }) {
        // Each pass moves onto another row and deletes that doctor from the file before pressing
        // the button.
        driver.pressKey(QStringLiteral("?BROWSE"), keys::Down);
        const QString code = highlightedRow().value(0);
        ASSERT_TRUE(other.file->remove(code.toInt()).ok()) << button;
        driver.click(QString::fromUtf8(button));
        // The driver clicks OK on a box holding this text; the button then opens no form, leaves
        // the list running and drops the row.
        EXPECT_TRUE(
            driver.answer(QStringLiteral("changed or deleted by another station"), QStringLiteral("OK")))
            << button;
        EXPECT_EQ(driver.window(QStringLiteral("Cambio")), nullptr) << button;
        EXPECT_FALSE(ended) << button;
        EXPECT_FALSE(highlightedRow().contains(code)) << button;
    }
    // With doctors 2 and 3 gone, the highlight rests on doctor 1, shown with the name the file now
    // holds.
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Pérez"));
    driver.click(QStringLiteral("?SELECT"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    // The chosen doctor carries the stored name, not the one the list first read.
    EXPECT_EQ(chosen.NOMBRE, QStringLiteral("Pérez"));
}

TEST_F(ListWindowTest, TotalsAreCountedAgainEachTimeTheListIsRead)
{
    store(doctor(1, "Pérez"));
    // Doctor 2's empty name is not counted, so the total starts at 1.
    store(doctor(2, ""));
    startList();
    const auto total = [this] { return static_cast<QLabel*>(driver.find(QStringLiteral("?TOTAL")))->text(); };
    EXPECT_EQ(total(), QStringLiteral("1"));
    driver.click(QStringLiteral("?INSERT"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Gómez"));
    driver.click(QStringLiteral("?OK"));
    // The insert rereads the list: 2 of 3 doctors have names.
    EXPECT_EQ(total(), QStringLiteral("2"));
    driver.click(QStringLiteral("?DELETE")); // doctor 3, the one just added and highlighted
    driver.click(QStringLiteral("?OK"));
    // Deleting named doctor 3 brings the total back to 1.
    EXPECT_EQ(total(), QStringLiteral("1"));
    closeList();
}

TEST_F(ListWindowTest, TheInsertedRowIsHighlightedWhenTheListShowsItAgain)
{
    for (std::uint8_t code = 1; code <= 3; ++code)
        store(doctor(code, "Médico"));
    startList();
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Médico"));
    driver.click(QStringLiteral("?INSERT"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Zapata"));
    driver.click(QStringLiteral("?OK"));
    // The new doctor takes number 4, after the largest stored code 3, and his row is highlighted
    // in place of doctor 1.
    EXPECT_THAT(highlightedRow(), ElementsAre("4", "Zapata"));
    closeList();
}

TEST_F(ListWindowTest, ChangeWritesOnlyWhenAFieldChangedAndCompletesEitherWay)
{
    store(doctor(1, "Pérez"));
    startList();
    // The record's version tells whether OK wrote it.
    const std::int64_t before = version<MEDICOS>(1);
    // Ctrl+Enter on the list opens the Change form as the button does.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::withCtrl(keys::Enter));
    ASSERT_EQ(formCaption(), QStringLiteral("Cambio"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_EQ(driver.window(QStringLiteral("Cambio")), nullptr);
    // OK on an unchanged form closes it without a write: the version is the same.
    EXPECT_EQ(version<MEDICOS>(1), before);

    driver.click(QStringLiteral("?CHANGE"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Pérez Soto"));
    driver.click(QStringLiteral("?OK"));
    // An edited field is written, and the row shows the new name.
    EXPECT_GT(version<MEDICOS>(1), before);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Pérez Soto"));
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Pérez Soto"));
    closeList();
}

TEST_F(ListWindowTest, CancellingAChangedFormWritesNothingAndAsksNothing)
{
    store(doctor(1, "Pérez"));
    startList();
    driver.click(QStringLiteral("?CHANGE"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Otro"));
    // Closing the form's window instead of clicking Cancel.
    driver.close(QStringLiteral("Cambio"));
    EXPECT_EQ(driver.window(QStringLiteral("Cambio")), nullptr);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Pérez"));
    // The row keeps the stored name, as nothing was written.
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Pérez"));
    closeList();
}

TEST_F(ListWindowTest, DeleteKeyRemovesTheHighlightedRecordOnOk)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    startList();
    // Down to doctor 2; the Delete key then opens the Baja form on him.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::Down);
    driver.pressKey(QStringLiteral("?BROWSE"), keys::Delete);
    ASSERT_EQ(formCaption(), QStringLiteral("Baja"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(numbers(), ElementsAre(1));
    // The highlight falls back to doctor 1, the only one left.
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Pérez"));
    EXPECT_EQ(driver.messageBox(QString()), nullptr); // asked nothing
    closeList();
}

TEST_F(ListWindowTest, TypingANumberMovesTheHighlightThroughTheLocator)
{
    for (std::uint8_t code : { 1, 5, 12, 30 })
        store(doctor(code, "Médico"));
    startList();
    // The locator holds "1", and doctor 1 is the first code at or after it.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::digit(1));
    EXPECT_THAT(highlightedRow(), ElementsAre("1", "Médico"));
    driver.pressKey(QStringLiteral("?BROWSE"), keys::digit(0));
    EXPECT_THAT(highlightedRow(), ElementsAre("12", "Médico")); // the first at or after 10
    driver.pressKey(QStringLiteral("?BROWSE"), keys::Backspace);
    // Backspace leaves "1"; typing 3 makes "13", and the first code at or after 13 is 30.
    driver.pressKey(QStringLiteral("?BROWSE"), keys::digit(3));
    EXPECT_THAT(highlightedRow(), ElementsAre("30", "Médico"));
    closeList();
}

TEST_F(ListWindowTest, AClickHighlightsARowAndADoubleClickChoosesItWhenSelecting)
{
    store(doctor(1, "Pérez"));
    store(doctor(2, "Gómez"));
    startList(SelectRecord);
    auto* table = static_cast<QAbstractItemView*>(driver.find(QStringLiteral("?BROWSE")));
    // The centre of the second row's name cell, so the events land on doctor 2.
    const QPoint second = table->visualRect(table->model()->index(1, 1)).center();
    const auto mouse = [&](QEvent::Type type) {
        QMouseEvent event(type, second, table->viewport()->mapToGlobal(second), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &event);
        // Lets the window handle the event before the test checks it.
        driver.settle();
    };
    mouse(QEvent::MouseButtonPress);
    EXPECT_THAT(highlightedRow(), ElementsAre("2", "Gómez"));
    // A double click in a selecting list chooses the row and ends the list.
    mouse(QEvent::MouseButtonDblClick);
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(chosen.CODIGO, 2);
}

TEST_F(ListWindowTest, ALookupOpensOnTheRecordItsCallerLeftInTheBufferOrTheFirstAfterIt)
{
    for (std::uint8_t code : { 1, 5, 12, 30 })
        store(doctor(code, "Médico"));
    // Each case gives the request, the doctor left in the buffer and the row expected highlighted.
    const struct {
        std::uint8_t request;
        std::uint8_t left;
        const char* highlighted;
    } cases[] = {
        { SelectRecord, 12, "12" }, { SelectRecord, 30, "30" },
        { SelectRecord, 6, "12" }, // no doctor 6: the first after it
        { NoRequest, 12, "1" }, // only a lookup opens there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << ", doctor " << int(c.left));
        // The fixture is reused across cases, so the last case's ended is cleared first.
        ended = false;
        startList(c.request, c.left);
        EXPECT_THAT(highlightedRow(), ElementsAre(c.highlighted, "Médico"));
        if (c.request == SelectRecord) {
            driver.click(QStringLiteral("?SELECT"));
            ASSERT_TRUE(driver.runUntil([this] { return ended; }));
            EXPECT_EQ(answer, Completed);
            // The chosen code is the highlighted one: 12 for the case that left 6.
            EXPECT_EQ(QString::number(chosen.CODIGO), QString::fromUtf8(c.highlighted));
        } else {
            closeList();
        }
    }
}

TEST_F(ListWindowTest, ClosingALookupWithoutChoosingAnswersTwo)
{
    store(doctor(1, "Pérez"));
    startList(SelectRecord);
    closeList();
    EXPECT_EQ(answer, Cancelled);
}

TEST_F(ListWindowTest, SelectButtonIsHiddenUnlessSelecting)
{
    store(doctor(1, "Pérez"));
    startList();
    // Without SelectRecord the Select button is hidden while Change stays usable.
    EXPECT_FALSE(driver.find(QStringLiteral("?SELECT"))->isVisible());
    EXPECT_TRUE(buttonEnabled("?CHANGE"));
    closeList();
}

struct CaptionCase {
    std::uint8_t request;
    const char* caption;
};

// Lets gtest name each parameter by its request number rather than by the struct's bytes.
void PrintTo(const CaptionCase& c, std::ostream* out)
{
    *out << "request " << int(c.request);
}

class FormCaptionTest : public ListWindowTest, public testing::WithParamInterface<CaptionCase> { };

TEST_P(FormCaptionTest, FollowsTheRequest)
{
    store(doctor(1, "Pérez"));
    // Doctor 1 is stored and loaded so every request has a record to show.
    startForm(GetParam().request, doctor(1, "Pérez"));
    EXPECT_EQ(formCaption(), QString::fromUtf8(GetParam().caption));
    driver.click(QStringLiteral("?CANCEL"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    // Cancel answers Cancelled whatever the request.
    EXPECT_EQ(answer, Cancelled);
}

INSTANTIATE_TEST_SUITE_P(ByRequest, FormCaptionTest,
    testing::Values(CaptionCase { InsertRecord, "Alta" }, CaptionCase { ChangeRecord, "Cambio" },
        CaptionCase { DeleteRecord, "Baja" }, CaptionCase { ViewRecord, "View Record" },
        CaptionCase { NoRequest, "" }));

TEST_F(ListWindowTest, AFormOpenedForViewingAnswersTwoEvenOnOkAndWritesNothing)
{
    store(doctor(1, "Pérez"));
    startList();
    driver.click(QStringLiteral("?VIEW"));
    // View opens the form captioned "View Record".
    ASSERT_EQ(formCaption(), QStringLiteral("View Record"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Otro"));
    driver.click(QStringLiteral("?OK"));
    // OK closes a view form, but the typed name is not written.
    EXPECT_EQ(driver.window(QStringLiteral("View Record")), nullptr);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Pérez"));
    closeList();
}

TEST_F(ListWindowTest, AHandlerMovingTheFocusAwayEndsTheAcceptAllPassAndNothingIsWritten)
{
    store(doctor(1, "Pérez"));
    // "Nadie" is the name this form refuses.
    startForm(ChangeRecord, doctor(1, "Pérez"), QStringLiteral("Nadie"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Nadie"));
    // The handler moves the focus to Cancel on the typed "Nadie", so the OK pass stops, the form
    // stays open and doctor 1 keeps "Pérez".
    driver.click(QStringLiteral("?OK"));
    EXPECT_FALSE(ended);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Pérez"));

    // Another name is accepted and OK completes with it written.
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Paz"));
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Paz"));
}

TEST_F(ListWindowTest, AFieldTheRulesRefuseKeepsAnInsertOpenAndItsCancelStillRemovesThePrimedRecord)
{
    store(doctor(1, "Pérez")); // any file will do for the rule: consultations number themselves
    driver.start([this] {
        data::Dictionary& data = views::threadDictionary();
        ASSERT_EQ(data.relation<data::CONSULTAS>().open(), data::AccessResult::Ok);
        // The consultation is primed before the form runs, so Cancel on this insert has a stored
        // record to remove.
        ASSERT_EQ(data.access<data::CONSULTAS>().prime(), data::AccessResult::Ok);
        answer = framework::callWithRequest(InsertRecord, [] { AgeForm().run(); });
        data.relation<data::CONSULTAS>().close();
        ended = true;
    });
    ASSERT_EQ(all<data::CONSULTAS>().size(), 1u); // primed
    // 120 is past the 99 the rules allow.
    driver.type(QStringLiteral("?CON:ANIOS"), QStringLiteral("120"));
    driver.click(QStringLiteral("?OK"));
    // After the range message the form stays open and the stored age is still 0.
    ASSERT_TRUE(driver.answer(QString(), QStringLiteral("OK"))); // the range message
    EXPECT_FALSE(ended);
    EXPECT_EQ(all<data::CONSULTAS>().at(0).ANIOS, 0);

    // Cancelling the insert deletes the primed consultation, leaving the file empty.
    driver.click(QStringLiteral("?CANCEL"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Cancelled);
    EXPECT_TRUE(all<data::CONSULTAS>().empty());
}

TEST_F(ListWindowTest, AFailedChangeAsksWhetherToTryAgainAndNoClosesTheFormCancelled)
{
    store(doctor(1, "Pérez"));
    startForm(ChangeRecord, doctor(1, "Pérez"));
    {
        // Scoped so the other station's handle is closed before the form tries to write.
        auto other = data::DataFile::open(data::fileDesc(data::FileId::MEDICOS)); // another station
        ASSERT_TRUE(other.file->remove(1).ok());
    }
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Paz"));
    driver.click(QStringLiteral("?OK"));
    // Clicks OK on each message box that comes before the try-again question, however many come.
    while (!driver.messageBox(QStringLiteral("changing this record")) && driver.messageBox(QString()))
        driver.answer(QString(), QStringLiteral("OK")); // what the file layer said first
    // Declining to try again closes the form with Cancelled.
    ASSERT_TRUE(driver.answer(QStringLiteral("changing this record"), QStringLiteral("&No")));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Cancelled);
}

// What the user typed is not thrown away for another station's change: he is asked whether to
// try again, and staying in the form he still has it on screen.
TEST_F(ListWindowTest, AfterAnotherStationsChangeTheFormKeepsWhatWasTypedAndOffersToTryAgain)
{
    store(doctor(1, "Pérez"));
    startForm(ChangeRecord, doctor(1, "Pérez"));
    renameInFile(1, QStringLiteral("Pérez Gómez")); // by another station
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Paz"));
    driver.click(QStringLiteral("?OK"));
    // First the notice of the other station's change, then the try-again question, answered Cancel
    // to stay in the form.
    ASSERT_TRUE(driver.answer(QStringLiteral("changed by another station"), QStringLiteral("OK")));
    ASSERT_TRUE(driver.answer(QStringLiteral("try to save again"), QStringLiteral("Cancel")));
    driver.settle();
    EXPECT_FALSE(ended);
    auto* name = qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?MED:NOMBRE")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().trimmed(), QStringLiteral("Paz"));
    // Nothing written: the file still holds the other station's name.
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Pérez Gómez"));

    // A second OK writes the typed name over the other station's change.
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(all<MEDICOS>().at(0).NOMBRE, QStringLiteral("Paz"));
}

TEST_F(ListWindowTest, RightClickMenuOffersTheListsActionsAndSelects)
{
    store(doctor(1, "Pérez"));
    startList(SelectRecord);
    QMenu* menu = openContextMenu(QStringLiteral("?BROWSE"));
    ASSERT_NE(menu, nullptr);
    // The list's actions in button order, with Select last while selecting.
    EXPECT_THAT(entries(*menu), ElementsAre("&Insert", "&Change", "&Delete", "&View", "&Select"));
    // Triggering Select chooses the one doctor and ends the list.
    menu->actions().back()->trigger();
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    EXPECT_EQ(answer, Completed);
    EXPECT_EQ(chosen.CODIGO, 1);
}

// Another station keeps the doctors' file locked past every wait while a form of another thread
// holds typed values: declining to try again closes only the list that was opening the file.
class LockedListTest : public ListWindowTest,
                       public testing::WithParamInterface<bool /* try again once let go */> {
protected:
    LockedListTest()
    {
        // Shortens the waits for opening a file to 50 and 150 milliseconds, so a locked file is
        // given up on quickly.
        data::AccessObject::setOpeningWaits(
            { std::chrono::milliseconds(50), std::chrono::milliseconds(150) });
    }
    ~LockedListTest() override
    {
        // Restores the default waits so later tests in the process keep them.
        data::AccessObject::setOpeningWaits(data::AccessObject::defaultOpeningWaits());
    }
};

TEST_P(LockedListTest, OnlyTheWindowThatWasOpeningTheFileCloses)
{
    const bool tryAgain = GetParam();
    store(doctor(1, "Pérez"));
    // The form opens first and holds the typed "Gómez" while the list below meets the lock.
    startForm(ChangeRecord, doctor(1, "Pérez"));
    driver.type(QStringLiteral("?MED:NOMBRE"), QStringLiteral("Gómez"));
    ended = false;

    // Waiting for "held" makes sure the station holds the file before the list starts opening it.
    nidora::test::OtherStation station({ "hold", "MEDICOS.QVM" });
    ASSERT_TRUE(station.waitFor(QStringLiteral("held")));
    bool listEnded = false;
    // listEnded is captured by reference; the test waits on it before it goes out of scope.
    driver.start([&listEnded] {
        NameList().run();
        listEnded = true;
    });
    // First the write-access notice, then the question asking whether to try again.
    ASSERT_TRUE(driver.answer(QStringLiteral("Could not get write access to MEDICOS"), QStringLiteral("OK")));
    ASSERT_NE(driver.messageBox(QStringLiteral("Otra estación está usando el archivo MEDICOS.")), nullptr);
    if (tryAgain) {
        // The station lets go before Yes, so the retry opens the file and the list shows.
        EXPECT_EQ(station.finish(), 0);
        ASSERT_TRUE(driver.answer(QStringLiteral("Otra estación"), QStringLiteral("&Yes")));
        ASSERT_NE(driver.window(QStringLiteral("List")), nullptr);
        driver.close(QStringLiteral("List"));
    } else {
        // Declining closes only the list that was opening the file.
        ASSERT_TRUE(driver.answer(QStringLiteral("Otra estación"), QStringLiteral("&No")));
    }
    ASSERT_TRUE(driver.runUntil([&] { return listEnded; }));
    EXPECT_EQ(driver.window(QStringLiteral("List")), nullptr);

    // The form on the other thread is as the user left it, and the program goes on.
    ASSERT_NE(driver.window(QStringLiteral("Cambio")), nullptr);
    auto* name = qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?MED:NOMBRE")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().trimmed(), QStringLiteral("Gómez"));
    EXPECT_FALSE(ended);
    if (!tryAgain) {
        // When declined, the station still holds the file and is let go here, before the form
        // writes.
        EXPECT_EQ(station.finish(), 0);
    }
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    // The form on the other thread writes its typed name once the file is free.
    EXPECT_EQ(all<MEDICOS>().front().NOMBRE, QStringLiteral("Gómez"));
}

// Names the two instances TryAgain and Decline.
INSTANTIATE_TEST_SUITE_P(Answers, LockedListTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& param) { return param.param ? "TryAgain" : "Decline"; });

} // namespace
} // namespace nidora::views::test

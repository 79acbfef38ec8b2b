/*
 * Tests TabOrderNavigator on a ComponentWindow where the control under test, ?CONTROL, sits
 * between ?ANTES and ?DESPUES. The fixture makes the window's navigator a TabOrderNavigator, and
 * navigator() casts it back for direct calls. A table covers each control kind with the keys that
 * move the focus forward, move it back, or leave it. Further tests cover Enter on buttons from
 * both keyboards, the OK button kept out of the order, Enter and Tab in a memo, alert keys the
 * window sets, explicit tab pairs, and when takeEvent refuses an event.
 */
#include "ComponentWindow.h"

#include "controls/TabOrderNavigator.h"
#include "framework/KeyCodes.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace nidora::controls::test {
namespace {

using framework::ThreadEvent;
namespace event = framework::event;

constexpr const char* kBefore = "?ANTES";
constexpr const char* kUnderTest = "?CONTROL";
constexpr const char* kAfter = "?DESPUES";

class TabOrderNavigatorTest : public ComponentWindowTest {
protected:
    // Only the navigator factory is given; the other three setup entries are left empty.
    TabOrderNavigatorTest()
        : ComponentWindowTest({ [] { return std::make_unique<TabOrderNavigator>(); }, {}, {}, {} })
    {
    }

    TabOrderNavigator& navigator() { return static_cast<TabOrderNavigator&>(window->navigator()); }
};

// `what` labels the case in SCOPED_TRACE, so a failure names the kind and the key.
struct KeyCase {
    const char* what;
    Kind kind;
    int key;
    const char* focusAfter; // the control the focus is on after the key
};

// Forward is the next control, back the previous one; a key the navigator leaves alone keeps
// the focus where it was (its own meaning may change the control's value, not the focus).
const KeyCase kKeyCases[] = {
    { "entry Enter", Kind::Entry, keys::Enter, kAfter },
    { "entry Down", Kind::Entry, keys::Down, kAfter },
    { "entry Up", Kind::Entry, keys::Up, kBefore },
    { "entry Right", Kind::Entry, keys::Right, kUnderTest },
    { "entry Left", Kind::Entry, keys::Left, kUnderTest },
    { "one-line text Enter", Kind::OneLineText, keys::Enter, kAfter },
    { "one-line text Down", Kind::OneLineText, keys::Down, kAfter },
    { "one-line text Up", Kind::OneLineText, keys::Up, kBefore },
    { "memo Enter", Kind::Memo, keys::Enter, kUnderTest },
    { "memo Down", Kind::Memo, keys::Down, kUnderTest },
    { "memo Up", Kind::Memo, keys::Up, kUnderTest },
    { "spin Enter", Kind::Spin, keys::Enter, kAfter },
    { "spin Up", Kind::Spin, keys::Up, kUnderTest },
    { "spin Down", Kind::Spin, keys::Down, kUnderTest },
    { "combo Enter", Kind::Combo, keys::Enter, kAfter },
    { "combo Down", Kind::Combo, keys::Down, kUnderTest },
    { "combo Up", Kind::Combo, keys::Up, kUnderTest },
    { "list Enter", Kind::List, keys::Enter, kAfter },
    { "list Right", Kind::List, keys::Right, kAfter },
    { "list Left", Kind::List, keys::Left, kBefore },
    { "list Down", Kind::List, keys::Down, kUnderTest },
    { "list Up", Kind::List, keys::Up, kUnderTest },
    { "drop list Enter", Kind::DropList, keys::Enter, kAfter },
    { "drop list Right", Kind::DropList, keys::Right, kAfter },
    { "drop list Left", Kind::DropList, keys::Left, kBefore },
    { "drop list Down", Kind::DropList, keys::Down, kUnderTest },
    { "button Down", Kind::Button, keys::Down, kAfter },
    { "button Right", Kind::Button, keys::Right, kAfter },
    { "button Up", Kind::Button, keys::Up, kBefore },
    { "button Left", Kind::Button, keys::Left, kBefore },
    { "button Enter", Kind::Button, keys::Enter, kUnderTest },
    { "radio Enter", Kind::Radio, keys::Enter, kAfter },
    { "radio Down", Kind::Radio, keys::Down, kUnderTest },
    { "check Enter", Kind::Check, keys::Enter, kAfter },
    { "check Down", Kind::Check, keys::Down, kAfter },
    { "check Right", Kind::Check, keys::Right, kAfter },
    { "check Up", Kind::Check, keys::Up, kBefore },
    { "check Left", Kind::Check, keys::Left, kBefore },
};

TEST_F(TabOrderNavigatorTest, EachKindMovesOnWithItsOwnKeysAndLeavesTheOthers)
{
    // Each case opens a new window and closes it afterwards, so focus and values never carry over
    // to the next case.
    for (const KeyCase& each : kKeyCases) {
        SCOPED_TRACE(each.what);
        open(each.kind);
        focus(kUnderTest);
        driver.pressKey(QString::fromLatin1(kUnderTest), each.key);
        EXPECT_EQ(window->focused(), each.focusAfter);
        close();
    }
}

TEST_F(TabOrderNavigatorTest, EnterOnAButtonPressesItFromEitherKeyboard)
{
    open(Kind::Button);
    focus(kUnderTest);
    driver.pressKey(QString::fromLatin1(kUnderTest), keys::Enter);
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    // Keypad Enter arrives as Qt::Key_Enter with KeypadModifier, unlike the main Enter that
    // pressKey sends. The button must be accepted once for each.
    QApplication::sendEvent(window->underTest->widget(), &keypad);
    driver.settle();
    EXPECT_EQ(window->accepted, (std::vector<std::string> { kUnderTest, kUnderTest }));
}

TEST_F(TabOrderNavigatorTest, TheFormsOkButtonKeepsTheFocusUnderEveryArrow)
{
    open(Kind::Entry);
    focus("?OK");
    for (const int key : { keys::Down, keys::Right, keys::Up, keys::Left }) {
        driver.pressKey(QStringLiteral("?OK"), key);
        EXPECT_EQ(window->focused(), "?OK") << "key " << key;
    }
    // The OK button is outside the navigator's order and has no Down alert key, which is why no
    // arrow moves the focus away from it.
    EXPECT_TRUE(navigator().isExcluded(window->ok->number()));
    EXPECT_FALSE(window->ok->hasAlertKey(keys::Down));
}

TEST_F(TabOrderNavigatorTest, EnterInAMemoStartsANewLineWhereTheCursorIs)
{
    open(Kind::Memo);
    focus(kUnderTest);
    auto* memo = static_cast<QPlainTextEdit*>(window->underTest->widget());
    memo->setPlainText(QStringLiteral("tos seca"));
    memo->moveCursor(QTextCursor::End);
    driver.pressKey(QString::fromLatin1(kUnderTest), keys::Enter);
    memo->insertPlainText(QStringLiteral("fiebre"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("tos seca\nfiebre"));
    EXPECT_EQ(window->focused(), kUnderTest);
    // Also checks that no Shift modifier is left held after the Enter that started the new line.
    EXPECT_EQ(QApplication::keyboardModifiers() & Qt::ShiftModifier, Qt::NoModifier);
}

// Tab is no key of the navigator's: typed as the keyboard types it, with its tab character, it
// moves out of a memo as out of any field instead of going into the memo.
TEST_F(TabOrderNavigatorTest, TabAndShiftTabTypedInAMemoMoveTheFocus)
{
    open(Kind::Memo);
    const auto typeTab = [this](bool back) {
        // The event carries a real tab character. The checks below that both the memo and
        // window->memo stay empty show the tab moved the focus and was not typed into the memo.
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
            back ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(window->underTest->widget(), &press);
        driver.settle();
    };
    focus(kUnderTest);
    typeTab(false);
    EXPECT_EQ(window->focused(), kAfter);
    focus(kUnderTest);
    typeTab(true);
    EXPECT_EQ(window->focused(), kBefore);
    EXPECT_EQ(window->memo, QString());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(window->underTest->widget())->toPlainText(), QString());
}

// What the users met: a code typed and Enter left the focus in the same entry, so the next
// field's text went into it too.
TEST_F(TabOrderNavigatorTest, TypingAndEnterTakesTheTextAndMovesToTheNextField)
{
    open(Kind::Entry);
    focus(kBefore);
    // The typed code must be accepted into `before` before the focus moves on, so ?ANTES appears
    // once in `accepted`.
    driver.type(QString::fromLatin1(kBefore), QStringLiteral("1234"));
    driver.pressKey(QString::fromLatin1(kBefore), keys::Enter);
    EXPECT_EQ(window->focused(), kUnderTest);
    EXPECT_EQ(window->accepted, (std::vector<std::string> { kBefore }));
    EXPECT_EQ(window->before.trimmed(), QStringLiteral("1234"));
}

TEST_F(TabOrderNavigatorTest, AnAlertKeyTheWindowSetIsTakenOverByTheNavigator)
{
    // A memo normally keeps Down for itself (see the table), but once the window adds Down as an
    // alert key the navigator takes it and moves forward.
    open(Kind::Memo, [](ComponentWindow& shown) { shown.underTest->addAlertKey(keys::Down); });
    focus(kUnderTest);
    driver.pressKey(QString::fromLatin1(kUnderTest), keys::Down);
    EXPECT_EQ(window->focused(), kAfter);
}

TEST_F(TabOrderNavigatorTest, TabFollowsAnExplicitPairBothWays)
{
    open(Kind::Entry, [](ComponentWindow& shown) {
        // With the pair (1, 3), Tab from ?ANTES jumps to ?DESPUES and Shift+Tab comes back, while
        // Tab from ?CONTROL still follows the window's order.
        static_cast<TabOrderNavigator&>(shown.navigator()).addTabStopPair(1, 3);
    });
    focus(kBefore);
    driver.pressKey(QString::fromLatin1(kBefore), keys::Tab);
    EXPECT_EQ(window->focused(), kAfter);
    driver.pressKey(QString::fromLatin1(kAfter), keys::ShiftTab);
    EXPECT_EQ(window->focused(), kBefore);
    // Without a pair Tab keeps the window's own order.
    focus(kUnderTest);
    driver.pressKey(QString::fromLatin1(kUnderTest), keys::Tab);
    EXPECT_EQ(window->focused(), kAfter);
}

TEST_F(TabOrderNavigatorTest, TakesNothingBeforeItsOrderIsBuiltNorForAnExcludedControl)
{
    open(Kind::Entry);
    Control& entry = *window->underTest;
    const ThreadEvent down { event::AlertKey, entry.widget(), keys::Down };
    TabOrderNavigator fresh;
    // A navigator whose order is not built refuses the event. Once built, it still refuses it for
    // an excluded control. The window's own navigator takes the same Down, but it does not take an
    // Accepted event.
    EXPECT_FALSE(fresh.takeEvent(*window, down));
    fresh.excludeControl(entry.number());
    fresh.buildTabOrder(*window);
    EXPECT_FALSE(fresh.takeEvent(*window, down));
    EXPECT_TRUE(navigator().takeEvent(*window, down));
    EXPECT_FALSE(navigator().takeEvent(*window, ThreadEvent { event::Accepted, entry.widget(), {} }));
}

} // namespace
} // namespace nidora::controls::test

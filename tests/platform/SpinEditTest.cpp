// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinArrows.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The host applies these in the order min, max, increment, then value, so the value write is
// clamped to limits already set. With min and max both 0, as in kSample, the tests show that no
// clamping happens.
struct Limits {
    std::int32_t min, max, value, increment;
};

// A window with one spin field and one other control to move the focus to.
class SpinHost {
public:
    explicit SpinHost(Limits limits)
    {
        window.resize(200, 80);
        spin = new TSpinEdit(&window);
        spin->setGeometry(8, 8, 49, 26);
        spin->SetMinValue(limits.min);
        spin->SetMaxValue(limits.max);
        spin->SetIncrement(limits.increment);
        spin->SetValue(limits.value);
        other = new QLineEdit(&window);
        other->setGeometry(80, 8, 80, 26);
        QWidget::setTabOrder(spin, other);
        // Records the text and value at every change, so tests see each intermediate state, one
        // per typed character.
        spin->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, spin);
            changes.push_back(spin->Text());
            values.push_back(spin->Value());
        };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }

    // Selecting all first makes the typed text replace the old value instead of being inserted
    // into it.
    void typeOver(const char* text)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }

    gyr::SpinArrows* arrows() const { return spin->findChild<gyr::SpinArrows*>(); }
    // A point at a quarter of the arrow widget's height hits the up arrow. downArrow's point, at
    // three quarters, hits the down arrow.
    QPoint upArrow() const { return {arrows()->width() / 2, arrows()->height() / 4}; }
    QPoint downArrow() const { return {arrows()->width() / 2, arrows()->height() * 3 / 4}; }

    QWidget window;
    TSpinEdit* spin = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> changes;
    std::vector<std::int32_t> values;
};

// kGear1 steps by 2 from 110. kSlow steps by 10 from 1 within 1..100. kSample has min and max both
// 0, which turns the limits off.
constexpr Limits kGear1{10, 144, 110, 2};
constexpr Limits kGear2{10, 144, 38, 1};
constexpr Limits kSlow{1, 100, 1, 10};
constexpr Limits kSample{0, 0, 0, 1};

TEST(SpinEditValue, ReadsTheTextAsAnIntegerOrTheMinimumAndNeverClamps)
{
    SpinHost host(kGear2);
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"110", 110}, {"", 10},    {"-", 10},    {"+", 10},    {"3.", 10},   {" 12", 12},
        {"-7", -7},   {"$1F", 31}, {"0x10", 16}, {"X1f", 31},  {"200", 200}, {"0", 0},
        {"12a", 10},  {"1 2", 10}, {"99999999999", 10},        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},  {"2147483648", 10},
    };
    // Value parses the whole text as a 32-bit integer. A leading space is allowed, and "$1F",
    // "0x10" and "X1f" read as hex. Text that is not one whole integer, or overflows
    // ("2147483648"), reads as the minimum, 10. "200", above the maximum, is returned unclamped.
    for (const auto& c : cases) {
        host.spin->SetText(c.text);
        EXPECT_EQ(host.spin->Value(), c.value) << '"' << c.text << '"';
        // SetText keeps the text exactly as given, even when it is not a number.
        EXPECT_EQ(host.spin->Text(), c.text);
    }
}

TEST(SpinEditValue, WritesClampAndReplaceOnlyAChangedText)
{
    const struct {
        Limits limits;
        const char* start;
        std::int32_t write;
        const char* text;
        std::size_t changes;
    } cases[] = {
        {kGear1, "110", 112, "112", 1},     {kGear1, "110", 200, "144", 1},  {kGear1, "110", 5, "10", 1},
        {kGear1, "110", 110, "110", 0},     {kGear1, "144", 146, "144", 0},  {kGear1, "0110", 110, "110", 1},
        {kGear1, "abc", 10, "10", 1},       {kSample, "0", -5, "-5", 1},     {kSample, "0", 1000000, "1000000", 1},
        {kSample, "0", INT_MIN, "-2147483648", 1},
    };
    // Each case sets the start text, clears the log, then writes. A change fires only when the
    // text differs. For example, "144" with 146 clamps to 144, the same text, so no change fires;
    // "0110" with 110 becomes "110", a different text, so one change fires.
    for (const auto& c : cases) {
        SpinHost host(c.limits);
        host.spin->SetText(c.start);
        host.changes.clear();
        host.spin->SetValue(c.write);
        EXPECT_EQ(host.spin->Text(), c.text) << c.start << " <- " << c.write;
        EXPECT_EQ(host.changes.size(), c.changes) << c.start << " <- " << c.write;
    }
}

TEST(SpinEditValue, NewMaximumNeitherChecksNorChangesTheValue)
{
    SpinHost host({0, 10, 10, 1});
    host.spin->SetMaxValue(20);
    EXPECT_EQ(host.spin->Text(), "10");
    EXPECT_TRUE(host.changes.empty());
    // A maximum lowered below the current value leaves the text at "10", and no change fires.
    host.spin->SetMaxValue(5);
    EXPECT_EQ(host.spin->Text(), "10");
    EXPECT_EQ(host.spin->Value(), 10);
    EXPECT_TRUE(host.changes.empty());
}

TEST(SpinEditKeys, ArrowKeysStepByTheIncrementWithinTheLimits)
{
    const struct {
        Limits limits;
        Qt::Key key;
        int presses;
        std::vector<std::string> changes;
    } cases[] = {
        {kGear1, Qt::Key_Up, 1, {"112"}},
        {{10, 144, 144, 2}, Qt::Key_Up, 1, {}},
        {{10, 144, 10, 1}, Qt::Key_Down, 1, {}},
        {kSample, Qt::Key_Up, 3, {"1", "2", "3"}},
        {kSample, Qt::Key_Down, 1, {"-1"}},
        {{0, 0, INT_MAX, 1}, Qt::Key_Up, 1, {}},
        {{0, 0, INT_MIN, 1}, Qt::Key_Down, 1, {}},
        {kSlow, Qt::Key_Up, 10, {"11", "21", "31", "41", "51", "61", "71", "81", "91", "100"}},
        {{1, 100, 100, 10}, Qt::Key_Down, 11, {"90", "80", "70", "60", "50", "40", "30", "20", "10", "1"}},
    };
    // For example, kSlow with Up steps 1, 11, ... 91, and the tenth press clamps 101 to 100. With
    // the limits off, Up at INT_MAX and Down at INT_MIN change nothing instead of wrapping.
    for (const auto& c : cases) {
        SpinHost host(c.limits);
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(host.spin, c.key);
        EXPECT_EQ(host.changes, c.changes) << "from " << c.limits.value;
    }
}

TEST(SpinEditKeys, TypedCharactersOtherThanDigitsSignsAndTheSeparatorAreRefused)
{
    // The decimal separator comes from the current locale, so the accepted separator key differs
    // between locales.
    const QString separator = QLocale().decimalPoint();
    const struct {
        Qt::Key key;
        QString text;
        bool accepted;
    } cases[] = {
        {Qt::Key_5, "5", true},        {Qt::Key_Minus, "-", true},   {Qt::Key_Plus, "+", true},
        {Qt::Key_unknown, separator, true},
        {Qt::Key_A, "a", false},       {Qt::Key_X, "X", false},      {Qt::Key_Dollar, "$", false},
        {Qt::Key_Space, " ", false},   {Qt::Key_Return, "\r", false}, {Qt::Key_Enter, "\r", false},
        {Qt::Key_unknown, QString::fromUtf8("５"), false},
    };
    for (const auto& c : cases) {
        SpinHost host(kGear2);
        // Position 2 is the end of "38", so an accepted character is appended and fires one
        // change. Letters, including the hex markers, space, Enter and a full-width digit are all
        // refused.
        host.spin->setCursorPosition(2);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        QApplication::sendEvent(host.spin, &press);
        EXPECT_EQ(host.spin->text(), c.accepted ? QStringLiteral("38") + c.text : QStringLiteral("38"))
            << c.text.toStdString();
        EXPECT_EQ(host.changes.size(), c.accepted ? 1u : 0u) << c.text.toStdString();
    }
}

TEST(SpinEditKeys, BackspaceAndPasteEditTheText)
{
    SpinHost host(kGear2);
    host.spin->setCursorPosition(2);
    // Backspace at the end removes the 8, and the change reports the value 3.
    QTest::keyClick(host.spin, Qt::Key_Backspace);
    EXPECT_EQ(host.spin->Text(), "3");
    EXPECT_EQ(host.values, (std::vector<std::int32_t>{3}));

    // Pasted text is not filtered the way typed keys are: "ab c" stays as the text, and its value
    // reads as the minimum, 10.
    QApplication::clipboard()->setText(QStringLiteral("ab c"));
    QTest::keyClick(host.spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(host.spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.spin->Text(), "ab c");
    EXPECT_EQ(host.spin->Value(), 10);
}

TEST(SpinEditFocus, LeavingWritesBackAValueOutsideTheLimits)
{
    const struct {
        Limits limits;
        const char* typed;
        std::vector<std::string> changes;  // typing, then leaving
    } cases[] = {
        {kGear2, "5", {"5", "10"}},
        {kGear2, "200", {"2", "20", "200", "144"}},
        {kGear2, "3.", {"3", "3."}},  // no number: reads the minimum, stays as typed
        {kGear2, "77", {"7", "77"}},
        {kSample, "-99999", {"-", "-9", "-99", "-999", "-9999", "-99999"}},
    };
    // One change is logged per typed character, and one more on leaving only when the value is
    // outside the limits. "200" logs 2, 20, 200, then 144. "3." and kSample's "-99999" get no
    // extra change on leaving.
    for (const auto& c : cases) {
        SpinHost host(c.limits);
        host.typeOver(c.typed);
        QTest::keyClick(host.spin, Qt::Key_Tab);
        EXPECT_TRUE(host.other->hasFocus());
        EXPECT_EQ(host.changes, c.changes) << c.typed;
    }
}

TEST(SpinEditFocus, TypedTextReadsAsTypedUntilTheFieldIsLeft)
{
    SpinHost host(kGear2);
    host.typeOver("5");
    EXPECT_EQ(host.values, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(host.spin->Value(), 5);
    // Leaving by a mouse focus change also confirms the field: 5 is written back as the minimum,
    // 10.
    host.other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(host.spin->Text(), "10");
    EXPECT_EQ(host.values, (std::vector<std::int32_t>{5, 10}));
}

// Leaving the window for another one is no leaving of the field: the
// typed value stays as typed, however far outside the limits.
TEST(SpinEditFocus, LeavingTheWindowKeepsTheTypedText)
{
    SpinHost host(kGear2);
    // This value fits in 32 bits but is far above the maximum of 144.
    host.typeOver("2147483607");
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(host.spin->Text(), "2147483607");
    host.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    EXPECT_EQ(host.spin->Value(), 2147483607);
    // The last change is still the typed text, so switching windows wrote nothing back.
    EXPECT_EQ(host.changes.back(), "2147483607");
    host.other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(host.spin->Text(), "144") << "leaving the field confirms it";
}

TEST(SpinEditFocus, EnteringByKeyboardSelectsTheTextAndByMouseDoesNot)
{
    SpinHost host(kGear1);
    host.other->setFocus();
    // Shift+Backtab moves back from the other field into the spin field and selects all of "110".
    QTest::keyClick(host.other, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(host.spin->hasFocus());
    EXPECT_EQ(host.spin->selectedText(), QStringLiteral("110"));

    host.other->setFocus();
    QTest::mouseClick(host.spin, Qt::LeftButton, {}, QPoint(10, 13));
    ASSERT_TRUE(host.spin->hasFocus());
    EXPECT_FALSE(host.spin->hasSelectedText());
}

TEST(SpinEditArrows, AQuickClickStepsExactlyOnce)
{
    SpinHost host(kGear1);
    // A press and release quicker than the first repeat steps exactly once, by the increment of 2.
    QTest::mouseClick(host.arrows(), Qt::LeftButton, {}, host.upArrow());
    EXPECT_EQ(host.changes, (std::vector<std::string>{"112"}));
    QTest::mouseClick(host.arrows(), Qt::LeftButton, {}, host.downArrow());
    EXPECT_EQ(host.changes, (std::vector<std::string>{"112", "110"}));
}

TEST(SpinEditArrows, HoldingStepsAfterTheFirstPauseThenRepeatsAndOnceMoreOnRelease)
{
    SpinHost host(kSample);
    QElapsedTimer clock;
    clock.start();
    qint64 firstStep = -1;
    // Replaces the host's handler to record when the first step happens.
    host.spin->OnChange = [&](QObject*) {
        if (firstStep < 0)
            firstStep = clock.elapsed();
        host.changes.push_back(host.spin->Text());
    };
    QTest::mousePress(host.arrows(), Qt::LeftButton, {}, host.upArrow());
    // The press itself does not step.
    EXPECT_TRUE(host.changes.empty());
    // Waits up to 10 seconds for at least three steps while the arrow is held.
    QTRY_VERIFY_WITH_TIMEOUT(host.changes.size() >= 3, 10000);
    // The first step comes no earlier than the first-repeat delay, with 1 ms allowed for timer
    // rounding.
    EXPECT_GE(firstStep, gyr::SpinArrows::kFirstRepeatMs - 1);
    const std::size_t held = host.changes.size();
    QTest::mouseRelease(host.arrows(), Qt::LeftButton, {}, host.upArrow());
    // Releasing adds exactly one more step. Starting from 0 with increment 1, the value is then
    // held + 1.
    EXPECT_EQ(host.changes.size(), held + 1);
    EXPECT_EQ(host.spin->Value(), static_cast<std::int32_t>(held + 1));
    // No further steps come after the release.
    QTest::qWait(2 * gyr::SpinArrows::kRepeatMs);
    EXPECT_EQ(host.changes.size(), held + 1);
}

TEST(SpinEditArrows, PressingMovesTheFocusIntoTheFieldUnlessItIsNoTabStop)
{
    for (const bool tabStop : {true, false}) {
        SpinHost host(kSlow);
        host.spin->SetTabStop(tabStop);
        host.other->setFocus();
        // In both cases the click steps from 1 to 11. The focus moves into the field only when it
        // is a tab stop.
        QTest::mouseClick(host.arrows(), Qt::LeftButton, {}, host.upArrow());
        EXPECT_EQ(host.spin->Text(), "11");
        EXPECT_EQ(host.spin->hasFocus(), tabStop);
        EXPECT_EQ(host.other->hasFocus(), !tabStop);
    }
}

TEST(SpinEditArrows, AFieldThatIsNoTabStopIsSkippedByTabButTakesAClick)
{
    SpinHost host(kSlow);
    host.spin->SetTabStop(false);
    host.other->setFocus();
    // Tab from the other field skips the spin field, which is no tab stop.
    QTest::keyClick(host.other, Qt::Key_Tab);
    EXPECT_FALSE(host.spin->hasFocus());
    // A click in the text still gives the field the focus.
    QTest::mouseClick(host.spin, Qt::LeftButton, {}, QPoint(10, 13));
    EXPECT_TRUE(host.spin->hasFocus());
}

} // namespace

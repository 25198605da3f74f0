// SetTypingLimit: a page's rules move a box's typing limit; the stored text
// is never cut and the range of characters stays. LinkText: what a box takes
// of what the user types, pastes or drops.
#include "common/controlkeys.h"
#include "common/valuechecks.h"
#include "page_test.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(SetTypingLimit, MovesTheLimitOfABoxAndCutsNothing)
{
    QLineEdit box;
    LimitTyping(&box, 3, '0', '9');
    const QValidator* first = box.validator();
    SetTypingLimit(&box, 5);
    EXPECT_EQ(box.validator(), first); // the same limit, moved
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_A, Qt::Key_4, Qt::Key_5, Qt::Key_6})
        QTest::keyClick(&box, k);
    EXPECT_EQ(box.text(), "12345"); // five now, digits still only

    // Down to 2: what the box holds stays whole, nothing more goes in.
    SetTypingLimit(&box, 2);
    EXPECT_EQ(box.text(), "12345");
    QTest::keyClick(&box, Qt::Key_7);
    EXPECT_EQ(box.text(), "12345");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "1234");

    // 0: no room at all.
    box.clear();
    SetTypingLimit(&box, 0);
    QTest::keyClick(&box, Qt::Key_1);
    EXPECT_EQ(box.text(), "");
    box.setText("set by code");
    EXPECT_EQ(box.text(), "set by code");
}

TEST(SetTypingLimit, ABoxWithoutALimitOrWithAnotherValidatorGetsOne)
{
    QLineEdit plain;
    SetTypingLimit(&plain, 2);
    QTest::keyClicks(&plain, "abc");
    EXPECT_EQ(plain.text(), "ab");

    QLineEdit numbers;
    numbers.setValidator(new QIntValidator(0, 9, &numbers));
    SetTypingLimit(&numbers, 4);
    numbers.setText("123456");
    EXPECT_EQ(numbers.text(), "123456");
    numbers.clear();
    QTest::keyClicks(&numbers, "ab12345");
    EXPECT_EQ(numbers.text(), "ab12");
}

TEST(LinkText, TakesWhatTheCommandLinkCarries)
{
    struct Case {
        QString typed;
        const char* plain;   // a box without escapes
        const char* escaped; // a box that takes escapes
    } cases[] = {
        {" AZaz09~!", " AZaz09~!", " AZaz09~!"},
        {"A\r\nB", "AB", "A\\013\\010B"},
        {QString("x") + QChar(0) + "y", "xy", "x\\000y"},
        {"\x03\t\x1f", "", "\\003\\009\\031"},
        {"\x7f", "", "\\127"},
        {"Prix 5\u20ac", "Prix 5", "Prix 5"}, // no code of the link at all
        {"\u00e9\u0085\u00a0", "", ""},       // Latin-1 above 126, C1 controls included
        {"\\013", "\\013", "\\013"},       // an escape typed by hand stays as typed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkText(c.typed, false), QString::fromLatin1(c.plain)) << c.typed.toStdString();
        EXPECT_EQ(LinkText(c.typed, true), QString::fromLatin1(c.escaped)) << c.typed.toStdString();
    }
}

TEST(LinkText, APasteIsJudgedOnlyWhereItLands)
{
    // A stored value the link cannot carry stays around what the user adds.
    QLineEdit box;
    LimitTyping(&box);
    box.setText("x\u20acy");
    PasteInto(&box, PastedControls());
    EXPECT_EQ(box.text(), "x\u20acyABCDE");
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    box.setCursorPosition(1);
    QTest::keyClicks(&box, "-");
    EXPECT_EQ(box.text(), "x-\u20acyABCDE");

    // Pasted over a selection: the selection goes, what the link carries comes.
    box.setText("hello");
    box.setSelection(1, 3);
    QGuiApplication::clipboard()->setText("\r\nE\u20ac");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "hEo");

    // The typing limit counts what is taken, escapes included.
    QLineEdit sep;
    LimitTyping(&sep, 5);
    ControlKeyEscape(&sep);
    PasteInto(&sep, "\r\n");
    EXPECT_EQ(sep.text(), ""); // eight characters do not fit
    PasteInto(&sep, "\r\u20ac");
    EXPECT_EQ(sep.text(), "\\013");
    QLineEdit digits;
    LimitTyping(&digits, 3, '0', '9');
    PasteInto(&digits, "1\r\n2\u20ac3");
    EXPECT_EQ(digits.text(), "123");
}

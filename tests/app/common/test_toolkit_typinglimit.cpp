// SetTypingLimit: a page's rules move a box's typing limit; the stored text
// is never cut and the range of characters stays. LinkText: what a box takes
// of what the user types, pastes or drops.
#include "common/controlkeys.h"
#include "common/valuechecks.h"
#include "page_fixture.h"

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
    EXPECT_EQ(sep.text(), "\\013"); // of eight characters the first escape fits
    sep.clear();
    PasteInto(&sep, "\r\u20ac");
    EXPECT_EQ(sep.text(), "\\013");
    QLineEdit digits;
    LimitTyping(&digits, 3, '0', '9');
    PasteInto(&digits, "1\r\n2\u20ac3");
    EXPECT_EQ(digits.text(), "123");
}

// A paste longer than the room a box's limit leaves puts in what fits, from
// its start, as typing would stop there; a control character's escape goes in
// whole or not at all. The room is the limit, or the text's own length when a
// stored value is longer already; a paste over a selection takes its room.
TEST(LimitTyping, APasteLongerThanTheRoomLeftPutsInWhatFits)
{
    struct Case {
        const char* what;
        int limit;
        bool escapes;
        const char* before; // set by code
        int selStart;       // the cursor when selLength is 0
        int selLength;
        QString pasted;
        const char* after;
    } cases[] = {
        {"eight characters into five", 5, true, "", 0, 0, "12345678", "12345"},
        {"at the end of a text", 5, false, "ab", 2, 0, "12345678", "ab123"},
        {"in the middle of a text", 6, false, "abcd", 2, 0, "12345678", "ab12cd"},
        {"into a full box", 5, false, "abcde", 5, 0, "1", "abcde"},
        {"over a selection", 4, false, "abcd", 1, 2, "bXc", "abXd"},
        {"over a selection, no more room", 4, false, "abcd", 1, 1, "XYZ", "aXcd"},
        {"into a stored value longer than the limit", 3, false, "abcdef", 2, 2, "123", "ab12ef"},
        {"escapes whole", 5, true, "", 0, 0, "A\r\n", "A\\013"},
        {"an escape that does not fit", 5, true, "ab", 2, 0, "\rZ", "ab"},
        {"only what the link carries counts", 3, false, "", 0, 0, QString("1\r\u20ac2345"), "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        LimitTyping(&box, c.limit);
        if (c.escapes)
            ControlKeyEscape(&box);
        box.setText(QString::fromLatin1(c.before));
        if (c.selLength > 0)
            box.setSelection(c.selStart, c.selLength);
        else
            box.setCursorPosition(c.selStart);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
        // The cursor stands after what went in; typing on is refused at the limit.
        const int in = int(box.text().size()) - (int(qstrlen(c.before)) - c.selLength);
        EXPECT_EQ(box.cursorPosition(), c.selStart + in);
        if (box.text().size() >= c.limit) {
            const QString full = box.text();
            QTest::keyClick(&box, Qt::Key_9);
            EXPECT_EQ(box.text(), full);
        }
    }
}

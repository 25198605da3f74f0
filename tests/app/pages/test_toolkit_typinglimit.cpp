// SetTypingLimit: a page's rules move a box's typing limit; the stored text
// is never cut and the range of characters stays.
#include "common/valuechecks.h"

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

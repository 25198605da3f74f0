#include "frame_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

// A real box shows its text as typed, never as markup, and belongs to the
// main window.
TEST_F(FrameTest, RealBoxShowsPlainTextOverTheMainWindow)
{
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->show();

    setDialogResponder({}); // real dialogs
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    QString shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        format = box->textFormat();
        parent = box->parentWidget();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    MsgBox("<b>300</b> is out of range.", MsgButtons::Ok, MsgIcon::Critical, "Error");
    poll.stop();
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(parent, win.get());
    EXPECT_EQ(shown, "<b>300</b> is out of range.");
}

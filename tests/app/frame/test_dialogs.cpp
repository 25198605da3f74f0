#include "frame_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {
// Shows a real box with show() and lets look() see it before its OK is clicked.
void WithRealBox(const std::function<void()>& show, const std::function<void(QMessageBox*)>& look)
{
    setDialogResponder({}); // real dialogs
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        look(box);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    show();
    poll.stop();
}
} // namespace

// A real box shows its text as typed, never as markup, and belongs to the
// main window.
TEST_F(FrameTest, RealBoxShowsPlainTextOverTheMainWindow)
{
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->show();

    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    QString shown;
    WithRealBox([] { MsgBox("<b>300</b> is out of range.", MsgButtons::Ok, MsgIcon::Critical, "Error"); },
                [&](QMessageBox* box) {
                    format = box->textFormat();
                    parent = box->parentWidget();
                    shown = box->text();
                });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(parent, win.get());
    EXPECT_EQ(shown, "<b>300</b> is out of range.");
}

// The title a box shows: the one given, the program's name when none is
// given, and an empty one where a box asks for it.
TEST_F(FrameTest, BoxTitles)
{
    struct Case {
        const char* what;
        std::function<void()> show;
        QString requested; // as the dialog service records it
        QString shown;     // the real box's window title
    } cases[] = {
        {"given", [] { MsgBox("x", MsgButtons::Ok, MsgIcon::None, "Error"); }, "Error", "Error"},
        {"none", [] { MsgBox("x"); }, "Quorin", "Quorin"},
        {"none, passed empty", [] { MsgBox("x", MsgButtons::Ok, MsgIcon::None, ""); }, "Quorin", "Quorin"},
        // The window system would put the program's name on an empty title.
        {"empty", [] { MsgBox("x", MsgButtons::Ok, MsgIcon::Information, kEmptyTitle); }, "", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ScriptedDialogs scripted;
            c.show();
            ASSERT_EQ(scripted.shown().size(), 1);
            EXPECT_EQ(scripted.shown()[0].title, c.requested);
        }
        QString title;
        WithRealBox(c.show, [&](QMessageBox* box) { title = box->windowTitle(); });
        EXPECT_EQ(title, c.shown);
    }
}

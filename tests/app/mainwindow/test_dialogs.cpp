#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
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

// The file dialogs open in the folder of the file last chosen, else in the
// user's home folder: never in the folder Quorin was started from, beside
// default.pam. The folder is kept for the next start; a cancelled dialog
// changes nothing; a folder since removed gives the home folder again.
TEST_F(FrameTest, FileDialogsOpenInTheFolderLastUsedElseHome)
{
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    const QString sets = dir.filePath("sets");
    ASSERT_TRUE(QDir().mkpath(sets));
    auto lastStart = [&] { return dialogs.shown().isEmpty() ? QString("<none>") : dialogs.shown().last().defaultText; };

    dialogs.clear();
    dialogs.answer(MsgResult::Ok, sets + "/mine.pam");
    win->Item("mnuFileSave")->trigger();
    EXPECT_EQ(lastStart(), QDir::homePath());
    ASSERT_TRUE(QFile::exists(sets + "/mine.pam"));

    // Cancelled twice: the second opens where the first did.
    for (int i = 0; i < 2; ++i) {
        dialogs.clear();
        win->Item("mnuFileLoadParam")->trigger();
        EXPECT_EQ(lastStart(), sets) << i;
    }
    // A bare name is proposed in that folder; a full path is kept.
    dialogs.clear();
    GetSaveFileName("t", "All (*.*)|*.*", "result.txt");
    EXPECT_EQ(lastStart(), sets + "/result.txt");
    GetSaveFileName("t", "All (*.*)|*.*", "/var/tmp/x.txt");
    EXPECT_EQ(lastStart(), "/var/tmp/x.txt");

    // The next start remembers it; once the folder is gone, home again.
    win.reset();
    Flush();
    Start();
    dialogs.clear();
    GetOpenFileName("t", "All (*.*)|*.*");
    EXPECT_EQ(lastStart(), sets);
    ASSERT_TRUE(QDir(sets).removeRecursively());
    GetOpenFileName("t", "All (*.*)|*.*");
    EXPECT_EQ(lastStart(), QDir::homePath());
}

// The real dialog opens where the request says.
TEST_F(FrameTest, RealFileDialogOpensInTheFolderLastUsed)
{
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->show();
    dialogs.answer(MsgResult::Ok, dir.filePath("chosen.pam"));
    GetSaveFileName("t", "Parameter File (*.pam)|*.pam");

    setDialogResponder({}); // real dialogs
    QString opened;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd)
            return;
        opened = fd->directory().absolutePath();
        fd->reject();
    });
    poll.start();
    EXPECT_EQ(GetOpenFileName("t", "Parameter File (*.pam)|*.pam"), QString());
    poll.stop();
    EXPECT_EQ(opened, QDir(dir.path()).absolutePath());
}

// Every modal box and file dialog of the program goes through here.
//
// Production shows real Qt dialogs; a test installs a DialogResponder that
// records each request and answers it, so no test ever blocks on a box.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct DialogRequest {
    enum Kind { Message, OpenFile, SaveFile };
    Kind kind = Message;
    QString text;           // message / prompt
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
    QString defaultText;    // file dialog start name
    QString filter;         // file dialogs, "Text (*.txt)|*.txt|All (*.*)|*.*" form
};

struct DialogAnswer {
    MsgResult result = MsgResult::Ok; // Message; Ok/Cancel for the others
    QString text;                      // chosen file path
};

// A test's stand-in for the user.
using DialogResponder = std::function<DialogAnswer(const DialogRequest&)>;
void setDialogResponder(DialogResponder responder); // empty: real dialogs again

// The program's title, used when a box is given none.
inline const QString kProgramTitle = QStringLiteral("Quorin");

MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), MsgResult defaultButton = MsgResult::Ok);

// A box whose title is empty on purpose, unlike a box given no title (which
// shows the program's name): MsgBox(text, buttons, icon, kEmptyTitle).
struct EmptyTitle {};
inline constexpr EmptyTitle kEmptyTitle{};
MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, EmptyTitle,
                 MsgResult defaultButton = MsgResult::Ok);

// Return "" when the user cancelled. They open in the folder of the file last
// chosen in either (kept in the settings store), else in the user's home
// folder; a startPath that is a bare name is proposed in that folder. The
// request's defaultText is where the dialog opens.
QString GetOpenFileName(const QString& title, const QString& filter, const QString& startPath = QString());
QString GetSaveFileName(const QString& title, const QString& filter, const QString& startPath = QString());

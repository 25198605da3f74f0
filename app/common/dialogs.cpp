#include "common/dialogs.h"

#include "common/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace {
DialogResponder gResponder;

QString qtFilter(const QString& filter)
{
    // "Desc (*.a)|*.a|Desc2|*.b" -> "Desc (*.a);;Desc2 (*.b)"
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!desc.contains(QLatin1Char('(')))
            desc += QStringLiteral(" (%1)").arg(pattern);
        out << desc;
    }
    return out.join(QStringLiteral(";;"));
}

// A box belongs to the open modal window when there is one (so it stays on
// top of it), otherwise to the main window, whichever window has the focus.
QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && !w->isHidden())
            return w;
    }
    return QApplication::activeWindow();
}

QMessageBox::StandardButton toQt(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

MsgResult fromQt(int b, MsgButtons buttons)
{
    switch (b) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default:
        // Closed by Escape or the title bar: the box's cancel answer.
        switch (buttons) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
        default: return MsgResult::Cancel;
        }
    }
}
} // namespace

void setDialogResponder(DialogResponder responder)
{
    gResponder = std::move(responder);
}

namespace {
// Shows a message box with exactly this title.
MsgResult ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      MsgResult defaultButton)
{
    DialogRequest req;
    req.kind = DialogRequest::Message;
    req.text = text;
    req.title = title;
    req.icon = icon;
    req.buttons = buttons;
    req.defaultButton = defaultButton;
    if (gResponder)
        return gResponder(req).result;

    QMessageBox box(dialogParent());
    // The window system shows the program's name in place of an empty title;
    // a blank keeps the title bar empty.
    box.setWindowTitle(req.title.isEmpty() ? QStringLiteral(" ") : req.title);
    // What a box shows is often typed or received ("<b>300"): never markup.
    box.setTextFormat(Qt::PlainText);
    // Multi-line texts are joined with a lone CR; show them as lines.
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButtons sb;
    switch (buttons) {
    case MsgButtons::Ok: sb = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgButtons::RetryCancel: sb = QMessageBox::Retry | QMessageBox::Cancel; break;
    case MsgButtons::AbortRetryIgnore: sb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(sb);
    if (sb.testFlag(toQt(defaultButton)))
        box.setDefaultButton(toQt(defaultButton));
    return fromQt(box.exec(), buttons);
}
} // namespace

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 MsgResult defaultButton)
{
    return ShowMessage(text, buttons, icon, title.isEmpty() ? kProgramTitle : title, defaultButton);
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, EmptyTitle, MsgResult defaultButton)
{
    return ShowMessage(text, buttons, icon, QString(), defaultButton);
}

// The file dialogs open in the folder a file was last chosen in, else in the
// user's home folder; never in the folder Quorin was started from, which may
// be its own (beside default.pam, which a save there would overwrite).
const QString kFilesSection = QStringLiteral("Files");
const QString kLastFolderKey = QStringLiteral("LastFolder");

static QString fileDialogStart(const QString& startPath)
{
    if (QDir::isAbsolutePath(startPath))
        return startPath;
    QString folder = GetSetting(kSettingsApp, kFilesSection, kLastFolderKey);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return startPath.isEmpty() ? folder : QDir(folder).filePath(startPath);
}

static QString fileDialog(DialogRequest::Kind kind, const QString& title, const QString& filter,
                          const QString& startPath)
{
    DialogRequest req;
    req.kind = kind;
    req.title = title;
    req.filter = filter;
    req.defaultText = fileDialogStart(startPath);
    QString chosen;
    if (gResponder) {
        const DialogAnswer a = gResponder(req);
        chosen = a.result == MsgResult::Ok ? a.text : QString();
    } else if (kind == DialogRequest::OpenFile) {
        chosen = QFileDialog::getOpenFileName(dialogParent(), title, req.defaultText, qtFilter(filter));
    } else {
        chosen = QFileDialog::getSaveFileName(dialogParent(), title, req.defaultText, qtFilter(filter));
    }
    // Kept for the user's comfort, not at their asking: a failure is told
    // once for a run of failures.
    if (!chosen.isEmpty())
        SaveSetting(kSettingsApp, kFilesSection, kLastFolderKey, QFileInfo(chosen).absolutePath(),
                    SettingFailure::ToldOncePerRun());
    return chosen;
}

QString GetOpenFileName(const QString& title, const QString& filter, const QString& startPath)
{
    return fileDialog(DialogRequest::OpenFile, title, filter, startPath);
}

QString GetSaveFileName(const QString& title, const QString& filter, const QString& startPath)
{
    return fileDialog(DialogRequest::SaveFile, title, filter, startPath);
}

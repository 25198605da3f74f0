/*
 * Sends log commands to the connected scanner and lists the reply lines. The four buttons and the
 * command box all go through RunLogCommand. It empties the shared reply set gRxSet only when an
 * exchange can start, then calls SendCommand and pumps events until gLinkState is back at
 * LinkIdle. Finally it turns gRxSet into rows with LogReplyRows. Lines() reads the texts back, and
 * LogViewText joins them for the save dialog and the clipboard. Events run during SendCommand,
 * PumpUntil and the file dialog, so the page can be gone afterwards; each caller that continues
 * checks a QPointer to itself first.
 */
#include "pages/diagnostics/frmlogviewer.h"

#include "common/dialogs.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "connection/exchange.h"
#include "model/globals.h"
#include "ovrin/wholefile.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Leading and trailing blanks removed (blanks only).
QString TrimBlanks(const QString& s)
{
    // Only the space character is removed; tabs and other whitespace stay, unlike
    // QString::trimmed. "  ENET " gives "ENET", and an all-blank text gives an empty string once b
    // reaches e.
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QFont ConsoleFont()
{
    // The monospace style hint lets font matching pick a fixed-width face if this family is not
    // installed.
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

} // namespace

QString NormaliseLogCommand(const QString& typed)
{
    // Only the first four characters are compared case-insensitively. "disp  enet " becomes "DISP"
    // + "ENET" = "DISPENET", so blanks between DISP and the word are dropped. Text shorter than
    // four characters falls through to the whole upper-casing.
    if (typed.left(4).toUpper() == QLatin1String("DISP"))
        return QStringLiteral("DISP") + TrimBlanks(typed.mid(4)).toUpper();
    return typed.toUpper();
}

bool IsMultiLineLogCommand(const QString& cmd)
{
    // The comparison is case-sensitive, so callers pass upper-cased text: NormaliseLogCommand's
    // result or a fixed command word.
    return cmd.size() >= 4 && (cmd.startsWith(QLatin1String("DISP")) || cmd.startsWith(QLatin1String("DUMP")));
}

QList<QPair<QString, QString>> LogReplyRows(const QString& cmd, const ParamSet& rx)
{
    QList<QPair<QString, QString>> rows;
    if (IsMultiLineLogCommand(cmd)) {
        // Count is clamped to 0..kParamCapacity, so a negative or oversized count never indexes
        // past Names or Values; a count of 0 gives no rows.
        const int n = qBound(0, rx.Count, kParamCapacity);
        for (int i = 1; i <= n; ++i) {
            const QString name = TrimBlanks(rx.Names[i - 1]);
            const QString& value = rx.Values[i - 1];
            // Multi-line rows carry a blank marker column. A name with an empty value is shown
            // alone; otherwise name " RATE " and value "12" give "RATE=12" (the name trimmed, the
            // value not).
            rows.append({QStringLiteral(" "), value.isEmpty() ? name : name + QLatin1Char('=') + value});
        }
    } else if (!rx.Names[0].isEmpty()) {
        // A single-line reply gives at most one row, marked "1", and none at all when the first
        // name is empty.
        rows.append({QStringLiteral("1"), TrimBlanks(rx.Names[0]) + QLatin1Char('=') + rx.Values[0]});
    }
    return rows;
}

QByteArray LogViewText(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + QByteArrayLiteral("\r\n");
    return out;
}

frmLogViewer::frmLogViewer(QWidget* parent) : PageForm(staticMetaObject, parent, false)
{
    LogViewFrame = MakeControl<QGroupBox>(this, "LogViewFrame", 120, 60, 9240, 5400, QStringLiteral("Ovrin Log Viewer"));
    LogListView = MakeControl<QTreeWidget>(LogViewFrame, "LogListView", 120, 300, 9000, 4410);
    LogListView->setColumnCount(2);
    LogListView->setHeaderLabels({QString(), QStringLiteral("Log view")});
    LogListView->setRootIsDecorated(false);
    LogListView->setUniformRowHeights(true);
    // Column 0 only holds the one-character row marker ("1" or a blank).
    LogListView->setColumnWidth(0, 24);
    LogListView->setFont(ConsoleFont());
    // Needed so the tree emits customContextMenuRequested, which opens PopMenu3.
    LogListView->setContextMenuPolicy(Qt::CustomContextMenu);

    ReadRateBtn = MakeControl<QPushButton>(LogViewFrame, "ReadRateBtn", 120, 4830, 1800, 375, QStringLiteral("&Read Rate"));
    SymCntBtn = MakeControl<QPushButton>(LogViewFrame, "SymCntBtn", 2100, 4830, 1800, 375,
                                         QStringLiteral("System Coun&ters"));
    MsgLogBtn = MakeControl<QPushButton>(LogViewFrame, "MsgLogBtn", 4080, 4830, 1800, 375, QStringLiteral("Message &Log"));
    ClearBtn = MakeControl<QPushButton>(LogViewFrame, "ClearBtn", 6060, 4830, 1800, 375, QStringLiteral("&Clear"));

    SndCmdFrame = MakeControl<QGroupBox>(this, "SndCmdFrame", 120, 5580, 9240, 1200, QStringLiteral("Command"));
    SendTxt = MakeControl<QLineEdit>(SndCmdFrame, "SendTxt", 120, 300, 7200, 315);
    LimitTyping(SendTxt, 255); // what the box holds is what the command carries
    SendTxt->setToolTip(QStringLiteral("Command Entry Field"));
    SendTxt->setFont(ConsoleFont());
    SendBtn = MakeControl<QPushButton>(SndCmdFrame, "SendBtn", 7500, 300, 1500, 375, QStringLiteral("&Send"));
    Label1 = MakeControl<QLabel>(SndCmdFrame, "Label1", 120, 720, 9000, 255,
                                 QStringLiteral("Use this field to enter and send commands (example:  DISP ENET)."));

    PopMenu3 = new QMenu(QStringLiteral("PopMenu"), this);
    PopMenu3->setObjectName(QStringLiteral("PopMenu3"));
    mnuPopupSave3 = PopMenu3->addAction(QStringLiteral("&Save Logview to file"));
    mnuPopupSave3->setObjectName(QStringLiteral("mnuPopupSave3"));
    mnuPopupCopy3 = PopMenu3->addAction(QStringLiteral("Copy to Clipboard"));
    mnuPopupCopy3->setObjectName(QStringLiteral("mnuPopupCopy3"));

    connect(ReadRateBtn, &QPushButton::clicked, this, [this] { ReadRateBtn_Click(); });
    connect(SymCntBtn, &QPushButton::clicked, this, [this] { SymCntBtn_Click(); });
    connect(MsgLogBtn, &QPushButton::clicked, this, [this] { MsgLogBtn_Click(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtn_Click(); });
    connect(SendBtn, &QPushButton::clicked, this, [this] { SendBtn_Click(); });
    // Enter in the box is the Send button's click: nothing while the button
    // is off, one send per Enter.
    connect(SendTxt, &QLineEdit::returnPressed, SendBtn, &QPushButton::click);
    connect(mnuPopupSave3, &QAction::triggered, this, [this] { mnuToolSaveLogView_Click(); });
    connect(mnuPopupCopy3, &QAction::triggered, this, [this] { mnuPopupCopy3_Click(); });
    // For a scroll area the requested position is in viewport coordinates, hence the mapping from
    // the viewport rather than the tree.
    connect(LogListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopMenu3->popup(LogListView->viewport()->mapToGlobal(pos)); });
}

void frmLogViewer::OnActivate()
{
    // The Tools menu item is shared with the host, so it is enabled and wired here and released in
    // OnUnloaded.
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolSaveLogView"), true);
    if (QAction* tool = pageHost()->MenuItem(QStringLiteral("mnuToolSaveLogView"))) {
        disconnect(tool, nullptr, this, nullptr); // once, however often the page is activated
        connect(tool, &QAction::triggered, this, [this] { mnuToolSaveLogView_Click(); });
    }
}

void frmLogViewer::OnUnloaded()
{
    // Disabling the item and dropping its connection stops it from reaching this page after
    // unload.
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolSaveLogView"), false);
    if (QAction* tool = pageHost()->MenuItem(QStringLiteral("mnuToolSaveLogView")))
        disconnect(tool, nullptr, this, nullptr);
}

void frmLogViewer::ReadRateBtn_Click() { RunLogCommand(QStringLiteral("DISPREADRATE")); }
void frmLogViewer::SymCntBtn_Click() { RunLogCommand(QStringLiteral("DISPCOUNTS")); }
void frmLogViewer::MsgLogBtn_Click() { RunLogCommand(QStringLiteral("DISPMSGLOG")); }

void frmLogViewer::ClearBtn_Click()
{
    // The wait cursor is undone only if the page still exists after the exchange.
    QPointer<frmLogViewer> self(this);
    LogListView->clear();
    setCursor(Qt::WaitCursor);
    RunLogCommand(QStringLiteral("CLEARALL"));
    if (self)
        unsetCursor();
}

void frmLogViewer::SendBtn_Click()
{
    // An empty box sends nothing. Otherwise the box is rewritten with the normalised command, so
    // the user sees what is sent, and that same text is sent.
    if (SendTxt->text().isEmpty())
        return;
    SendTxt->setText(NormaliseLogCommand(SendTxt->text()));
    RunLogCommand(SendTxt->text());
}

void frmLogViewer::RunLogCommand(const QString& cmd)
{
    QPointer<frmLogViewer> self(this);
    // Only an exchange that can start empties the reply set: one refused
    // because another is under way (a parameter dump being collected) or
    // because there is no connection must leave that exchange's replies alone.
    const bool accepted = gConnected != ConnNone && gLinkState == LinkIdle;
    if (accepted) {
        gRxSet.Names[0].clear();
        gRxSet.Values[0].clear();
        gRxSet.Count = 0;
    }
    SendCommand(cmd, QString(), true);
    if (!self)
        return; // the page was switched away during the exchange
    // The list is emptied even for a refused command, so a refusal leaves an empty view.
    LogListView->clear();
    if (!accepted)
        return;
    // The loop also ends if the page is destroyed, which the captured QPointer detects.
    PumpUntil([self] { return gLinkState == LinkIdle || !self; });
    if (!self)
        return;
    TellLinkLost(); // the lines that came before the link closed are shown
    for (const auto& row : LogReplyRows(cmd, gRxSet))
        LogListView->addTopLevelItem(new QTreeWidgetItem(QStringList{row.first, row.second}));
    // Only after a multi-line reply is Count reset; a single-line reply leaves gRxSet as it is.
    if (IsMultiLineLogCommand(cmd))
        gRxSet.Count = 0;
}

QStringList frmLogViewer::Lines() const
{
    QStringList out;
    // Column 1 holds the text; the marker column is not saved or copied.
    for (int i = 0; i < LogListView->topLevelItemCount(); ++i)
        out << LogListView->topLevelItem(i)->text(1);
    return out;
}

void frmLogViewer::mnuToolSaveLogView_Click()
{
    if (LogListView->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("Nothing needs to be saved."), MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
        return;
    }
    QPointer<frmLogViewer> self(this);
    const QString path = GetSaveFileName(QStringLiteral("Save logview to disk"), QStringLiteral("Log File (*.log)|*.log"));
    // An empty path means the dialog was cancelled. The page may also have closed while the dialog
    // ran.
    if (path.isEmpty() || !self)
        return;
    // A failed save never leaves a cut-off file; the failure is reported.
    ovrin::WriteFailure failure;
    if (!ovrin::WriteWholeFile(path, LogViewText(Lines()), failure))
        MsgBox(failure.why + QStringLiteral(" while trying to open ") + path + QStringLiteral(" for writing."),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
}

void frmLogViewer::mnuPopupCopy3_Click()
{
    QClipboard* cb = QGuiApplication::clipboard();
    // If no clipboard is available, the user gets an error box and nothing is copied.
    if (!cb) {
        MsgBox(QStringLiteral("The clipboard cannot be used."), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Error"));
        return;
    }
    // Clearing first means copying an empty list leaves the clipboard empty rather than holding
    // older text.
    cb->clear();
    const QByteArray text = LogViewText(Lines());
    if (!text.isEmpty())
        cb->setText(QString::fromLatin1(text));
}

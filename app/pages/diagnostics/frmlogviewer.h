// frmLogViewer: a small command console for the connected scanner (tree key
// "LogViewer"). Four buttons send fixed command words, a box sends a typed
// command; every reply line becomes a row of the list, which can be saved to
// a text file (popup menu, Tools menu) or copied to the clipboard. It holds
// no parameters.
#pragma once

#include "common/pageform.h"
#include "model/paramset.h"

#include <QPair>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

// The typed text as it is sent: a text beginning with "DISP" (any case)
// becomes "DISP" and the rest without surrounding blanks, upper-cased; any
// other text is upper-cased whole.
QString NormaliseLogCommand(const QString& typed);
// A command whose reply comes as a header and lines ("DISP..." or "DUMP...").
bool IsMultiLineLogCommand(const QString& cmd);
// The rows (column 1, column 2) that the reply held in rx gives for cmd.
QList<QPair<QString, QString>> LogReplyRows(const QString& cmd, const ParamSet& rx);
// The list's column-2 texts as saved and copied: each followed by CR LF.
QByteArray LogViewText(const QStringList& lines);

class frmLogViewer : public PageForm {
    Q_OBJECT
public:
    explicit frmLogViewer(QWidget* parent);

    UnloadPolicy Policy() const override { return UnloadPolicy::NoValues; }

    void ReadRateBtn_Click();
    void SymCntBtn_Click();
    void MsgLogBtn_Click();
    void ClearBtn_Click();
    void SendBtn_Click();
    // Tools > "Save LogView to File" and the popup's "Save Logview to file".
    void mnuToolSaveLogView_Click();
    // The popup's "Copy to Clipboard".
    void mnuPopupCopy3_Click();

    // Column-2 texts of the rows, in order.
    QStringList Lines() const;

    QGroupBox* LogViewFrame = nullptr;
    QTreeWidget* LogListView = nullptr;
    QPushButton* ReadRateBtn = nullptr;
    QPushButton* SymCntBtn = nullptr;
    QPushButton* MsgLogBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QGroupBox* SndCmdFrame = nullptr;
    QLineEdit* SendTxt = nullptr;
    QPushButton* SendBtn = nullptr;
    QLabel* Label1 = nullptr;
    QMenu* PopMenu3 = nullptr;
    QAction* mnuPopupSave3 = nullptr;
    QAction* mnuPopupCopy3 = nullptr;

protected:
    void OnActivate() override;
    void OnUnloaded() override;

private:
    void RunLogCommand(const QString& cmd);
};

// "Add/Edit IP Address": adds scanners to the connection page's list (and to
// the settings section "ScannerIP"), or edits the selected one. The opener
// gives the mode to Run and gets back whether an entry was stored; each
// entry is handed over by EntryStored once the settings keep it. An entry
// the settings cannot keep (a full disk) is told, each time, and reaches
// neither the settings nor the list: the list shows only what the next start
// shows, and the typed entry stays in the boxes for another try.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

enum class AddressMode { Add, Edit };

// A known scanner as the boxes about it name it: "The scanner 10.0.0.5
// (Line 4)", or without the brackets when it has no name.
QString ScannerText(const QString& ip, const QString& name);

class frmAddIPAddr : public QDialog {
    Q_OBJECT
public:
    explicit frmAddIPAddr(QWidget* parent);

    // Shows the dialog modally; in edit mode the boxes start from ip and
    // name. True when the last Add/Edit click stored an entry and nothing
    // was refused or left since: in edit mode, the edited entry now stands
    // under its new address.
    bool Run(AddressMode mode, const QString& ip = QString(), const QString& name = QString());

    QLineEdit* txtOctet[4] = {};
    QLabel* lblDot[3] = {};
    QLabel* Label1 = nullptr;
    QLineEdit* NewScannerNameEdit = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

    void AddBtn_Click();
    void ExitBtn_Click();
    // Fills the boxes for the mode Run was given (run when shown).
    void Form_Activate();

signals:
    // An accepted entry, once the settings keep it.
    void EntryStored(const QString& ip, const QString& name);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ClearEntries();
    AddressMode m_mode = AddressMode::Add;
    QString m_editIp;
    QString m_editName;
    bool m_stored = false;
};

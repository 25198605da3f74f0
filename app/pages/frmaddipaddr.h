// "Add/Edit IP Address": adds scanners to the connection page's list (and to
// the settings section "ScannerIP"), or edits the selected one. The page's
// Tag ("Add"/"Edit") gives the mode; this dialog's Tag tells the result:
// "Add" after an entry was stored, "Exit" otherwise.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmConnection;

class frmAddIPAddr : public QDialog {
    Q_OBJECT
public:
    explicit frmAddIPAddr(frmConnection* page);

    QLineEdit* txtOctet[4] = {};
    QLabel* lblDot[3] = {};
    QLabel* Label1 = nullptr;
    QLineEdit* NewScannerNameEdit = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

    QString Tag;

    void AddBtn_Click();
    void ExitBtn_Click();
    // Fills the boxes for the mode the page asks for (run when shown).
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ClearEntries();
    frmConnection* m_page;
};

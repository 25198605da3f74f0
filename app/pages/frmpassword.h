// "Enter Password": the scanner's login dialog. OK (or Enter in the box)
// hands the typed text to the connection page; Cancel, Escape and the
// window's close box hand over the empty text, which gives the login up.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class frmConnection;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(frmConnection* page);

    QLineEdit* txtPassword = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape and the close box: Cancel

private:
    frmConnection* m_page;
    bool m_answered = false;
};

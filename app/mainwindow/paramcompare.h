// The parameter comparison window "Parameters compare". The full save also
// uses it to list the parameters that failed to save.
#pragma once

#include "common/mainservices.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;


class frmParamCompare : public QDialog {
    Q_OBJECT
public:
    // The one window, created at first use and hidden (not destroyed)
    // between uses; closing it by its own close command destroys it.
    static frmParamCompare* instance();
    static bool exists();

    // Switches the window to the failed-save display, fills it and shows it
    // modally until the user closes it; then hides it.
    static void ShowFailedList(const QList<FailedParamRow>& rows);

    // Writes the result list to path: columns 2 to 5 in print zones of 14
    // characters, CR LF after each line. Shows its own error box.
    bool WriteCompareResult(const QString& path);

    // Controls (names as the rest of the program knows them).
    QGroupBox* Frame1 = nullptr;
    QRadioButton* SrcCurrentOpt = nullptr;
    QRadioButton* SrcSavedOpt = nullptr;
    QLineEdit* SrcParamPathTxt = nullptr;
    QPushButton* BrowseSrcBtn = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* DestParamPathTxt = nullptr;
    QPushButton* BrowseDestBtn = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* IgnoreIdenticalChk = nullptr;
    QTreeWidget* ResultListView = nullptr;
    QPushButton* ParamCompOKBtn = nullptr;
    QPushButton* SndToNotePad = nullptr;
    QPushButton* ParamCompCancelBtn = nullptr;

    // Text of the result list's cell (row, column 0..4), for the result file.
    QString cellText(int row, int column) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmParamCompare(QWidget* parent = nullptr);
    void SndToNotePad_Click();
    void ParamCompCancelBtn_Click();
    void SrcCurrentOpt_Click();
    void SrcSavedOpt_Click();
};

// One line of the result file: the four texts in print zones of 14.
QString CompareResultLine(const QString& nameA, const QString& valueA, const QString& nameB, const QString& valueB);

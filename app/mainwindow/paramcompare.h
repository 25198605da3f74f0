// The parameter comparison window "Parameters compare". The full save also
// uses it to list the parameters that failed to save.
#pragma once

#include "common/mainservices.h"
#include "model/paramset.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;


// One row of a comparison.
struct CompareRow {
    enum Kind { Identical, Different, OnlyInA, OnlyInB };
    Kind kind = Identical;
    QString index; // position in A, or the running number of a row of B alone
    QString nameA, valueA, nameB, valueB;
    bool operator==(const CompareRow&) const = default;
};

// Compares set A with set B (entry 0, the header, takes no part): in A's
// order every parameter of A against the first parameter of B with exactly
// the same name (identical ones only when ignoreIdentical is false), then in
// B's order every parameter whose name A lacks, numbered on from A's Count.
// Names compare exactly (case counts). Linear in the number of entries.
QList<CompareRow> CompareParamSets(const ParamSet& a, const ParamSet& b, bool ignoreIdentical);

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

    // The Tools menu's opening: the window in its comparison layout (also
    // after it last showed a failed save), modal, owned by owner.
    static void ShowForCompare(QWidget* owner);
    // Back to the comparison layout; a failed save's rows leave the list.
    void RestoreCompareLayout();

    // The handlers of the controls.
    void ParamCompOKBtn_Click();
    void BrowseSrcBtn_Click();
    void BrowseDestBtn_Click();
    void SndToNotePad_Click();
    void ParamCompCancelBtn_Click();
    void SrcCurrentOpt_Click();
    void SrcSavedOpt_Click();

    // Writes the result list to path: columns 2 to 5 as CompareResultLine
    // lays them out, CR LF after each line. Shows its own error box.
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
    void AddRow(const CompareRow& row);

    std::unique_ptr<ParamSet> m_setA;
    std::unique_ptr<ParamSet> m_setB;
    bool m_failedDisplay = false;
};

// One line of the result file: the four texts in print zones of 14.
// Print zones of 14: after each text but the last, spaces up to the next multiple of 14 characters (at least one).
QString CompareResultLine(const QString& nameA, const QString& valueA, const QString& nameB, const QString& valueB);

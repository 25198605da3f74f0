/*
 * Builds and runs the one parameter comparison window and the comparison logic behind it.
 * CompareParamSets pairs two parameter sets by name into CompareRow values, AddRow paints those
 * rows into the result list, and CompareResultLine lays the list out as text for the result file.
 * The window lives behind a guarded global pointer: instance creates it on first use,
 * ShowForCompare and ShowFailedList switch it between its comparison layout and the failed-save
 * list and run it modally, and m_failedDisplay records which layout is up. An accepted close
 * destroys the window, so the next use builds it again. Side A is either the working set gParams
 * or a file; side B is always a file.
 */
#include "mainwindow/paramcompare.h"

#include "common/dialogs.h"
#include "common/linefile.h"
#include "common/pagewidgets.h"
#include "connection/paramfile.h"
#include "model/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QStringList CompareHeaders()
{
    return {QStringLiteral("Index"), QStringLiteral("Param. Name(A)"), QStringLiteral("Param. Value(A)"),
            QStringLiteral("Param Name(B)"), QStringLiteral("Param Value(B)")};
}

// The list's headers, each column at least as wide as its header.
void SetHeaders(QTreeWidget* list, const QStringList& labels)
{
    list->setHeaderLabels(labels);
    FitColumns(list, {});
}

// Guarded pointer to the one window. It drops to null by itself when the window is destroyed,
// whether by its close command or at quit, which is how instance and exists notice that the window
// is gone.
QPointer<frmParamCompare> gCompareWindow;

void padToNextZone(QString& line)
{
    // Next multiple of 14 strictly above the length: 3 characters give 14 (11 spaces added), and
    // exactly 14 characters give 28 (14 spaces added), so adjacent texts never touch.
    const int next = (line.size() / 14 + 1) * 14;
    line.append(QString(next - line.size(), QLatin1Char(' ')));
}
} // namespace

QString CompareResultLine(const QString& nameA, const QString& valueA, const QString& nameB, const QString& valueB)
{
    QString line = nameA;
    padToNextZone(line);
    line += valueA;
    padToNextZone(line);
    line += nameB;
    padToNextZone(line);
    line += valueB;
    return line;
}

QList<CompareRow> CompareParamSets(const ParamSet& a, const ParamSet& b, bool ignoreIdentical)
{
    // Count is clamped to 0..kParamCapacity so a bad Count never indexes past the arrays; the
    // entries compared run from 1 to Count - 1.
    const int countA = qBound(0, a.Count, kParamCapacity);
    const int countB = qBound(0, b.Count, kParamCapacity);
    // Maps each name to its index in B. The loop walks backwards so that later writes overwrite
    // earlier ones: a name at 3 and at 7 ends up mapped to 3.
    QHash<QString, int> firstInB;
    firstInB.reserve(countB);
    for (int j = countB - 1; j >= 1; --j)
        firstInB[b.Names[j]] = j; // the first entry of a name wins
    // Holds the names of A, which the second loop uses to find B's entries without a counterpart.
    // A name repeated in A gives a row for each occurrence, each matched to the same entry of B.
    QSet<QString> namesA;
    namesA.reserve(countA);
    QList<CompareRow> rows;
    rows.reserve(countA + countB);
    for (int i = 1; i < countA; ++i) {
        namesA.insert(a.Names[i]);
        CompareRow r;
        r.index = QString::number(i);
        r.nameA = a.Names[i];
        r.valueA = a.Values[i];
        const auto it = firstInB.constFind(a.Names[i]);
        if (it == firstInB.constEnd()) {
            r.kind = CompareRow::OnlyInA;
        } else {
            r.nameB = b.Names[*it];
            r.valueB = b.Values[*it];
            r.kind = r.valueA == r.valueB ? CompareRow::Identical : CompareRow::Different;
            // Identical rows are dropped only when asked; Different rows and rows found only in A
            // always stay.
            if (r.kind == CompareRow::Identical && ignoreIdentical)
                continue;
        }
        rows.append(r);
    }
    // Rows found only in B continue A's numbering: with A's Count 5 (entries 1..4) they are
    // numbered 5, 6 and so on, and an empty A starts them at 1. A name repeated in B that A lacks
    // gives a row for each occurrence.
    int running = countA > 0 ? countA : 1;
    for (int j = 1; j < countB; ++j) {
        if (namesA.contains(b.Names[j]))
            continue;
        CompareRow r;
        r.kind = CompareRow::OnlyInB;
        r.index = QString::number(running++);
        r.nameB = b.Names[j];
        r.valueB = b.Values[j];
        rows.append(r);
    }
    return rows;
}

frmParamCompare* frmParamCompare::instance()
{
    // The window is created without a parent, so nothing else owns it; the quit hook schedules its
    // deletion when the application is about to quit.
    if (!gCompareWindow) {
        gCompareWindow = new frmParamCompare();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, gCompareWindow.data(), &QObject::deleteLater);
    }
    return gCompareWindow;
}

bool frmParamCompare::exists()
{
    return !gCompareWindow.isNull();
}

frmParamCompare::frmParamCompare(QWidget* parent)
    : QDialog(parent), m_setA(std::make_unique<ParamSet>()), m_setB(std::make_unique<ParamSet>())
{
    setObjectName(QStringLiteral("frmParamCompare"));
    setWindowTitle(QStringLiteral("Parameters compare"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Compare:"), this);
    SrcCurrentOpt = new QRadioButton(QStringLiteral("&Current Ovrin Configuration"), Frame1);
    SrcCurrentOpt->setToolTip(QStringLiteral("Use current parameters"));
    SrcSavedOpt = new QRadioButton(QStringLiteral("Configuration File"), Frame1);
    SrcSavedOpt->setToolTip(QStringLiteral("Use saved parameters"));
    SrcParamPathTxt = new QLineEdit(Frame1);
    BrowseSrcBtn = new QPushButton(QStringLiteral("&Browse...."), Frame1);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(SrcCurrentOpt, 0, 0, 1, 2);
    g1->addWidget(SrcSavedOpt, 1, 0, 1, 2);
    g1->addWidget(SrcParamPathTxt, 2, 0);
    g1->addWidget(BrowseSrcBtn, 2, 1);

    Frame2 = new QGroupBox(QStringLiteral("To:"), this);
    DestParamPathTxt = new QLineEdit(Frame2);
    BrowseDestBtn = new QPushButton(QStringLiteral("B&rowse...."), Frame2);
    BrowseDestBtn->setToolTip(QStringLiteral("Select saved parameter file"));
    auto* g2 = new QHBoxLayout(Frame2);
    g2->addWidget(DestParamPathTxt);
    g2->addWidget(BrowseDestBtn);

    Frame3 = new QGroupBox(QStringLiteral("Result"), this);
    IgnoreIdenticalChk = new QCheckBox(QStringLiteral("Re&move identical parameters from the list"), Frame3);
    IgnoreIdenticalChk->setToolTip(QStringLiteral("Remove those identical parameters from the list"));
    ResultListView = new QTreeWidget(Frame3);
    ResultListView->setRootIsDecorated(false);
    ResultListView->setToolTip(QStringLiteral("parameters compare result"));
    ResultListView->setColumnCount(5);
    SetHeaders(ResultListView, CompareHeaders());
    auto* g3 = new QVBoxLayout(Frame3);
    g3->addWidget(IgnoreIdenticalChk);
    g3->addWidget(ResultListView);

    ParamCompOKBtn = new QPushButton(QStringLiteral("Com&pare"), this);
    ParamCompOKBtn->setToolTip(QStringLiteral("Click here to compare"));
    SndToNotePad = new QPushButton(QStringLiteral("&Save to notepad"), this);
    SndToNotePad->setToolTip(QStringLiteral("Save the result to a notepad"));
    ParamCompCancelBtn = new QPushButton(QStringLiteral("E&xit"), this);

    const QList<QWidget*> named = {Frame1, SrcCurrentOpt, SrcSavedOpt, SrcParamPathTxt, BrowseSrcBtn, Frame2,
                                   DestParamPathTxt, BrowseDestBtn, Frame3, IgnoreIdenticalChk, ResultListView,
                                   ParamCompOKBtn, SndToNotePad, ParamCompCancelBtn};
    // These names pair with the widget list above by index, so both lists must keep the same
    // length and order.
    const QStringList names = {"Frame1", "SrcCurrentOpt", "SrcSavedOpt", "SrcParamPathTxt", "BrowseSrcBtn",
                               "Frame2", "DestParamPathTxt", "BrowseDestBtn", "Frame3", "IgnoreIdenticalChk",
                               "ResultListView", "ParamCompOKBtn", "SndToNotePad", "ParamCompCancelBtn"};
    for (int i = 0; i < named.size(); ++i)
        named[i]->setObjectName(names[i]);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ParamCompOKBtn);
    buttons->addWidget(SndToNotePad);
    buttons->addStretch();
    buttons->addWidget(ParamCompCancelBtn);
    auto* top = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    sides->addWidget(Frame1);
    sides->addWidget(Frame2);
    top->addLayout(sides);
    top->addWidget(Frame3, 1);
    top->addLayout(buttons);
    resize(720, 480);

    // Creation: both path boxes show the current directory; side A is the
    // working set.
    SrcParamPathTxt->setText(QDir::currentPath());
    DestParamPathTxt->setText(QDir::currentPath());
    SrcCurrentOpt->setChecked(true);
    // The handler is called directly because setChecked does not emit clicked and the connections
    // below don't exist yet; it hides side A's path box and Browse button. Side A then starts as a
    // copy of the working set as it is at creation.
    SrcCurrentOpt_Click();
    *m_setA = gParams;

    connect(SrcCurrentOpt, &QRadioButton::clicked, this, &frmParamCompare::SrcCurrentOpt_Click);
    connect(SrcSavedOpt, &QRadioButton::clicked, this, &frmParamCompare::SrcSavedOpt_Click);
    connect(BrowseSrcBtn, &QPushButton::clicked, this, &frmParamCompare::BrowseSrcBtn_Click);
    connect(BrowseDestBtn, &QPushButton::clicked, this, &frmParamCompare::BrowseDestBtn_Click);
    connect(ParamCompOKBtn, &QPushButton::clicked, this, &frmParamCompare::ParamCompOKBtn_Click);
    // Ticking or clearing the check box reruns the whole comparison, files reloaded, so the list
    // follows the box at once.
    connect(IgnoreIdenticalChk, &QCheckBox::clicked, this, &frmParamCompare::ParamCompOKBtn_Click);
    connect(SndToNotePad, &QPushButton::clicked, this, &frmParamCompare::SndToNotePad_Click);
    connect(ParamCompCancelBtn, &QPushButton::clicked, this, &frmParamCompare::ParamCompCancelBtn_Click);
}

void frmParamCompare::SrcCurrentOpt_Click()
{
    SrcParamPathTxt->hide();
    BrowseSrcBtn->hide();
}

void frmParamCompare::SrcSavedOpt_Click()
{
    SrcParamPathTxt->show();
    BrowseSrcBtn->show();
}

namespace {
const QString kErrorTitle = QStringLiteral("Error");
const QString kLoadFailed = QStringLiteral("Failed to load parameters.");
const QString kPamFilter = QStringLiteral("Parameter File (*.pam)|*.pam");
} // namespace

// Side A is loaded as soon as a file is chosen; a cancelled dialog leaves the path and the set as
// they were.
void frmParamCompare::BrowseSrcBtn_Click()
{
    const QString path = GetOpenFileName(QStringLiteral("First saved parameter file"), kPamFilter);
    if (path.isEmpty())
        return;
    SrcParamPathTxt->setText(path);
    if (!LoadParamFile(path, *m_setA))
        MsgBox(kLoadFailed, MsgButtons::Ok, MsgIcon::Question, kErrorTitle);
}

void frmParamCompare::BrowseDestBtn_Click()
{
    const QString path = GetOpenFileName(QStringLiteral("Second saved parameter file"), kPamFilter);
    if (path.isEmpty())
        return;
    DestParamPathTxt->setText(path);
    if (!LoadParamFile(path, *m_setB))
        MsgBox(kLoadFailed, MsgButtons::Ok, MsgIcon::Question, kErrorTitle);
}

// Each compare rereads side B from its path box, and side A from its own path box when the file
// option is chosen, so edits to the path texts count. A load failure on either side shows its box,
// and the compare stops only after both sides have been tried. An empty working set on the Current
// side stops at once, after B's load.
void frmParamCompare::ParamCompOKBtn_Click()
{
    ResultListView->clear();
    bool readOk = true;
    if (!LoadParamFile(DestParamPathTxt->text(), *m_setB)) {
        MsgBox(kLoadFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        readOk = false;
    }
    if (!SrcCurrentOpt->isChecked()) {
        if (!LoadParamFile(SrcParamPathTxt->text(), *m_setA)) {
            MsgBox(kLoadFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
            readOk = false;
        }
    } else if (gParams.Count == 0) {
        MsgBox(QStringLiteral("Does not have valid parameters."), MsgButtons::Ok, MsgIcon::Information, kErrorTitle);
        return;
    } else {
        *m_setA = gParams;
    }
    if (!readOk)
        return;
    const QList<CompareRow> rows = CompareParamSets(*m_setA, *m_setB, IgnoreIdenticalChk->isChecked());
    // Repaints are held off while the rows are added, so the list repaints once at the end.
    ResultListView->setUpdatesEnabled(false);
    for (const CompareRow& r : rows)
        AddRow(r);
    ResultListView->setUpdatesEnabled(true);
    // No row is left either because every parameter matched with Remove identical ticked, or
    // because both sides hold only their header entry.
    if (ResultListView->topLevelItemCount() == 0)
        MsgBox(QStringLiteral("All parameters are identical."), MsgButtons::Ok, MsgIcon::Information, kEmptyTitle);
}

void frmParamCompare::AddRow(const CompareRow& r)
{
    auto* item = new QTreeWidgetItem(ResultListView);
    item->setText(0, r.index);
    item->setText(1, r.nameA);
    item->setText(2, r.valueA);
    item->setText(3, r.nameB);
    item->setText(4, r.valueB);
    // Makes a cell bold; an invalid colour, as for the index of a row found only in A, keeps the
    // default text colour.
    auto mark = [item](int column, const QColor& colour) {
        QFont f = item->font(column);
        f.setBold(true);
        item->setFont(column, f);
        if (colour.isValid())
            item->setForeground(column, colour);
    };
    const QColor magenta(255, 0, 255), blue(0, 0, 255), red(255, 0, 0);
    switch (r.kind) {
    // Identical rows are only selected, not bolded. Different rows mark both values, and rows
    // found on one side only mark that side's name in red.
    case CompareRow::Identical:
        item->setSelected(true);
        break;
    case CompareRow::Different:
        mark(2, magenta);
        mark(4, blue);
        break;
    case CompareRow::OnlyInA:
        mark(0, QColor());
        mark(1, red);
        mark(2, magenta);
        break;
    case CompareRow::OnlyInB:
        mark(3, red);
        mark(4, blue);
        break;
    }
}

// Acts only after a failed-save display: the list is cleared and the hidden controls come back.
// Otherwise the last comparison's rows stay in the list.
void frmParamCompare::RestoreCompareLayout()
{
    if (!m_failedDisplay)
        return;
    m_failedDisplay = false;
    ResultListView->clear();
    Frame1->show();
    Frame2->show();
    ParamCompOKBtn->show();
    IgnoreIdenticalChk->show();
    Frame3->setTitle(QStringLiteral("Result"));
    SetHeaders(ResultListView, CompareHeaders());
}

void frmParamCompare::ShowForCompare(QWidget* owner)
{
    frmParamCompare* w = instance();
    // Reparenting a widget resets its window flags, so Qt::Dialog is added back to keep it a
    // separate window over owner rather than a child drawn inside it.
    if (owner && w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags() | Qt::Dialog);
    w->RestoreCompareLayout();
    // exec blocks until Exit or a close; the guard skips the hide when the window is already gone
    // by then.
    QPointer<frmParamCompare> guard(w);
    w->exec();
    if (guard)
        guard->hide();
}

void frmParamCompare::ShowFailedList(const QList<FailedParamRow>& rows)
{
    frmParamCompare* w = instance();
    // m_failedDisplay stays true until RestoreCompareLayout, called by the next ShowForCompare,
    // puts the comparison layout back.
    w->m_failedDisplay = true;
    w->ParamCompOKBtn->hide();
    w->Frame1->hide();
    w->Frame2->hide();
    w->IgnoreIdenticalChk->hide();
    w->ResultListView->clear();
    w->Frame3->setTitle(QStringLiteral("These parameters failed to save to the Ovrin"));
    // The fifth column keeps an empty header. Rows are numbered from 1 in the order given and fill
    // only columns 0 to 3.
    SetHeaders(w->ResultListView, {QStringLiteral("Index"), QStringLiteral("Parameter Name"),
                                   QStringLiteral("Retrieved Value"), QStringLiteral("Screen Value"), QString()});
    int n = 0;
    for (const FailedParamRow& r : rows) {
        auto* item = new QTreeWidgetItem(w->ResultListView);
        item->setText(0, QString::number(++n));
        item->setText(1, r.name);
        item->setText(2, r.echoed);
        item->setText(3, r.sent);
    }
    QPointer<frmParamCompare> guard(w);
    w->exec();
    if (guard)
        guard->hide();
}

QString frmParamCompare::cellText(int row, int column) const
{
    // A row past the end yields an empty string instead of a null item.
    QTreeWidgetItem* item = ResultListView->topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool frmParamCompare::WriteCompareResult(const QString& path)
{
    QString why;
    // Writes columns 1 to 4 of each row, leaving out the index column, as Latin-1; characters
    // outside Latin-1 become '?'.
    const bool ok = WriteFileLines(
        path, ResultListView->topLevelItemCount(),
        [this](int r) -> QByteArray {
            return (CompareResultLine(cellText(r, 1), cellText(r, 2), cellText(r, 3), cellText(r, 4))
                    + QStringLiteral("\r\n"))
                .toLatin1();
        },
        why);
    // The reason from WriteFileLines leads the message, and the caller still reports its own
    // failure after this box.
    if (!ok) {
        MsgBox(why + QStringLiteral(" while try to open ") + path + QStringLiteral(" for writing."), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    return true;
}

void frmParamCompare::SndToNotePad_Click()
{
    const QString path = GetSaveFileName(QStringLiteral("Save compare result to disk"),
                                         QStringLiteral("Compare result text (*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    if (!WriteCompareResult(path)) {
        MsgBox(QStringLiteral("Failed to save the result to ") + path + QStringLiteral("."), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    // The desktop's text editor takes the place of Notepad.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        MsgBox(QStringLiteral("No text editor could be started while try to open ") + path
                   + QStringLiteral(" for writing."),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
    }
}

void frmParamCompare::ParamCompCancelBtn_Click()
{
    // The window is hidden and ended as accepted, not destroyed, so it and its list survive for
    // the next opening.
    hide();
    done(QDialog::Accepted);
}

void frmParamCompare::closeEvent(QCloseEvent* event)
{
    // The window's own close command destroys it; the next use creates it anew.
    QDialog::closeEvent(event);
    // An ignored close keeps the window. An accepted one schedules its deletion, after which the
    // guarded global reads null.
    if (event->isAccepted())
        deleteLater();
}

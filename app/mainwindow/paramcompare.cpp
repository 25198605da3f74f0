#include "mainwindow/paramcompare.h"

#include "common/dialogs.h"
#include "common/linefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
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
QPointer<frmParamCompare> gCompareWindow;

void padToNextZone(QString& line)
{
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

frmParamCompare* frmParamCompare::instance()
{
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
    : QDialog(parent)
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
    ResultListView->setHeaderLabels({QStringLiteral("Index"), QStringLiteral("Param. Name(A)"),
                                     QStringLiteral("Param. Value(A)"), QStringLiteral("Param Name(B)"),
                                     QStringLiteral("Param Value(B)")});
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
    SrcCurrentOpt_Click();

    connect(SrcCurrentOpt, &QRadioButton::clicked, this, &frmParamCompare::SrcCurrentOpt_Click);
    connect(SrcSavedOpt, &QRadioButton::clicked, this, &frmParamCompare::SrcSavedOpt_Click);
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

void frmParamCompare::ShowFailedList(const QList<FailedParamRow>& rows)
{
    frmParamCompare* w = instance();
    w->ParamCompOKBtn->hide();
    w->Frame1->hide();
    w->Frame2->hide();
    w->IgnoreIdenticalChk->hide();
    w->ResultListView->clear();
    w->Frame3->setTitle(QStringLiteral("These parameters failed to save to the Ovrin"));
    w->ResultListView->setHeaderLabels({QStringLiteral("Index"), QStringLiteral("Parameter Name"),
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
    QTreeWidgetItem* item = ResultListView->topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool frmParamCompare::WriteCompareResult(const QString& path)
{
    QString why;
    const bool ok = WriteFileLines(
        path, ResultListView->topLevelItemCount(),
        [this](int r) -> QByteArray {
            return (CompareResultLine(cellText(r, 1), cellText(r, 2), cellText(r, 3), cellText(r, 4))
                    + QStringLiteral("\r\n"))
                .toLatin1();
        },
        why);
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
    hide();
    done(QDialog::Accepted);
}

void frmParamCompare::closeEvent(QCloseEvent* event)
{
    // The window's own close command destroys it; the next use creates it anew.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        deleteLater();
}

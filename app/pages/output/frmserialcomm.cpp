#include "pages/output/frmserialcomm.h"

#include "common/combohelp.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/treenodes.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionlists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace {
// Values of the option buttons, button i first.
const QList<int> kBaud = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
const QList<int> kDataBits = {7, 8};
const QList<int> kStopBits = {1, 2};
const QList<int> kParity = {0, 1, 2};
const QList<int> kFlow = {0, 1, 2, 3};

const QString kStandardHint = QStringLiteral(
    "Standard message format is to precede the bar code with a <STX> character and follow it with a <CR><LF>.");

QList<QAbstractButton*> Buttons(const auto& group)
{
    QList<QAbstractButton*> out;
    for (QRadioButton* b : group)
        out << b;
    return out;
}

// Unselects every button of a group (an exclusive group cannot do it itself).
void Unselect(const auto& group)
{
    for (QRadioButton* b : group) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}
} // namespace

// ---------------------------------------------------------------- rules

QString SerialPortDigit(const QString& captionOrKey)
{
    const double n = LeadingNumber(captionOrKey.right(1));
    return n >= 2 ? QStringLiteral("2") : QStringLiteral("1");
}

QString MessageFormatDescription(int formatIndex)
{
    switch (formatIndex) {
    case 0:
        return QStringLiteral("If you ordered custom software from Velbrook, this selection will enable any custom "
                              "messaging.");
    case 1:
        return QStringLiteral("The standard message format is to precede the barcode with a <STX> character and "
                              "follow it with a <CR><LF>.");
    case 2:
        return QStringLiteral("Use the Message Definition form to specify your message format.");
    case 3:
        return QStringLiteral("MUX message format (also know as HPZ message format) is for compatibility with other "
                              "Velbrook products.");
    default:
        return {};
    }
}

std::optional<int> RetryIndex(const QString& stored)
{
    const double n = std::floor(LeadingNumber(stored));
    if (n < 0 || n > 10)
        return std::nullopt;
    return int(n) - 1;
}

bool AckNakFramesShown(int flowIndex) { return flowIndex == 3; }

// ---------------------------------------------------------------- page

frmSerialComm::frmSerialComm(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
    // After the binding, so a pick is noted as the user's before the node
    // rule asks what the page will save.
    connect(cboMsg, &QComboBox::activated, this, [this] { cboMsg_Click(); });
}

void frmSerialComm::BuildControls()
{
    lableTitle = MakeControl<QLabel>(this, "lableTitle", 240, 120, 3000, 300, QStringLiteral("Serial port #0"));

    // First row: interface, data bits, stop bits, retry count.
    FrameMode = MakeControl<QGroupBox>(this, "FrameMode", 240, 480, 2160, 870, QStringLiteral("Mode"));
    cboMode = MakeControl<QComboBox>(FrameMode, "cboMode", 150, 300, 1860, 330);
    FrameDataBits = MakeControl<QGroupBox>(this, "FrameDataBits", 2520, 480, 1800, 870, QStringLiteral("Data Bits"));
    optDataBits0[0] =
        MakeControl<QRadioButton>(FrameDataBits, "optDataBits0(0)", 150, 300, 1500, 255, QStringLiteral("&7 Bits"));
    optDataBits0[1] =
        MakeControl<QRadioButton>(FrameDataBits, "optDataBits0(1)", 150, 555, 1500, 255, QStringLiteral("&8 Bits"));
    FrameStopBits = MakeControl<QGroupBox>(this, "FrameStopBits", 4440, 480, 1800, 870, QStringLiteral("Stop Bits"));
    optStopBits0[0] =
        MakeControl<QRadioButton>(FrameStopBits, "optStopBits0(0)", 150, 300, 1500, 255, QStringLiteral("&1 Bit"));
    optStopBits0[1] =
        MakeControl<QRadioButton>(FrameStopBits, "optStopBits0(1)", 150, 555, 1500, 255, QStringLiteral("&2 Bits"));
    ReTryCntFrame = MakeControl<QGroupBox>(this, "ReTryCntFrame", 6360, 480, 2160, 870, QStringLiteral("Retry count"));
    cboComRetryCnt0 = MakeControl<QComboBox>(ReTryCntFrame, "cboComRetryCnt0", 150, 300, 1500, 330);
    ReTryCntFrame->hide();

    // Second row: baud rate in two columns, parity, flow control, time-out.
    FramePC_BaudRate =
        MakeControl<QGroupBox>(this, "FramePC_BaudRate", 240, 1440, 2880, 1800, QStringLiteral("Baud Rate(Bits/Sec)"));
    for (int i = 0; i < 10; ++i) {
        const int left = i < 5 ? 150 : 1500;
        const int top = 300 + (i % 5) * 285;
        optBaudRate0[i] = MakeControl<QRadioButton>(FramePC_BaudRate, Element("optBaudRate0", i).constData(), left, top,
                                                    1260, 255, QString::number(kBaud[i]));
    }
    FrameParity = MakeControl<QGroupBox>(this, "FrameParity", 3240, 1440, 1560, 1800, QStringLiteral("Parity"));
    const QString parity[] = {QStringLiteral("&None"), QStringLiteral("E&ven"), QStringLiteral("&Odd")};
    for (int i = 0; i < 3; ++i)
        optParity0[i] = MakeControl<QRadioButton>(FrameParity, Element("optParity0", i).constData(), 150, 300 + i * 285,
                                                  1260, 255, parity[i]);
    FlowCtlFrame = MakeControl<QGroupBox>(this, "FlowCtlFrame", 4920, 1440, 1800, 1800, QStringLiteral("Flow Control"));
    const QString flow[] = {QStringLiteral("Non&e"), QStringLiteral("&Xon/Xoff"), QStringLiteral("&RTS/CTS"),
                            QStringLiteral("&ACK/NAK")};
    for (int i = 0; i < 4; ++i)
        optFlowCtrl0[i] = MakeControl<QRadioButton>(FlowCtlFrame, Element("optFlowCtrl0", i).constData(), 150,
                                                    300 + i * 285, 1500, 255, flow[i]);
    TmOutFrame = MakeControl<QGroupBox>(this, "TmOutFrame", 6840, 1440, 2160, 1800, QStringLiteral("TimeOut(ms)"));
    ComTmOutTxt0 = MakeControl<QLineEdit>(TmOutFrame, "ComTmOutTxt0", 150, 300, 1200, 285);
    ComTmOutTxt0->setAlignment(Qt::AlignRight);
    lblTmOutHint =
        MakeControl<QLabel>(TmOutFrame, "lblTmOutHint", 150, 660, 1860, 255, QStringLiteral("(100-30,000ms)"));
    TmOutFrame->hide();

    // Below: the message format of the port's output.
    MsgFmtFrame = MakeControl<QGroupBox>(this, "MsgFmtFrame", 240, 3360, 8760, 1500, QStringLiteral("Message Format"));
    cboMsg = MakeControl<QComboBox>(MsgFmtFrame, "cboMsg", 150, 300, 3000, 330);
    lblMsgDesc = MakeControl<QLabel>(MsgFmtFrame, "lblMsgDesc", 3300, 300, 5300, 1080);
    lblMsgDesc->setTextFormat(Qt::PlainText); // "<STX>" is text, not markup
    lblMsgDesc->setWordWrap(true);
    lblMsgDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsgDesc->setText(kStandardHint);

    if (fraNavigate)
        fraNavigate->setEnabled(false); // until the page is activated

    // Lists: five formats (the stored-only "Kelt Monitor Message" is never offered).
    FillComboFromList(cboMode, gSerialInterfaces);
    FillComboFromList(cboMsg, gMessageFormats);
    for (int i = 1; i <= 10; ++i)
        cboComRetryCnt0->addItem(QString::number(i));
    cboComRetryCnt0->setCurrentIndex(-1);

    // Typing limit: five characters; a longer stored value stays whole.
    LimitTyping(ComTmOutTxt0, 5);

    for (int i = 0; i < 4; ++i)
        connect(optFlowCtrl0[i], &QRadioButton::clicked, this, [this, i] { optFlowCtrl0_Click(i); });
    OnFocusLeft(ComTmOutTxt0, [this] { ComTmOutTxt0_LostFocus(); });
}

void frmSerialComm::BindValues()
{
    // The load's order: a value that fails stops it there. A parameter the
    // set lacks is passed over: its control stays as it is and nothing is
    // written for it. A name that occurs twice is shown entry by entry (the
    // later wins) and saved into every entry.
    const auto present = [this](const QString& pattern) {
        return [this, pattern] { return !ParamIndexes(ResolveName(pattern), gParams).isEmpty(); };
    };
    const auto bind = [&](const QString& pattern, auto&& bindOne, bool mustShow) {
        const BindingRef b = bindOne(pattern).When(present(pattern)).ShowsEveryEntry();
        if (mustShow)
            b.MustShow();
    };
    bind(
        QStringLiteral("COMM<n>TYPE"),
        [this](const QString& p) { return BindCombo(cboMode, p, Rule::Index(ComboRule::NumberModulo)); }, true);
    bind(
        QStringLiteral("COMM<n>BAUD"),
        [this](const QString& p) { return BindOptions(Buttons(optBaudRate0), p, Rule::ButtonValues(kBaud)); }, false);
    bind(
        QStringLiteral("COMM<n>BITS"),
        [this](const QString& p) { return BindOptions(Buttons(optDataBits0), p, Rule::ButtonValues(kDataBits)); },
        false);
    bind(
        QStringLiteral("COMM<n>PARITY"),
        [this](const QString& p) { return BindOptions(Buttons(optParity0), p, Rule::ButtonValues(kParity)); }, false);
    bind(
        QStringLiteral("COMM<n>STOP"),
        [this](const QString& p) { return BindOptions(Buttons(optStopBits0), p, Rule::ButtonValues(kStopBits)); },
        false);
    bind(
        QStringLiteral("COMM<n>FLOW"),
        [this](const QString& p) { return BindOptions(Buttons(optFlowCtrl0), p, Rule::ButtonValues(kFlow)); }, false);
    bind(
        QStringLiteral("COMM<n>RETRY"),
        [this](const QString& p) {
            return BindCombo(cboComRetryCnt0, p,
                             Rule::Mapped(RetryIndex, [](int i) { return QString::number(i + 1); }));
        },
        true);
    bind(
        QStringLiteral("COMM<n>TIMEOUT"), [this](const QString& p) { return BindText(ComTmOutTxt0, p); }, false);
    bind(
        QStringLiteral("MSG<m>FORMAT"),
        [this](const QString& p) { return BindCombo(cboMsg, p, Rule::Index(ComboRule::SignedModulo)); }, true);
}

QString frmSerialComm::ResolveName(const QString& pattern) const
{
    QString name = pattern;
    name.replace(QLatin1String("<n>"), mPort);
    name.replace(QLatin1String("<m>"), QString::number(mPort.toInt() - 1));
    return name;
}

void frmSerialComm::OnActivate()
{
    if (gParams.Count == 0)
        SetControlsState(false);
}

bool frmSerialComm::DoLoadFormValues()
{
    mPort = SerialPortDigit(ParamArg());
    lableTitle->setText(QStringLiteral("Serial port ") + mPort);
    FitText(lableTitle);
    return LoadBindings();
}

bool frmSerialComm::DoSaveFormValues()
{
    if (gParams.Count == 0) {
        SetControlsState(false);
        return false;
    }
    return SaveBindings();
}

void frmSerialComm::SetControlsState(bool state)
{
    Unselect(optBaudRate0);
    Unselect(optDataBits0);
    Unselect(optStopBits0);
    Unselect(optParity0);
    Unselect(optFlowCtrl0);
    for (const auto& group : {Buttons(optBaudRate0), Buttons(optDataBits0), Buttons(optStopBits0), Buttons(optParity0),
                              Buttons(optFlowCtrl0)}) {
        for (QAbstractButton* b : group)
            b->setEnabled(state);
    }
    cboComRetryCnt0->setEnabled(state);
    cboComRetryCnt0->setCurrentIndex(0);
    ComTmOutTxt0->setEnabled(state);
    ComTmOutTxt0->clear();
    cboMsg->setEnabled(state);
    cboMode->setEnabled(state);
}

void frmSerialComm::optFlowCtrl0_Click(int index)
{
    const bool shown = AckNakFramesShown(index);
    ReTryCntFrame->setVisible(shown);
    TmOutFrame->setVisible(shown);
}

void frmSerialComm::ComTmOutTxt0_LostFocus()
{
    if (!ComTmOutTxt0->isEnabled())
        return;
    if (!CheckRange(ComTmOutTxt0->text(), 100, 30000))
        ComTmOutTxt0->setText(QStringLiteral("10000"));
}

void frmSerialComm::cboMsg_Click()
{
    const int index = cboMsg->currentIndex();
    const QString desc = MessageFormatDescription(index);
    if (!desc.isNull())
        lblMsgDesc->setText(desc);

    // The message node follows the format the page will save: the user's
    // pick (also of Custom Message for a stored "5" shown as it), or the
    // stored value until the user picks (a "5" has no page, as the window's
    // tree rebuild reads it). A set loaded while the page was shown may have
    // taken the port's node away: then the page leaves the tree to the
    // rebuild that follows when it is left.
    const int port = mPort.toInt();
    NodeStore& tree = pageHost()->OptionTree();
    if (tree.Exists(SerialPortNode(port).key))
        ShowSerialMessageNode(tree, port, StoredFormatHasMessagePage(ValueToSave(cboMsg)));
}

/*
 * Edits the framing and the event messages of one of four message outputs, chosen by the last
 * digit of the page's argument. Every binding name carries "<n>", which ResolveName replaces with
 * that digit, so one page serves the keys of all four outputs. Building comes before binding. A
 * load binds the lists before the texts, so the row handlers have set each box's visibility and
 * typing limit before its text arrives. Activation disables the page when the parameter set is
 * empty and retitles both frames for the output.
 */
#include "pages/output/frmmessage.h"

#include "common/combohelp.h"
#include "common/controlkeys.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// These are items 0 and 2 of every event list; item 1 differs by row.
const QString kNoMessage = QStringLiteral("No Message");
const QString kUserMsg = QStringLiteral("User Specified Msg.");
} // namespace

// ---------------------------------------------------------------- rules

QString MessageOutputDigit(const QString& captionOrKey)
{
    // right(1) of an empty string is empty, which fails the comparison and gives "0". Examples:
    // "Message2" gives "2", and "Message7" gives "0".
    const QString last = captionOrKey.right(1);
    return (last >= QLatin1String("0") && last <= QLatin1String("3")) ? last : QStringLiteral("0");
}

MessageFrameCaptions MessageFrameCaptionsFor(const QString& key)
{
    if (key == QLatin1String("Message0"))
        return {QStringLiteral("Serial Port #1 Framing"), QStringLiteral("Serial Port #1 Messages")};
    if (key == QLatin1String("Message1"))
        return {QStringLiteral("Serial Port #2 Framing"), QStringLiteral("Serial Port #2 Messages")};
    if (key == QLatin1String("Message2"))
        return {QStringLiteral("Net#1 Framing"), QStringLiteral("Net#1 Messages")};
    if (key == QLatin1String("Message3"))
        return {QStringLiteral("Net#2 Framing"), QStringLiteral("Net#2 Messages")};
    // Any other key gives null captions, which OnActivate takes as a reason to leave the titles
    // unchanged.
    return {};
}

// Only item 2, the user's own message, shows the box; the limit stays 200 whatever the index.
MessageBoxRule UserTextRowRule(int index) { return {index == 2, 200}; }

// Item 1 (repeat character) shows the box with a one-character limit, and item 2 shows it with a
// limit of 50. Items 0 and -1 hide the box and keep the limit at 50.
MessageBoxRule RepeatRowRule(int index) { return {index == 1 || index == 2, index == 1 ? 1 : 50}; }

// ---------------------------------------------------------------- page

frmMessage::frmMessage(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
}

void frmMessage::BuildControls()
{
    // Framing: header and trailer, sequence number and check digits, the
    // separator of several codes in one message, the power-up message.
    MsgFrame = MakeControl<QGroupBox>(this, "MsgFrame", 120, 60, 9360, 1740, QStringLiteral("Serial Port #1 Framing"));
    lblHeader = MakeControl<QLabel>(MsgFrame, "lblHeader", 150, 300, 900, 255, QStringLiteral("Header"));
    HeaderTxt = MakeControl<QLineEdit>(MsgFrame, "HeaderTxt", 1350, 300, 2850, 285);
    lblTrailer = MakeControl<QLabel>(MsgFrame, "lblTrailer", 4350, 300, 900, 255, QStringLiteral("Trailer"));
    TrailerTxt = MakeControl<QLineEdit>(MsgFrame, "TrailerTxt", 5700, 300, 3000, 285);
    lblSeqNum = MakeControl<QLabel>(MsgFrame, "lblSeqNum", 150, 660, 1000, 255, QStringLiteral("Sequence #"));
    cboSeqNum = MakeControl<QComboBox>(MsgFrame, "cboSeqNum", 1350, 630, 2850, 315);
    lblCheck = MakeControl<QLabel>(MsgFrame, "lblCheck", 4350, 660, 1000, 255, QStringLiteral("Check Digits"));
    cboCheck = MakeControl<QComboBox>(MsgFrame, "cboCheck", 5700, 630, 1500, 315);
    MultBCodeChk = MakeControl<QCheckBox>(MsgFrame, "MultBCodeChk", 150, 1020, 3900, 255,
                                          QStringLiteral("Include All Bar Codes In One Message"));
    SeperatorLabel =
        MakeControl<QLabel>(MsgFrame, "SeperatorLabel", 4500, 1020, 1600, 255, QStringLiteral("Bar Code Separator"));
    SeperatorTxt = MakeControl<QLineEdit>(MsgFrame, "SeperatorTxt", 6300, 990, 1200, 285);
    lblPwrUpMsg =
        MakeControl<QLabel>(MsgFrame, "lblPwrUpMsg", 150, 1380, 2400, 255, QStringLiteral("Power Up/Connect Message"));
    txtPwrUpMsg = MakeControl<QLineEdit>(MsgFrame, "txtPwrUpMsg", 2700, 1350, 5850, 285);
    // The box starts ticked while the separator stays hidden; only the box's clicked handler
    // changes the separator's visibility.
    MultBCodeChk->setChecked(true);
    SeperatorLabel->hide();
    SeperatorTxt->hide();

    // Messages: one row per event (label, list, text box), code quality,
    // heart beat.
    MsgDefFrame =
        MakeControl<QGroupBox>(this, "MsgDefFrame", 120, 1860, 9360, 3600, QStringLiteral("Serial Port #1 Messages"));
    // Each entry holds pointers to the member fields, so the loop below can create each row's
    // label, list and box and store them in place.
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QComboBox** list;
        const char* listName;
        QLineEdit** box;
        const char* boxName;
        QString second; // item 1 of the list
    };
    // The table's order fixes the rows from top to bottom, with Read first and No Match Read last.
    const Row rows[] = {
        {&lblRead, "lblRead", "Read", &cboMsgCfgRead, "cboMsgCfgRead", &TxtRead, "TxtRead", "Send Barcode"},
        {&lblNoRead, "lblNoRead", "No Read", &cboMsgcfgNoRead, "cboMsgcfgNoRead", &TxtNoRead, "TxtNoRead",
         "Repeat Chararcter"},
        {&lblMult, "lblMult", "Multiple Bar Code", &cboMultBarCode, "cboMultBarCode", &TxtMult, "TxtMult",
         "Repeat Character"},
        {&lblMatch, "lblMatch", "Match", &cboMsgcfgMatch, "cboMsgcfgMatch", &TxtMatch, "TxtMatch", "Send Barcode"},
        {&lblNoMatch, "lblNoMatch", "No Match", &cboMsgcfgNoMatch, "cboMsgcfgNoMatch", &TxtNoMatch, "TxtNoMatch",
         "Repeat Character"},
        {&lblNoMatchRead, "lblNoMatchRead", "No Match Read", &cboNoMatchRead, "cboNoMatchRead", &TxtNoMatchRead,
         "TxtNoMatchRead", "Send Barcode"},
    };
    // Rows step 360 twips from 300, so the sixth row starts at 2100, above the code quality line
    // at 2490.
    for (int i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        const int top = 300 + i * 360;
        *r.label = MakeControl<QLabel>(MsgDefFrame, r.labelName, 150, top + 30, 1700, 255, QLatin1String(r.caption));
        *r.list = MakeControl<QComboBox>(MsgDefFrame, r.listName, 1950, top, 2400, 315);
        (*r.list)->addItems({kNoMessage, r.second, kUserMsg});
        (*r.list)->setCurrentIndex(-1);
        *r.box = MakeControl<QLineEdit>(MsgDefFrame, r.boxName, 4500, top, 4650, 285);
        (*r.box)->hide();
    }
    chkQQ = MakeControl<QCheckBox>(MsgDefFrame, "chkQQ", 150, 2490, 3900, 255,
                                   QStringLiteral("Append QQ (code quality) to message"));
    lblQQSep = MakeControl<QLabel>(MsgDefFrame, "lblQQSep", 4500, 2490, 900, 255, QStringLiteral("Separator"));
    txtQQSep = MakeControl<QLineEdit>(MsgDefFrame, "txtQQSep", 5550, 2460, 1200, 285);
    chkQQ->setChecked(true);
    lblQQSep->hide();
    txtQQSep->hide();
    lblHeartBtMsg =
        MakeControl<QLabel>(MsgDefFrame, "lblHeartBtMsg", 150, 2850, 1900, 255, QStringLiteral("Heart Beat Message"));
    TxtHeartBtMsg = MakeControl<QLineEdit>(MsgDefFrame, "TxtHeartBtMsg", 2250, 2820, 6900, 285);
    lblHeartBtTmOut = MakeControl<QLabel>(MsgDefFrame, "lblHeartBtTmOut", 150, 3210, 3200, 255,
                                          QStringLiteral("Heart Beat Time Out(0 - 30,000ms)"));
    txtHeartBtTmOut = MakeControl<QLineEdit>(MsgDefFrame, "txtHeartBtTmOut", 3450, 3180, 1200, 285);

    cboSeqNum->addItems({QStringLiteral("No Seq. Number"), QStringLiteral("1 Digits Seq. Number"),
                         QStringLiteral("2 Digits Seq. Number"), QStringLiteral("3 Digits Seq. Number")});
    cboCheck->addItems({QStringLiteral("None"), QStringLiteral("BCC"), QStringLiteral("CRC")});
    // Both lists start with no selection, like the event lists, until a load picks an item.
    cboSeqNum->setCurrentIndex(-1);
    cboCheck->setCurrentIndex(-1);

    if (fraNavigate)
        fraNavigate->setEnabled(false); // until the page is activated

    // Typing limits only: a longer stored text stays whole.
    LimitTyping(HeaderTxt, 100);
    LimitTyping(TrailerTxt, 100);
    LimitTyping(TxtRead, 200);
    LimitTyping(TxtNoRead, 200);
    LimitTyping(TxtMatch, 200);
    LimitTyping(TxtNoMatchRead, 200);
    LimitTyping(SeperatorTxt, 5);
    LimitTyping(txtPwrUpMsg, 100);
    LimitTyping(TxtHeartBtMsg, 200);
    LimitTyping(txtHeartBtTmOut, 6);
    for (QLineEdit* box : {TxtMult, TxtNoMatch, txtQQSep})
        LimitTyping(box); // their lists set the limits of the first two

    // Handlers.
    for (auto [list, box] : {std::pair{cboMsgCfgRead, TxtRead}, std::pair{cboMsgcfgMatch, TxtMatch},
                             std::pair{cboNoMatchRead, TxtNoMatchRead}})
        connect(list, &QComboBox::activated, this, [this, list, box] { UserTextRowClick(list, box); });
    // The rows whose item 1 is a repeat character use RepeatRowClick, which can also trim the
    // text; the three rows above use UserTextRowClick.
    for (auto [list, box] : {std::pair{cboMsgcfgNoRead, TxtNoRead}, std::pair{cboMultBarCode, TxtMult},
                             std::pair{cboMsgcfgNoMatch, TxtNoMatch}})
        connect(list, &QComboBox::activated, this, [this, list, box] { RepeatRowClick(list, box); });
    // The separator label and box follow the check box's new state.
    connect(MultBCodeChk, &QCheckBox::clicked, this, [this](bool on) {
        SeperatorLabel->setVisible(on);
        SeperatorTxt->setVisible(on);
    });
    connect(chkQQ, &QCheckBox::clicked, this, [this](bool on) {
        lblQQSep->setVisible(on);
        txtQQSep->setVisible(on);
    });
    ControlKeyEscape(SeperatorTxt);
    ControlKeyEscape(txtQQSep);
    // The timeout is checked when focus leaves the box, not while it is being typed.
    OnFocusLeft(txtHeartBtTmOut, [this] { txtHeartBtTmOut_LostFocus(); });
}

void frmMessage::BindValues()
{
    // The load's order: the lists (their clicks set up the text boxes before
    // the texts arrive), the two check boxes, then the texts.
    const std::pair<QComboBox*, const char*> lists[] = {
        {cboSeqNum, "SEQNUM"},        {cboCheck, "CHECK"},
        {cboMsgCfgRead, "CFGREAD"},   {cboMsgcfgNoRead, "CFGNOREAD"},
        {cboMsgcfgMatch, "CFGMATCH"}, {cboNoMatchRead, "CFGR+NOM"},
        {cboMultBarCode, "CFGMULT"},  {cboMsgcfgNoMatch, "CFGNOMATCH"},
    };
    // Example: the pair {cboCheck, "CHECK"} binds to "MSG<n>CHECK", which resolves to "MSG2CHECK"
    // for output 2.
    for (const auto& [list, suffix] : lists) {
        BindCombo(list, QStringLiteral("MSG<n>") + QLatin1String(suffix), Rule::Index(ComboRule::SignedModulo))
            .MustShow();
    }
    BindCheck(MultBCodeChk, QStringLiteral("MSG<n>CFGSEP"), Rule::TickedOnZero());
    BindCheck(chkQQ, QStringLiteral("MSG<n>QQCFG"), Rule::TickedOnNonZero());
    const std::pair<QLineEdit*, const char*> texts[] = {
        {HeaderTxt, "HEADER"},
        {TrailerTxt, "TRAILER"},
        {TxtRead, "READ"},
        {TxtNoRead, "NOREAD"},
        {TxtMatch, "MATCH"},
        {TxtNoMatch, "NOMATCH"},
        {SeperatorTxt, "SEP"},
        {txtQQSep, "QQSEP"},
        {TxtNoMatchRead, "R+NOM"},
        {txtPwrUpMsg, "POWERUP"},
        {txtHeartBtTmOut, "HEARTRATE"},
        {TxtHeartBtMsg, "HEART"},
        {TxtMult, "MULT"},
    };
    for (const auto& [box, suffix] : texts)
        BindText(box, QStringLiteral("MSG<n>") + QLatin1String(suffix));
}

QString frmMessage::ResolveName(const QString& pattern) const
{
    // Replaces every "<n>" in a copy of the pattern: with m_output "1", "MSG<n>HEADER" becomes
    // "MSG1HEADER", and an empty m_output removes the marker.
    QString name = pattern;
    return name.replace(QLatin1String("<n>"), m_output);
}

void frmMessage::SetAllObjEnable(bool enabled)
{
    // The frames and the navigation strip share one switch; the strip may be absent, hence the
    // check.
    MsgFrame->setEnabled(enabled);
    MsgDefFrame->setEnabled(enabled);
    if (fraNavigate)
        fraNavigate->setEnabled(enabled);
}

void frmMessage::OnActivate()
{
    // An empty parameter set leaves both frames disabled, but the next line enables the strip
    // again even then.
    SetAllObjEnable(gParams.Count != 0);
    if (fraNavigate)
        fraNavigate->setEnabled(true); // the way out stays open
    // The argument's last digit picks the captions; for example, an argument ending in "3" titles
    // the frames "Net#2 Framing" and "Net#2 Messages".
    const MessageFrameCaptions c = MessageFrameCaptionsFor(QStringLiteral("Message") + MessageOutputDigit(ParamArg()));
    if (!c.framing.isNull()) {
        MsgFrame->setTitle(c.framing);
        MsgDefFrame->setTitle(c.messages);
    }
}

bool frmMessage::DoLoadFormValues()
{
    // m_output is set before LoadBindings, so names resolved during this load use this output's
    // digit.
    m_output = MessageOutputDigit(ParamArg());
    return LoadBindings();
}

void frmMessage::UserTextRowClick(QComboBox* list, QLineEdit* box)
{
    const MessageBoxRule r = UserTextRowRule(list->currentIndex());
    box->setVisible(r.shown);
    SetTypingLimit(box, r.maxChars);
}

void frmMessage::RepeatRowClick(QComboBox* list, QLineEdit* box)
{
    // Example: picking "Repeat Character" on a row whose box holds "ABC" shows the box, limits it
    // to one character and cuts the text to "A". Picking "User Specified Msg." sets the limit to
    // 50 and keeps the text.
    const MessageBoxRule r = RepeatRowRule(list->currentIndex());
    box->setVisible(r.shown);
    SetTypingLimit(box, r.maxChars);
    // Choosing a repeat character keeps one character of the text; a stored
    // text shown by a load stays whole.
    if (!Loading() && box->text().size() > r.maxChars && r.maxChars == 1)
        box->setText(box->text().left(1));
}

void frmMessage::txtHeartBtTmOut_LostFocus()
{
    // Any text that CheckRange rejects against 0 to 30000 is replaced by the upper bound, 30000,
    // rather than cleared.
    if (!CheckRange(txtHeartBtTmOut->text(), 0, 30000))
        txtHeartBtTmOut->setText(QStringLiteral("30000"));
}

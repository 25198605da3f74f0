/*
 * Builds the EtherNet/IP page's controls, binds each one to a stored parameter, and uses EipRules
 * to show or hide the controller and byte-order controls. The constructor builds first and then
 * binds, so every binding finds its widget. A change of the OnDemand box, or a user pick of the
 * message type, runs ApplyRules. A finished load runs ApplyRules again, so the view matches the
 * loaded values even when neither signal fired. Saving writes every binding back.
 */
#include "pages/output/frmethernetip.h"

#include "common/combohelp.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/numconv.h"
#include "model/optionlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// ---------------------------------------------------------------- rules

EipView EipRules(int cfgState, int format)
{
    // Only a ticked OnDemand box shows the controller fields; a grayed box (2) hides them just as
    // a clear one does.
    EipView v;
    v.controller = cfgState == 1;
    // Format 0 shows the byte swap box alone; any other index, -1 included, shows the byte order
    // list instead. Example: format 1 with cfgState 2 gives controller false, byteSwap false and
    // byteOrder true.
    v.byteSwap = format == 0;
    v.byteOrder = format != 0;
    return v;
}

QString ClampEipDuration(const QString& text)
{
    return ClampLeadingNumber(text, 0, 5000);
}

// ---------------------------------------------------------------- page

frmEthernetIP::frmEthernetIP(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
}

void frmEthernetIP::BuildControls()
{
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", 120, 120, 8880, 1900, QStringLiteral("Bar Code Data "));
    cboEIPFormat = MakeControl<QComboBox>(Frame1, "cboEIPFormat", 150, 300, 2400, 330);
    chkEIPCfg = MakeControl<QCheckBox>(Frame1, "chkEIPCfg", 2760, 330, 4000, 255,
                                       QStringLiteral("Enable ControlLogix OnDemand Messaging"));
    lblHost1IP = MakeControl<QLabel>(Frame1, "lblHost1IP", 150, 810, 1700, 255, QStringLiteral("Controller IP Addr"));
    // Box k sits at x 1900 + 720k, so the four octets start at 1900, 2620, 3340 and 4060, and the
    // dots fill the gaps at 2470, 3190 and 3910.
    for (int k = 0; k < 4; ++k)
        txtHost1Addr[k] =
            MakeControl<QLineEdit>(Frame1, Element("txtHost1Addr", k).constData(), 1900 + k * 720, 780, 540, 300);
    lblDot1 = MakeControl<QLabel>(Frame1, "lblDot1", 2470, 810, 150, 255, QStringLiteral("."));
    lblDot2 = MakeControl<QLabel>(Frame1, "lblDot2", 3190, 810, 150, 255, QStringLiteral("."));
    lblDot3 = MakeControl<QLabel>(Frame1, "lblDot3", 3910, 810, 150, 255, QStringLiteral("."));
    lblSlot = MakeControl<QLabel>(Frame1, "lblSlot", 4800, 810, 600, 255, QStringLiteral("Slot"));
    txtSlot = MakeControl<QLineEdit>(Frame1, "txtSlot", 5450, 780, 600, 300, QStringLiteral("0"));
    lblTagName = MakeControl<QLabel>(Frame1, "lblTagName", 6300, 810, 1100, 255, QStringLiteral("Tag Name"));
    txtTagName = MakeControl<QLineEdit>(Frame1, "txtTagName", 7450, 780, 1300, 300);
    chkByteSwap =
        MakeControl<QCheckBox>(Frame1, "chkByteSwap", 150, 1320, 3000, 255, QStringLiteral("Byte Swap ASCII Data"));
    lblByteOrder =
        MakeControl<QLabel>(Frame1, "lblByteOrder", 150, 1350, 2900, 255, QStringLiteral("32 bit Word Byte Ordering "));
    cboByteOrder = MakeControl<QComboBox>(Frame1, "cboByteOrder", 3100, 1320, 2400, 330);
    // These stay hidden until ApplyRules runs after a load; the byte order label and list are not
    // in this list, so they start visible.
    for (QWidget* w : std::initializer_list<QWidget*>{lblHost1IP, lblDot1, lblDot2, lblDot3, lblSlot, txtSlot,
                                                      lblTagName, txtTagName, chkByteSwap})
        w->hide();
    for (QLineEdit* box : txtHost1Addr) {
        box->hide();
        LimitTyping(box); // no length limit, as the slot and the tag name
    }
    LimitTyping(txtSlot);
    LimitTyping(txtTagName);

    Frame2 = MakeControl<QGroupBox>(this, "Frame2", 120, 2100, 3300, 700, QStringLiteral("Ovrin Inputs"));
    chkTrigger =
        MakeControl<QCheckBox>(Frame2, "chkTrigger", 150, 330, 3000, 255, QStringLiteral("Enable Trigger Input"));
    Frame3 = MakeControl<QGroupBox>(this, "Frame3", 120, 2880, 3300, 1800, QStringLiteral("Control of Ovrin Relays"));
    for (int k = 0; k < 4; ++k)
        chkRemoteOutput[k] = MakeControl<QCheckBox>(Frame3, Element("chkRemoteOutput", k).constData(), 150,
                                                    330 + k * 360, 3000, 255, QStringLiteral("Output #%1").arg(k + 1));

    IOFrame = MakeControl<QGroupBox>(this, "IOFrame", 3540, 2100, 5460, 4300, QStringLiteral("Ovrin Outputs"));
    Label2 = MakeControl<QLabel>(IOFrame, "Label2", 3900, 300, 1500, 255, QStringLiteral("Duration (msec)"));
    // Outputs are numbered 1 to 8, and the list and box arrays are indexed by that number, so
    // element 0 is never set here; the labels use n - 1. Rows step 410 twips, so row 8 starts at
    // 3440.
    for (int n = 1; n <= 8; ++n) {
        const int top = 570 + (n - 1) * 410;
        Label1[n - 1] = MakeControl<QLabel>(IOFrame, Element("Label1", n - 1).constData(), 150, top + 30, 1000, 255,
                                            QStringLiteral("Output %1").arg(n));
        cboOutput[n] = MakeControl<QComboBox>(IOFrame, Element("cboOutput", n).constData(), 1200, top, 3200, 330);
        TxtDuration[n] = MakeControl<QLineEdit>(IOFrame, Element("TxtDuration", n).constData(), 4500, top, 800, 300);
        LimitTyping(TxtDuration[n], 4); // a longer stored value stays whole
        QLineEdit* box = TxtDuration[n];
        // The clamp runs only when focus leaves the box, so the text is not changed while it is
        // being typed.
        OnFocusLost(box, [box] {
            const QString t = ClampEipDuration(box->text());
            // The text is written back only when it changed, so a box already in range is left
            // untouched.
            if (t != box->text())
                box->setText(t);
        });
    }

    // Lists: nothing selected until the first load.
    FillComboFromList(cboEIPFormat, gEipMessageTypes);
    FillComboFromList(cboByteOrder, gByteOrders);
    for (int n = 1; n <= 8; ++n)
        FillComboFromList(cboOutput[n], gEipOutputFunctions);

    // The rules run on every change of the OnDemand box (a load's too) and on
    // every pick of a message type.
    connect(chkEIPCfg, &QCheckBox::stateChanged, this, [this] { ApplyRules(); });
    // activated fires on user picks only, so a load that sets the message type does not run the
    // rules through this connection; DoLoadFormValues runs them instead.
    connect(cboEIPFormat, &QComboBox::activated, this, [this] { ApplyRules(); });
}

void frmEthernetIP::BindValues()
{
    // In the order of the load: a value a list or check box cannot show ends
    // the load there, and the controls after it write nothing.
    BindCombo(cboEIPFormat, QStringLiteral("EIPASCIIMSG"), Rule::Index(ComboRule::WholeIndex)).MustShow();
    BindCheck(chkByteSwap, QStringLiteral("EIPBYTESWAP"), Rule::ThreeState()).MustShow();
    BindCombo(cboByteOrder, QStringLiteral("EIPBYTEORDER"), Rule::Index(ComboRule::WholeIndex)).MustShow();
    BindCheck(chkTrigger, QStringLiteral("EIPTRIGENAB"), Rule::ThreeState()).MustShow();
    // Bits 0 to 3: relays 1 to 4; the other bits are kept as stored.
    for (int k = 0; k < 4; ++k) {
        // Each relay box owns one bit of the same EIPREMOTEIO value: box k uses mask 1 << k, so
        // box 2 uses mask 4 for relay 3.
        BindCheck(chkRemoteOutput[k], QStringLiteral("EIPREMOTEIO"), Rule::LeadingBits(int64_t(1) << k)).MustShow();
    }
    for (int n = 1; n <= 8; ++n) {
        BindCombo(cboOutput[n], QStringLiteral("EIPOUTPUT%1").arg(n), Rule::Index(ComboRule::WholeIndex)).MustShow();
    }
    for (int n = 1; n <= 8; ++n)
        BindText(TxtDuration[n], QStringLiteral("EIPOUTDUR%1").arg(n));
    for (int k = 0; k < 4; ++k)
        BindText(txtHost1Addr[k], QStringLiteral("NETHOST1IP%1").arg(k + 1));
    // This is bound after the lists and texts, so its stateChanged during a load runs the rules
    // with the message type already in place.
    BindCheck(chkEIPCfg, QStringLiteral("EIPCFG"), Rule::ThreeState()).MustShow();
    BindText(txtSlot, QStringLiteral("EIPSLOT"));
    BindText(txtTagName, QStringLiteral("EIPTAGNAME"));
}

void frmEthernetIP::ApplyRules()
{
    // Maps the three check states to the numbers EipRules takes: ticked gives 1, clear gives 0,
    // partially checked gives 2.
    const int cfg = chkEIPCfg->checkState() == Qt::Checked ? 1 : chkEIPCfg->checkState() == Qt::Unchecked ? 0 : 2;
    const EipView v = EipRules(cfg, cboEIPFormat->currentIndex());
    for (QWidget* w : std::initializer_list<QWidget*>{lblHost1IP, lblDot1, lblDot2, lblDot3, lblSlot, txtSlot,
                                                      lblTagName, txtTagName})
        w->setVisible(v.controller);
    for (QLineEdit* box : txtHost1Addr)
        box->setVisible(v.controller);
    chkByteSwap->setVisible(v.byteSwap);
    lblByteOrder->setVisible(v.byteOrder);
    cboByteOrder->setVisible(v.byteOrder);
}

bool frmEthernetIP::DoLoadFormValues()
{
    // A failed load skips the rules and returns false, leaving the controls as the load left them.
    if (!LoadBindings())
        return false;
    // The rules run here even when the OnDemand box kept its state, because stateChanged did not
    // fire in that case.
    ApplyRules();
    return true;
}

bool frmEthernetIP::DoSaveFormValues()
{
    SaveBindings(); // a value the set lacks is simply not stored
    return true;
}

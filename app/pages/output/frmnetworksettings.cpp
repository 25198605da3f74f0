/*
 * Builds the network settings page, ties each control to a stored parameter and keeps the two host
 * port blocks, the Kelt Monitor notice and the option tree nodes in line with the selectors. The
 * constructor builds the controls, then the bindings, then the selector handlers. A load refills
 * the client count list, applies the Kelt Monitor choice and pins the type selectors below
 * revision 30 before the bindings load; then it lays out the host blocks and updates the tree
 * nodes. m_keltShown records whether block 2 shows the notice, so the host layout leaves block 2
 * alone while it does. Leaving an address or port box checks its group's range and clears any
 * failing box.
 */
#include "pages/output/frmnetworksettings.h"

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
#include <QPushButton>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- rules

std::optional<HostPortLayout> HostTypeLayout(int type)
{
    // Index -1 (nothing selected) falls to the default and returns none, so ApplyHostLayout leaves
    // the block as it is. Type 1 shows port, reconnect time and remote address; type 3 shows none
    // of them.
    switch (type) {
    case 0:
        return HostPortLayout{true, false, false};
    case 1:
        return HostPortLayout{true, true, true};
    case 2:
        return HostPortLayout{true, false, true};
    case 3:
        return HostPortLayout{false, false, false};
    default:
        return std::nullopt;
    }
}

int ClientCountLimit(const QString& revision, const QString& maxClients)
{
    // Below revision 30 the limit is 3 whatever SYSMAXCLIENT holds.
    if (LeadingNumber(revision) < 30)
        return 3;
    // nearbyint follows the default rounding mode, round to nearest with ties to even: "2.5" gives
    // 2 and "3.5" gives 4. The clamp then maps "-4" to 0 and "300" to 255.
    const double v = std::nearbyint(LeadingNumber(maxClients)); // halves to even
    return int(std::clamp(v, 0.0, double(kMaxClientReaders)));
}

// ---------------------------------------------------------------- page

frmNetworkSettings::frmNetworkSettings(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    // The bindings need the controls, and the selector handlers are connected after the bindings.
    BuildControls();
    BindValues();
    ConnectSelectors();
}

void frmNetworkSettings::ConnectSelectors()
{
    // After the bindings, so a pick is noted as the user's before the node
    // rules ask what the page will save.
    for (int i = 0; i < 2; ++i) {
        // activated is emitted only for a user's pick, never for setCurrentIndex, so loads and
        // resets do not run these handlers.
        connect(cboType[i], &QComboBox::activated, this, [this, i] { cboType_Click(i); });
        connect(cboMsg[i], &QComboBox::activated, this, [this, i] { cboMsg_Click(i); });
    }
}

void frmNetworkSettings::BuildControls()
{
    // An address as four octet boxes with dots between them.
    const auto octets = [](QWidget* frame, const char* name, std::array<QLineEdit*, 4>& boxes, int count) {
        for (int k = 0; k < count; ++k) {
            // Box k sits at 150 + k * 760, so box 2 starts at 1670 and the dot after it at 2240.
            boxes[k] = MakeControl<QLineEdit>(frame, Element(name, k).constData(), 150 + k * 760, 300, 540, 300);
            LimitTyping(boxes[k], 3); // a longer stored value stays whole
            // With count 4 the three dots fall between the boxes. With count 3 the third dot
            // follows the last box.
            if (k < 3) {
                const QByteArray dot = QByteArray(name) + "Dot" + QByteArray::number(k + 1);
                MakeControl<QLabel>(frame, dot.constData(), 150 + k * 760 + 570, 330, 150, 255, QStringLiteral("."));
            }
        }
    };

    // Left column.
    IPAddrFrame = MakeControl<QGroupBox>(this, "IPAddrFrame", 120, 120, 3960, 700, QStringLiteral("IP Address"));
    octets(IPAddrFrame, "NetAddrTxt", NetAddrTxt, 4);
    NetMaskFrame = MakeControl<QGroupBox>(this, "NetMaskFrame", 120, 900, 3960, 700, QStringLiteral("Net Mask"));
    octets(NetMaskFrame, "NetMaskTxt", NetMaskTxt, 4);
    GateWayIPAddFrame =
        MakeControl<QGroupBox>(this, "GateWayIPAddFrame", 120, 1680, 3960, 700, QStringLiteral("Gateway IP Address"));
    octets(GateWayIPAddFrame, "GateWayAddrTxt1", GateWayAddrTxt1, 4);

    frmClient = MakeControl<QGroupBox>(this, "frmClient", 120, 2460, 3960, 1100,
                                       QStringLiteral("Controller/Client Configuration"));
    lblSlaveCnt =
        MakeControl<QLabel>(frmClient, "lblSlaveCnt", 150, 330, 2300, 255, QStringLiteral("Number of Client Readers"));
    cboSlaveCnt = MakeControl<QComboBox>(frmClient, "cboSlaveCnt", 2500, 300, 900, 330);
    lblGroupNo = MakeControl<QLabel>(frmClient, "lblGroupNo", 150, 720, 2300, 255, QStringLiteral("Group Number"));
    // Element 3 is the group number, placed in the client frame. The multicast call below fills
    // only elements 0 to 2, so it leaves this box alone.
    MultiAddrTxt3[3] = MakeControl<QLineEdit>(frmClient, Element("MultiAddrTxt3", 3).constData(), 2500, 690, 540, 300);
    LimitTyping(MultiAddrTxt3[3], 3);
    lblClientTxt = MakeControl<QLabel>(this, "lblClientTxt", 120, 3640, 3960, 1300);
    lblClientTxt->setWordWrap(true);
    lblClientTxt->setText(QStringLiteral("Any reader can be configured to initiate a network connection with a number "
                                         "of client readers.  All readers, both controller and client(s), must be set "
                                         "to the same (non-zero) group number."));
    frmMulticastIPAdd = MakeControl<QGroupBox>(this, "frmMulticastIPAdd", 120, 5020, 3960, 700,
                                               QStringLiteral("Controller Multicast IP Address"));
    octets(frmMulticastIPAdd, "MultiAddrTxt3", MultiAddrTxt3, 3);
    lblMultiGroupNo =
        MakeControl<QLabel>(frmMulticastIPAdd, "lblMultiGroupNo", 2430, 330, 1400, 255, QStringLiteral("Group Number"));

    // Right column.
    BuildHostPort(0);
    BuildHostPort(1);
    // The notice lives in port 2's frame, so BuildHostPort(1) must run before it.
    lblKeltMonitor = MakeControl<QLabel>(Frame1[1], "lblKeltMonitor", 150, 330, 4500, 1400);
    lblKeltMonitor->setWordWrap(true);
    lblKeltMonitor->setText(QStringLiteral("Net Host Port2 is being used for Kelt Monitor communications.  Adjust "
                                           "settings in Kelt Monitor Configuration menu. "));
    fraEthernetLink =
        MakeControl<QGroupBox>(this, "fraEthernetLink", 4200, 4080, 4800, 700, QStringLiteral("Ethernet Link"));
    cboEthernetLink = MakeControl<QComboBox>(fraEthernetLink, "cboEthernetLink", 150, 300, 3000, 330);
    frmSetupPort = MakeControl<QGroupBox>(this, "frmSetupPort", 4200, 4860, 2340, 700, QStringLiteral("Setup Port #"));
    NetSetupPortTxt = MakeControl<QLineEdit>(frmSetupPort, "NetSetupPortTxt", 150, 300, 1000, 300);
    frmTelnetPort =
        MakeControl<QGroupBox>(this, "frmTelnetPort", 6660, 4860, 2340, 700, QStringLiteral("Telnet Port #"));
    NetTermPortTxt = MakeControl<QLineEdit>(frmTelnetPort, "NetTermPortTxt", 150, 300, 1000, 300);
    // Five characters hold the top port number 65535.
    for (QLineEdit* box : {NetSetupPortTxt, NetTermPortTxt, NetHostPort1Txt, NetHostPort2Txt})
        LimitTyping(box, 5);
    for (QLineEdit* box : txtReconnectTime)
        LimitTyping(box, 4);
    for (QLineEdit* box : txtHost1Addr)
        LimitTyping(box); // the remote addresses: no length limit
    for (QLineEdit* box : txtHost2Addr)
        LimitTyping(box);

    // Lists.
    FillClientCounts();
    FillComboFromList(cboType[0], gHostTypesEip);
    FillComboFromList(cboType[1], gHostTypes);
    for (QComboBox* box : cboMsg)
        FillComboFromList(box, gMessageFormats); // the count leaves out the Kelt Monitor message
    cboEthernetLink->setEditable(false);
    // Only entries 2 and 3 of the list are offered; they pair with the stored values "3" and "4"
    // in BindValues. With fewer than four entries the list stays empty.
    if (gLinkSpeeds.size() > 3)
        cboEthernetLink->addItems({gLinkSpeeds[2], gLinkSpeeds[3]});
    // No pick is shown until the load sets one.
    cboEthernetLink->setCurrentIndex(-1);

    // Until a connection type is applied, block 1 shows only its port.
    for (QWidget* w : std::initializer_list<QWidget*>{lblReconnect[0], txtReconnectTime[0], lblRemIP[0], lblDot1[0],
                                                      lblDot2[0], lblDot3[0]})
        w->hide();
    for (QLineEdit* box : txtHost1Addr)
        box->hide();
    // Forced because m_keltShown starts false. Without it a page whose switch is off would leave
    // block 2's visibility unset.
    ApplyKeltChoice(true);

    // Handlers (the selectors' after their bindings: ConnectSelectors).
    const QList<QLineEdit*> addr(NetAddrTxt.begin(), NetAddrTxt.end());
    const QList<QLineEdit*> mask(NetMaskTxt.begin(), NetMaskTxt.end());
    const QList<QLineEdit*> gateway(GateWayAddrTxt1.begin(), GateWayAddrTxt1.end());
    for (const QList<QLineEdit*>& group : {addr, mask, gateway}) {
        for (QLineEdit* box : group)
            OnFocusLeft(box, [this, group] { CheckBoxes(group, 255); });
    }
    // A port box is checked on its own against 65535.
    for (QLineEdit* box : {NetSetupPortTxt, NetTermPortTxt, NetHostPort1Txt, NetHostPort2Txt})
        OnFocusLeft(box, [this, box] { CheckBoxes({box}, 65535); });
}

void frmNetworkSettings::BuildHostPort(int i)
{
    // Port 2's frame starts at 2100, 80 below the 1900-high frame of port 1.
    Frame1[i] = MakeControl<QGroupBox>(this, Element("Frame1", i).constData(), 4200, 120 + i * 1980, 4800, 1900,
                                       i == 0 ? QStringLiteral("Net Host Port1") : QStringLiteral("Net Host Port2"));
    QGroupBox* f = Frame1[i];
    lblType[i] = MakeControl<QLabel>(f, Element("lblType", i).constData(), 150, 330, 1600, 255,
                                     QStringLiteral("Connection Type"));
    cboType[i] = MakeControl<QComboBox>(f, Element("cboType", i).constData(), 1800, 300, 2850, 330);
    lblMsg[i] =
        MakeControl<QLabel>(f, Element("lblMsg", i).constData(), 150, 720, 1600, 255, QStringLiteral("Message Format"));
    cboMsg[i] = MakeControl<QComboBox>(f, Element("cboMsg", i).constData(), 1800, 690, 2850, 330);
    lblPortNo[i] =
        MakeControl<QLabel>(f, Element("lblPortNo", i).constData(), 150, 1110, 700, 255, QStringLiteral("Port #"));
    // The port boxes have fixed names rather than indexed ones, and the pointer is stored in the
    // matching named field.
    QLineEdit* port = MakeControl<QLineEdit>(f, i == 0 ? "NetHostPort1Txt" : "NetHostPort2Txt", 900, 1080, 800, 300);
    (i == 0 ? NetHostPort1Txt : NetHostPort2Txt) = port;
    lblReconnect[i] = MakeControl<QLabel>(f, Element("lblReconnect", i).constData(), 1850, 1110, 1600, 255,
                                          QStringLiteral("Reconnect Time"));
    txtReconnectTime[i] = MakeControl<QLineEdit>(f, Element("txtReconnectTime", i).constData(), 3550, 1080, 800, 300);
    lblRemIP[i] = MakeControl<QLabel>(f, Element("lblRemIP", i).constData(), 150, 1500, 1600, 255,
                                      QStringLiteral("Remote IP Addr."));
    std::array<QLineEdit*, 4>& remote = i == 0 ? txtHost1Addr : txtHost2Addr;
    const char* remoteName = i == 0 ? "txtHost1Addr" : "txtHost2Addr";
    for (int k = 0; k < 4; ++k)
        remote[k] = MakeControl<QLineEdit>(f, Element(remoteName, k).constData(), 1800 + k * 720, 1470, 540, 300);
    // Pointers to the three dot arrays let one loop fill element i of each.
    std::array<QLabel*, 2>* dots[] = {&lblDot1, &lblDot2, &lblDot3};
    const char* dotNames[] = {"lblDot1", "lblDot2", "lblDot3"};
    for (int k = 0; k < 3; ++k)
        (*dots[k])[i] = MakeControl<QLabel>(f, Element(dotNames[k], i).constData(), 1800 + k * 720 + 555, 1500, 150,
                                            255, QStringLiteral("."));
}

void frmNetworkSettings::BindValues()
{
    // In the order of the load: a selector whose stored value lies outside its
    // list ends the load there.
    const auto rev30 = [this] { return Revision() >= 30; };
    const auto notKelt = [this] { return !KeltMonitorOnPort2(); };
    for (int k = 0; k < 4; ++k)
        BindText(NetAddrTxt[k], QStringLiteral("NETIPADDR%1").arg(k + 1));
    for (int k = 0; k < 4; ++k)
        BindText(NetMaskTxt[k], QStringLiteral("NETMASK%1").arg(k + 1));
    BindText(NetSetupPortTxt, QStringLiteral("NETSETUPPORT"));
    BindText(NetTermPortTxt, QStringLiteral("NETTERMPORT"));
    BindText(NetHostPort1Txt, QStringLiteral("NETHOSTPORT1"));
    BindText(NetHostPort2Txt, QStringLiteral("NETHOSTPORT2"));
    BindCombo(cboMsg[0], QStringLiteral("MSG2FORMAT"), Rule::Index(ComboRule::FloorIndex)).MustShow();
    // The Kelt Monitor message belongs to the laser page.
    BindCombo(cboMsg[1], QStringLiteral("MSG3FORMAT"), Rule::Index(ComboRule::FloorIndex))
        .MustShow()
        .When(notKelt, notKelt);
    // Bound only from revision 30 on. Below it DoLoadFormValues pins the selector to index 0 and
    // disables it.
    BindCombo(cboType[0], QStringLiteral("NETHOSTTYPE1"), Rule::Index(ComboRule::WholeIndex))
        .MustShow()
        .When(rev30, rev30);
    BindCombo(cboType[1], QStringLiteral("NETHOSTTYPE2"), Rule::Index(ComboRule::WholeIndex))
        .MustShow()
        .When(rev30, rev30);
    for (int i = 0; i < 2; ++i) {
        BindText(txtReconnectTime[i], QStringLiteral("NETRECONTIME%1").arg(i + 1)).When(rev30, rev30);
    }
    for (int k = 0; k < 4; ++k) {
        BindText(txtHost1Addr[k], QStringLiteral("NETHOST1IP%1").arg(k + 1)).When(rev30, rev30);
    }
    for (int k = 0; k < 4; ++k) {
        BindText(txtHost2Addr[k], QStringLiteral("NETHOST2IP%1").arg(k + 1)).When(rev30, rev30);
    }
    for (int k = 0; k < 4; ++k)
        BindText(MultiAddrTxt3[k], QStringLiteral("NETMULTIP%1").arg(k + 1));
    for (int k = 0; k < 4; ++k)
        BindText(GateWayAddrTxt1[k], QStringLiteral("NETGATEWAY%1").arg(k + 1));
    // The list was filled by FillClientCounts before binding, and each load refills it first.
    BindCombo(cboSlaveCnt, QStringLiteral("NETSLAVES"), Rule::Index(ComboRule::FloorIndex)).MustShow();
    // "3" and "4" are the two link modes the list offers; another stored mode
    // shows nothing and is kept until the user picks one.
    BindCombo(cboEthernetLink, QStringLiteral("NETLINKCFG"),
              Rule::ItemValues({QStringLiteral("3"), QStringLiteral("4")}, Unmatched::ShowsNoItem));
}

double frmNetworkSettings::Revision() const { return LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))); }

bool frmNetworkSettings::KeltMonitorOnPort2() const
{
    // The Kelt Monitor state comes from the stored SYSKMCONFIG value, not from a control on this
    // page.
    return KeltMonitorNodeShown(StoredValue(QStringLiteral("SYSKMCONFIG")));
}

void frmNetworkSettings::FillClientCounts()
{
    const int n =
        ClientCountLimit(StoredValue(QStringLiteral("SCANARMREV")), StoredValue(QStringLiteral("SYSMAXCLIENT")));
    // A list of the right length is kept, so the current pick survives. A limit of 3 gives four
    // items, " 0" to " 3", with a leading space.
    if (cboSlaveCnt->count() == n + 1)
        return;
    cboSlaveCnt->setEditable(false);
    cboSlaveCnt->clear();
    for (int k = 0; k <= n; ++k)
        cboSlaveCnt->addItem(QStringLiteral(" %1").arg(k));
    // Left with no pick; the binding sets it on load.
    cboSlaveCnt->setCurrentIndex(-1);
}

void frmNetworkSettings::SetControlsEnabled(bool enabled)
{
    for (const auto* group : {&NetAddrTxt, &NetMaskTxt, &GateWayAddrTxt1}) {
        for (QLineEdit* box : *group)
            box->setEnabled(enabled);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{NetSetupPortTxt, NetTermPortTxt, NetHostPort1Txt, NetHostPort2Txt,
                                                      cboSlaveCnt, cboEthernetLink, cboMsg[0], cboMsg[1]})
        w->setEnabled(enabled);
}

void frmNetworkSettings::ApplyKeltChoice(bool force)
{
    const bool kelt = KeltMonitorOnPort2();
    // Nothing changes when the state is unchanged, unless forced.
    if (kelt == m_keltShown && !force)
        return;
    // Every field of block 2 except its frame. When the notice shows they hide, and the notice
    // takes their place.
    QList<QWidget*> fields = {lblType[1],   cboType[1],      lblMsg[1],       cboMsg[1],
                              lblPortNo[1], NetHostPort2Txt, lblReconnect[1], txtReconnectTime[1],
                              lblRemIP[1],  lblDot1[1],      lblDot2[1],      lblDot3[1]};
    for (QLineEdit* box : txtHost2Addr)
        fields << box;
    for (QWidget* w : fields)
        w->setVisible(!kelt);
    lblKeltMonitor->setVisible(kelt);
    m_keltShown = kelt;
}

void frmNetworkSettings::ApplyHostLayout(int index)
{
    // While block 2 shows the notice, its type must not bring back any of its fields.
    if (index == 1 && m_keltShown)
        return;
    // With no pick (-1) the layout is none and the block stays as it is.
    const std::optional<HostPortLayout> l = HostTypeLayout(cboType[index]->currentIndex());
    if (!l)
        return;
    lblPortNo[index]->setVisible(l->port);
    (index == 0 ? NetHostPort1Txt : NetHostPort2Txt)->setVisible(l->port);
    lblReconnect[index]->setVisible(l->reconnect);
    txtReconnectTime[index]->setVisible(l->reconnect);
    for (QLabel* w : {lblRemIP[index], lblDot1[index], lblDot2[index], lblDot3[index]})
        w->setVisible(l->remote);
    for (QLineEdit* box : (index == 0 ? txtHost1Addr : txtHost2Addr))
        box->setVisible(l->remote);
}

void frmNetworkSettings::ApplyNodes()
{
    // The rules receive the revision and the values the page would save for type 1 and both
    // message formats; port 2's type is not passed.
    ShowNetworkNodes(
        pageHost()->OptionTree(), NetworkNodeRules({Revision(), ValueToSave(cboType[0]), ValueToSave(cboMsg[0]), ValueToSave(cboMsg[1])}));
}

void frmNetworkSettings::cboType_Click(int index)
{
    ApplyHostLayout(index);
    // During a load the tree is updated once, by DoLoadFormValues.
    if (!Loading())
        ApplyNodes(); // the load brings the nodes up to date once, at its end
}

void frmNetworkSettings::cboMsg_Click(int)
{
    if (!Loading())
        ApplyNodes();
}

bool frmNetworkSettings::DoLoadFormValues()
{
    // A set retrieved while the page is shown may bring another client limit,
    // revision or Kelt Monitor switch than the page was made with.
    FillClientCounts();
    ApplyKeltChoice();
    const bool rev30 = Revision() >= 30;
    for (QComboBox* box : cboType) {
        // Set before LoadBindings, whose bindings for these selectors are skipped below revision
        // 30.
        if (!rev30)
            box->setCurrentIndex(0); // "TCP/IP Server", not loaded and not saved
        box->setEnabled(rev30);
    }
    const bool ok = LoadBindings();
    // After a failed load the blocks keep their layout. The nodes and group visibility are still
    // refreshed below.
    if (ok) {
        ApplyHostLayout(0);
        ApplyHostLayout(1);
    }
    ApplyNodes();
    ApplyGroupVisibility(); // a file loaded while the page is shown may change the client option
    return ok;
}

bool frmNetworkSettings::DoSaveFormValues() { return SaveBindings(); }

// With no parameters loaded, the address, port, count, link and format controls refuse input.
void frmNetworkSettings::OnActivate() { SetControlsEnabled(gParams.Count != 0); }

void frmNetworkSettings::OnActivated() { ApplyGroupVisibility(); }

void frmNetworkSettings::ApplyGroupVisibility()
{
    ApplyModeVisibility(pageHost()->IsAdvancedMode());
    // The client frame, the link frame and the client note all follow gOptNetClient.
    for (QWidget* w : std::initializer_list<QWidget*>{frmClient, fraEthernetLink, lblClientTxt})
        w->setVisible(gOptNetClient);
}

void frmNetworkSettings::ApplyModeVisibility(bool advanced)
{
    frmSetupPort->setVisible(advanced);
    frmTelnetPort->setVisible(advanced);
    // The multicast frame needs both advanced mode and the client option.
    frmMulticastIPAdd->setVisible(advanced && gOptNetClient);
}

void frmNetworkSettings::OnSetupModeChanged(bool advanced) { ApplyModeVisibility(advanced); }

void frmNetworkSettings::CheckBoxes(const QList<QLineEdit*>& boxes, double max)
{
    // One message per failing box, in box order; the last of them keeps the focus.
    for (QLineEdit* box : boxes) {
        // Disabled boxes are skipped. An octet of "300" fails the 0 to 255 check and is cleared.
        if (!box->isEnabled() || CheckRange(box->text(), 0, max))
            continue;
        box->clear();
        // Each failing box takes the focus in turn, so the last failing one keeps it.
        box->setFocus();
    }
}

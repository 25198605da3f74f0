/*
 * Draws a scan tunnel with 22 unit icons and lays a small button over each, so a click sets the
 * unit's tunnel position. It also binds the tunnel name, the position and the net host port 2
 * settings to stored parameters. The picture and the buttons both use UnitIconTw, which keeps each
 * button centred on its icon. The position box is disabled and filled only by the buttons, whose
 * binding stores at once, and the port box is range-checked on every text change. A load shows the
 * connection controls and hides the client note; a save writes every binding.
 */
#include "pages/output/frmkeltmonitorconfig.h"

#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "model/globals.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
// Top-left corner (twips, within the picture) of the icon of unit n: eight
// units above the belt, eight below it, three beside each end.
QPoint UnitIconTw(int n)
{
    // Units 1 to 8 step 740 twips to the right from x 1600 along y 2450, so unit 8 lands at x
    // 6780.
    if (n <= 8)
        return {1600 + (n - 1) * 740, 2450};
    if (n <= 16)
        return {1600 + (n - 9) * 740, 3650};
    // Units 17 to 19 stack 600 twips apart at x 600 (y 2450, 3050, 3650); any n above 19 takes the
    // right-hand column at x 7900.
    if (n <= 19)
        return {600, 2450 + (n - 17) * 600};
    return {7900, 2450 + (n - 20) * 600};
}
constexpr int kIconTw = 300;

// The drawing of the scan tunnel: the belt and the 22 numbered units.
class TunnelPicture final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The belt spans y 3100 to 3450, between the top row of icons (2450 to 2750) and the
        // bottom row (3650 to 3950).
        p.fillRect(rect(), QColor(236, 236, 236));
        const auto px = [](int tw) { return TwipsToPx(tw); };
        p.setPen(Qt::darkGray);
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(px(1400), px(3100), px(6100), px(350)); // the belt
        p.setBrush(QColor(200, 200, 200));
        for (int n = 1; n <= 22; ++n) {
            const QPoint at = UnitIconTw(n);
            p.setPen(Qt::darkGray);
            p.drawRect(px(at.x()), px(at.y()), px(kIconTw), px(kIconTw));
            p.setPen(Qt::black);
            // The number is written in a 400-twip box that starts 30 twips right of the icon and
            // is centred vertically on it.
            p.drawText(QRect(px(at.x() + kIconTw + 30), px(at.y()), px(400), px(kIconTw)),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
        }
    }
};
} // namespace

QString TunnelPositionTip(int n) { return QStringLiteral("Set Tunnel Position to %1").arg(n); }

QString TunnelPositionButtonName(int n)
{
    // Example: n 7 gives "Position7Btn"; only n 20 takes the lower-case form.
    return n == 20 ? QStringLiteral("position20Btn") : QStringLiteral("Position%1Btn").arg(n);
}

FrmKeltMonitorConfig::FrmKeltMonitorConfig(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindText(txtTunnelName, QStringLiteral("SYSKMTUNNEL"));
    BindText(NetHostPort2Txt, QStringLiteral("NETHOSTPORT2"));
    BindText(txtReconnectTime, QStringLiteral("NETRECONTIME2"));
    for (int k = 0; k < 4; ++k)
        BindText(txtHost2Addr[k], QStringLiteral("NETHOST2IP%1").arg(k + 1));
    // The position: the box shows it, the buttons set it, and the working set
    // takes a button's number at once, not when the page is left.
    m_position = BindText(txtUnitPosition, QStringLiteral("SYSKMPOSITION")).StoresAtOnce();
}

void FrmKeltMonitorConfig::BuildControls()
{
    BuildTunnel();

    Frame1 = MakeControl<QGroupBox>(this, Element("Frame1", 1).constData(), 120, 4500, 8880, 1300,
                                    QStringLiteral("Net Host Port2"));
    lblPortNo =
        MakeControl<QLabel>(Frame1, Element("lblPortNo", 1).constData(), 150, 360, 700, 255, QStringLiteral("Port #"));
    NetHostPort2Txt = MakeControl<QLineEdit>(Frame1, "NetHostPort2Txt", 900, 330, 800, 300);
    lblReconnect = MakeControl<QLabel>(Frame1, Element("lblReconnect", 1).constData(), 1900, 360, 1600, 255,
                                       QStringLiteral("Reconnect Time"));
    txtReconnectTime = MakeControl<QLineEdit>(Frame1, Element("txtReconnectTime", 1).constData(), 3550, 330, 800, 300);
    lblRemIP = MakeControl<QLabel>(Frame1, Element("lblRemIP", 1).constData(), 150, 810, 1600, 255,
                                   QStringLiteral("Remote IP Addr."));
    for (int k = 0; k < 4; ++k)
        txtHost2Addr[k] =
            MakeControl<QLineEdit>(Frame1, Element("txtHost2Addr", k).constData(), 1800 + k * 720, 780, 540, 300);
    lblDot1 = MakeControl<QLabel>(Frame1, Element("lblDot1", 1).constData(), 2355, 810, 150, 255, QStringLiteral("."));
    lblDot2 = MakeControl<QLabel>(Frame1, Element("lblDot2", 1).constData(), 3075, 810, 150, 255, QStringLiteral("."));
    lblDot3 = MakeControl<QLabel>(Frame1, Element("lblDot3", 1).constData(), 3795, 810, 150, 255, QStringLiteral("."));
    LimitTyping(NetHostPort2Txt, 5); // typing only: a longer stored value stays whole
    LimitTyping(txtReconnectTime, 4);
    for (QLineEdit* box : txtHost2Addr)
        LimitTyping(box); // no length limit, as the tunnel name
    LimitTyping(txtTunnelName);
    // The check runs on every text change, programmatic ones included, not only when focus leaves
    // the box.
    connect(NetHostPort2Txt, &QLineEdit::textChanged, this, [this] { CheckPort(); });

    Label4 = MakeControl<QLabel>(this, "Label4", 120, 5880, 8880, 255,
                                 QStringLiteral("NOTE: Connection parameters are only applicable for controllers and "
                                                "standalone units."));
    // The label is two text lines tall so the wrapped note fits; DoLoadFormValues hides it.
    lblMaskingInfo = MakeControl<QLabel>(this, "lblMaskingInfo", 120, 6180, 8880, 510);
    lblMaskingInfo->setWordWrap(true);
    lblMaskingInfo->setText(QStringLiteral("NOTE: Net Host Port2 settings (and Tunnel Name) are not available since "
                                           "unit configured as client"));
}

void FrmKeltMonitorConfig::BuildTunnel()
{
    // The picture is the parent of the labels, the frame and the 22 buttons, so their coordinates
    // are relative to it.
    KeltMonitorPositions = MakeControl<TunnelPicture>(this, "KeltMonitorPositions", 120, 120, 8880, 4300);
    QWidget* pic = KeltMonitorPositions;
    Label1 = MakeControl<QLabel>(pic, "Label1", 150, 120, 5100, 510);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Select the position for this Ovrin unit by clicking on the unit icon closest to "
                                   "its tunnel position: "));
    Label2 = MakeControl<QLabel>(pic, "Label2", 150, 700, 5100, 510);
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("NOTE: Each Ovrin position must be unique within the tunnel."));

    Frame2 = MakeControl<QGroupBox>(pic, "Frame2", 5400, 120, 3350, 1250, QStringLiteral("Tunnel Information"));
    lblTunnelName = MakeControl<QLabel>(Frame2, "lblTunnelName", 150, 360, 1200, 255, QStringLiteral("Tunnel Name"));
    txtTunnelName = MakeControl<QLineEdit>(Frame2, "txtTunnelName", 1400, 330, 1800, 300);
    lblUnitPosition =
        MakeControl<QLabel>(Frame2, "lblUnitPosition", 150, 810, 1200, 255, QStringLiteral("Unit Position"));
    txtUnitPosition = MakeControl<QLineEdit>(Frame2, "txtUnitPosition", 1400, 780, 800, 300);
    txtUnitPosition->setEnabled(false); // shows the position; the buttons set it
    Label3 = MakeControl<QLabel>(pic, "Label3", 5400, 1420, 3350, 800);
    Label3->setWordWrap(true);
    Label3->setText(QStringLiteral("NOTE: Tunnel Name is only applicable for controllers and standalone units."));

    for (int n = 1; n <= 22; ++n) {
        const QPoint at = UnitIconTw(n);
        const QByteArray name = TunnelPositionButtonName(n).toLatin1();
        // Centres a 135 by 195 twip button on the 300-twip icon; the offsets are 82 and 52 after
        // integer division.
        auto* b = MakeControl<QPushButton>(pic, name.constData(), at.x() + (kIconTw - 135) / 2,
                                           at.y() + (kIconTw - 195) / 2, 135, 195);
        b->setToolTip(TunnelPositionTip(n));
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: #1f4fd8; border: 1px solid #0b2a8a; }"));
        // Tab focus only, so clicking a position button does not take focus from the box being
        // edited.
        b->setFocusPolicy(Qt::TabFocus);
        // n is captured by value, so each button passes its own number.
        connect(b, &QPushButton::clicked, this, [this, n] { PositionBtn_Click(n); });
        PositionBtn[n] = b;
    }
}

void FrmKeltMonitorConfig::PositionBtn_Click(int n)
{
    // The text is set before NoteAct, so the binding already holds the clicked number when it
    // acts.
    txtUnitPosition->setText(QString::number(n));
    m_position.NoteAct();
}

void FrmKeltMonitorConfig::CheckPort()
{
    // The flag stops the clear below from re-entering the check through the textChanged it emits;
    // a disabled box is not checked at all.
    if (m_checkingPort || !NetHostPort2Txt->isEnabled())
        return;
    m_checkingPort = true;
    // Text that CheckRange rejects against 0 to 65535 is cleared, and the box takes focus so a new
    // port can be typed at once.
    if (!CheckRange(NetHostPort2Txt->text(), 0, 65535)) {
        NetHostPort2Txt->clear();
        NetHostPort2Txt->setFocus();
    }
    m_checkingPort = false;
}

bool FrmKeltMonitorConfig::DoLoadFormValues()
{
    // A failed load returns false before any controls are shown, so the page keeps its previous
    // visibility.
    if (!LoadBindings())
        return false;
    // A stored port the check emptied is kept unless the user enters another.
    CountControlsAsShown();
    // All connection controls are shown, and the client note hidden, after every successful load,
    // whatever their state before.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblTunnelName, txtTunnelName, lblPortNo, NetHostPort2Txt, lblReconnect,
                                         txtReconnectTime, lblRemIP, lblDot1, lblDot2, lblDot3})
        w->show();
    for (QLineEdit* box : txtHost2Addr)
        box->show();
    lblMaskingInfo->hide();
    return true;
}

bool FrmKeltMonitorConfig::DoSaveFormValues()
{
    SaveBindings(); // a value the set lacks is simply not stored
    return true;
}

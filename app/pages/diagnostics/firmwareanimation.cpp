/*
 * Draws a looping picture of a computer on the left and a scanner on the right with a row of
 * kFrames blocks between them, one of them lit per frame. The timer advances m_frame modulo
 * kFrames and repaints. Open resets to frame 0 without starting, Play starts the timer only when a
 * clip is selected, and Stop clears the clip. Every paint renders a fresh image through the static
 * RenderFrame.
 */
#include "pages/diagnostics/firmwareanimation.h"

#include "common/timesource.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void DrawComputer(QPainter& p, const QRectF& r)
{
    // The screen takes the top 68% of the box, the stand the next 14% and the base a further 10%,
    // so 8% stays empty at the bottom.
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.68);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(205, 210, 220));
    p.drawRoundedRect(screen, 4, 4);
    p.setBrush(QColor(30, 60, 110));
    p.drawRect(
        screen.adjusted(screen.width() * 0.08, screen.height() * 0.1, -screen.width() * 0.08, -screen.height() * 0.12));
    const QRectF stand(r.center().x() - r.width() * 0.08, screen.bottom(), r.width() * 0.16, r.height() * 0.14);
    p.setBrush(QColor(150, 155, 165));
    p.drawRect(stand);
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, stand.bottom(), r.width() * 0.6, r.height() * 0.1), 3, 3);
}

void DrawScanner(QPainter& p, const QRectF& r)
{
    // The body fills the middle 60% of the height, starting 20% down, and the gland hangs 10%
    // below it.
    const QRectF body(r.left(), r.top() + r.height() * 0.2, r.width(), r.height() * 0.6);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(245, 190, 40));
    p.drawRoundedRect(body, 6, 6);
    // The exit window and its laser line.
    const QRectF window(body.left() + body.width() * 0.12, body.top() + body.height() * 0.25, body.width() * 0.76,
                        body.height() * 0.3);
    p.setBrush(QColor(40, 40, 45));
    p.drawRect(window);
    p.setPen(QPen(QColor(230, 30, 30), 3));
    p.drawLine(QPointF(window.left() + 4, window.center().y()), QPointF(window.right() - 4, window.center().y()));
    // Cable gland.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(body.center().x() - body.width() * 0.08, body.bottom(), body.width() * 0.16, r.height() * 0.1));
}

} // namespace

FirmwareAnimation::FirmwareAnimation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Animation1"));
    m_timer = timeSource()->createTimer(this);
    connect(m_timer, &AppTimer::timeout, this, [this] {
        // This wraps from 7 back to 0, so the clip loops while the timer runs.
        m_frame = (m_frame + 1) % kFrames;
        update();
    });
}

void FirmwareAnimation::Open(Clip clip)
{
    m_timer->stop();
    m_clip = clip;
    m_frame = 0;
    update();
}

void FirmwareAnimation::Play()
{
    // With Clip::None the timer is never started, so no frames tick without a picture.
    if (m_clip != Clip::None)
        m_timer->start(kFrameMs);
}

void FirmwareAnimation::Stop()
{
    m_timer->stop();
    m_clip = Clip::None;
    m_frame = 0;
    update();
}

bool FirmwareAnimation::IsPlaying() const { return m_timer->isActive(); }

QImage FirmwareAnimation::RenderFrame(Clip clip, int frame, const QSize& size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (clip == Clip::None || size.isEmpty())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // Both boxes are squares. At 400x200 the side is min(104, 100) = 100.
    const qreal side = qMin(w * 0.26, h * 0.5);
    const QRectF left(w * 0.04, (h - side) / 2, side, side);
    const QRectF right(w * 0.96 - side, (h - side) / 2, side, side);
    DrawComputer(p, left);
    DrawScanner(p, right);

    // The blocks on their way: one slot per frame, the lit one moving from
    // the sender to the receiver, those behind it already delivered.
    const qreal x0 = left.right() + side * 0.1, x1 = right.left() - side * 0.1;
    // At 400x200, x0 = 116 + 10 = 126 and x1 = 284 - 10 = 274, so each slot is 148 / 8 = 18.5 wide
    // and each block max(4, 10.175) = 10.175.
    const qreal slot = (x1 - x0) / kFrames;
    const qreal y = h / 2;
    const qreal block = qMax<qreal>(4, slot * 0.55);
    // Negative frames are brought into range first: frame -1 gives ((-1 % 8) + 8) % 8 = 7.
    const int lit = ((frame % kFrames) + kFrames) % kFrames;
    for (int i = 0; i < kFrames; ++i) {
        // Slot i counted from the sender.
        const int pos = clip == Clip::Burn ? i : kFrames - 1 - i;
        const QRectF b(x0 + pos * slot + (slot - block) / 2, y - block / 2, block, block);
        QColor c = i < lit ? QColor(120, 190, 120) : QColor(200, 200, 200);
        if (i == lit)
            c = clip == Clip::Burn ? QColor(30, 140, 230) : QColor(40, 170, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(b, 2, 2);
    }
    // The arrow head at the receiving end.
    QPainterPath arrow;
    // A burn points the tip at x1 facing right, and an extract points it at x0 facing left. The
    // base sits one block behind the tip.
    const qreal ax = clip == Clip::Burn ? x1 : x0;
    const qreal dir = clip == Clip::Burn ? 1 : -1;
    arrow.moveTo(ax, y);
    arrow.lineTo(ax - dir * block, y - block);
    arrow.lineTo(ax - dir * block, y + block);
    arrow.closeSubpath();
    p.setBrush(QColor(80, 80, 80));
    p.drawPath(arrow);
    return img;
}

void FirmwareAnimation::paintEvent(QPaintEvent*)
{
    if (m_clip == Clip::None)
        return;
    QPainter p(this);
    p.drawImage(0, 0, RenderFrame(m_clip, m_frame, size()));
}

#include "pages/diagnostics/gauges.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// Rounds to the nearest whole number, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void SetPen(QPainter& p, const QColor& c, int width)
{
    QPen pen(c);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

} // namespace

Gauges::Gauges(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    EnsureImage();
}

void Gauges::EnsureImage() const
{
    const QSize sz = size();
    if (sz.width() <= 0 || sz.height() <= 0) {
        m_image = QImage();
        return;
    }
    m_image = QImage(sz, QImage::Format_RGB32);
    QPainter p(&m_image);
    DrawBackground(p);
}

void Gauges::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    EnsureImage(); // a resize erases the bar
    update();
}

void Gauges::paintEvent(QPaintEvent*)
{
    SyncSize();
    QPainter p(this);
    if (m_image.isNull())
        p.fillRect(rect(), BackColor());
    else
        p.drawImage(0, 0, m_image);
}

void Gauges::DrawBackground(QPainter& p) const
{
    const double sw = m_image.width();
    const double sh = m_image.height();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(m_image.rect(), BackColor());
    DrawScale(p);

    // The wedge: its top edge along the top border from SW/8 to 3 SW/8, its
    // point on the bottom border at SW/4, filled line by line in black.
    SetPen(p, Qt::black, 1);
    const double a = sw / 8.0;
    const int b = RoundEven(3.0 * sw / 8.0);
    p.drawLine(QLineF(a, 0, b, 0));
    int i = 0;
    do {
        p.drawLine(QLineF(b - i, 0, sw / 4.0, sh));
        p.drawLine(QLineF(sw / 4.0, sh, a + i, 0));
        ++i;
    } while (i < sw / 4.0);
}

void Gauges::DrawScale(QPainter& p) const
{
    const double sw = m_image.width();
    const double sh = m_image.height();
    if (sh == 0)
        return;
    m_majorSteps = 5;
    const double dy = sh / m_majorSteps / 5.0;
    const QFontMetricsF fm(font(), &m_image);
    p.setFont(font());
    SetPen(p, Qt::black, 1);
    for (int i = 0; i <= m_majorSteps * 5; ++i) {
        const double y = std::floor(i * dy);
        if (i % 5 != 0) {
            SetPen(p, Qt::black, 1);
            p.drawLine(QLineF(sw / 2.0 * 1.1, y, m_labelX * 0.9, y));
            continue;
        }
        SetPen(p, Qt::black, 2);
        const QString label = QString::number((m_majorSteps - i / 5) * 20);
        if (i == 0) {
            m_labelX = static_cast<int16_t>(RoundEven(sw - fm.horizontalAdvance(QStringLiteral("100"))));
            p.drawLine(QLineF(m_labelX, 0, m_labelX, sh));
        }
        double textY = y - fm.height() / 2.0;
        if (i == 0)
            textY += dy;
        else if (i == 25)
            textY -= dy;
        p.drawText(QPointF(m_labelX, textY + fm.ascent()), label);
        p.drawLine(QLineF(sw / 2.0, y, m_labelX, y));
    }
}

void Gauges::VerticalBar(int16_t percent, const QColor& barColor)
{
    SyncSize();
    if (m_image.isNull() || m_image.height() == 0)
        return;
    const int sh = m_image.height();
    const float top = float(sh) - float(sh) * float(percent) / 100.0f;
    QPainter p(&m_image);
    DrawBackground(p);
    // One vertical line per column of the bar area, from the top of the bar
    // to the bottom row; rows above the control are cut off.
    const int firstRow = qMax(0, static_cast<int>(std::ceil(top)));
    const int firstCol = RoundEven(m_image.width() / 2.0);
    if (firstRow <= sh - 1 && firstCol <= m_labelX - 2)
        p.fillRect(QRect(QPoint(firstCol, firstRow), QPoint(m_labelX - 2, sh - 1)), barColor);
    DrawScale(p);
    update();
}

/*
 * Draws a round lamp whose look comes from four flags, one per picture. Look picks the topmost set
 * flag for paintEvent. TurnOnFlashLED sets one steady look and stops the timer. While the timer
 * runs, flashTick toggles red or green as long as the count lasts.
 */
#include "common/flashled.h"

#include "common/timesource.h"

#include <QPainter>

FlashLED::FlashLED(QWidget* parent) : QWidget(parent)
{
    m_flash = timeSource()->createTimer(this);
    connect(m_flash, &AppTimer::timeout, this, [this] { flashTick(); });
    TurnOnFlashLED(0);
}

void FlashLED::TurnOnFlashLED(int32_t state)
{
    m_flash->stop();
    switch (state) {
    case 0: m_off = true; m_red = m_grn = m_org = false; break;
    case 1: m_red = true; m_off = m_grn = m_org = false; break;
    case 2: m_grn = true; m_off = m_red = m_org = false; break;
    case 3: m_org = true; m_off = m_red = m_grn = false; break;
    // The three cleared flags leave m_org as it was: an orange lamp stays orange, otherwise Look
    // returns -1 and nothing is drawn.
    default: m_off = m_red = m_grn = false; break;
    }
    update();
}

void FlashLED::SetFshInterval(int16_t ms)
{
    m_interval = ms;
    // A stopped timer is not started here; the new interval takes effect at its next start.
    if (m_flash->isActive())
        m_flash->start(ms);
}

void FlashLED::SetFlashLED(uint8_t colour, int32_t count, int16_t interval)
{
    m_colour = colour;
    m_count = count;
    SetFshInterval(interval);
}

void FlashLED::flashTick()
{
    if (m_colour == 0) {
        m_off = true;
        m_flash->stop();
    } else if (m_count < 1) {
        // With the count used up the lamp shows off, but the timer keeps ticking.
        m_off = true;
    } else {
        --m_count;
        m_off = false;
        if (m_colour == 1) {
            m_grn = false;
            // Toggling red off leaves off, red and green all false, so that tick draws nothing
            // unless orange is set.
            m_red = !m_red;
        } else if (m_colour == 2) {
            m_red = false;
            m_grn = !m_grn;
        }
    }
    update();
}

int FlashLED::Look() const
{
    // Stacking order: off, red, green, orange (the last shown is on top).
    if (m_org) return 3;
    if (m_grn) return 2;
    if (m_red) return 1;
    if (m_off) return 0;
    return -1;
}

void FlashLED::paintEvent(QPaintEvent*)
{
    static const QColor body[] = {QColor(0, 91, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 128, 64)};
    static const QColor rim[] = {QColor(0, 72, 0), QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 0, 0)};
    const int look = Look();
    if (look < 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(rim[look], 1.5));
    p.setBrush(body[look]);
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11)); // a 13 x 13 lamp at the top-left corner
}

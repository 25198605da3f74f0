// FlashLED: a small lamp with four looks (off, red, green, orange).
// TurnOnFlashLED shows one steady look; the flashing facility exists but
// nothing in the program starts it, so the lamp is always steady.
#pragma once

#include <QWidget>
#include <cstdint>

class AppTimer;

class FlashLED : public QWidget {
    Q_OBJECT
public:
    explicit FlashLED(QWidget* parent = nullptr);

    // 0 off, 1 red, 2 green, 3 orange; any other value hides off, red and
    // green and leaves orange as it was.
    void TurnOnFlashLED(int32_t state);
    void SetFlashLED(uint8_t colour, int32_t count, int16_t interval);

    int16_t FshInterval() const { return m_interval; }
    void SetFshInterval(int16_t ms);
    uint8_t LEDColorID() const { return m_colour; }
    void SetLEDColorID(uint8_t c) { m_colour = c; }
    int32_t FlashCnt() const { return m_count; }
    void SetFlashCnt(int32_t n) { m_count = n; }

    // Which pictures are shown (tests; the drawing shows the topmost one).
    bool OffShown() const { return m_off; }
    bool RedShown() const { return m_red; }
    bool GreenShown() const { return m_grn; }
    bool OrangeShown() const { return m_org; }
    // The look on screen: 0 off, 1 red, 2 green, 3 orange, -1 none.
    int Look() const;

    QSize sizeHint() const override { return {17, 17}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void flashTick();

    bool m_off = true, m_red = false, m_grn = false, m_org = false;
    int16_t m_interval = 0;
    uint8_t m_colour = 0;
    int32_t m_count = 0;
    AppTimer* m_flash = nullptr;
};

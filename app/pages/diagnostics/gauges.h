// Gauges: a vertical bar gauge for a percentage, drawn by the control itself.
//
// A scale from 0 at the bottom to 100 at the top (six labelled marks, twenty
// minor marks) stands right of the middle, a black wedge in the left half,
// and VerticalBar fills the bar area from the bottom up to the percentage.
// Everything is drawn into a persistent image of the control's size, so the
// picture survives covering; a resize draws the empty gauge again.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

class QPainter;

class Gauges : public QWidget {
    Q_OBJECT
public:
    explicit Gauges(QWidget* parent = nullptr);

    // Redraws the whole gauge with a bar that fills percent of the height
    // from the bottom (above 100 fills it all, 0 or less shows none).
    void VerticalBar(int16_t percent, const QColor& barColor);

    // The drawing as it stands (tests read its pixels).
    const QImage& Image() const
    {
        SyncSize();
        return m_image;
    }
    int16_t MajorSteps() const
    {
        SyncSize();
        return m_majorSteps;
    }
    int16_t LabelX() const
    {
        SyncSize();
        return m_labelX;
    }
    // The design colour clearing returns to.
    static QColor BackColor() { return QColor(255, 255, 255); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void DrawBackground(QPainter& p) const;
    void DrawScale(QPainter& p) const;
    void EnsureImage() const;
    // A size change not yet seen by a resize event (a hidden control) draws
    // the empty gauge at the new size first.
    void SyncSize() const
    {
        if (m_image.size() != size() || (m_image.isNull() && !size().isEmpty()))
            EnsureImage();
    }

    mutable QImage m_image;
    mutable int16_t m_majorSteps = 0;
    mutable int16_t m_labelX = 0;
};

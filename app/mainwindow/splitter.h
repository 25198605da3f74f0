// cSplitDDC: drags the bar between the options tree and the page area.
// A press on the bar starts a drag, the main window's mouse moves show a drag
// line (kept inside the limit rectangle minus the borders) and the release
// drops the bar there. Coordinates are the container's, in pixels.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>

class QRubberBand;
class QWidget;

class cSplitDDC {
public:
    cSplitDDC();
    ~cSplitDDC();

    QWidget* SplitObject() const { return m_obj; }
    void SetSplitObject(QWidget* w);
    int Orientation() const { return m_orientation; }
    void SetOrientation(int o);
    // index 1 (left), 2 (top), 3 (right), 4 (bottom); others throw std::out_of_range.
    int Border(int index) const;
    void SetBorder(int index, int pixels);

    bool Dragging() const { return m_dragging; }
    void SplitterMouseDown(QWidget* container, int x, int y);
    // The line follows the cursor position given (container coordinates).
    void SplitterFormMouseMove(const QPoint& cursor);
    // Ends the drag at cursor; moved is true only when a drag was running.
    void SplitterFormMouseUp(const QPoint& cursor, bool& moved);
    QRect LastLine() const { return m_lastLine; }
    QRect Limit() const { return m_limit; }

private:
    QRect lineFor(const QPoint& cursor) const;

    QPointer<QWidget> m_obj;
    QPointer<QWidget> m_container;
    int m_orientation = 1;
    std::array<int, 4> m_border{64, 0, 64, 0};
    bool m_dragging = false;
    QRect m_limit;
    QRect m_lastLine;
    QPointer<QRubberBand> m_band;
};

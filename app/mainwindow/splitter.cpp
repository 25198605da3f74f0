/*
 * Moves a splitter widget by mouse drag inside a container, showing a rubber-band line while
 * dragging. The calls must come in order: SplitterMouseDown grabs the mouse and starts the drag,
 * SplitterFormMouseMove redraws the line at each cursor position, and SplitterFormMouseUp releases
 * the mouse and moves the splitter object. Orientation 2 drags vertically; any other value drags
 * horizontally. The four borders keep the line that far from the container's edges.
 */
#include "mainwindow/splitter.h"

#include <QRubberBand>
#include <QWidget>
#include <stdexcept>

cSplitDDC::cSplitDDC() = default;

cSplitDDC::~cSplitDDC()
{
    if (m_band)
        delete m_band;
}

void cSplitDDC::SetSplitObject(QWidget* w)
{
    m_obj = w;
    if (w)
        w->setCursor(m_orientation == 2 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void cSplitDDC::SetOrientation(int o)
{
    m_orientation = o;
    if (!m_obj)
        return;
    if (o == 2) {
        m_obj->setCursor(Qt::SizeVerCursor);
        // With orientation 2, 64 pixels are kept free at top and bottom; otherwise at left and
        // right.
        m_border = {0, 64, 0, 64};
    } else {
        m_obj->setCursor(Qt::SizeHorCursor);
        m_border = {64, 0, 64, 0};
    }
}

int cSplitDDC::Border(int index) const
{
    // Indices are 1-based (left, top, right, bottom), matching how the line and drop code reads
    // them; any other index throws.
    if (index < 1 || index > 4)
        throw std::out_of_range("Border index");
    return m_border[index - 1];
}

void cSplitDDC::SetBorder(int index, int pixels)
{
    if (index < 1 || index > 4)
        throw std::out_of_range("Border index");
    m_border[index - 1] = pixels;
}

void cSplitDDC::SplitterMouseDown(QWidget* container, int, int)
{
    if (!container)
        return;
    m_container = container;
    m_limit = container->rect();
    m_dragging = true;
    m_lastLine = QRect();
    // The band is made once, as a child of the first container, and reused after that.
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Line, container);
    container->grabMouse();
    // Draws the first line at once, at the cursor's current position.
    SplitterFormMouseMove(container->mapFromGlobal(QCursor::pos()));
}

QRect cSplitDDC::lineFor(const QPoint& c) const
{
    // Rectangles as left, top, right, bottom (right/bottom exclusive).
    int l, t, r, b;
    if (m_orientation != 2) {
        t = m_limit.top() + m_border[1];
        b = m_limit.bottom() + 1 - m_border[3];
        const int low = m_limit.left() + m_border[0];
        const int high = m_limit.right() + 1 - m_border[2];
        const int p = c.x();
        // Example: a container 800 wide with borders of 64 gives low 64 and high 736. A cursor at
        // x 100 gives a 4-pixel line from 98 to 101, and a cursor at x 30 a 5-pixel line from 62
        // to 66.
        if (p < low) { l = low - 2; r = low + 3; }
        else if (p > high) { l = high - 2; r = high + 3; }
        else { l = p - 2; r = p + 2; }
    } else {
        l = m_limit.left() + m_border[0];
        r = m_limit.right() + 1 - m_border[2];
        const int low = m_limit.top() + m_border[1];
        const int high = m_limit.bottom() + 1 - m_border[3];
        const int p = c.y();
        if (p < low) { t = low - 2; b = low + 3; }
        else if (p >= high) { t = high - 2; b = high + 3; }
        else { t = p - 2; b = p + 2; }
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void cSplitDDC::SplitterFormMouseMove(const QPoint& cursor)
{
    if (!m_dragging)
        return;
    m_lastLine = lineFor(cursor);
    if (m_band) {
        m_band->setGeometry(m_lastLine);
        m_band->show();
    }
}

void cSplitDDC::SplitterFormMouseUp(const QPoint& cursor, bool& moved)
{
    moved = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_container)
        m_container->releaseMouse();
    if (m_band)
        m_band->hide();
    m_lastLine = QRect();
    // The drop point is clamped to the same bounds as the line, mapped into the splitter's parent,
    // and the splitter placed 2 pixels before it. moved is set whenever a drag was under way.
    int x = cursor.x(), y = cursor.y();
    const int minX = m_limit.left() + m_border[0], maxX = m_limit.right() + 1 - m_border[2];
    const int minY = m_limit.top() + m_border[1], maxY = m_limit.bottom() + 1 - m_border[3];
    if (x < minX) x = minX;
    if (x > maxX) x = maxX;
    if (y < minY) y = minY;
    if (y > maxY) y = maxY;
    if (m_obj && m_container) {
        const QPoint inParent = m_obj->parentWidget()
                                    ? m_obj->parentWidget()->mapFrom(m_container, QPoint(x, y))
                                    : QPoint(x, y);
        if (m_orientation != 2)
            m_obj->move(inParent.x() - 2, m_obj->y());
        else
            m_obj->move(m_obj->x(), inParent.y() - 2);
    }
    moved = true;
}

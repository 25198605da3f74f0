/*
 * Builds the optional navigation strip on a page, keeps it bottom-centred and reports when the
 * page's least size changes. One event filter serves both jobs: on the page it moves the strip at
 * each resize and installs itself on every widget child added. On those children, once Start has
 * run, it recomputes MinimumSize on show, hide, move and resize, and calls changed only when the
 * result differs from the last one reported.
 */
#include "common/pagelayout.h"

#include "common/pagehost.h"

#include <QChildEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kStripHeightTw = 1095;
constexpr int kStripWidthTw = 5000;

// Width 5000 twips gives (5000+7)/15 = 333 pixels and height 1095 gives 73, a strip of 333 by 73.
QSize StripSize() { return {TwipsToPx(kStripWidthTw), TwipsToPx(kStripHeightTw)}; }
} // namespace

PageLayout::PageLayout(QWidget* page, bool hasNavStrip, std::function<QSize()> content, std::function<void()> changed)
    : QObject(page), m_page(page), m_content(std::move(content)), m_changed(std::move(changed))
{
    if (hasNavStrip) {
        strip = new QFrame(page);
        strip->setObjectName(QStringLiteral("fraNavigate"));
        strip->setFixedSize(StripSize());
        auto* row = new QHBoxLayout(strip);
        previous = new QPushButton(QStringLiteral(" Previous"), strip);
        previous->setObjectName(QStringLiteral("cmdPrevious"));
        next = new QPushButton(QStringLiteral("Next "), strip);
        next->setObjectName(QStringLiteral("cmdNext"));
        reset = new QPushButton(QStringLiteral("Reset"), strip);
        reset->setObjectName(QStringLiteral("cmdReset"));
        row->addWidget(previous);
        row->addWidget(next);
        row->addWidget(reset);
    }
    // The page's resizes place the strip; every control placed on it is
    // watched for changes of its room.
    page->installEventFilter(this);
}

QSize PageLayout::ControlsExtent(const QWidget* page, const QWidget* strip, int margin)
{
    QRect extent;
    for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != strip && !w->isWindow() && !w->isHidden())
            extent |= w->geometry();
    }
    if (extent.isEmpty())
        return {0, 0};
    // Example: one control at 10,20 sized 400 by 280 ends at right 409 and bottom 299, giving 418
    // by 308 with a margin of 8; room is counted from the page's corner.
    return {extent.right() + 1 + margin, extent.bottom() + 1 + margin};
}

QSize PageLayout::MinimumSize() const
{
    const QSize content = m_content();
    if (!strip)
        return content;
    const QSize s = StripSize();
    // Example: content of 200 by 300 gives max(200, 333) by 300 + 73, that is 333 by 373.
    return {qMax(content.width(), s.width()), content.height() + s.height()};
}

void PageLayout::PlaceStrip()
{
    if (!strip)
        return;
    strip->setFixedSize(StripSize());
    MoveStrip();
}

void PageLayout::MoveStrip()
{
    // On a page of 600 by 400 the 333 by 73 strip lands at 133, 327.
    strip->move((m_page->width() - strip->width()) / 2, m_page->height() - strip->height());
}

bool PageLayout::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_page) {
        if (e->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            // Children created before the filter was installed, the strip among them, are not
            // watched; controls the page makes afterwards are.
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (e->type() == QEvent::Resize && strip) {
            MoveStrip();
        }
        return false;
    }
    switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        // m_minimumSize starts invalid, so the first measure after Start is reported unless it is
        // invalid too.
        if (m_started && watched->parent() == m_page && watched != strip) {
            const QSize now = MinimumSize();
            if (now != m_minimumSize) {
                m_minimumSize = now;
                m_changed();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

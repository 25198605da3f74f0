#include "common/widgethooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace {
class EventHook final : public QObject {
public:
    EventHook(QWidget* w, QEvent::Type type, std::function<void()> fn)
        : QObject(w), m_type(type), m_fn(std::move(fn))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != m_type)
            return false;
        if (m_type == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        m_fn();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_fn;
};
} // namespace

void OnFocusLost(QWidget* w, std::function<void()> fn)
{
    if (w && fn)
        w->installEventFilter(new EventHook(w, QEvent::FocusOut, std::move(fn)));
}

void OnDoubleClick(QWidget* w, std::function<void()> fn)
{
    if (w && fn)
        w->installEventFilter(new EventHook(w, QEvent::MouseButtonDblClick, std::move(fn)));
}

namespace {
int gFocusChecksRunning = 0;

class FocusLeftHook final : public QObject {
public:
    FocusLeftHook(QWidget* w, std::function<void()> fn) : QObject(w), m_fn(std::move(fn)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut || gFocusChecksRunning > 0)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        ++gFocusChecksRunning;
        struct Done {
            ~Done() { --gFocusChecksRunning; }
        } done;
        m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};
} // namespace

void OnFocusLeft(QWidget* w, std::function<void()> check)
{
    if (w && check)
        w->installEventFilter(new FocusLeftHook(w, std::move(check)));
}

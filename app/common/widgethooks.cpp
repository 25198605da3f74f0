/*
 * Hooks callbacks onto controls through event filters parented to the control, so each hook is
 * destroyed with it; the filters never consume events. Every FocusLeftHook shares one flag,
 * gCheckRunning, so a check that moves the focus cannot start another. OnUserAct uses the
 * controls' user-only signals instead of filters.
 */
#include "common/widgethooks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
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
        // A double-click with any other button is let through without running fn.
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
// The focus-leaving checks: at most one runs at a time.
bool gCheckRunning = false;

class FocusLeftHook final : public QObject {
public:
    FocusLeftHook(QWidget* w, std::function<void()> fn) : QObject(w), m_fn(std::move(fn)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut || gCheckRunning)
            return false;
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or to a popup, as when a check shows a message box, does
        // not count as leaving.
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
            return false;
        gCheckRunning = true;
        // The destructor clears the flag even when fn throws, so later checks are not blocked.
        struct Done {
            ~Done() { gCheckRunning = false; }
        } done;
        m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};
} // namespace

void OnFocusLeft(QWidget* w, std::function<void()> fn)
{
    if (w && fn)
        w->installEventFilter(new FocusLeftHook(w, std::move(fn)));
}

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

void OnUserAct(QWidget* w, QObject* context, std::function<void()> fn)
{
    if (!w || !fn)
        return;
    // activated, textEdited and clicked are not emitted for values set by code, unlike
    // currentIndexChanged, textChanged or toggled; destroying context ends the connection.
    if (auto* box = qobject_cast<QComboBox*>(w))
        QObject::connect(box, &QComboBox::activated, context, [fn] { fn(); });
    else if (auto* box = qobject_cast<QLineEdit*>(w))
        QObject::connect(box, &QLineEdit::textEdited, context, [fn] { fn(); });
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        QObject::connect(button, &QAbstractButton::clicked, context, [fn] { fn(); });
}

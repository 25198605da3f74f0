// The layout every page shares: the navigation strip bottom-centred, and the
// least size at which every shown control can be seen. PageForm owns one;
// pages reach it through PageForm (fraNavigate, ContentSize, MinimumPageSize).
#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QFrame;
class QPushButton;
class QWidget;

class PageLayout final : public QObject {
public:
    // On page: the strip (when hasNavStrip) and the watch over the room its
    // controls take. content gives that room (the page's ContentSize);
    // changed is told when MinimumSize changes, once Start has run.
    PageLayout(QWidget* page, bool hasNavStrip, std::function<QSize()> content, std::function<void()> changed);

    QFrame* strip = nullptr; // null on pages without one
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QPushButton* reset = nullptr;

    // The room of the controls and, below it, the strip.
    QSize MinimumSize() const;
    // The strip at its drawn size, bottom-centred on the page.
    void PlaceStrip();
    // The page is whole (its own overrides can measure it): from now on a
    // control shown, hidden, moved or resized that changes MinimumSize is told.
    void Start() { m_started = true; }

    // The room the shown direct children of page take from its top-left
    // corner, the strip aside, and margin after the last.
    static QSize ControlsExtent(const QWidget* page, const QWidget* strip, int margin);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void MoveStrip(); // bottom-centred at its size

    QWidget* m_page;
    std::function<QSize()> m_content;
    std::function<void()> m_changed;
    QSize m_minimumSize; // MinimumSize as last told
    bool m_started = false;
};

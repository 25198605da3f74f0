#include "mainwindow/frmmdimain.h"
#include "common/pagewidgets.h"
#include "mainwindow/pageregistry.h"
#include "mainwindow/splitter.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

// ---------------------------------------------------------------- building

void frmMDIMain::BuildWindow()
{
    BuildMenus();
    BuildToolbar();

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    picMenuTree = new QWidget(m_client);
    picMenuTree->setObjectName(QStringLiteral("picMenuTree"));
    treOptions = new OptionsTree(picMenuTree);
    treOptions->setObjectName(QStringLiteral("treOptions"));
    treOptions->setHeaderHidden(true);
    treOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    treOptions->setRootIsDecorated(true);
    // A child gets its picture only while selected: every row keeps the
    // height of the first (a folder with its picture), so nothing jumps.
    treOptions->setUniformRowHeights(true);
    m_nodes = std::make_unique<TreeWidgetNodeStore>(treOptions);
    connect(treOptions, &OptionsTree::nodeClicked, this, [this](QTreeWidgetItem* item) {
        treOptions_NodeClick(TreeItemKey(item));
    });
    connect(treOptions, &OptionsTree::treeClicked, this, [this] { UpdateOptionTree(); });
    // Only the pictures follow the selection; pages never switch on it.
    connect(treOptions, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateNodeIcons(); });

    // The splitter bar: drawn as a raised bar so the user sees where it is.
    auto* bar = new QFrame(picMenuTree);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setLineWidth(1);
    bar->setBackgroundRole(QPalette::Button);
    bar->setAutoFillBackground(true);
    picSplitter = bar;
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setGeometry(TwipsToPx(3840), 0, TwipsToPx(135), TwipsToPx(7815));
    picSplitter->installEventFilter(this);
    picSplitter->raise();

    // The page area scrolls, in both directions, when the shown page is
    // larger than it. Pages are children of one lasting container inside it
    // (setting another widget on a scroll area would delete the one it held).
    m_pageScroll = new QScrollArea(m_client);
    m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setWidgetResizable(false);
    m_pageScroll->setFocusPolicy(Qt::NoFocus); // no tab stop of its own
    m_pageArea = new QWidget;
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageScroll->setWidget(m_pageArea);
    BuildStatusStrip();
}

// ---------------------------------------------------------------- layout

void frmMDIMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    MDIForm_Resize();
    FitFrameOnScreen();
}

void frmMDIMain::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    FitFrameOnScreen();
}

void frmMDIMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    FitFrameOnScreen();
}

void frmMDIMain::MDIForm_Resize()
{
    if (!m_client || isMinimized())
        return;
    const int statusH = TwipsToPx(255);
    const int clientW = m_client->width();
    const int clientH = m_client->height();
    const int pageH = qMax(0, clientH - statusH);

    picSplitter->resize(picSplitter->width(), pageH);
    const int panelW = picSplitter->x() + picSplitter->width();
    picMenuTree->setGeometry(0, 0, panelW, pageH);
    // The tree ends where the bar begins, so the bar never covers the tree's
    // scroll bar (a click there scrolls, it does not start a drag).
    treOptions->setGeometry(0, 0, qMax(0, picSplitter->x()), pageH);
    picSplitter->raise();
    m_pageScroll->setGeometry(panelW, 0, qMax(0, clientW - panelW), pageH);
    FitPageArea();
    Picture1->setGeometry(0, pageH, clientW, statusH);
    // The window's own width stands for its outer width: the frame around it
    // belongs to the window manager, so the clock ends at the strip's right edge.
    ClockTxt->move(width() - ClockTxt->width(), 0);
    // The progress bar is 30% of the width, but never reaches the clock (in
    // a window narrower than the usual ones it gives way first).
    const int barRoom = qMax(0, ClockTxt->x() - RetrieveSavePgsBar->x());
    RetrieveSavePgsBar->resize(qMin(int(width() * 0.3), barRoom), RetrieveSavePgsBar->height());
}

void frmMDIMain::FitPageArea()
{
    // The scroll area's whole room (not its viewport now, which a bar shown
    // for the previous page narrows), less a scroll bar in each direction the
    // shown page needs (a bar across takes height and may bring the other).
    const QSize need = m_current ? m_current->MinimumPageSize() : QSize(0, 0);
    QSize view = m_pageScroll->contentsRect().size();
    const int barW = m_pageScroll->verticalScrollBar()->sizeHint().width();
    const int barH = m_pageScroll->horizontalScrollBar()->sizeHint().height();
    bool across = need.width() > view.width();
    const bool down = need.height() > view.height() - (across ? barH : 0);
    across = across || (down && need.width() > view.width() - barW);
    view -= QSize(down ? barW : 0, across ? barH : 0);
    // The bars are set here rather than left to the scroll area, which would
    // keep a bar that its own room takes from an area that fits without it.
    m_pageScroll->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_pageScroll->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_pageArea->resize(view.expandedTo(need));
    if (m_current)
        m_current->setGeometry(m_pageArea->rect());
}

// ---------------------------------------------------------------- start-up size

QSize StartupWindowSize(QSize drawn, QSize whole, QSize widest, QSize available)
{
    return drawn.expandedTo(whole).expandedTo(widest).boundedTo(available);
}

QSize frmMDIMain::WindowSizeFor(QSize page) const
{
    // The page area is what the window has left after the tree and its bar
    // across, and the menus, toolbar and status strip down.
    return page + (size() - m_pageScroll->size());
}

QSize frmMDIMain::FreshPageWindowSize(const QString& formName) const
{
    QWidget scratch; // never shown; deletes the page with it
    PageForm* page = CreatePageForm(formName, &scratch);
    if (!page)
        return {};
    // A control the page hides now may show later (the Connect page shows
    // either the cable's port or the list of known scanners): all count.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow())
            w->setHidden(false);
    }
    return WindowSizeFor(page->MinimumPageSize());
}

QSize frmMDIMain::ConnectPageWindowSize() const
{
    const PageEntry* connect = FindPageEntry(QStringLiteral("Connect"));
    return connect ? FreshPageWindowSize(connect->formName) : QSize();
}

QSize frmMDIMain::WidestPageWindowSize() const
{
    QSize widest;
    QStringList measured;
    for (const PageEntry& e : PageRegistry()) {
        if (measured.contains(e.formName))
            continue;
        measured << e.formName;
        widest = widest.expandedTo(FreshPageWindowSize(e.formName));
    }
    return widest;
}

void frmMDIMain::PlaceAtStartup()
{
    // The window's parts laid out at its present size before it is first
    // shown (a hidden window lays itself out only when shown): the room
    // around the page area is measured from them.
    const auto layOut = [this] {
        if (QLayout* l = layout()) {
            l->invalidate();
            l->activate();
        }
        MDIForm_Resize();
    };
    layOut();
    QScreen* s = screen();
    // The window manager's frame (title bar, borders) takes its part of the
    // screen too. Most platforms tell it only once the window is shown: the
    // size is bounded again then (FitFrameOnScreen).
    const QSize frame = frameGeometry().size() - size();
    const QRect available = s ? s->availableGeometry() : QRect(pos(), size() + frame);
    resize(StartupWindowSize(size(), ConnectPageWindowSize(), WidestPageWindowSize(), available.size() - frame));
    // Centred; a window larger than the area (its minimum size) keeps its
    // title bar on it.
    const QRect outer(QPoint(0, 0), size() + frame);
    const QPoint centred = available.center() - outer.center();
    move(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
    m_frameFitPending = true;
    layOut();
}

void frmMDIMain::FitFrameOnScreen()
{
    if (!m_frameFitPending || !isVisible())
        return;
    const QRect outer = frameGeometry();
    if (outer.size() == size())
        return; // the frame is not known yet
    m_frameFitPending = false;
    QScreen* s = screen();
    if (!s)
        return;
    // Smaller by the frame where the window with its frame would pass the
    // area's edge, and moved onto the area, the title bar first.
    const QRect available = s->availableGeometry();
    const QSize frame = outer.size() - size();
    const QSize fit = size().boundedTo(available.size() - frame);
    if (fit != size())
        resize(fit);
    const QSize whole = size() + frame;
    const QPoint on(qMax(available.left(), qMin(outer.left(), available.left() + available.width() - whole.width())),
                    qMax(available.top(), qMin(outer.top(), available.top() + available.height() - whole.height())));
    if (on != outer.topLeft())
        move(on);
}

bool frmMDIMain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == picSplitter && e->type() == QEvent::MouseButtonPress) {
        if (!m_split)
            m_split = std::make_unique<cSplitDDC>();
        auto* me = static_cast<QMouseEvent*>(e);
        // The client area is the drag's container: across, its rectangle is
        // the frame's less the window borders, so the bar's limits match.
        m_split->SplitterMouseDown(m_client, qRound(me->position().x()), qRound(me->position().y()));
        return true;
    }
    if (watched == m_client && m_split && m_split->Dragging()) {
        if (e->type() == QEvent::MouseMove) {
            m_split->SplitterFormMouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            bool moved = false;
            m_split->SplitterFormMouseUp(static_cast<QMouseEvent*>(e)->position().toPoint(), moved);
            if (moved)
                MDIForm_Resize();
            return true;
        }
    }
    if (watched == m_client && e->type() == QEvent::Resize)
        MDIForm_Resize();
    return QMainWindow::eventFilter(watched, e);
}

#include "common/pageform.h"
#include "common/pagebinding.h"

#include "common/dialogs.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "common/pagehost.h"
#include "common/valuechecks.h"

#include "model/numconv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kStripHeightTw = 1095;
constexpr int kStripWidthTw = 5000;
} // namespace

PageForm::PageForm(const QMetaObject& form, QWidget* parent, bool hasNavStrip)
    : PageForm(QString::fromLatin1(form.className()), parent, hasNavStrip)
{
}

PageForm::PageForm(const QString& formName, QWidget* parent, bool hasNavStrip) : QWidget(parent)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (hasNavStrip) {
        fraNavigate = new QFrame(this);
        fraNavigate->setObjectName(QStringLiteral("fraNavigate"));
        fraNavigate->setFixedSize(TwipsToPx(kStripWidthTw), TwipsToPx(kStripHeightTw));
        auto* row = new QHBoxLayout(fraNavigate);
        cmdPrevious = new QPushButton(QStringLiteral(" Previous"), fraNavigate);
        cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
        cmdNext = new QPushButton(QStringLiteral("Next "), fraNavigate);
        cmdNext->setObjectName(QStringLiteral("cmdNext"));
        cmdReset = new QPushButton(QStringLiteral("Reset"), fraNavigate);
        cmdReset->setObjectName(QStringLiteral("cmdReset"));
        row->addWidget(cmdPrevious);
        row->addWidget(cmdNext);
        row->addWidget(cmdReset);
        connect(cmdPrevious, &QPushButton::clicked, this, [this] { PreviousClicked(); });
        connect(cmdNext, &QPushButton::clicked, this, [this] { NextClicked(); });
        connect(cmdReset, &QPushButton::clicked, this, [this] { Reset(); });
    }
}

PageForm::~PageForm() = default;

namespace {
GuardSkipHandler gGuardSkip;

// Writes value into every entry of name (a name that occurs twice gets it at
// both), so one save never carries two values for one name. False when the
// set lacks the name.
bool SetEveryEntry(const QString& name, const QString& value)
{
    const QList<int> entries = ParamIndexes(name, gParams);
    for (int i : entries)
        gParams.Values[i] = value;
    return !entries.isEmpty();
}
} // namespace

void SetGuardSkipHandler(GuardSkipHandler handler) { gGuardSkip = std::move(handler); }

bool PageForm::LoadFormValues()
{
    if (m_loading)
        return false; // a load never runs inside itself
    m_loading = true;
    // The bindings the latest load made go; this load makes its own.
    m_bindings.erase(
        std::remove_if(m_bindings.begin(), m_bindings.end(), [](const auto& b) { return b->madeAtLoad != nullptr; }),
        m_bindings.end());
    m_loaded.clear();
    m_readNotShown.clear();
    QPointer<PageForm> self(this);
    // An empty working set fails every load before a control is touched.
    const bool ok = gParams.Count > 0 && DoLoadFormValues();
    if (!self)
        return false;
    m_loading = false;
    m_lastLoadOk = ok;
    return ok;
}

bool PageForm::SaveFormValues() { return DoSaveFormValues(); }

QString PageForm::LoadParam(const QString& name)
{
    MarkLoaded(name);
    return GetParamValue(name, gParams);
}

QString PageForm::ReadParam(const QString& name)
{
    const QString key = name.toUpper();
    m_namesUsed.insert(key);
    if (!m_loaded.contains(key))
        m_readNotShown.insert(key);
    return GetParamValue(name, gParams);
}

void PageForm::MarkLoaded(const QString& name)
{
    const QString key = name.toUpper();
    m_namesUsed.insert(key);
    m_loaded.insert(key);
    m_readNotShown.remove(key);
}

bool PageForm::StoreParam(const QString& name, const QString& value)
{
    m_namesUsed.insert(name.toUpper());
    if (!WasLoaded(name)) {
        // Its control never showed the stored value: keep the stored one. A
        // name that a complete load never even read is the page's own fault.
        if (m_lastLoadOk && !m_readNotShown.contains(name.toUpper())) {
            if (gGuardSkip)
                gGuardSkip(FormName(), name);
            else
                qWarning("%s: write of %s skipped: no control showed it", qPrintable(FormName()), qPrintable(name));
        }
        return true;
    }
    return SetEveryEntry(name, value);
}

bool PageForm::StoreDerivedFrom(const QString& source, const QString& name, const QString& value)
{
    m_namesUsed.insert(name.toUpper());
    if (m_loading || !WasLoaded(source))
        return false;
    return SetEveryEntry(name, value);
}

void PageForm::FitToPageArea()
{
    QWidget* area = parentWidget();
    if (!area)
        return;
    setGeometry(QRect(QPoint(0, 0), area->size().expandedTo(MinimumPageSize())));
}

QSize PageForm::ContentSize() const
{
    QRect extent;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != fraNavigate && !w->isWindow() && !w->isHidden())
            extent |= w->geometry();
    }
    if (extent.isEmpty())
        return {0, 0};
    return {extent.right() + 1 + kContentMarginPx, extent.bottom() + 1 + kContentMarginPx};
}

QSize PageForm::MinimumPageSize() const
{
    const QSize content = ContentSize();
    if (!fraNavigate)
        return content;
    const QSize strip(TwipsToPx(kStripWidthTw), TwipsToPx(kStripHeightTw));
    return {qMax(content.width(), strip.width()), content.height() + strip.height()};
}

void PageForm::FormLoad()
{
    m_built = true; // from here on the page's own overrides can measure it
    FitToPageArea();
    // A box shown by the load may switch pages and delete this one.
    QPointer<PageForm> self(this);
    if (LoadsAtCreation() && HasLoadFormValues())
        RunLoadWithMessage();
    if (self)
        OnFormLoaded();
}

bool PageForm::RunLoadWithMessage()
{
    const bool ok = LoadFormValues();
    if (!ok)
        MsgBox(QStringLiteral("Error loading values."), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    return ok;
}

void PageForm::PlaceNavStrip()
{
    if (!fraNavigate)
        return;
    fraNavigate->move((width() - fraNavigate->width()) / 2, height() - fraNavigate->height());
}

void PageForm::Activate()
{
    if (fraNavigate) {
        fraNavigate->setFixedSize(TwipsToPx(kStripWidthTw), TwipsToPx(kStripHeightTw));
        PlaceNavStrip();
        fraNavigate->setEnabled(true);
    }
    // A box shown by the load runs an event loop in which this page may be
    // switched away and deleted: check before touching it again.
    QPointer<PageForm> self(this);
    OnActivate();
    if (self && HasLoadFormValues() && !LoadsAtCreation())
        RunLoadWithMessage();
    if (!self)
        return;
    OnActivated();
    if (self)
        emit activated();
}

void PageForm::Reset()
{
    if (!HasLoadFormValues())
        return;
    if (IgnoresResetResult())
        LoadFormValues();
    else
        RunLoadWithMessage();
}

bool PageForm::QueryUnload()
{
    QPointer<PageForm> self(this);
    switch (Policy()) {
    case UnloadPolicy::NoValues:
        SaveFormValues();
        break;
    case UnloadPolicy::AskRetry:
        if (!SaveFormValues()) {
            const MsgResult r = MsgBox(QStringLiteral("Error saving setup values.  Do you want to retry?"),
                                       MsgButtons::RetryCancel, MsgIcon::Critical, QStringLiteral("Error"),
                                       MsgResult::Retry);
            if (r == MsgResult::Retry) {
                MsgBox(QStringLiteral("Changes were not saved."), MsgButtons::Ok, MsgIcon::Information,
                       kProgramTitle);
                return false;
            }
        }
        break;
    case UnloadPolicy::IgnoreResult:
        SaveFormValues();
        break;
    case UnloadPolicy::IgnoreThenUpdateTree:
        SaveFormValues();
        pageHost()->UpdateOptionTree();
        break;
    }
    if (self)
        OnUnloaded();
    return true;
}

void PageForm::NextClicked() { pageHost()->NavigateNext(); }
void PageForm::PreviousClicked() { pageHost()->NavigatePrevious(); }

void PageForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceNavStrip();
}

bool PageForm::event(QEvent* e)
{
    // Every control placed on the page is watched for changes of its room.
    if (e->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWidget::event(e);
}

bool PageForm::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (m_built && watched->parent() == this && watched != fraNavigate) {
            const QSize now = MinimumPageSize();
            if (now != m_minimumSize) {
                m_minimumSize = now;
                emit minimumPageSizeChanged();
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

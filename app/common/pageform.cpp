/*
 * Runs a page's life around two owned parts: a PageLayout for the navigation strip and least size,
 * and a BindingEngine for stored values. FormLoad, Activate, Reset and QueryUnload call the page's
 * overrides in a fixed order and show a message when a load fails. Every load goes through
 * LoadFormValues, which brackets DoLoadFormValues with the engine's BeginLoad and EndLoad; saves
 * go straight to DoSaveFormValues. Overrides and message boxes can delete the page, so each step
 * holds a QPointer and stops touching the page once it goes null.
 */
#include "common/pageform.h"
#include "common/boundcontrols.h"

#include "common/dialogs.h"
#include "common/pagehost.h"
#include "common/pagelayout.h"
#include "model/globals.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>


PageForm::PageForm(const QMetaObject& form, QWidget* parent, bool hasNavStrip)
    : PageForm(QString::fromLatin1(form.className()), parent, hasNavStrip)
{
}

PageForm::PageForm(const QString& formName, QWidget* parent, bool hasNavStrip)
    : QWidget(parent), m_values([this](const QString& pattern) { return ResolveName(pattern); })
{
    setObjectName(formName);
    // Closing the page only hides it; the page is not deleted on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The layout measures through the virtual ContentSize, so a page's override takes part, and
    // reports a changed least size as minimumPageSizeChanged.
    m_layout = new PageLayout(
        this, hasNavStrip, [this] { return ContentSize(); }, [this] { emit minimumPageSizeChanged(); });
    fraNavigate = m_layout->strip;
    cmdPrevious = m_layout->previous;
    cmdNext = m_layout->next;
    cmdReset = m_layout->reset;
    // The four pointers are null together on a page without a strip, so no buttons are wired then.
    if (fraNavigate) {
        connect(cmdPrevious, &QPushButton::clicked, this, [this] { PreviousClicked(); });
        connect(cmdNext, &QPushButton::clicked, this, [this] { NextClicked(); });
        connect(cmdReset, &QPushButton::clicked, this, [this] { Reset(); });
    }
}

PageForm::~PageForm()
{
    // The layout watches the page's controls; the page's own parts are gone
    // before its controls are, so it stops watching first.
    delete m_layout;
}

bool PageForm::LoadFormValues()
{
    // A nested call returns false without touching the state the outer load will leave.
    if (m_values.Loading())
        return false; // a load never runs inside itself
    m_values.BeginLoad();
    QPointer<PageForm> self(this);
    // An empty working set fails every load before a control is touched.
    const bool ok = gParams.Count > 0 && DoLoadFormValues();
    // If the load deleted the page, the engine went with it, so EndLoad is skipped.
    if (!self)
        return false;
    m_values.EndLoad(ok);
    return ok;
}

bool PageForm::SaveFormValues() { return DoSaveFormValues(); }

BindingRef PageForm::BindText(QLineEdit* box, const QString& name, TextRule rule)
{
    return m_values.Bind(name, MakeBoundControl(box, std::move(rule)));
}

BindingRef PageForm::BindCheck(QCheckBox* box, const QString& name, CheckRule rule)
{
    return m_values.Bind(name, MakeBoundControl(box, std::move(rule)));
}

BindingRef PageForm::BindCombo(QComboBox* box, const QString& name, ListRule rule)
{
    return m_values.Bind(name, MakeBoundControl(box, std::move(rule)));
}

BindingRef PageForm::BindOptions(const QList<QAbstractButton*>& buttons, const QString& name, ListRule rule)
{
    return m_values.Bind(name, MakeBoundControl(buttons, std::move(rule)));
}

BindingRef PageForm::BindCustom(const QString& name, CustomControl control)
{
    return m_values.Bind(name, MakeBoundControl(std::move(control)));
}

void PageForm::FitToPageArea()
{
    QWidget* area = parentWidget();
    if (!area)
        return;
    // Example: an area of 600 by 400 and a least size of 640 by 300 give a page of 640 by 400,
    // wider than the area.
    setGeometry(QRect(QPoint(0, 0), area->size().expandedTo(MinimumPageSize())));
}

QSize PageForm::ContentSize() const { return PageLayout::ControlsExtent(this, fraNavigate, kContentMarginPx); }

QSize PageForm::MinimumPageSize() const { return m_layout->MinimumSize(); }

void PageForm::FormLoad()
{
    m_layout->Start(); // from here on the page's own overrides can measure it
    FitToPageArea();
    // A box shown by the load may switch pages and delete this one.
    QPointer<PageForm> self(this);
    // Only pages that load at creation load here; Activate loads the others each time they are
    // shown.
    if (LoadsAtCreation() && HasLoadFormValues())
        RunLoadWithMessage();
    if (self)
        OnFormLoaded();
}

bool PageForm::RunLoadWithMessage()
{
    const bool ok = LoadFormValues();
    // The box is shown here rather than in LoadFormValues, so Reset can also load silently.
    if (!ok)
        MsgBox(QStringLiteral("Error loading values."), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    return ok;
}

void PageForm::Activate()
{
    // The strip is placed and enabled before OnActivate, so the override sees it in place.
    if (fraNavigate) {
        m_layout->PlaceStrip();
        fraNavigate->setEnabled(true);
    }
    // A box shown by the load runs an event loop in which this page may be
    // switched away and deleted: check before touching it again.
    QPointer<PageForm> self(this);
    OnActivate();
    // A page deleted by OnActivate neither loads nor gets OnActivated.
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
        // Retry answers false, so the page stays shown; Cancel or a successful save falls through
        // and the page unloads.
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
        // The tree is rebuilt whether or not the save succeeded.
        pageHost()->UpdateOptionTree();
        break;
    }
    // The page still answers true when it was deleted during the save.
    if (self)
        OnUnloaded();
    return true;
}

void PageForm::NextClicked() { pageHost()->NavigateNext(); }
void PageForm::PreviousClicked() { pageHost()->NavigatePrevious(); }

#include "mainwindow/frmmdimain.h"
#include "mainwindow/pageregistry.h"
#include "mainwindow/paramcompare.h"
#include "pages/diagnostics/frmscanmonitor.h"

#include <QAction>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

// ---------------------------------------------------------------- pages

PageForm* frmMDIMain::PageFor(const QString& formName, bool& created)
{
    created = false;
    if (PageForm* existing = m_forms.value(formName))
        return existing;
    PageForm* page = CreatePageForm(formName, m_pageArea);
    if (!page)
        return nullptr;
    page->hide();
    // A control shown or hidden later may change the room the page needs.
    connect(page, &PageForm::minimumPageSizeChanged, this, [this, page] {
        if (page == m_current)
            FitPageArea();
    });
    m_forms.insert(formName, page);
    created = true;
    return page;
}

void frmMDIMain::DiscardPage(PageForm* page)
{
    if (!page)
        return;
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if (it.value() == page || !it.value())
            it = m_forms.erase(it);
        else
            ++it;
    }
    page->hide();
    page->deleteLater();
}

void frmMDIMain::ShowPage(const QString& key)
{
    const quint64 seq = ++m_showSeq;

    // Hide and unload the shown page; one that refuses stays loaded, hidden.
    QPointer<PageForm> old = m_current;
    const QString oldForm = old ? old->FormName() : QString();
    if (old) {
        old->hide();
        if (old->QueryUnload() && old)
            DiscardPage(old);
    }
    if (seq != m_showSeq)
        return; // a switch made while the old page unloaded took over

    // The page of the key (an unknown key shows the previous form afresh).
    const PageEntry* entry = FindPageEntry(key);
    const QString form = entry ? entry->formName : oldForm;
    bool created = false;
    PageForm* page = form.isEmpty() ? nullptr : PageFor(form, created);
    if (page) {
        m_current = page;
        if (entry) {
            // The shown page's node is the selection, so that the next walk
            // starts from it (none selected when the node is not in the tree).
            m_shownKey = key;
            if (QTreeWidgetItem* node = m_nodes->Find(key)) {
                SelectItem(node);
            } else {
                treOptions->clearSelection();
                treOptions->setCurrentItem(nullptr);
            }
        }
        if (entry && !entry->caption.isEmpty())
            page->setWindowTitle(entry->caption);

        // Load without showing, then fit it to the page area.
        QPointer<PageForm> guard(page);
        if (created)
            page->FormLoad();
        if (seq != m_showSeq || !guard)
            return;
        page->hide();
        FitPageArea();
        m_pageScroll->horizontalScrollBar()->setValue(0);
        m_pageScroll->verticalScrollBar()->setValue(0);

        // Show it; activation lays out the strip and fills the controls, and
        // may switch pages itself.
        page->show();
        page->raise();
        page->Activate();
    }

    // Focus to the tree and the optional nodes up to date.
    treOptions->setFocus();
    UpdateOptionTree();
}

// Where Next and Previous end: the node selected, its page shown, focus on
// the tree.
void frmMDIMain::GoToNode(QTreeWidgetItem* target)
{
    if (!target)
        return;
    const QString key = TreeItemKey(target);
    SelectItem(target);
    ShowPage(key);
    treOptions->setFocus();
}

NavTree frmMDIMain::NavModel() const
{
    NavTree tree;
    for (int i = 0; i < treOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treOptions->topLevelItem(i);
        NavNode n{TreeItemKey(top), {}};
        for (int j = 0; j < top->childCount(); ++j)
            n.children << TreeItemKey(top->child(j));
        tree << n;
    }
    return tree;
}

void frmMDIMain::TakeStep(const NavStep& step)
{
    QTreeWidgetItem* target = m_nodes->Find(step.target);
    if (!target)
        return;
    if (!step.showPage) {
        SelectItem(target);
        treOptions->setFocus();
        return;
    }
    GoToNode(target);
}

QString frmMDIMain::WalkFrom(const NavTree& tree, bool forward) const
{
    if (SelectedItem())
        return SelectedTreeKey();
    QStringList order;
    for (const PageEntry& e : PageRegistry())
        order << e.key;
    return WalkStart(tree, order, m_shownKey, forward);
}

void frmMDIMain::NavigateNext()
{
    const NavTree tree = NavModel();
    TakeStep(NextStep(tree, WalkFrom(tree, true)));
}

void frmMDIMain::NavigatePrevious()
{
    const NavTree tree = NavModel();
    TakeStep(PreviousStep(tree, WalkFrom(tree, false)));
}

// The working set was replaced: a shown page that holds values reloads them;
// any other is left as it is, its size included.
void frmMDIMain::LoadCurrentPageValues()
{
    PageForm* page = m_current;
    if (!page || !page->HasLoadFormValues())
        return;
    QPointer<PageForm> guard(page);
    page->LoadFormValues();
    if (guard && guard == m_current)
        FitPageArea();
}

// The working set is about to be compared, sent or written (a file, the
// scanner, a mode switch's reload): the shown page stores its controls first
// when the registry says a save collects it.
void frmMDIMain::SaveCurrentPageValues()
{
    if (!m_current)
        return;
    const PageEntry* entry = FindPageForm(m_current->FormName());
    if (entry && entry->collectBeforeSave)
        m_current->SaveFormValues();
}

QString frmMDIMain::CurrentPageName() const { return m_current ? m_current->FormName() : QString(); }

bool frmMDIMain::ScanMonitorShown() const { return qobject_cast<frmScanMonitor*>(m_current.data()) != nullptr; }

bool frmMDIMain::TakeDiagnosticFrame(const QString& name, const QString& value)
{
    auto* monitor = qobject_cast<frmScanMonitor*>(m_current.data());
    if (!monitor)
        return false;
    monitor->UpdateParam(name, value);
    return true;
}

void frmMDIMain::FollowConnectionEvent(ConnectionEvent event)
{
    switch (event) {
    case ConnectionEvent::CollectShownPage:
        SaveCurrentPageValues();
        break;
    case ConnectionEvent::WorkingSetReplaced:
        RefreshAll();
        break;
    case ConnectionEvent::RetrieveEnded:
        // The set may have switched optional nodes; the shown page reloads
        // when a node is selected (a page shown by its key alone keeps what it shows).
        UpdateOptionTree();
        if (TreeNodeSelected())
            LoadCurrentPageValues();
        break;
    case ConnectionEvent::ReconnectNeeded:
        // The user is pointed at the connection again; the shown page stays.
        SelectFirstNode();
        break;
    }
}

void frmMDIMain::ShowFailedSaveList(const QList<FailedParamRow>& rows) { frmParamCompare::ShowFailedList(rows); }

// ---------------------------------------------------------------- setup mode

bool frmMDIMain::IsAdvancedMode() const
{
    QAction* adv = Item(QStringLiteral("mnuConfigSetupAdvanced"));
    return adv && adv->isChecked();
}

void frmMDIMain::mnuConfigSetupAdvanced_Click()
{
    // The shown page reloads below: its edits reach the working set first.
    SaveCurrentPageValues();
    Item(QStringLiteral("mnuConfigSetupAdvanced"))->setChecked(true);
    Item(QStringLiteral("mnuConfigSetupStandard"))->setChecked(false);
    RefreshAll();
    if (PageForm* page = m_current)
        page->OnSetupModeChanged(true);
}

void frmMDIMain::mnuConfigSetupStandard_Click()
{
    SaveCurrentPageValues();
    Item(QStringLiteral("mnuConfigSetupAdvanced"))->setChecked(false);
    Item(QStringLiteral("mnuConfigSetupStandard"))->setChecked(true);
    RefreshAll();
    PageForm* page = m_current;
    if (!page)
        return;
    const PageEntry* entry = FindPageForm(page->FormName());
    if (entry && entry->leftInStandard) {
        // Off a page whose node Standard mode may have removed: to the
        // Save/Retrieve page, with its node selected.
        SelectItem(m_saveRetrieveNode);
        treOptions_NodeClick(QStringLiteral("Save/RetrieveSettings"));
        return;
    }
    page->OnSetupModeChanged(false);
}

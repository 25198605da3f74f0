// The page registry: every tree key with its page form, node text, place in
// the tree and caption.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PageForm;
class QWidget;

struct PageEntry {
    QString key;
    QString formName;
    QString nodeText;
    QString parentKey;  // "" for a top-level node
    bool optional = false;
    QString caption;    // set on the page before it is shown ("" = none)
};

// All 25 keys in the display order of the tree with every optional node present.
const QList<PageEntry>& PageRegistry();
// The entry of key (exact compare), or null; also finds the keys whose page
// has no node in the tree ("LaserDOF").
const PageEntry* FindPageEntry(const QString& key);

// Form names whose LoadFormValues / SaveFormValues the two dispatchers call.
const QStringList& LoadDispatchForms();
const QStringList& SaveDispatchForms();

// Creates a page form by its form name ("frmStart" included); null when unknown.
PageForm* CreatePageForm(const QString& formName, QWidget* parent);

// Tests: a factory asked first; when it returns null the registry's form is made.
using PageFactoryOverride = std::function<PageForm*(const QString& formName, QWidget* parent)>;
void SetPageFactoryOverride(PageFactoryOverride factory);

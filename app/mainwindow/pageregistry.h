// The page registry: one row per page - its tree key and node, its form and
// how the form is made (the form name is the page class's name), its
// caption, whether its controls are collected before the working set is
// compared, sent or written, and whether choosing Standard mode takes the
// user off it. Whether the window reloads the shown page when the working
// set is replaced is the page's own answer (HasLoadFormValues).
//
// Adding a page is its row in PageTable (pageregistry.cpp), its files under
// pages/ and its own tests (with its node and its form's promises in the
// tests' expected pages); the tree, the walk, the window's page switch and
// the table tests take the rest from the row.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class PageForm;
class QWidget;

// A page's node in the options tree.
enum class PageNode {
    Fixed,    // added at start-up and always there
    Optional, // added and removed by the tree's rules
    Nodeless, // never a node: the page is shown by its key alone (the start page by no key)
};

using PageFactory = PageForm* (*)(QWidget* parent);

struct PageEntry {
    QString key;       // "" for the start page, which no key shows
    QString nodeText;  // "" for a page without a node
    QString parentKey; // "" for a top-level node
    PageNode node = PageNode::Nodeless;
    QString formName;
    PageFactory create = nullptr;
    QString caption; // set on the page before it is shown ("" = none)
    // SaveCurrentPageValues has the page store its controls before the
    // working set is compared, sent or written.
    bool collectBeforeSave = false;
    // Choosing Standard mode while the page is shown shows the Save/Retrieve
    // page instead: the user is taken off a page whose node Standard mode may
    // have removed.
    bool leftInStandard = false;
};

// Every page, the start page first; a form shown by several keys has a row per key.
const QList<PageEntry>& PageTable();
// The pages with a node, in the display order of the tree with every
// optional node present.
const QList<PageEntry>& PageRegistry();
// The entry of key (exact compare), or null; also finds the keys whose page
// has no node in the tree ("LaserDOF").
const PageEntry* FindPageEntry(const QString& key);
// The first entry of a form, or null.
const PageEntry* FindPageForm(const QString& formName);

// Creates a page form by its form name ("frmStart" included); null when unknown.
PageForm* CreatePageForm(const QString& formName, QWidget* parent);

// Tests: a factory asked first; when it returns null the registry's form is made.
using PageFactoryOverride = std::function<PageForm*(const QString& formName, QWidget* parent)>;
void SetPageFactoryOverride(PageFactoryOverride factory);

// Shared ground of the bar-code page tests: a page on default.pam with the
// option lists filled and the code table built from the working set.
#pragma once

#include "common/treenodes.h"
#include "model/codetable.h"
#include "model/optionlists.h"
#include "page_fixture.h"

// A host whose tree places the optional bar-code nodes by the tree's own
// rules, as the window's does, so that a test sees where they go.
class NodePlacingHost : public RecordingPageHost {
public:
    void ShowBarcodeGroupsNode(bool show) override
    {
        HostTreeNodes tree(*this);
        ::ShowBarcodeGroupsNode(tree, show);
    }
    void ShowModChecksNode(bool show) override
    {
        HostTreeNodes tree(*this);
        ::ShowModChecksNode(tree, show);
    }
};

template <class P>
class BarcodePageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
        this->host.nodes = QStringList{"Modify", "BarcodeSetup", "BarcodePadStrip", "MatchCodes"};
        BuildCodeTable();
    }
    // default.pam with values changed (or appended), then the code table
    // built from it, as a retrieve or a file load leaves things.
    void Use(const Values& values)
    {
        PageTest<P>::Use(values);
        gCodes = {};
        BuildCodeTable();
    }
    void Reshow(const Values& values)
    {
        delete this->page.data();
        Use(values);
        this->Show();
    }
};

// Shared ground of the bar-code page tests: a page on default.pam with the
// code table built from the working set.
#pragma once

#include "model/codetable.h"
#include "page_fixture.h"

template <class P>
class BarcodePageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        BuildCodeTable();
    }
    // default.pam with values changed (or appended), then the code table
    // built from it, as a retrieve or a file load leaves things.
    void Use(const Values& values) override
    {
        PageTest<P>::Use(values);
        gCodes = {};
        BuildCodeTable();
    }
};

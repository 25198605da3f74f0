// Shared by the tests of the network, EtherNet/IP and Kelt Monitor pages:
// what of a page's layout falls outside where it must stand.
#pragma once

#include "page_checks.h"
#include "page_fixture.h"

template <class P>
class NetPageTest : public PageTest<P> {
protected:
    // The page's texts that their controls cut; frames and controls that
    // stand right of right or outside their frame.
    QStringList ClippedOrOutside(int right)
    {
        P* page = this->page;
        return ClippedTexts(page, page->objectName()) + FramesOutside(page, right);
    }
};

// Shared by the tests of the network, EtherNet/IP and Kelt Monitor pages: the
// option lists.
#pragma once

#include "model/globals.h"
#include "model/optionlists.h"
#include "page_checks.h"
#include "page_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

template <class P>
class NetPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
    }
    // The page's texts that their controls cut; frames and controls that
    // stand right of right or outside their frame.
    QStringList ClippedOrOutside(int right)
    {
        P* page = this->page;
        return ClippedTexts(page, page->objectName()) + FramesOutside(page, right);
    }
};

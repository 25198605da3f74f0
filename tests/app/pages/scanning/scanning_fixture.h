// Shared ground of the scanning pages' tests: a page on default.pam with the
// option lists filled.
#pragma once

#include "model/optionlists.h"
#include "page_checks.h"
#include "page_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

template <class P>
class ScanningPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
    }
};

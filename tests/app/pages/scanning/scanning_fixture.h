// Shared pieces of the scanning pages' tests: fixture sets by revision, a
// user's pick, a box left by the user and the clipped-text check.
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

namespace scanning {
using Values = QList<QPair<QString, QString>>;

struct FixtureSet {
    const char* name;
    Values values;
};

// A user's pick in a list: the selection and the list's click.
inline void Pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A page test that shows a set made of default.pam and some values.
template <class P>
class ScanningPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
    }
    void Use(const Values& values)
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values)
            this->SetParam(v.first, v.second);
    }
    void Reshow(const Values& values)
    {
        delete this->page.data();
        Use(values);
        this->Show();
    }
};
} // namespace scanning

// Shared by the tests of the network, EtherNet/IP and Kelt Monitor pages: the
// option lists, fixture sets over default.pam, a user's pick and a box left
// by the user.
#pragma once

#include "model/globals.h"
#include "model/optionlists.h"
#include "page_checks.h"
#include "page_test.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

using Values = QList<QPair<QString, QString>>;

// A named set: default.pam with some values changed (or added).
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

template <class P>
class NetPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
    }
    // default.pam with the set's values.
    void Use(const Values& values)
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values)
            this->SetParam(v.first, v.second);
    }
    // A fresh page on the set.
    void Reshow(const Values& values)
    {
        delete this->page.data();
        Use(values);
        this->Show();
    }
    // The page's texts that their controls cut; frames and controls that
    // stand right of right or outside their frame.
    QStringList ClippedOrOutside(int right)
    {
        P* page = this->page;
        return ClippedTexts(page, page->objectName()) + FramesOutside(page, right);
    }
};

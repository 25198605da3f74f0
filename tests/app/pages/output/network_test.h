// Shared by the tests of the network, EtherNet/IP and Kelt Monitor pages: the
// option lists, fixture sets over default.pam, a user's pick and a box left
// by the user, and the options tree as the window holds it.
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

// The fixed nodes of the Modify folder, in tree order.
inline QStringList FixedModifyNodes()
{
    return {"LaserConfiguration", "BarcodeSetup",    "BarcodePadStrip", "MatchCodes",
            "SerialComm1",        "NetworkSettings", "TriggerRelays",   "Save/RetrieveSettings"};
}

template <class P>
class NetPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
        this->host.nodes = FixedModifyNodes();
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
    // The names of the page's controls whose text does not fit them; frames
    // and controls that stand outside the page area or outside their frame.
    QStringList ClippedOrOutside(int right)
    {
        QStringList out;
        P* page = this->page;
        for (QComboBox* box : page->template findChildren<QComboBox*>()) {
            const QFontMetrics fm(box->font());
            for (int i = 0; i < box->count(); ++i) {
                if (fm.horizontalAdvance(box->itemText(i)) + 28 > box->width())
                    out << box->objectName() + ": " + box->itemText(i);
            }
        }
        for (QGroupBox* frame : page->template findChildren<QGroupBox*>()) {
            const QFontMetrics fm(frame->font());
            if (fm.horizontalAdvance(frame->title()) + 16 > frame->width())
                out << frame->objectName() + " title";
            if (frame->geometry().right() > right || frame->geometry().bottom() > page->fraNavigate->y())
                out << frame->objectName() + " outside the page";
            for (QWidget* w : frame->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!frame->rect().contains(w->geometry()))
                    out << w->objectName() + " outside " + frame->objectName();
            }
        }
        for (QLabel* label : page->template findChildren<QLabel*>()) {
            if (!label->wordWrap() && label->sizeHint().width() > label->width())
                out << label->objectName();
            if (label->wordWrap() && label->heightForWidth(label->width()) > label->height())
                out << label->objectName();
        }
        return out;
    }
};

// Shared by the tests of the serial port and message definition pages: a
// page host that also rebuilds its tree as the window does, so that what a
// page does to the tree can be held against the window's rebuild.
#pragma once

#include "mainwindow/optiontree.h"
#include "page_checks.h"
#include "page_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <ostream>

// Readable failures.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

// The page host whose tree the window's rebuild also runs on, as the
// window's UpdateOptionTree does.
class KeyTreePageHost : public RecordingPageHost {
public:
    void UpdateOptionTree() override
    {
        RecordingPageHost::UpdateOptionTree();
        Rebuild();
    }
    // The window's rebuild from the working set.
    void Rebuild() { ApplyOptionTreeRules(tree, OptionTreeState{&gParams}); }
};


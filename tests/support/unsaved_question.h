// The question asked before the scanner's set replaces unsaved edits (a
// retrieve, an open or a connect), as the user sees it.
#pragma once

#include "common/dialogs.h"
#include "connection/scannercommands.h"

#include <gtest/gtest.h>

// Its text, the question icon, Yes and No, and No as the default: a user who
// only presses Enter keeps the edits.
inline void ExpectUnsavedChangesQuestion(const DialogRequest& q)
{
    EXPECT_EQ(q.text, CmdText::kRetrieveChanged);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, MsgResult::No);
}

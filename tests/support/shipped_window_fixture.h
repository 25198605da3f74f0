// The real main window, started from a folder of its own that holds
// default.pam as shipped, with the library under test (the library's own
// 2-s wait for an acknowledge); its boxes answered by scripted dialogs.
#pragma once

#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "program_dir.h"
#include "scripted_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ShippedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ResetAllGlobals();
        UseProgramDir(dir);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_DEFAULT_PAM), dir.filePath("default.pam")));
        qunsetenv("TESSWAY_REPLY_TIMEOUT_MS");
        win = std::make_unique<frmMDIMain>();
        ASSERT_FALSE(win->StartupFailed());
    }
    void TearDown() override
    {
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForgetProgramDir();
        ResetAllGlobals(); // the link's state with the rest
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmMDIMain> win;
};

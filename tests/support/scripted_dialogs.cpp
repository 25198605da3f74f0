/*
 * Stands in for the program's boxes: the responder records every box request, calls whileOpen_ if
 * set, then answers with the next queued answer; texts() and messageTexts() read what was
 * recorded.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    setDialogResponder([this](const DialogRequest& req) {
        shown_.append(req);
        if (whileOpen_)
            whileOpen_(req);
        if (!answers_.empty()) {
            DialogAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        // With no queued answer, strict mode fails the test, yet the box still gets an answer: a
        // message takes its default button, any other kind Cancel.
        if (strict_)
            ADD_FAILURE() << "unanswered box: \"" << req.text.toStdString() << "\" (" << req.title.toStdString() << ")";
        DialogAnswer a;
        a.result = req.kind == DialogRequest::Message ? req.defaultButton : MsgResult::Cancel;
        return a;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Takes the responder out again, since the installed lambda captures this.
    setDialogResponder({});
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& r : shown_)
        out << r.text;
    return out;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const auto& r : shown_)
        if (r.kind == DialogRequest::Message)
            out << r.text;
    return out;
}

// Answers the program's dialogs in tests and records what was shown.
#pragma once

#include "common/dialogs.h"

#include <QList>
#include <deque>
#include <functional>

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    // Queued answers are used in order; when the queue is empty a box gets
    // its default button, an input or file dialog is cancelled.
    void answer(MsgResult r, const QString& text = QString()) { answers_.push_back({r, text}); }

    const QList<DialogRequest>& shown() const { return shown_; }
    QStringList texts() const;
    // The texts of the message boxes shown (file and input dialogs left out).
    QStringList messageTexts() const;
    void clear() { shown_.clear(); answers_.clear(); }
    // Strict: a box or dialog with no queued answer fails the test (it still
    // gets its default answer, so the program goes on).
    void setStrict(bool strict) { strict_ = strict; }
    // Runs fn each time a box or dialog is shown, before it is answered:
    // what happens while a real one is open (its event loop runs meanwhile).
    void whileOpen(std::function<void(const DialogRequest&)> fn) { whileOpen_ = std::move(fn); }

private:
    QList<DialogRequest> shown_;
    std::deque<DialogAnswer> answers_;
    bool strict_ = false;
    std::function<void(const DialogRequest&)> whileOpen_;
};

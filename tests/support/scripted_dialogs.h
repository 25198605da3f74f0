// Answers the program's dialogs in tests and records what was shown.
#pragma once

#include "common/dialogs.h"

#include <QList>
#include <deque>

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    // Queued answers are used in order; when the queue is empty a box gets
    // its default button, an input or file dialog is cancelled.
    void answer(MsgResult r, const QString& text = QString()) { answers_.push_back({r, text}); }

    const QList<DialogRequest>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); answers_.clear(); }
    // Strict: a box or dialog with no queued answer fails the test (it still
    // gets its default answer, so the program goes on).
    void setStrict(bool strict) { strict_ = strict; }

private:
    QList<DialogRequest> shown_;
    std::deque<DialogAnswer> answers_;
    bool strict_ = false;
};

// A name for the simulator's serial side that stays: a symbolic link that
// names its current pty. A pty's own name changes with every new pty (after
// a drop), as a serial adapter's device would if it came back under another
// name; the link is what a COM port is pointed at instead.
#pragma once

#include <QString>

namespace ovrinsim {

// Whether a link may be kept at path: nothing is there, or a symbolic link
// (one left by an earlier run). Anything else is never replaced.
bool ptyLinkPathUsable(const QString& path, QString* error = nullptr);
// Points the link at path to target in one step: a port opened by the name
// meanwhile gets the old pty or the new one, never a missing name.
bool pointPtyLink(const QString& path, const QString& target, QString* error = nullptr);
// Removes the link at path while it names target (another simulator may
// have taken the name since; its link stays).
void removePtyLink(const QString& path, const QString& target);

} // namespace ovrinsim

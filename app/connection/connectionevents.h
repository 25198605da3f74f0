// What the connection layer tells the layers above besides what the window
// shows of an exchange (MainServices): the moments when the shown page and
// the options tree must follow the working set, and a link dropped for the
// user to connect afresh. What follows is the window's business; the
// connection layer only says what happened.
//
// The main window registers its handler when it is created, as it does for
// a link the far end closes; a test that runs the connection layer alone
// registers its own. Without a handler the events go nowhere.
#pragma once

#include <functional>

enum class ConnectionEvent {
    // The working set is about to be compared with the reference copy, sent
    // to the scanner or written to a file: the shown page stores its edits
    // in it first.
    CollectShownPage,
    // A complete dump or a parameter file became the working set and the
    // reference copy.
    WorkingSetReplaced,
    // A full retrieve ended with the link still up (its dump complete or
    // cut off by the dump timer).
    RetrieveEnded,
    // The link was dropped so that the user connects again (after a reboot
    // or a command that made the scanner reboot).
    ReconnectNeeded,
};

using ConnectionEventHandler = std::function<void(ConnectionEvent)>;
void SetConnectionEventHandler(ConnectionEventHandler handler);
// Hands the event to the registered handler, if any.
void TellConnectionEvent(ConnectionEvent event);

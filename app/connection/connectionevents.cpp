#include "connection/connectionevents.h"

namespace {
ConnectionEventHandler gHandler;
} // namespace

void SetConnectionEventHandler(ConnectionEventHandler handler) { gHandler = std::move(handler); }

void TellConnectionEvent(ConnectionEvent event)
{
    // A copy: the handler may run a box, and a handler registered meanwhile
    // must not destroy the one that runs.
    if (const ConnectionEventHandler handler = gHandler)
        handler(event);
}

// X errors that are no reason to end the suite.
#pragma once

namespace suite {

// When an event arrives during a wait, SDL wakes the wait by sending the
// window an event from a second connection to the X server. The server may
// take that after the window is gone (the close button's event, then the
// window destroyed at once), and answers with BadWindow, which Xlib's default
// handler turns into the end of the process with status 1. Such an error is
// let pass; every other goes to the handler there was. Before SDL starts;
// nothing without libX11.
void letLateWakeUpsPass();

}  // namespace suite

// SIGINT and SIGTERM close the window as the window manager's close button
// does. A handler that only sets a flag can fire between the event loop's
// last look at the flag and its sleep; the loop then sleeps on with the
// close lost. So the two signals are blocked in every thread (the mask is
// set before the first thread starts, and threads inherit it) and taken by
// one thread of their own, which turns each into a call of `close`: an
// event pushed into the loop's queue wakes it wherever it waits.
#pragma once

namespace vd {

// Blocks SIGINT and SIGTERM in the calling thread and in every thread it
// starts after this. Call before any thread is started.
void hold_close_signals();

// Starts the thread that waits for SIGINT and SIGTERM (held by
// hold_close_signals) and calls `close` for each, for as long as the
// program runs. `close` must be safe to call from that thread at any time.
// Where no thread can be started, the signals are let through again (they
// then end the program at once) and the result is false.
bool watch_close_signals(void (*close)());

}  // namespace vd

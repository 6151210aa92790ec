// The signals that end the editor from outside: TERM, INT and HUP (a logout, a shutdown,
// Ctrl+C in its terminal). Their handler only notes the signal and wakes the event loop
// through a pipe; the loop keeps the unsaved work and the program then ends as the
// signal would have ended it.
#pragma once

// Installs the handlers, replacing those SDL puts on INT and TERM at its start (which
// would only queue a close request that waits on the unsaved-changes question). Call it
// after SDL_Init. A HUP that the program was started to ignore (nohup) stays ignored.
void install_stop_signals();

// The signal that came, or 0.
int caught_stop_signal();

// Readable once a signal came (for waits on other descriptors too); -1 before installing.
int stop_signal_fd();

// Ends the process by sig with its default action, so the parent sees the usual status.
[[noreturn]] void end_by_signal(int sig);

// What the POSIX journal tells a signal handler.
#pragma once

// When a kept game is ending by a signal and standard error is a terminal: the line that says
// how to continue it. Async-signal-safe.
void sayGameKept();

// Ctrl-C, Ctrl-Break and the console's other control events (Windows), shared by the console
// and the reading of typed lines.
#pragma once

// Installs the control handler, once. From then on Ctrl-C and Ctrl-Break put back every
// console mode the game changed and end the program with STATUS_CONTROL_C_EXIT, as the system
// ends a program that does not catch them; closing the window or logging off puts the modes
// back and leaves the rest to the system.
void catchControlEvents();

// A typed line cut short by Ctrl-C or Ctrl-Break reads as nothing, and the control handler
// runs on a thread of its own: this waits for it to end the program, so that the cut line is
// never taken for the end of the input. Returns only when no control event came after all.
void awaitControlEvent();

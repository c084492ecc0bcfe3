// What the Windows journal tells the control handler.
#pragma once

// When a kept game is ending by Ctrl-C or Ctrl-Break and standard error is a console or a
// file: the line that says how to continue it.
void sayGameKept();

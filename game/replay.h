// zantrovell --replay FILE: a record, or any journal, played back. On a terminal the screens
// come as they came, the answers typed as a player types them, every pause at the game's own
// length; keys steer it. To a pipe or a file it writes the transcript, answers included, with
// no pauses. It keeps nothing: no journal, no record.
#pragma once

#include <string>

// Returns the exit status: 0 at the record's end (or at q), 1 when the file cannot be
// replayed. instant: no pause at all, even on a terminal (the instant-clock test build).
int replayFile(const std::string& file, bool instant);

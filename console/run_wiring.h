// What a run of the games is wired to: the standard streams over raw reads and writes, with the
// journal between them and the game; the console that replays, over the live one; and both
// installed for the run. Built here alone, for the program, the tests and the fuzzer alike.
#pragma once

#include "console/journal.h"
#include "console/streams.h"

#include <string>

struct RunSetup {
    RawStreams raw;          // the platform's, or a test's
    Console* live = nullptr; // the console the player sees; the active one when null
    JournalSink* sink = nullptr;
    bool resuming = false; // replay is a journal's answers, to be played first
    std::string replay;
    bool echo = false;                  // the terminal shows what is typed (answersEchoed)
    std::string command = "zantrovell"; // the program as invoked, for the line on continuing
};

class RunWiring {
  public:
    // setup.sink must outlive the wiring.
    explicit RunWiring(RunSetup setup);
    RunWiring(const RunWiring&) = delete;
    RunWiring& operator=(const RunWiring&) = delete;

    JournalSession& session() { return session_; }

  private:
    Console& live_;
    JournalSession session_;
    JournalConsole console_;
    StandardStreams streams_;
    ScopedConsole consoleScope_;
    ScopedJournal journalScope_;
};

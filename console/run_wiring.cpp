/*
 * Builds a run's wiring; members start in declaration order, so the session exists before the
 * console and streams built over it.
 */
#include "console/run_wiring.h"

// With setup.live null, the active console is taken before either scope is built.
RunWiring::RunWiring(RunSetup setup)
    : live_(setup.live != nullptr ? *setup.live : activeConsole()),
      session_(*setup.sink, setup.resuming, std::move(setup.replay), setup.echo),
      console_(session_, live_), streams_(session_.tee(std::move(setup.raw), live_)),
      consoleScope_(console_), journalScope_(session_, console_) {
    session_.command = std::move(setup.command);
    session_.updateHint();
}

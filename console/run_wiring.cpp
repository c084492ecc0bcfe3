#include "console/run_wiring.h"

RunWiring::RunWiring(RunSetup setup)
    : live_(setup.live != nullptr ? *setup.live : activeConsole()),
      session_(*setup.sink, setup.resuming, std::move(setup.replay), setup.echo),
      console_(session_, live_),
      streams_(keepServed(session_.tee(std::move(setup.raw), live_), setup.served)),
      consoleScope_(console_), journalScope_(session_, console_) {
    session_.command = std::move(setup.command);
    session_.updateHint();
}

RawStreams RunWiring::keepServed(RawStreams streams, ServedInput* served) {
    if (served == nullptr) {
        return streams;
    }
    streams.read = [served, read = std::move(streams.read)](char* into, size_t size) {
        const RawTransfer got = read(into, size);
        if (got.error == 0 && !served->overflowed) {
            if (served->bytes.size() + got.bytes > served->bound) {
                served->overflowed = true;
                std::string().swap(served->bytes);
            } else {
                served->bytes.append(into, got.bytes);
            }
        }
        return got;
    };
    return streams;
}

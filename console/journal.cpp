#include "console/journal.h"

#include "console/platform.h"
#include "console/random.h"
#include "console/visible.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

JournalSession* installedSession = nullptr;
JournalConsole* installedConsole = nullptr;

// The text of a header line after its label, up to its newline; false when there is no
// newline, which means the file was cut inside its header.
bool takeLine(std::string_view& rest, std::string_view& line) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// Whether what there is of text could be the start of expected: a file cut short.
bool startOf(std::string_view text, std::string_view expected) {
    return text.size() < expected.size() && expected.substr(0, text.size()) == text;
}

JournalContents damaged(JournalDamage damage) {
    JournalContents contents;
    contents.damage = damage;
    return contents;
}

} // namespace

std::string resumeHint(std::string_view command, std::string_view file) {
    std::string line = "zantrovell: your game is kept; continue it with: ";
    line += shown(command);
    line += " --resume";
    if (!file.empty()) {
        line += '=';
        line += shown(file);
    }
    line += '\n';
    return line;
}

std::string journalHeader(uint32_t seed) {
    std::string header(kJournalMagic);
    header += kJournalVersion;
    header += "\nseed ";
    header += std::to_string(seed);
    header += '\n';
    return header;
}

JournalContents readJournal(std::string_view bytes) {
    if (bytes.empty()) {
        return damaged(JournalDamage::empty);
    }
    if (bytes.substr(0, kJournalMagic.size()) != kJournalMagic) {
        return damaged(startOf(bytes, kJournalMagic) ? JournalDamage::cutInHeader
                                                     : JournalDamage::notAJournal);
    }
    std::string_view rest = bytes.substr(kJournalMagic.size());
    std::string_view version;
    if (!takeLine(rest, version)) {
        // A version that is still being written, or anything else without an end.
        return damaged(rest.size() <= 10 &&
                               rest.find_first_not_of("0123456789") == std::string_view::npos
                           ? JournalDamage::cutInHeader
                           : JournalDamage::notAJournal);
    }
    if (version != kJournalVersion) {
        JournalContents contents = damaged(JournalDamage::otherVersion);
        contents.version = std::string(version.substr(0, 20));
        return contents;
    }
    constexpr std::string_view seedLabel = "seed ";
    JournalContents contents;
    std::string_view seedText;
    if (rest.substr(0, seedLabel.size()) != seedLabel) {
        return damaged(startOf(rest, seedLabel) ? JournalDamage::cutInHeader
                                                : JournalDamage::badSeed);
    }
    rest.remove_prefix(seedLabel.size());
    if (!takeLine(rest, seedText)) {
        uint32_t ignored = 0;
        return damaged(rest.empty() || parseSeed(rest, ignored) ? JournalDamage::cutInHeader
                                                                : JournalDamage::badSeed);
    }
    if (!parseSeed(seedText, contents.seed)) {
        return damaged(JournalDamage::badSeed);
    }
    contents.answers = rest;
    return contents;
}

std::string describeDamage(const JournalContents& contents) {
    switch (contents.damage) {
    case JournalDamage::none:
        break;
    case JournalDamage::empty:
        return "the journal is empty";
    case JournalDamage::notAJournal:
        return "not a zantrovell journal";
    case JournalDamage::otherVersion: {
        std::string text = "journal format version '";
        for (const char c : contents.version) {
            // Only printable ASCII reaches the terminal.
            text += c >= ' ' && c <= '~' ? c : '?';
        }
        text += "', this program reads version ";
        text += kJournalVersion;
        return text;
    }
    case JournalDamage::cutInHeader:
        return "the journal is cut short inside its header";
    case JournalDamage::badSeed:
        return "the journal's seed line is damaged";
    }
    return "";
}

JournalSession::JournalSession(JournalSink& sink, bool resuming, std::string replay, bool echo)
    : sink_(sink), replay_(std::move(replay)), echo_(echo), replaying_(resuming) {}

size_t JournalSession::replayLine(char* into, size_t size) {
    if (!replaying_ || size == 0) {
        return 0;
    }
    if (!answersLeft()) {
        return 0; // the caller goes live
    }
    // One line per read, as a terminal in canonical mode hands them over.
    const size_t end = replay_.find('\n', next_);
    const size_t lineEnd = end == std::string::npos ? replay_.size() : end + 1;
    const size_t length = std::min(lineEnd - next_, size);
    replay_.copy(into, length, next_);
    next_ += length;
    if (echo_) {
        // The prompt first, then the answer as the terminal showed it when it was typed.
        std::cout.flush();
        appendVisible(screen_, std::string_view(into, length));
    }
    return length;
}

void JournalSession::record(const char* bytes, size_t size) {
    sink_.append(std::string_view(bytes, size));
    updateHint();
}

// What a signal that ends the run says follows what the journal holds.
void JournalSession::updateHint() {
    std::string hint = sink_.kept() ? resumeHint(command, sink_.keptIn()) : "";
    if (hint != hint_) {
        hint_ = std::move(hint);
        setInterruptHint(hint_);
    }
}

void JournalSession::showNotice() {
    if (!notice.empty()) {
        std::cerr << notice << std::endl;
        notice.clear();
    }
}

RawStreams JournalSession::tee(RawStreams raw, Console& live) {
    RawStreams teed;
    teed.read = [this, &live, read = std::move(raw.read)](char* into, size_t size) {
        if (replaying_) {
            const size_t replayed = replayLine(into, size);
            if (replayed > 0) {
                return RawTransfer{replayed, 0};
            }
            goLive(live); // the journal is used up: the player answers this prompt
        }
        const RawTransfer got = read(into, size);
        if (got.error == 0 && got.bytes > 0) {
            record(into, got.bytes); // kept before the game acts on it
        }
        return got;
    };
    teed.out = [this, out = std::move(raw.out)](const char* bytes, size_t size) {
        if (replaying_) {
            capture(bytes, size);
            return RawTransfer{size, 0};
        }
        return out(bytes, size);
    };
    teed.err = std::move(raw.err);
    return teed;
}

void JournalSession::goLive(Console& live) {
    if (!replaying_) {
        return;
    }
    std::cout.flush(); // what is pending belongs to the screen
    replaying_ = false;
    std::string screen;
    screen.swap(screen_);
    std::string().swap(replay_);
    next_ = 0;
    live.clear();
    std::cout.write(screen.data(), static_cast<std::streamsize>(screen.size()));
    std::cout.flush();
}

void JournalConsole::pause(int32_t ms) {
    if (!session_.replaying()) {
        live_.pause(ms);
    }
}

void JournalConsole::clear() {
    if (session_.replaying()) {
        session_.screenCleared();
    } else {
        live_.clear();
        session_.showNotice();
    }
}

// Nothing was typed into a replay: what the terminal holds is the live player's.
void JournalConsole::dropTyping() {
    if (!session_.replaying()) {
        live_.dropTyping();
    }
}

int JournalConsole::waitKey() {
    if (session_.replaying() && session_.answersLeft()) {
        return ' '; // any key does the same, so none was kept
    }
    // A key wait the journal ends in, or one after it: the player presses the key.
    session_.goLive(live_);
    return live_.waitKey();
}

ScopedJournal::ScopedJournal(JournalSession& session, JournalConsole& console) {
    installedSession = &session;
    installedConsole = &console;
}

ScopedJournal::~ScopedJournal() {
    installedSession = nullptr;
    installedConsole = nullptr;
}

JournalSession* activeJournal() {
    return installedSession;
}

void finishJournal() {
    if (installedSession != nullptr) {
        installedSession->sink().remove();
    }
}

void showReplayedScreen() {
    if (installedSession != nullptr && installedSession->replaying()) {
        installedSession->goLive(installedConsole->live());
    }
}

void reportJournal(bool hintWanted) {
    if (installedSession == nullptr) {
        return;
    }
    JournalSession& session = *installedSession;
    session.showNotice(); // a run that never cleared the screen
    const JournalSink& sink = session.sink();
    const std::string setAside = sink.setAside();
    if (!setAside.empty()) {
        std::cerr << "zantrovell: the unfinished game before this one is kept; continue it with: "
                  << shown(session.command) << " --resume=" << shown(setAside) << std::endl;
    }
    const std::string failure = sink.failure();
    if (!failure.empty()) {
        std::cerr << "zantrovell: this game could not be kept: " << shown(failure) << std::endl;
    } else if (sink.cutShort()) {
        std::cerr << "zantrovell: this game could not be kept whole: its journal reached 16 MiB"
                  << std::endl;
    }
    if (hintWanted && sink.kept()) {
        std::cerr << resumeHint(session.command, sink.keptIn()) << std::flush;
    }
}

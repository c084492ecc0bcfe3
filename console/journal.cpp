#include "console/journal.h"

#include "console/random.h"
#include "console/utf8.h"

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

void appendEcho(std::string& screen, std::string_view typed) {
    for (size_t at = 0; at < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[at]);
        if (c == '\n' || c == '\t' || (c >= ' ' && c < 0x7f)) {
            screen += static_cast<char>(c);
            ++at;
        } else if (c < ' ' || c == 0x7f) {
            // A terminal echoes a control character as ^X; a journal from elsewhere must not
            // reach the terminal as an escape sequence.
            screen += '^';
            screen += static_cast<char>(c ^ 0x40);
            ++at;
        } else {
            // Beyond ASCII only a whole printable character: never a C1 control.
            const Utf8Character character = decodeUtf8(typed.substr(at));
            if (character.valid && character.point >= 0xA0) {
                screen.append(typed.substr(at, character.length));
                at += character.length;
            } else {
                screen += '?';
                ++at;
            }
        }
    }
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
        appendEcho(screen_, std::string_view(into, length));
    }
    return length;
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

bool gameIsKept() {
    return installedSession != nullptr && installedSession->sink().kept();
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

void reportJournal(bool resumeHint) {
    if (installedSession == nullptr) {
        return;
    }
    const JournalSink& sink = installedSession->sink();
    const std::string failure = sink.failure();
    if (!failure.empty()) {
        std::cerr << "zantrovell: this game could not be kept: " << failure << std::endl;
    } else if (resumeHint && sink.kept()) {
        std::cerr << kResumeHint << std::endl;
    }
}

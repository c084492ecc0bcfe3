// The journal: a game is a pure function of its seed and of the bytes it reads, so the seed and
// every byte read from standard input are all it takes to bring a game back. This file holds
// the format, the session that records and replays, and the console used while replaying; the
// store (console/journal_store.h) keeps the bytes in a platform's folder.
#pragma once

#include "console/console.h"
#include "console/streams.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The first line of every journal; the version number and a newline follow it.
inline constexpr std::string_view kJournalMagic = "zantrovell journal ";
inline constexpr std::string_view kJournalVersion = "1";

// What a run that leaves its game unfinished says on a terminal: the command that continues
// it, with the program named as it was invoked, and the file when the game is not the current
// one. Ends with a newline.
std::string resumeHint(std::string_view command, std::string_view file);

// The two header lines of a journal for a run seeded with seed.
std::string journalHeader(uint32_t seed);

enum class JournalDamage { none, empty, notAJournal, otherVersion, cutInHeader, badSeed };

// A journal read back. The answers are a view into the bytes given to readJournal: the body is
// raw bytes, so any prefix of it (a last write cut short) is a valid journal.
struct JournalContents {
    JournalDamage damage = JournalDamage::none;
    std::string version; // as found, for the message about another version
    uint32_t seed = 0;
    std::string_view answers;
};

JournalContents readJournal(std::string_view bytes);

// The damage in a few words, for "cannot resume FILE: ...".
std::string describeDamage(const JournalContents& contents);

// Where a session's bytes are kept: a file, the page's storage, or a string in the tests.
class JournalSink {
  public:
    virtual ~JournalSink() = default;
    // Adds bytes at the end. Once it has failed it stays failed and keeps nothing more.
    virtual void append(std::string_view bytes) = 0;
    // The game is finished: nothing is left to resume.
    virtual void remove() = 0;
    // True when an unfinished game can be resumed from what has been kept.
    virtual bool kept() const = 0;
    // Empty, or why the game could not be kept, in a few words.
    virtual std::string failure() const = 0;
    // Where the game is kept when it is not the current game, "" when it is.
    virtual std::string keptIn() const { return ""; }
    // Where the unfinished game this one replaced was set aside, "" when none was.
    virtual std::string setAside() const { return ""; }
    // Whether the journal stopped growing at its bound.
    virtual bool cutShort() const { return false; }
};

// A journal that keeps nothing: for replays, which must never write one, and for tests.
class NoJournal : public JournalSink {
  public:
    void append(std::string_view) override {}
    void remove() override {}
    bool kept() const override { return false; }
    std::string failure() const override { return ""; }
};

// One run's journal: records what the game reads and, while the journal being resumed has bytes
// left, serves them instead of standard input and keeps the output to itself.
class JournalSession {
  public:
    // resuming: replay the answers first, with the output held back until they are used up.
    // echo: standard input is a terminal that shows what is typed on the screen, so the
    // redrawn screen shows the answers too.
    JournalSession(JournalSink& sink, bool resuming, std::string replay, bool echo);

    // The raw streams with the journal between them and the game: reads are served from the
    // replay, then recorded; output is held back while replaying. live: the console the
    // replayed screen is drawn on.
    RawStreams tee(RawStreams raw, Console& live);

    // The program as it was invoked, for the line that says how to continue.
    std::string command = "zantrovell";
    // A line for standard error that the player should see at once: written after the first
    // clear of the screen, which would otherwise wipe it.
    std::string notice;

    // The next replayed line (or as much of it as fits); 0 once the replay is used up, and then
    // the session has gone live.
    size_t replayLine(char* into, size_t size);
    // Bytes read from standard input, kept before the game acts on them.
    void record(const char* bytes, size_t size);

    // While replaying, standard output comes here; only the text since the last clear is kept.
    bool capturing() const { return replaying_; }
    void capture(const char* bytes, size_t size) { screen_.append(bytes, size); }

    bool replaying() const { return replaying_; }
    // True while replayed bytes are left to serve.
    bool answersLeft() const { return next_ < replay_.size(); }
    void screenCleared() { screen_.clear(); }
    // Ends the replay: writes the screen the player last saw (after the live console's clear)
    // and lets the output through from now on.
    void goLive(Console& live);

    JournalSink& sink() { return sink_; }
    // After the screen is cleared live: the notice, once.
    void showNotice();
    // Tells the platform what a signal that ends the run should say, from what is kept.
    void updateHint();

  private:
    JournalSink& sink_;
    std::string replay_;
    size_t next_ = 0;
    bool echo_;
    bool replaying_;
    std::string screen_;
    std::string hint_;
};

// The console while a session replays: no pauses, clears that only forget the screen, key
// waits that return at once. Once the replay is used up (or a key wait finds it used up) every
// call goes to the live console.
class JournalConsole : public Console {
  public:
    JournalConsole(JournalSession& session, Console& live) : session_(session), live_(live) {}
    void pause(int32_t ms) override;
    void clear() override;
    int waitKey() override;
    void dropTyping() override;
    void restore() override { live_.restore(); }
    void keepWindowOpen() override { live_.keepWindowOpen(); }

    Console& live() { return live_; }

  private:
    JournalSession& session_;
    Console& live_;
};

// The session of this run, if any; installed for the lifetime of this object, like a console.
class ScopedJournal {
  public:
    ScopedJournal(JournalSession& session, JournalConsole& console);
    ~ScopedJournal();
    ScopedJournal(const ScopedJournal&) = delete;
    ScopedJournal& operator=(const ScopedJournal&) = delete;
};

// The installed session, or null.
JournalSession* activeJournal();

// The game is finished (the booth's exit): the journal is removed. Nothing without a session.
void finishJournal();

// At the end of the run, before the terminal is restored: a replay that never went live shows
// its screen now.
void showReplayedScreen();

// After the terminal is restored, on standard error: where an unfinished game was set aside,
// why the game could not be kept (whole), and on a terminal how to continue a game left
// unfinished. hintWanted: whether standard error is a terminal someone reads.
void reportJournal(bool hintWanted);

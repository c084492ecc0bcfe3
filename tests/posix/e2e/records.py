#!/usr/bin/env python3
"""Records of finished games, the hall of fame, replays and the game of the day, with the real
program: a won game leaves one private record that --scores lists and --replay plays back; a
game left from the booth leaves none; --daily plays one game a day."""

import os
import stat
import subprocess
import tempfile

import harness
from harness import check

REAL, INSTANT = harness.binaries()

# Seed 7: the cheat password, a Wookie and ten million found, then Baghdad's market on the first
# day, where the finale wins. The name line also carries the personal password of the next game.
WIN = b"Ann\ngrumbelo\n2\n1\n12\nbosco\n1\n12\ntovelk\n10000000\n-1\n1\n0\n2\n"
NEXT_GAME = b"Bo hunter2\n"


def state_home():
    return tempfile.mkdtemp(dir=harness.STATE_HOME)


def play(binary, home, args, answers):
    env = dict(os.environ, XDG_STATE_HOME=home)
    return subprocess.run([binary] + args, input=answers, capture_output=True, env=env,
                          timeout=60)


def records_in(home):
    folder = os.path.join(home, "zantrovell", "games")
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder)
                  if name.endswith(".record"))


def test_a_won_game_leaves_one_private_record_that_scores_lists():
    home = state_home()
    run = play(INSTANT, home, ["--seed", "7"], WIN + NEXT_GAME)
    check(run.returncode == 0, "status %d: %r" % (run.returncode, run.stderr))
    records = records_in(home)
    check(len(records) == 1, "one record: %r" % records)
    folder = os.path.dirname(records[0])
    check(stat.S_IMODE(os.stat(folder).st_mode) == 0o700, "the games folder is private")
    check(stat.S_IMODE(os.stat(records[0]).st_mode) == 0o600, "the record is private")
    with open(records[0], "rb") as f:
        record = f.read()
    check(b"hunter2" not in record and b"Bo" not in record,
          "the record ends where the next game begins: %r" % record[-60:])

    scores = play(REAL, home, ["--scores"], b"")
    check(scores.returncode == 0, "--scores status %d" % scores.returncode)
    rows = scores.stdout.decode().splitlines()
    check(len(rows) == 1, "one row: %r" % rows)
    for part in ("Ann", " won ", "$10,0", "of $2,250,000", "day 1 ", "cheats: grumbelo,tovelk,bosco",
                 "seed 7 ", records[0]):
        check(part in rows[0], "%r in %r" % (part, rows[0]))


def test_the_password_is_not_kept_and_the_replay_holds_every_line():
    home = state_home()
    answers = b"Bo hunter2\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n"
    original = play(INSTANT, home, ["--seed", "7"], answers)
    records = records_in(home)
    check(len(records) == 1, "one record: %r" % records)
    with open(records[0], "rb") as f:
        check(b"hunter2" not in f.read(), "the typed password is in the record")
    replay = play(REAL, home, ["--replay", records[0]], b"")
    check(replay.returncode == 0, "--replay status %d: %r" % (replay.returncode, replay.stderr))
    check(replay.stderr == b"", "no keys line to a pipe: %r" % replay.stderr)
    # The transcript is the original output with each answer written where it was read.
    check(b"What is your name? Bo none\n" in replay.stdout, "the answers are in the transcript")
    typed = answers.replace(b"hunter2", b"none")
    check(len(replay.stdout) == len(original.stdout) + len(typed), "only the answers were added")
    at = 0
    for line in original.stdout.splitlines(keepends=True):
        for byte in line:
            at = replay.stdout.find(bytes([byte]), at) + 1
            check(at > 0, "missing, or out of order: %r" % line)
    check(records_in(home) == records, "--replay keeps nothing")


def test_no_record_for_a_game_left_from_the_booth_or_unfinished():
    home = state_home()
    play(INSTANT, home, ["--seed", "7"], b"Cy\nnope\n3\n6\n")
    play(INSTANT, home, ["--seed", "7"], WIN[:-2])
    check(records_in(home) == [], "records: %r" % records_in(home))
    scores = play(REAL, home, ["--scores"], b"")
    check(scores.returncode == 0 and scores.stdout.count(b"\n") == 1 and
          scores.stdout.startswith(b"No finished games yet"), "%r" % scores.stdout)


def test_damaged_record_is_listed_as_damaged():
    home = state_home()
    play(INSTANT, home, ["--seed", "7"], WIN)
    record = records_in(home)[0]
    with open(record, "r+b") as f:
        f.truncate(os.path.getsize(record) - 3)
    scores = play(REAL, home, ["--scores"], b"")
    check(scores.returncode == 0, "status %d" % scores.returncode)
    check(b"damaged: it does not play to its finale" in scores.stdout, "%r" % scores.stdout)


def test_replay_on_a_terminal_shows_the_screens_and_restores_it():
    home = state_home()
    play(INSTANT, home, ["--seed", "7"], WIN)
    record = records_in(home)[0]
    env = dict(os.environ, XDG_STATE_HOME=home)
    with harness.Game(INSTANT, env=env, args=("--replay", record)) as game:
        game.expect(b"What is your name? Ann")
        game.expect(b"CHEATS ACTIVATED")
        game.expect(b"You've just adopted a faithful wookie")
        game.expect(b"Theres no turning back now...")
        game.expect(b"Ann: GRANNY!!!!")
        check(game.wait_exit() == 0, "status 0 at the record's end")
        check(b"space pauses" in game.stderr_text and b"q quits" in game.stderr_text,
              "the keys line: %r" % game.stderr_text)
        check(harness.cooked(game.slave), "the terminal is put back")
    # The real pace, quit at once with q.
    with harness.Game(REAL, env=env, args=("--replay", record)) as game:
        game.expect(b"ZANTROVELL")
        game.wait_for_key_mode()
        game.send(b"q")
        check(game.wait_exit(timeout=10) == 0, "q ends the replay with status 0")
        check(harness.cooked(game.slave), "q puts the terminal back")
        check(b"CHEATS ACTIVATED" not in game.output, "q came before the end")


def test_the_game_of_the_day():
    def daily(when, *extra):
        env = dict(os.environ, ZANTROVELL_TEST_TIME=str(when))
        return subprocess.run([INSTANT, "--daily"] + list(extra), input=b"Ann\ngrumbelo\n2\n",
                              capture_output=True, env=env, timeout=60)

    midnight = 1797120000  # 2026-12-13 00:00 UTC
    morning = daily(midnight + 60)
    evening = daily(midnight + 86340)
    tomorrow = daily(midnight + 86400)
    check(morning.returncode == 0, "status %d" % morning.returncode)
    check(morning.stdout == evening.stdout, "two runs on one date play the same game")
    check(morning.stdout != tomorrow.stdout, "another date plays another game")
    seeded = subprocess.run([INSTANT, "--seed", "1646848518"], input=b"Ann\ngrumbelo\n2\n",
                            capture_output=True, timeout=60)
    check(seeded.stdout == morning.stdout, "the day's game is the seed the manual's rule gives")
    both = daily(midnight, "--seed", "1")
    check(both.returncode == 2 and both.stdout == b"", "--daily --seed 1: %r" % both.stderr)


harness.run([
    test_a_won_game_leaves_one_private_record_that_scores_lists,
    test_the_password_is_not_kept_and_the_replay_holds_every_line,
    test_no_record_for_a_game_left_from_the_booth_or_unfinished,
    test_damaged_record_is_listed_as_damaged,
    test_replay_on_a_terminal_shows_the_screens_and_restores_it,
    test_the_game_of_the_day,
])

#!/usr/bin/env python3
"""The journal to be trusted, with real processes: a game open on a terminal has one owner, so a
second --resume ends at once and a new game started meanwhile plays unkept without touching the
open game's files; a new game that cannot write (a full disk) and piped runs leave the unfinished
game current; a journal ending in half an answer resumes at the last whole answer; and nothing
from a journal, a typed name or a file name reaches the terminal as a control sequence."""

import os
import signal
import subprocess
import tempfile

import harness
from harness import CITY_MENU, THANKS, check

REAL, INSTANT = harness.binaries()

NOT_KEPT_NOW = b": this game will not be kept"
MARKET_PROMPT = b"Do you wish to <1> buy or <2> sell fruit?"


def state_home():
    home = tempfile.mkdtemp(dir=harness.STATE_HOME)
    env = dict(os.environ, XDG_STATE_HOME=home)
    return env, os.path.join(home, "zantrovell")


def pipe_run(args, stdin, env):
    return subprocess.run([INSTANT] + args, input=stdin, capture_output=True, env=env,
                          timeout=60, start_new_session=True)


def snapshot(folder):
    """Every file of the folder and its bytes."""
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


def journal_of(folder):
    with open(os.path.join(folder, "game.journal"), "rb") as f:
        return f.read()


def open_elsewhere(pid):
    return b"your unfinished game is open elsewhere (process %d)" % pid


def test_a_game_open_on_a_terminal_has_one_owner():
    env, folder = state_home()
    with harness.Game(INSTANT, env=env) as owner:
        harness.start_quickly(owner)
        before = snapshot(folder)
        # Two --resume at once: the second ends at once, naming the owner.
        second = pipe_run(["--resume"], b"3\n6\n", env)
        check(second.returncode == 1 and second.stdout == b"", "status %s" % second.returncode)
        check(second.stderr == b"zantrovell: cannot resume: " + open_elsewhere(owner.proc.pid)
              + b"\n", "%r" % second.stderr)
        # A new game on a terminal says at once that it is not kept, plays, and leaves from the
        # booth without removing anything of the open game.
        with harness.Game(INSTANT, env=env, stderr="tty") as other:
            other.expect(NOT_KEPT_NOW)
            harness.start_quickly(other, "Bo")
            check(harness.quit_from_booth(other) == 0, "the other game's status")
            check(b"this game could not be kept: " + open_elsewhere(owner.proc.pid)
                  in other.output, "said again at the end: %r" % other.output[-300:])
        # Two new games: the piped one is not kept either.
        third = pipe_run(["--seed", "42"], b"Cy\ngrumbelo\n", env)
        check(third.returncode == 0 and NOT_KEPT_NOW in third.stderr, "%r" % third.stderr)
        check(snapshot(folder) == before, "the open game's files changed")
        # The open game plays on, its answers alone in its journal, to the booth's exit.
        owner.type_line("3")
        owner.expect(harness.BOOTH_MENU)
        owner.type_line("0")
        owner.expect(CITY_MENU)
        check(journal_of(folder) == before["game.journal"] + b"3\n0\n", "interleaved")
        check(harness.quit_from_booth(owner) == 0, "the owner's status")
    check(not os.path.exists(os.path.join(folder, "game.journal")), "the finished game is kept")


def test_a_resumed_game_has_one_owner_too():
    env, folder = state_home()
    with harness.Game(INSTANT, env=env) as first:
        harness.start_quickly(first)
        first.kill()
    with harness.Game(INSTANT, env=env, args=["--resume"]) as resumed:
        resumed.expect(CITY_MENU)
        again = pipe_run(["--resume"], b"", env)
        check(again.returncode == 1 and open_elsewhere(resumed.proc.pid) in again.stderr,
              "%s %r" % (again.returncode, again.stderr))
        check(harness.quit_from_booth(resumed) == 0, "status")
    # Once the owner has ended, however it ended, the game is free again.
    check(pipe_run(["--resume"], b"", env).stderr ==
          b"zantrovell: there is no unfinished game to resume\n", "not freed")


def filled_tmpfs():
    """A small tmpfs, or None where the machine does not allow mounting one."""
    point = tempfile.mkdtemp(dir=harness.STATE_HOME)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0700", "tmpfs",
                              point], capture_output=True)
    return point if mounted.returncode == 0 else None


def fill(point):
    try:
        with open(os.path.join(point, "filler"), "wb") as f:
            while True:
                f.write(b"x" * 4096)
                f.flush()
    except OSError:
        pass


def test_a_new_game_that_cannot_write_leaves_the_unfinished_game_current():
    point = filled_tmpfs()
    if point is None:
        print("SKIP the full disk: no tmpfs can be mounted here")
        return
    try:
        env = dict(os.environ, XDG_STATE_HOME=point)
        first = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n"
        cut = pipe_run(["--seed", "5"], first, env)
        check(cut.returncode == 0, "the unfinished game: %r" % cut.stderr)
        folder = os.path.join(point, "zantrovell")
        unfinished = journal_of(folder)
        fill(point)
        with harness.Game(INSTANT, env=env, stderr="pipe") as game:
            harness.start_quickly(game, "Bo")
            check(harness.quit_from_booth(game) == 0, "status")
            check(b"could not be kept" in game.stderr_text and b"No space left on device"
                  in game.stderr_text, "%r" % game.stderr_text)
        check(journal_of(folder) == unfinished, "the unfinished game changed")
        check(sorted(os.listdir(folder)) == ["game.journal", "game.lock"],
              "left behind: %r" % os.listdir(folder))
        whole = pipe_run(["--seed", "5"], first + b"1\n2\n3\n1\n-1\n3\n6\n",
                         dict(os.environ, XDG_STATE_HOME=tempfile.mkdtemp(
                             dir=harness.STATE_HOME)))
        resumed = pipe_run(["--resume"], b"1\n2\n3\n1\n-1\n3\n6\n", env)
        check(resumed.returncode == 0 and resumed.stdout.endswith(
            whole.stdout[len(cut.stdout):]), "not the same game")
    finally:
        subprocess.run(["umount", point])


def test_piped_runs_never_push_the_unfinished_game_aside():
    env, folder = state_home()
    with harness.Game(INSTANT, env=env) as game:
        harness.start_quickly(game)
        game.kill()
    unfinished = journal_of(folder)
    for _ in range(2):
        piped = pipe_run(["--seed", "42"], b"bob\n", env)
        check(piped.returncode == 0, "status %s" % piped.returncode)
    check(journal_of(folder) == unfinished, "the unfinished game changed")
    asides = [name for name in os.listdir(folder) if name.startswith("previous-")]
    check(len(asides) == 2, "the piped games: %r" % asides)
    with harness.Game(INSTANT, env=env, args=["--resume"]) as resumed:
        resumed.expect(CITY_MENU)
        check(b"Chiquita HQ" in resumed.output or b"30 days left" in resumed.output,
              "not the unfinished game: %r" % resumed.output[-200:])
        check(harness.quit_from_booth(resumed) == 0, "status")


def test_half_an_answer_is_dropped_on_resume():
    env, folder = state_home()
    os.makedirs(folder, mode=0o700)
    answers = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n1\n2\n"
    with open(os.path.join(folder, "game.journal"), "wb") as f:
        f.write(b"zantrovell journal 1\nseed 5\n" + answers + b"50")
    with harness.Game(INSTANT, env=env, args=["--resume"]) as game:
        game.expect(b"How many?")
        game.type_line("3")
        game.expect(b"Press <1> to confirm: ")
        game.type_line("1")
        game.expect(b"You just bought 3 ")
        game.expect(MARKET_PROMPT)
        game.kill()
    check(journal_of(folder) == b"zantrovell journal 1\nseed 5\n" + answers + b"3\n1\n",
          "the half answer was glued: %r" % journal_of(folder)[-20:])


def test_nothing_from_outside_reaches_the_terminal_as_a_control_sequence():
    hostile = b"\x1b]2;TITLE\x07\x1b[41m"
    shown = b"^[]2;TITLE^G^[[41m"
    # A name typed, and a name from a journal: written visibly at Zibbo's.
    env, folder = state_home()
    typed = pipe_run(["--seed", "5"], hostile + b"\ngrumbelo\n5\n", env)
    check(shown + b": I have $" in typed.stdout and b"\x1b]" not in typed.stdout,
          "typed: %r" % typed.stdout[-300:])
    with open(os.path.join(folder, "game.journal"), "wb") as f:
        f.write(b"zantrovell journal 1\nseed 5\n" + hostile + b"\ngrumbelo\n")
    with harness.Game(INSTANT, env=env, args=["--resume"]) as game:
        game.expect(CITY_MENU)
        game.type_line("5")
        game.expect(shown + b": I have $")
        check(b"\x1b]" not in game.output and b"\x1b[41m" not in game.output, "escaped")
        game.kill()
    # A file name in a message: escaped, on one line.
    named = pipe_run(["--resume=/nonexistent/\x1b[31mred\nline"], b"", env)
    check(named.returncode == 1 and named.stderr == b"zantrovell: cannot resume "
          b"/nonexistent/\\x1b[31mred\\x0aline: no such file\n", "%r" % named.stderr)


harness.run([
    test_a_game_open_on_a_terminal_has_one_owner,
    test_a_resumed_game_has_one_owner_too,
    test_a_new_game_that_cannot_write_leaves_the_unfinished_game_current,
    test_piped_runs_never_push_the_unfinished_game_aside,
    test_half_an_answer_is_dropped_on_resume,
    test_nothing_from_outside_reaches_the_terminal_as_a_control_sequence,
])

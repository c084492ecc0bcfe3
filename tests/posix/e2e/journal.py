#!/usr/bin/env python3
"""A game that survives: every answer is kept in a journal as it is read, and --resume brings the
game back after end of input, kill -9 at a prompt, at a key wait or during a pause, redrawing
the screen the player last saw. Leaving from the booth removes the journal. A damaged journal
or nothing to resume is one line and status 1; a folder that cannot be written changes nothing
on standard output."""

import os
import re
import signal
import stat
import subprocess
import tempfile
import termios
import time

import harness
from harness import BOOTH_MENU, CITY_MENU, CLEAR, HELP_END, THANKS, check

REAL, INSTANT = harness.binaries()

MARKET_PROMPT = b"Do you wish to <1> buy or <2> sell fruit?"
NOTHING = b"zantrovell: there is no unfinished game to resume\n"
HINT = b"zantrovell: your game is kept; continue it with: " + INSTANT.encode() + b" --resume"


def state_home():
    """An empty state folder of its own, and the environment that points the game at it."""
    home = tempfile.mkdtemp(dir=harness.STATE_HOME)
    env = dict(os.environ, XDG_STATE_HOME=home)
    return env, os.path.join(home, "zantrovell", "game.journal")


def pipe_run(args, stdin, env, binary=None):
    """A run through pipes, by default on the instant build, in a session of its own: no
    controlling terminal, so a key wait passes at once."""
    return subprocess.run([binary or INSTANT] + args, input=stdin, capture_output=True, env=env,
                          timeout=60, start_new_session=True)


def kill_hard(game):
    game.proc.send_signal(signal.SIGKILL)
    game.proc.wait()


def buy_five_at_the_market(game):
    """From the city menu: the market, five apples bought; the market redrawn (seed 5 has apples
    there and no incident on the way in)."""
    game.type_line("2")
    game.expect(MARKET_PROMPT)
    game.type_line("1")
    game.expect(b"Which fruit? ")
    game.type_line("2")
    game.expect(b"How many?")
    game.type_line("5")
    game.expect(b"Press <1> to confirm: ")
    game.type_line("1")
    game.expect(b"You just bought 5 ")
    game.expect(MARKET_PROMPT)


def last_cash(output):
    return re.findall(rb"You have: \$(\d+)", output)[-1]


def test_a_game_cut_by_end_of_input_resumes_to_the_same_end():
    # Cheats, message pauses off, a market visit with its prices and incident, the booth.
    first = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n"
    rest = b"1\n2\n3\n1\n-1\n3\n6\n"
    env, journal = state_home()
    cut = pipe_run([], first, env)
    check(cut.returncode == 0 and cut.stderr == b"", "the cut run: %s %r"
          % (cut.returncode, cut.stderr))
    with open(journal, "rb") as f:
        kept = f.read()
    header = re.match(rb"zantrovell journal 1\nseed (\d+)\n", kept)
    check(header is not None and kept[header.end():] == first, "the journal: %r" % kept[:80])
    seed = header.group(1).decode()

    # The same game without the cut, in a folder of its own.
    whole_env, _ = state_home()
    whole = pipe_run(["--seed", seed], first + rest, whole_env)
    check(whole.returncode == 0 and whole.stdout.endswith(THANKS + b"\n\n\n\n"),
          "the uninterrupted game: %s" % whole.returncode)
    # Output without a journal is the same bytes: the cut run is the start of the whole one.
    check(whole.stdout.startswith(cut.stdout[:-1]), "the cut run's output is not the game's")

    # Resumed in a later second of the calendar: the seed comes from the journal.
    while str(int(time.time())) == seed:
        time.sleep(0.05)
    resumed = pipe_run(["--resume"], rest, env, binary=REAL)
    check(resumed.returncode == 0, "status %s: %r" % (resumed.returncode, resumed.stderr))
    check(resumed.stderr == b"", "error output %r" % resumed.stderr)
    after_cut = whole.stdout[len(cut.stdout) - 1:]
    check(resumed.stdout.endswith(after_cut), "the resumed game went another way:\n%r\n%r"
          % (resumed.stdout[-300:], after_cut[-300:]))
    redrawn = resumed.stdout[:len(resumed.stdout) - len(after_cut)]
    check(len(redrawn) > 0 and cut.stdout[:-1].endswith(redrawn),
          "the redrawn screen is not what the player saw last: %r" % redrawn[-300:])
    check(not os.path.exists(journal), "the booth's exit left the journal")

    again = pipe_run(["--resume"], b"", env)
    check(again.returncode == 1 and again.stdout == b"" and again.stderr == NOTHING,
          "after the booth: %s %r" % (again.returncode, again.stderr))


def test_kill_at_the_market_after_a_purchase_resumes_that_market():
    env, journal = state_home()
    with harness.Game(INSTANT, env=env, args=["--seed", "5"]) as game:
        harness.start_quickly(game)
        buy_five_at_the_market(game)
        cash = last_cash(game.output)
        check(game.quiet_for(0.2), "the market went on writing")
        kill_hard(game)
    check(stat.S_IMODE(os.stat(journal).st_mode) == 0o600, "journal mode %o"
          % stat.S_IMODE(os.stat(journal).st_mode))
    check(stat.S_IMODE(os.stat(os.path.dirname(journal)).st_mode) == 0o700, "folder mode")

    with harness.Game(INSTANT, env=env, args=["--resume"]) as game:
        game.expect(CLEAR)
        game.expect(b"fruit market ---***")
        game.expect(MARKET_PROMPT)
        screen = game.output
        check(screen.startswith(CLEAR) and screen.count(CLEAR) == 1,
              "one clear, then the market: %r" % screen[:200])
        check(last_cash(screen) == cash, "cash %r, was %r" % (last_cash(screen), cash))
        check(b"What is your name?" not in screen, "the start was shown again")
        check(game.quiet_for(0.3), "more than the market was drawn")
        game.type_line("-1")
        game.expect(CITY_MENU)
        status = harness.quit_from_booth(game)
        check(status == 0, "status %s" % status)
    check(not os.path.exists(journal), "the booth's exit left the journal")


def test_kill_at_a_key_wait_resumes_to_that_key_wait():
    env, journal = state_home()
    with harness.Game(INSTANT, env=env) as game:
        harness.start_quickly(game)
        game.type_line("3")
        game.expect(BOOTH_MENU)
        game.type_line("2")
        game.expect(HELP_END)
        game.wait_for_key_mode()
        kill_hard(game)

    with harness.Game(INSTANT, env=env, args=["--resume"]) as game:
        game.expect(CLEAR)
        game.expect(HELP_END)
        game.wait_for_key_mode()  # the key is the player's to press
        game.press_key()
        game.expect(BOOTH_MENU)
        game.type_line("6")
        game.expect(THANKS)
        check(game.wait_exit() == 0, "status %s" % game.proc.returncode)
    check(not os.path.exists(journal), "the booth's exit left the journal")


def test_kill_during_a_pause_resumes_at_once_after_it():
    env, journal = state_home()
    with harness.Game(REAL, env=env) as game:
        harness.start_quickly(game)
        game.type_line("3")
        game.expect(BOOTH_MENU)
        game.type_line("3")
        game.expect(b"Trial and error is risky...")
        kill_hard(game)  # within the five-second message pause

    with harness.Game(REAL, env=env, args=["--resume"]) as game:
        started = time.monotonic()
        game.expect(CLEAR)
        game.expect(BOOTH_MENU)
        took = time.monotonic() - started
        print("the booth came back in %.2f s" % took)
        check(took < 3, "the pause was sat through again (%.1f s)" % took)
        game.type_line("6")
        game.expect(THANKS)
        check(game.wait_exit() == 0, "status %s" % game.proc.returncode)


def test_an_unfinished_game_on_a_terminal_says_how_to_continue():
    env, journal = state_home()
    # End of input (Ctrl-D) at a prompt: the line comes after the game's last end-of-line.
    with harness.Game(INSTANT, env=env, stderr="tty") as game:
        harness.start_quickly(game)
        game.send(game.control_char(termios.VEOF))
        check(game.wait_exit() == 0, "status %s" % game.proc.returncode)
        check(game.output.endswith(HINT + b"\r\n"), "no hint: %r" % game.output[-200:])
    # Ctrl-C at a prompt: ended by the signal as ever, after the line.
    with harness.Game(INSTANT, env=env, stderr="tty", args=["--resume"]) as game:
        game.expect(CITY_MENU)
        game.send(game.control_char(termios.VINTR))
        check(game.wait_exit() == -signal.SIGINT, "status %s" % game.proc.returncode)
        check(HINT in game.output, "no hint after Ctrl-C: %r" % game.output[-200:])
    # The booth's exit leaves nothing to say.
    with harness.Game(INSTANT, env=env, stderr="tty", args=["--resume"]) as game:
        game.expect(CITY_MENU)
        check(harness.quit_from_booth(game) == 0, "status %s" % game.proc.returncode)
        check(HINT not in game.output, "a hint after the booth: %r" % game.output[-200:])


def test_a_damaged_journal_is_one_line_and_stays_as_it_was():
    header = b"zantrovell journal 1\nseed 5\n"
    cases = [
        (b"", b"the journal is empty"),
        (b"zantrovell journ", b"the journal is cut short inside its header"),
        (b"zantrovell journal 1\nseed 5", b"the journal is cut short inside its header"),
        (b"zantrovell journal 2\nseed 5\nAnn\n",
         b"journal format version '2', this program reads version 1"),
        (b"\x00\x01garbage\xff", b"not a zantrovell journal"),
    ]
    for bytes_, problem in cases:
        env, journal = state_home()
        os.makedirs(os.path.dirname(journal), mode=0o700)
        with open(journal, "wb") as f:
            f.write(bytes_)
        os.utime(journal, (1000000000, 1000000000))
        run = pipe_run(["--resume"], b"Ann\n", env)
        expected = b"zantrovell: cannot resume " + journal.encode() + b": " + problem + b"\n"
        check(run.returncode == 1 and run.stdout == b"" and run.stderr == expected,
              "%r: %s %r %r" % (bytes_, run.returncode, run.stdout[:80], run.stderr))
        with open(journal, "rb") as f:
            check(f.read() == bytes_, "%r: the file changed" % bytes_)
        check(os.stat(journal).st_mtime == 1000000000, "%r: the file was touched" % bytes_)
    # A journal cut inside its answers resumes up to its last whole byte: here, inside the name.
    env, journal = state_home()
    os.makedirs(os.path.dirname(journal), mode=0o700)
    with open(journal, "wb") as f:
        f.write(header + b"An")
    run = pipe_run(["--resume"], b"n\ngrumbelo\n3\n6\n", env)
    check(run.returncode == 0 and run.stdout.endswith(THANKS + b"\n\n\n\n"),
          "a journal cut in an answer: %s %r" % (run.returncode, run.stderr))


def test_nothing_to_resume():
    env, _ = state_home()
    run = pipe_run(["--resume"], b"Ann\n", env)
    check(run.returncode == 1 and run.stdout == b"" and run.stderr == NOTHING,
          "%s %r %r" % (run.returncode, run.stdout[:80], run.stderr))
    missing = pipe_run(["--resume=/nonexistent/game.journal"], b"", env)
    check(missing.returncode == 1 and missing.stderr == b"zantrovell: cannot resume "
          b"/nonexistent/game.journal: no such file\n", "%r" % missing.stderr)


def test_an_unwritable_state_folder_changes_nothing_on_standard_output():
    script = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n-1\n3\n6\n"
    env, _ = state_home()
    kept = pipe_run(["--seed", "77"], script, env)
    blocked = tempfile.mktemp(dir=harness.STATE_HOME)
    with open(blocked, "w") as f:
        f.write("a file where the folder should be")
    unwritable = pipe_run(["--seed", "77"], script, dict(env, XDG_STATE_HOME=blocked))
    check(unwritable.returncode == 0, "status %s" % unwritable.returncode)
    check(unwritable.stdout == kept.stdout, "standard output changed")
    check(unwritable.stderr == b"zantrovell: this game could not be kept: " + blocked.encode()
          + b"/zantrovell: Not a directory\n", "error output %r" % unwritable.stderr)
    homeless = {k: v for k, v in env.items() if k not in ("XDG_STATE_HOME", "HOME")}
    nowhere = pipe_run(["--seed", "77"], script, homeless)
    check(nowhere.returncode == 0 and nowhere.stdout == kept.stdout, "without HOME")
    check(nowhere.stderr.count(b"\n") == 1, "one line: %r" % nowhere.stderr)


def set_aside(journal):
    """The games set aside beside the journal, oldest first."""
    folder = os.path.dirname(journal)
    return [os.path.join(folder, name) for name in sorted(os.listdir(folder))
            if name.startswith("previous-")]


def test_a_given_journal_is_continued_at_the_usual_place_and_left_as_it_was():
    env, journal = state_home()
    given = os.path.join(os.path.dirname(os.path.dirname(journal)), "copied.journal")
    original = b"zantrovell journal 1\nseed 42\nAnn\ngrumbelo\n"
    with open(given, "wb") as f:
        f.write(original)
    run = pipe_run(["--resume=" + given], b"2\n", env)
    check(run.returncode == 0 and run.stderr == b"", "%s %r" % (run.returncode, run.stderr))
    with open(given, "rb") as f:
        check(f.read() == original, "the file changed")
    with open(journal, "rb") as f:
        check(f.read() == original + b"2\n", "not continued at the usual place")
    # A run whose answers are not typed never pushes the unfinished game aside: its own copy is
    # kept beside it.
    again = pipe_run(["--resume=" + given], b"3\n", env)
    check(again.returncode == 0, "status %s" % again.returncode)
    with open(journal, "rb") as f:
        check(f.read() == original + b"2\n", "the unfinished game was pushed aside")
    asides = set_aside(journal)
    check(len(asides) == 1, "set aside: %r" % asides)
    with open(asides[0], "rb") as f:
        check(f.read() == original + b"3\n", "the piped run's copy")
    done = pipe_run(["--resume"], b"-1\n3\n6\n", env)
    check(done.returncode == 0 and done.stdout.endswith(THANKS + b"\n\n\n\n"), "resumed again")


harness.run([
    test_a_game_cut_by_end_of_input_resumes_to_the_same_end,
    test_kill_at_the_market_after_a_purchase_resumes_that_market,
    test_kill_at_a_key_wait_resumes_to_that_key_wait,
    test_kill_during_a_pause_resumes_at_once_after_it,
    test_an_unfinished_game_on_a_terminal_says_how_to_continue,
    test_a_damaged_journal_is_one_line_and_stays_as_it_was,
    test_nothing_to_resume,
    test_an_unwritable_state_folder_changes_nothing_on_standard_output,
    test_a_given_journal_is_continued_at_the_usual_place_and_left_as_it_was,
])

#!/usr/bin/env python3
"""The game's options: help and version answer without a game, usage errors end with status 2,
and --seed N plays byte for byte the game that the calendar time N would have seeded."""

import subprocess
import time

import harness
from harness import check

REAL, _ = harness.binaries()

# Answers that reach random screens: the season word, then, with message pauses off after the
# cheat message's one pause, a market visit with its incident and its prices.
SCRIPT = b"Ann\ngrumbelo\n3\n5\n1\n0\n0\n0\n2\n-1\n"
NAME_PROMPT = b"What is your name? "


def test_answers_without_a_game():
    # A name waits on standard input: a program that started a game anyway would ask for it.
    cases = [
        (["--help"], 0, b"Usage: zantrovell [OPTION]...\n", b""),
        (["-h"], 0, b"Usage: zantrovell [OPTION]...\n", b""),
        (["--version"], 0, b"zantrovell ", b""),
        (["-V"], 0, b"zantrovell ", b""),
        (["--bogus"], 2, b"", b"zantrovell: unrecognized option '--bogus'"),
        (["--seed"], 2, b"", b"zantrovell: option '--seed' requires an argument"),
        (["--seed", "abc"], 2, b"", b"zantrovell: invalid seed 'abc'"),
        (["--seed=4294967296"], 2, b"", b"zantrovell: invalid seed '4294967296'"),
        (["Ann"], 2, b"", b"zantrovell: unexpected argument 'Ann'"),
        (["--resume", "--seed", "5"], 2, b"",
         b"zantrovell: options '--resume' and '--seed' cannot be used together"),
        (["--seed=5", "--resume=x.journal"], 2, b"",
         b"zantrovell: options '--resume' and '--seed' cannot be used together"),
    ]
    for args, status, out, err in cases:
        run = subprocess.run([REAL] + args, input=b"Ann\n", capture_output=True, timeout=10)
        shown = " ".join(args)
        check(run.returncode == status, "%s: status %s" % (shown, run.returncode))
        check(run.stdout.startswith(out), "%s: standard output %r" % (shown, run.stdout[:200]))
        check(NAME_PROMPT not in run.stdout, "%s: a game started" % shown)
        check(run.stderr.startswith(err), "%s: error output %r" % (shown, run.stderr))
        if status == 2:
            check(run.stderr.count(b"\n") == 1 and run.stderr.endswith(b"--help')\n"),
                  "%s: one line pointing to --help: %r" % (shown, run.stderr))
    check(subprocess.run([REAL, "--version"], capture_output=True).stdout.count(b"\n") == 1,
          "the version is one line")


def test_usage_errors_show_the_argument_escaped_on_one_line():
    # Arguments as a shell passes them: "$(printf 'a\nb')", $'\e[2J', -é, a long one.
    cases = [
        (b"a\nb", b"zantrovell: unexpected argument 'a\\x0ab' (try 'zantrovell --help')\n"),
        (b"\x1b[2J", b"zantrovell: unexpected argument '\\x1b[2J' (try 'zantrovell --help')\n"),
        (b"-\xc3\xa9", b"zantrovell: invalid option -- '\\xc3\\xa9' (try 'zantrovell --help')\n"),
        (b"--seed=\x9b2J", b"zantrovell: invalid seed '\\x9b2J', not a whole number from 0 to "
         b"4294967295 (try 'zantrovell --help')\n"),
        (b"x" * 5000, b"zantrovell: unexpected argument '" + b"x" * 64 +
         b"...' (try 'zantrovell --help')\n"),
    ]
    for arg, expected in cases:
        run = subprocess.run([REAL.encode(), arg], input=b"Ann\n", capture_output=True,
                             timeout=10)
        check(run.returncode == 2, "%r: status %s" % (arg[:20], run.returncode))
        check(run.stdout == b"", "%r: standard output %r" % (arg[:20], run.stdout[:200]))
        check(run.stderr == expected, "%r: error output %r" % (arg[:20], run.stderr))
        check(b"\x1b" not in run.stderr and b"\x9b" not in run.stderr, "a control byte went out")


def start(args):
    """A game through pipes with the whole script given; its input then ends."""
    proc = subprocess.Popen([REAL] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    proc.stdin.write(SCRIPT)
    proc.stdin.close()
    return proc


def finish(proc):
    out = proc.stdout.read()
    err = proc.stderr.read()
    check(proc.wait(timeout=30) == 0, "exit status %s: %r" % (proc.returncode, err))
    return out


def seeded_by_the_calendar():
    """A game seeded by the calendar time, and that time: the whole second in which it started
    and had written its banner (a run that straddles two seconds is tried again)."""
    for _ in range(3):
        if time.time() % 1 > 0.7:
            # Past the second's first ticks: time() reads a coarse clock that lags a little.
            time.sleep(1.05 - time.time() % 1)
        before = time.time()
        proc = start([])
        first = proc.stdout.read(1)  # the generator is seeded before the banner is drawn
        after = time.time()
        if int(before) == int(after):
            return proc, first, int(before)
        finish(proc)
    raise harness.Failure("no run started within one second of the calendar")


def test_a_given_seed_replays_the_calendars_game():
    calendar, first, seed = seeded_by_the_calendar()
    # Started in a later second, the seeded runs would show a different game if the option
    # were ignored and the calendar time used instead.
    while int(time.time()) <= seed:
        time.sleep(0.05)
    seeded = [start(["--seed", str(seed)]), start(["--seed=%d" % seed])]
    expected = first + finish(calendar)
    check(b"Do you wish to <1> buy or <2> sell fruit?" in expected, "the script reached the "
          "market: %r" % expected[-300:])
    for proc, option in zip(seeded, ("--seed N", "--seed=N")):
        got = finish(proc)
        check(got == expected, "%s with the calendar's second %d: first difference at byte "
              "%d" % (option, seed, next((i for i, (a, b) in enumerate(zip(got, expected))
                                           if a != b), min(len(got), len(expected)))))


if __name__ == "__main__":
    harness.run([
        test_answers_without_a_game,
        test_usage_errors_show_the_argument_escaped_on_one_line,
        test_a_given_seed_replays_the_calendars_game,
    ])

#!/usr/bin/env python3
"""Closing the input ends the program cleanly with status 0: at a prompt at once, during a
pause as soon as the pause is over. Never a loop on a closed input.

The pause test is the suite's one wait through a real five-second message pause, and it times
it; the others that need no pause of the real game run on the instant build when it is given."""

import termios
import time

import harness
from harness import CITY_MENU, check

REAL, INSTANT = harness.binaries()

# Liveness bound, not a speed requirement: a program that spins or waits on a closed input
# never ends at all. Generous, so that it holds on a machine whose every core is busy.
PROMPTLY = 30.0


def test_closed_pipe_at_a_prompt():
    with harness.Game(REAL, stdin="pipe") as game:
        game.expect(b"What is your name? ")
        game.type_line("Ann")
        game.expect(b"PASSWORD to activate cheats:")
        game.close_input()
        closed = time.monotonic()
        status = game.wait_exit(timeout=PROMPTLY)
        print("ended %.2f s after the input closed" % (time.monotonic() - closed))
        check(status == 0, "exit status %s" % status)
        check(game.output.endswith(b"PASSWORD to activate cheats:\r\n"),
              "a last line end and nothing else: %r" % game.output[-60:])
        check(game.stderr_text == b"", "no error output: %r" % game.stderr_text)


def test_closed_pipe_during_a_message_pause_ends_after_the_pause():
    with harness.Game(REAL, stdin="pipe") as game:
        game.expect(b"What is your name? ")
        # Both answers, then the end, while the cheat message's five-second pause runs.
        answered = time.monotonic()
        game.send("Ann\ngrumbelo\n")
        game.close_input()
        game.expect(b"CHEATS ACTIVATED")
        status = game.wait_exit(timeout=5 + PROMPTLY)
        waited = time.monotonic() - answered
        print("ended %.2f s after the answers" % waited)
        check(status == 0, "exit status %s" % status)
        # The default pause is five whole seconds, and a pause never returns early.
        check(waited >= 5.0, "the message pause lasted only %.2f s" % waited)
        # The day's menu was drawn, its read found the end, and the program ended there.
        check(game.output.rstrip(b"\r\n").endswith(b" home"), "ended at the city menu: %r"
              % game.output[-120:])
        check(CITY_MENU in game.output, "reached the city menu")


def test_end_of_file_key_at_a_prompt():
    with harness.Game(REAL) as game:
        modes_before = termios.tcgetattr(game.slave)
        game.expect(b"What is your name? ")
        game.send(game.control_char(termios.VEOF))
        closed = time.monotonic()
        status = game.wait_exit(timeout=PROMPTLY)
        print("ended %.2f s after the end-of-file key" % (time.monotonic() - closed))
        check(status == 0, "exit status %s" % status)
        check(game.output.endswith(b"What is your name? \r\n"), "a last line end: %r"
              % game.output[-60:])
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def test_no_terminal_at_all_the_key_wait_passes_and_input_end_exits():
    # Everything from pipes and no controlling terminal: the help text's key wait cannot
    # block, and the script runs to its end.
    with harness.Game(INSTANT or REAL, stdin="pipe", stdout="pipe", tty=False) as game:
        game.send("Ann\ngrumbelo\n3\n5\n1\n0\n0\n2\n0\n")
        game.close_input()
        status = game.wait_exit(timeout=5 + PROMPTLY)
        check(status == 0, "exit status %s" % status)
        check(game.output.count(harness.HELP_END) == 1, "the help text was shown")
        check(game.output.rstrip(b"\n").endswith(b" home"), "ended at the city menu: %r"
              % game.output[-120:])


if __name__ == "__main__":
    harness.run([
        test_closed_pipe_at_a_prompt,
        test_closed_pipe_during_a_message_pause_ends_after_the_pause,
        test_end_of_file_key_at_a_prompt,
        test_no_terminal_at_all_the_key_wait_passes_and_input_end_exits,
    ])

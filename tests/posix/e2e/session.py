#!/usr/bin/env python3
"""A short session on a real terminal: start, the options editor, a market visit, the way out.
Runs on the instant build when it is given; the terminal is the real one in both."""

import termios

import harness
from harness import BOOTH_MENU, CITY_MENU, CLEAR, THANKS, check

REAL, INSTANT = harness.binaries()


def test_short_session_ends_with_the_thanks_and_status_zero():
    with harness.Game(INSTANT or REAL) as game:
        modes_before = termios.tcgetattr(game.slave)
        harness.start_quickly(game)
        check(b"Chiquita HQ\t\t\t\t30 days left" in game.output, "first header")

        # Message pauses off first, so the rest of the session runs at typing speed.
        harness.set_message_delay(game, "0")

        game.type_line("2")
        game.expect(b" fruit market ---***")
        game.expect(b"Do you wish to <1> buy or <2> sell fruit?")
        game.type_line("-1")
        game.expect(CITY_MENU)
        # Booth and market were two turns of the first day.
        check(game.output.count(b"30 days left") >= 3, "still the first day")

        game.type_line("3")
        game.expect(BOOTH_MENU)
        game.type_line("6")
        game.expect(THANKS)
        status = game.wait_exit()

        check(status == 0, "exit status %s" % status)
        check(game.output.endswith(CLEAR + THANKS + b"\r\n\r\n\r\n\r\n"),
              "the screen is cleared, then the thanks and four line ends close the output: %r"
              % game.output[-80:])
        check(game.stderr_text == b"", "nothing on the error stream: %r" % game.stderr_text)
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


if __name__ == "__main__":
    harness.run([test_short_session_ends_with_the_thanks_and_status_zero])

#!/usr/bin/env python3
"""The help text's key wait on a real terminal: one key ends it, no Enter, no echo, nothing
typed earlier counts as the key, and nothing of the key reaches the next prompt. Runs on the
instant build when it is given: its key wait is the real terminal's, only the pauses are
skipped."""

import time

import harness
from harness import BOOTH_MENU, CLEAR, EDITOR_PROMPT, HELP_END, THANKS, check

REAL, INSTANT = harness.binaries()
BINARY = INSTANT or REAL


def open_booth(game):
    harness.start_quickly(game)
    harness.set_message_delay(game, "0")
    game.type_line("3")
    game.expect(BOOTH_MENU)


def test_one_key_without_enter_ends_the_wait_and_a_typed_ahead_line_does_not():
    with harness.Game(BINARY) as game:
        open_booth(game)
        # The choice and a whole further line arrive before the help text is even written.
        game.send("2\rhello\r")
        game.expect(HELP_END)
        game.wait_for_key_mode()
        check(game.quiet_for(0.5), "the typed-ahead line ended the key wait: %r"
              % game.since_mark())

        game.press_key(b"k")
        game.expect(BOOTH_MENU)
        check(game.output[game.output.rfind(HELP_END) + len(HELP_END):].startswith(CLEAR),
              "the key is not echoed; the booth is redrawn at once")
        game.wait_for_line_mode()

        # The line typed ahead was dropped with the wait: the booth takes the next answer.
        game.type_line("0")
        game.expect(harness.CITY_MENU)
        check(b"You really need help!!" not in game.output, "the typed-ahead line was used")
        check(harness.quit_from_booth(game) == 0, "exit status")


def test_rest_of_the_answer_line_stays_for_the_next_prompt():
    with harness.Game(BINARY) as game:
        open_booth(game)
        # "5" was typed on the help choice's own line: it is already the program's input, so it
        # is not the key, and after the key it is the booth's next answer (the options editor).
        game.type_line("2 5")
        game.expect(HELP_END)
        game.wait_for_key_mode()
        check(game.quiet_for(0.5), "the rest of the line ended the key wait")
        game.press_key(b" ")
        game.expect(EDITOR_PROMPT)
        game.type_line("0")
        game.expect(BOOTH_MENU)
        game.type_line("0")
        game.expect(harness.CITY_MENU)
        check(harness.quit_from_booth(game) == 0, "exit status")


# Keys that send several bytes. Each is a list of writes; the pieces of a split one arrive
# apart, as over a slow line.
SEVERAL_BYTE_KEYS = (
    ("Up arrow", [b"\x1b[A"]),
    ("F1", [b"\x1bOP"]),
    ("F5", [b"\x1b[15~"]),
    ("Ctrl+Right", [b"\x1b[1;5C"]),
    ("Alt+x", [b"\x1bx"]),
    ("Escape alone", [b"\x1b"]),
    ("e acute", ["\u00e9".encode()]),
    ("a paste", [b"2\r6\rhello"]),
    ("Up arrow split by a slow line", [b"\x1b", b"[A"]),
    ("e acute split by a slow line", [b"\xc3", b"\xa9"]),
)


def test_a_key_that_sends_several_bytes_is_one_key():
    with harness.Game(BINARY) as game:
        open_booth(game)
        game.type_line("2")
        game.expect(HELP_END)
        for i, (name, pieces) in enumerate(SEVERAL_BYTE_KEYS):
            game.wait_for_key_mode()
            for piece in pieces:
                game.press_key(piece)
                time.sleep(0.01)
            game.expect(BOOTH_MENU)
            game.wait_for_line_mode()
            # The booth's next answer shows whether anything of the key was left behind.
            last = i == len(SEVERAL_BYTE_KEYS) - 1
            game.type_line("6" if last else "2")
            shown = game.expect_one_of([THANKS if last else HELP_END, b"You really need help"])
            check(shown == 0, "something of %s reached the booth's next answer" % name)
        check(game.wait_exit() == 0, "exit status")


def test_without_a_controlling_terminal_the_key_comes_from_standard_input():
    # Started under setsid: no /dev/tty, but standard input is the terminal the player types on.
    with harness.Game(BINARY, tty=False) as game:
        open_booth(game)
        game.type_line("2")
        game.expect(HELP_END)
        game.wait_for_key_mode()
        check(game.quiet_for(0.3), "the help text was wiped unseen: %r" % game.since_mark())
        game.press_key(b"\x1b[B")
        game.expect(BOOTH_MENU)
        game.wait_for_line_mode()
        game.type_line("6")
        game.expect(THANKS)
        check(game.wait_exit() == 0, "exit status")
        check(b"You really need help" not in game.output, "the key reached the booth")


if __name__ == "__main__":
    harness.run([
        test_one_key_without_enter_ends_the_wait_and_a_typed_ahead_line_does_not,
        test_rest_of_the_answer_line_stays_for_the_next_prompt,
        test_a_key_that_sends_several_bytes_is_one_key,
        test_without_a_controlling_terminal_the_key_comes_from_standard_input,
    ])

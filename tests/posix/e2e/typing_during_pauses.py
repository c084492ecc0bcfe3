#!/usr/bin/env python3
"""Typing nobody asked for is not an answer: on a terminal, what is typed during a pause or a
scene is dropped before the next prompt reads, and echo is off while it would only show what
will not count. Typing ahead of a prompt that follows with no pause is still an answer, and a
pipe is never dropped from.

The table runs on the instant build, whose pauses take no time but drop typing where they end,
as the real terminal's do: keys sent together with the answer that starts a pause are still
unread when it ends. One case waits through real pauses on the real build."""

import termios

import harness
from harness import BOOTH_MENU, CITY_MENU, HELP_END, THANKS, check

REAL, INSTANT = harness.binaries()

NAME_PROMPT = b"What is your name? "
PASSWORD_PROMPT = b"PASSWORD to activate cheats:"
MARKET_HEADER = b" fruit market ---***\t\t30 days left"
CASH_UNCHANGED = b"You have: $10000"
WRONG_BOOTH_ANSWER = b"You really need help!!"
LOST_DAY = b"you lose a day!"
HINT_END = b"the game. Trial and error is risky..."


def at_password(game):
    game.expect(NAME_PROMPT)
    game.type_line("Ann")
    game.expect(PASSWORD_PROMPT)


def at_city(game):
    at_password(game)
    game.type_line("none")  # no cheats: the intro plays, at once on the instant build
    game.expect(CITY_MENU)


def at_booth(game):
    at_city(game)
    game.type_line("3")
    game.expect(BOOTH_MENU)


def enter(game):
    return "\r" if game.stdin_kind == "tty" else "\n"


# (place of the pause, how to get there, the answer that starts it, keys typed during it, the
#  next answer (None: the keys are the answer), what shows the answer taken, what shows the keys
#  taken instead)
TABLE = (
    ("the booth's cheat hint", at_booth, "3", "9", "0", CITY_MENU, WRONG_BOOTH_ANSWER),
    ("the cheat hint, a whole line", at_booth, "3", "2\r", "0", CITY_MENU, HELP_END),
    ("the credits", at_booth, "4", "6\r", "0", CITY_MENU, THANKS),
    ("the intro", at_password, "none", "\x1b[A", "2", MARKET_HEADER, LOST_DAY),
    ("the lost day's message", at_city, "x", "3\r", "2", b" fruit market ---***", BOOTH_MENU),
    # No pause between the answer and the next prompt: typing ahead is an answer.
    ("none: city to booth", at_city, "3", "0\r", None, CITY_MENU, None),
)


def back_to_city_with_the_cash_unchanged(game, seen):
    if seen != CITY_MENU:
        game.expect(b"Do you wish to <1> buy or <2> sell fruit?")
        game.type_line("-1")
        game.expect(CITY_MENU)
    game.type_line("2")
    game.expect(b" fruit market ---***")
    game.expect(CASH_UNCHANGED)
    game.type_line("-1")
    game.expect(CITY_MENU)
    check(harness.quit_from_booth(game) == 0, "exit status")


def test_typing_during_a_pause_is_dropped_before_the_next_prompt():
    for place, reach, answer, typed, following, shown, wrong in TABLE:
        with harness.Game(INSTANT or REAL, args=["--seed", "1"]) as game:
            reach(game)
            # The answer and the keys in one write: the program reads the answer's line alone,
            # and the keys are waiting when the pause ends.
            game.send(answer + "\r" + typed)
            if following is not None:
                game.expect(BOOTH_MENU if reach is at_booth else CITY_MENU)
                game.type_line(following)
            needles = [shown] + ([wrong] if wrong else [])
            check(game.expect_one_of(needles) == 0,
                  "%s: the keys typed during it were an answer" % place)
            back_to_city_with_the_cash_unchanged(game, shown)
            check(not game.output.count(WRONG_BOOTH_ANSWER), "%s: cash taken" % place)


def test_a_pipe_is_never_dropped_from():
    with harness.Game(INSTANT or REAL, stdin="pipe", args=["--seed", "1"]) as game:
        at_booth(game)
        game.send("3\n0\n")  # the hint's pause lies between the two answers
        game.expect(CITY_MENU)
        back_to_city_with_the_cash_unchanged(game, CITY_MENU)


def test_real_pauses_hide_and_drop_what_is_typed():
    with harness.Game(REAL, args=["--seed", "1"]) as game:
        modes_before = termios.tcgetattr(game.slave)
        at_password(game)
        game.type_line("grumbelo")
        game.expect(b"CHEATS ACTIVATED")
        # During the cheat message's five seconds: a key that would join the city's answer.
        wait_for_quiet_mode(game)
        game.press_key(b"9")
        game.expect(CITY_MENU, timeout=30)
        harness.set_message_delay(game, "1")
        game.type_line("3")
        game.expect(BOOTH_MENU)
        game.type_line("3")
        game.expect(HINT_END)
        wait_for_quiet_mode(game)
        game.press_key(b"9")
        game.expect(BOOTH_MENU)
        check(b"9" not in game.output[game.output.rfind(HINT_END):],
              "the key typed during the pause was echoed")
        game.wait_for_line_mode()
        check(termios.tcgetattr(game.slave) == modes_before, "the mode after the pause")
        game.type_line("0")
        check(game.expect_one_of([CITY_MENU, WRONG_BOOTH_ANSWER]) == 0,
              "the key typed during the pause joined the answer")
        game.type_line("2")
        game.expect(b" fruit market ---***\t\t30 days left")
        game.expect(CASH_UNCHANGED)
        game.type_line("-1")
        game.expect(CITY_MENU)
        check(harness.quit_from_booth(game) == 0, "exit status")
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


def test_a_pause_puts_echo_back_for_every_signal_that_ends_or_stops_the_game():
    for name in ("Ctrl-C", "SIGTERM", "Ctrl-Z, a continue, then Ctrl-C"):
        with harness.Game(REAL, job_control=True) as game:
            modes_before = termios.tcgetattr(game.slave)
            at_password(game)
            game.type_line("grumbelo")
            game.expect(b"CHEATS ACTIVATED")
            wait_for_quiet_mode(game)  # the cheat message's five seconds
            job = game.job()
            if name == "Ctrl-C":
                game.send(game.control_char(termios.VINTR))
            elif name == "SIGTERM":
                harness.os.kill(job, harness.signal.SIGTERM)
            else:
                game.send(game.control_char(termios.VSUSP))
                game.wait_for_line_mode()  # while stopped
                check(termios.tcgetattr(game.slave) == modes_before, "the mode while stopped")
                harness.os.killpg(job, harness.signal.SIGCONT)
                wait_for_quiet_mode(game)  # the pause goes on, quiet again
                game.send(game.control_char(termios.VINTR))
            status = game.wait_exit()
            check(status < 0, "%s: status %s" % (name, status))
            check(termios.tcgetattr(game.slave) == modes_before,
                  "%s: terminal left with flags %#o" % (name, harness.line_modes(game.slave)))


def wait_for_quiet_mode(game):
    """Until the terminal shows nothing typed but still edits lines: a pause has begun."""
    deadline = harness.time.monotonic() + 15
    while harness.line_modes(game.slave) & termios.ECHO:
        check(harness.time.monotonic() < deadline, "echo stayed on during the pause")
        game._pump(0.02)
    check(harness.line_modes(game.slave) & termios.ICANON, "line editing stays on")


if __name__ == "__main__":
    harness.run([
        test_typing_during_a_pause_is_dropped_before_the_next_prompt,
        test_a_pipe_is_never_dropped_from,
        test_real_pauses_hide_and_drop_what_is_typed,
        test_a_pause_puts_echo_back_for_every_signal_that_ends_or_stops_the_game,
    ])

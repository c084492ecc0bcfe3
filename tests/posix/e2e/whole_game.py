#!/usr/bin/env python3
"""Whole games on a real terminal, on the instant build (the story's pauses take no time; the
screen clears and the key waits are the real terminal's): a won game with its credits and
passwords, a lost one with Nim, each ended by one key and followed by a new game."""

import termios

import harness
from harness import BOOTH_MENU, CITY_MENU, EDITOR_PROMPT, check

REAL, INSTANT = harness.binaries()


def new_game(game, name, password):
    game.expect(b"What is your name? ")
    game.type_line(name)
    game.expect(b"PASSWORD to activate cheats:")
    game.type_line(password)
    game.expect(CITY_MENU, timeout=30)


def last_day_now(game):
    """Booth, options: no days left after this one (one turn)."""
    game.type_line("3")
    game.expect(BOOTH_MENU)
    game.type_line("5")
    game.expect(EDITOR_PROMPT)
    game.type_line("2")
    game.expect(b"PASSWORD: ")
    game.type_line("kor-vint")
    game.expect(b"Input a new value: ")
    game.type_line("0")
    game.expect(b"<2> # of Days in the game: ............. 0" + game.newline)
    game.expect(EDITOR_PROMPT)
    game.type_line("0")
    game.expect(BOOTH_MENU)
    game.type_line("0")
    game.expect(CITY_MENU)


def waste_turns(game, count):
    for turn in range(count):
        game.type_line("x")
        game.expect(b"you lose a day!")
        if turn < count - 1:
            # Drawn once the message's pause is over: what is typed before is dropped.
            game.expect(CITY_MENU)


def press_to_continue(game):
    game.expect(b"Press any key to continue...")
    game.wait_for_key_mode()
    check(game.quiet_for(0.3), "the wait ended by itself")
    game.press_key(b"q")


def test_won_and_lost_games_each_end_on_a_key_and_start_a_new_game():
    with harness.Game(INSTANT) as game:
        modes_before = termios.tcgetattr(game.slave)

        # First game of the run: Baghdad's worth is still 0, so any cash wins.
        new_game(game, "Ann", "none")
        check(b"Ann: Hi Granny, Wassup?" in game.output, "the intro played")
        last_day_now(game)
        waste_turns(game, 4)
        game.expect(b"Theres no turning back now")
        game.expect(b"\t\t LATER that day, at 'Gorvath's.....")
        game.expect(b"\t\t\tDeBugger: Joss Penwarle")
        game.expect(b"'kor-vint'...allows you to edit options")
        press_to_continue(game)

        # Second game: a market visit prices Baghdad, so the same cash now loses.
        new_game(game, "Bea", "none")
        game.type_line("2")
        game.expect(b"Do you wish to <1> buy or <2> sell fruit?")
        game.type_line("-1")
        game.expect(CITY_MENU)
        last_day_now(game)
        waste_turns(game, 3)
        game.expect(b"\tThese are conterfeit!!!!! Get him!!")
        press_to_continue(game)
        game.expect(b"Bwa HA HA")
        game.expect(b"What is your name? ")
        game.type_line("Bea")
        for pile, stones in (("0", "3"), ("1", "5"), ("2", "8")):
            game.expect(b"Which pile would you like to remove stones from? ")
            game.type_line(pile)
            game.expect(b"And how many stones would you like to remove? ")
            game.type_line(stones)
        game.expect(b"I SURVIVED NIM!!")

        # Third game, straight to the way out.
        game.expect(b"ZANTROVELL")
        new_game(game, "Cy", "grumbelo")
        check(harness.quit_from_booth(game) == 0, "exit status")
        check(game.stderr_text == b"", "error output: %r" % game.stderr_text)
        check(termios.tcgetattr(game.slave) == modes_before, "terminal left as it was found")


if __name__ == "__main__" and INSTANT is None:
    print("no instant build given; skipped")
elif __name__ == "__main__":
    harness.run([test_won_and_lost_games_each_end_on_a_key_and_start_a_new_game])

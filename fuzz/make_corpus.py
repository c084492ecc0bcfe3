#!/usr/bin/env python3
"""Builds the fuzz seed corpus from the answers that the scripted tests type.

Each test file's scripts start at the screen that file exercises; a route of answers from
program start to that screen is put in front, so that every seed is a whole run's input.
Usage: fuzz/make_corpus.py (from anywhere); rewrites fuzz/corpus/tests-*.
"""

import glob
import hashlib
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

START = "Ann\ngrumbelo\n"
# Into the losing finale of a first game: price Baghdad at a market, no days left, three
# wasted turns; the key wait passes at once in the fuzzer.
TO_NIM = "Ann\nnope\n2\n-1\n3\n5\n2\nkor-vint\n0\n0\n0\nx\nx\nx\n"

ROUTES = {
    "airport": START + "1\n",
    "city_menu": START,
    "finale": TO_NIM,
    "info_booth": START + "3\n",
    "market": START + "2\n",
    "nim": TO_NIM,
    "services": START + "5\n",
}
WHOLE = {"game_state", "input", "startup", "whole_game"}

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
REPEAT = re.compile(r'repeat\(\s*"((?:[^"\\\n]|\\.)*)"\s*,\s*(\d+)\s*\)')
SCRIPTED = re.compile(r"Scripted\s+\w+\s*\(")
CONSTANT = re.compile(r'(?:const\s+)?(?:char\s*\*\s*const|std::string|char)\s+(k\w+)(?:\[\])?'
                      r'\s*=\s*((?:\s*"(?:[^"\\\n]|\\.)*")+)\s*;')


def unescape(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1")


def first_argument(source, start):
    """The text of the call's first argument, from just after its opening parenthesis."""
    depth, i = 0, start
    in_string = False
    while i < len(source):
        c = source[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return source[start:i]
            depth -= 1
        elif c == "," and depth == 0:
            return source[start:i]
        i += 1
    return ""


def evaluate(argument, constants):
    """The bytes a script argument stands for, as far as plain literals, repeat() calls and
    named string constants tell; None for anything computed otherwise."""
    out = b""
    rest = argument
    pieces = re.split(r"\+", rest)
    for piece in pieces:
        piece = piece.strip()
        m = REPEAT.fullmatch(piece)
        if m:
            out += unescape(m.group(1)) * int(m.group(2))
            continue
        piece = re.sub(r"^std::string\((.*)\)$", r"\1", piece).strip()
        if piece in constants:
            out += constants[piece]
            continue
        literals = LITERAL.findall(piece)
        if literals and LITERAL.sub("", piece).strip() == "":
            out += b"".join(unescape(x) for x in literals)
            continue
        return None
    return out


TABLE_ROW = re.compile(r"^\s*\{.*$", re.M)


def scripts(path):
    source = open(path, encoding="utf-8").read()
    source = re.sub(r"//[^\n]*", "", source)  # comments between the pieces of a script
    constants = {name: b"".join(unescape(x) for x in LITERAL.findall(body))
                 for name, body in CONSTANT.findall(source)}
    found = []
    for m in SCRIPTED.finditer(source):
        value = evaluate(first_argument(source, m.end()), constants)
        if value:
            found.append(value)
    # Scripts kept in tables of cases, one row per line: the rows' typed answers.
    for row in TABLE_ROW.findall(source):
        for literal in LITERAL.findall(row):
            if "\\n" in literal:
                found.append(unescape(literal))
    return found


def main():
    for old in glob.glob(os.path.join(CORPUS, "tests-*")):
        os.remove(old)
    written = 0
    seen = set()
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "*.cpp"))):
        base = os.path.splitext(os.path.basename(path))[0]
        if base not in ROUTES and base not in WHOLE:
            continue
        route = ROUTES.get(base, "").encode()
        for script in scripts(path):
            data = route + script
            digest = hashlib.sha1(data).hexdigest()[:12]
            if digest in seen:
                continue
            seen.add(digest)
            with open(os.path.join(CORPUS, "tests-%s-%s" % (base, digest)), "wb") as f:
                f.write(data)
            written += 1
    print("%d seeds written to %s" % (written, CORPUS))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The Windows zip (cpack in build-windows) holds what a player needs: the exe, a README.txt,
the manual as one styled page with its Windows section, the licence and the third-party
notices; its text files begin with a UTF-8 byte order mark and end their lines in CR LF, as
Notepad expects; the exe carries its manifest, and is the stripped build with no time in its
header (PE time stamp 0), so that two packagings give the same bytes.

usage: package.py ZIP
"""

import struct
import sys
import zipfile

from exe import manifest_failures

BOM = b"\xef\xbb\xbf"

TEXTS = {
    "README.txt": [b"Ctrl-Z then Enter", b"Ctrl-C", b"SmartScreen", b"zantrovell.html"],
    "LICENSE.txt": [b"MIT License", b"Copyright (c) 2026 the Zantrovell authors"],
    "THIRD-PARTY-NOTICES.txt": [b"winpthreads", b"MinGW-w64 runtime", b"Lockless Inc."],
}
MANUAL = [b"<style>", b"id=\"THE_WINDOWS_EDITION\"", b"STATUS_CONTROL_C_EXIT", b"zantrovell.html"]


def exe_failures(exe):
    """The header of the zipped exe: a PE file with time stamp 0 and no symbol table."""
    if exe[:2] != b"MZ" or len(exe) < 0x40:
        return ["zantrovell.exe: not an MZ executable"]
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[pe:pe + 4] != b"PE\0\0":
        return ["zantrovell.exe: no PE header"]
    stamp, symbols = struct.unpack_from("<II", exe, pe + 8)
    failures = []
    if stamp != 0:
        failures.append(f"zantrovell.exe: PE time stamp {stamp:#x}, not 0")
    if symbols != 0:
        failures.append("zantrovell.exe: not stripped (a symbol table)")
    return failures


def main():
    failures = []
    with zipfile.ZipFile(sys.argv[1]) as archive:
        files = {name.split("/", 1)[1]: name for name in archive.namelist() if "/" in name}
        for wanted in ["zantrovell.exe", "zantrovell.html", *TEXTS]:
            if wanted not in files:
                failures.append(f"no {wanted} in the zip")
        for name, needles in TEXTS.items():
            if name not in files:
                continue
            text = archive.read(files[name])
            if not text.startswith(BOM):
                failures.append(f"{name}: no UTF-8 byte order mark")
            if b"\n" in text.replace(b"\r\n", b"") or not text.endswith(b"\r\n"):
                failures.append(f"{name}: a line that does not end in CR LF")
            failures += [f"{name}: no {needle!r}" for needle in needles if needle not in text]
        if "zantrovell.exe" in files:
            exe = archive.read(files["zantrovell.exe"])
            failures += exe_failures(exe)
            failures += [f"zantrovell.exe: {failure}" for failure in manifest_failures(exe)]
        if "zantrovell.html" in files:
            page = archive.read(files["zantrovell.html"])
            failures += [f"zantrovell.html: no {needle!r}" for needle in MANUAL
                         if needle not in page]
            if b"/dev/tty" in page and b"THE_WINDOWS_EDITION" not in page:
                failures.append("zantrovell.html speaks of /dev/tty without the Windows section")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{sys.argv[1]}: {', '.join(sorted(files))}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

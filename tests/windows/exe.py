#!/usr/bin/env python3
"""The exe describes itself: no link time in its header (so that two builds of the same sources
are the same file), the subsystem version of the oldest Windows that has everything it imports,
and a version resource with the project's version.

usage: exe.py ZANTROVELL_EXE VERSION
"""

import struct
import sys

VISTA = (6, 0)
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def main():
    exe, version = sys.argv[1], sys.argv[2]
    with open(exe, "rb") as file:
        data = file.read()
    failures = []

    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        print(f"FAIL: {exe} is no PE file")
        return 1
    coff = header + 4
    link_time = struct.unpack_from("<I", data, coff + 4)[0]
    optional = coff + 20
    os_version = struct.unpack_from("<HH", data, optional + 40)
    subsystem_version = struct.unpack_from("<HH", data, optional + 48)
    if link_time != 0:
        failures.append(f"the header holds a link time, {link_time}")
    if subsystem_version != VISTA or os_version != VISTA:
        failures.append(f"subsystem version {subsystem_version}, system version {os_version}, "
                        f"not Vista's {VISTA} (GetTickCount64 came with it)")
    if b"GetTickCount64" not in data:
        failures.append("GetTickCount64 no longer imported: the oldest system may be older")

    at = data.find(FIXED_FILE_INFO)
    wanted = tuple(int(part) for part in version.split(".")) + (0,)
    if at < 0:
        failures.append("no version resource")
    else:
        most, least = struct.unpack_from("<II", data, at + 8)
        found = (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)
        if found != wanted:
            failures.append(f"file version {found}, not {wanted}")
    for name in ("FileVersion", "ProductVersion"):
        entry = (name + "\0").encode("utf-16-le")
        at = data.find(entry)
        value = version.encode("utf-16-le")
        # The value follows the name, aligned to 4 bytes from the resource's start.
        if at < 0 or value not in data[at + len(entry):at + len(entry) + 4 + len(value)]:
            failures.append(f"no {name} {version} in the version resource")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"no link time, subsystem {VISTA}, version {version} in the resource")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

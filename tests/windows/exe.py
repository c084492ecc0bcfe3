#!/usr/bin/env python3
"""The exe describes itself: no link time in its header (so that two builds of the same sources
are the same file), the subsystem version of the oldest Windows that has everything it imports,
a version resource with the project's version, and an application manifest (UTF-8 as the code
page, long paths, the supported systems).

usage: exe.py ZANTROVELL_EXE VERSION
"""

import struct
import sys

VISTA = (6, 0)
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)
RT_MANIFEST = 24
MANIFEST_NEEDLES = [
    b'<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8'
    b'</activeCodePage>',
    b'<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true'
    b'</longPathAware>',
    b'<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>',  # Windows 10 and 11
    b'<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>',  # Windows 7
]


def manifest(data):
    """The bytes of the exe's manifest resource (type 24, id 1), or None: found through the
    resource directory, as Windows finds it, not by a search through the file."""
    header = struct.unpack_from("<I", data, 0x3C)[0]
    coff = header + 4
    sections, optional_size = struct.unpack_from("<H", data, coff + 2)[0], \
        struct.unpack_from("<H", data, coff + 16)[0]
    optional = coff + 20
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        return None  # not PE32+
    rva, size = struct.unpack_from("<II", data, optional + 112 + 2 * 8)
    if rva == 0:
        return None
    table = optional + optional_size

    def offset(address):
        for i in range(sections):
            entry = table + 40 * i
            virtual_size, virtual, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            if virtual <= address < virtual + max(virtual_size, raw_size):
                return raw + address - virtual
        return None

    root = offset(rva)

    def entry(directory, wanted):
        named, ids = struct.unpack_from("<HH", data, directory + 12)
        for i in range(named + ids):
            ident, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            if wanted is None or ident == wanted:
                return target
        return None

    level = root
    for wanted in (RT_MANIFEST, 1, None):
        target = entry(level, wanted)
        if target is None:
            return None
        level = root + (target & 0x7FFFFFFF)
    data_rva, data_size = struct.unpack_from("<II", data, level)
    start = offset(data_rva)
    return None if start is None else data[start:start + data_size]


def manifest_failures(data):
    found = manifest(data)
    if found is None:
        return ["no manifest resource"]
    return [f"the manifest has no {needle.decode()}" for needle in MANIFEST_NEEDLES
            if needle not in found]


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

    failures += manifest_failures(data)

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"no link time, subsystem {VISTA}, version {version} in the resource, a manifest")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

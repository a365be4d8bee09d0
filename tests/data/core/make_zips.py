#!/usr/bin/env python3
"""Makes the zip fixtures of the core tests with Python's own zipfile module.

Run from this folder: python3 make_zips.py
"""
import stat
import zipfile


def entry(name, mode):
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    info.create_system = 3  # unix, so the mode bits below count
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def hostile():
    with zipfile.ZipFile("hostile.zip", "w") as z:
        z.writestr(entry("ok.txt", 0o100644), "fine")
        z.writestr(entry("../escape1.txt", 0o100644), "out")
        z.writestr(entry("a/../../escape2.txt", 0o100644), "out")
        z.writestr(entry("a/b/../../../escape3.txt", 0o100644), "out")
        z.writestr(entry("/abs/inside.txt", 0o100644), "rooted")
        z.writestr(entry("link", stat.S_IFLNK | 0o777), "/etc/passwd")
        z.writestr(entry("dirlink", stat.S_IFLNK | 0o777), "..")
        z.writestr(entry("dirlink/escape4.txt", 0o100644), "out")
        z.writestr(entry("a/..", 0o100644), "dot-dot file name")
        z.writestr(entry("last.txt", 0o100644), "end")


def bomb():
    # 64 MiB of zeros inflate from about 64 KiB.
    with zipfile.ZipFile("bomb.zip", "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr(entry("small.txt", 0o100644), "x")
        z.writestr(entry("zeros.bin", 0o100644), bytes(64 << 20))


def folders_only():
    with zipfile.ZipFile("folders.zip", "w") as z:
        for name in ("top/", "top/inner/", "other/"):
            z.writestr(entry(name, stat.S_IFDIR | 0o755), "")


def damaged():
    # The third entry's data is damaged after writing: inflating it fails its CRC check.
    with zipfile.ZipFile("damaged.zip", "w") as z:
        z.writestr(entry("one.txt", 0o100644), "first file " * 50)
        z.writestr(entry("two.txt", 0o100644), "second file " * 50)
        three = entry("three.txt", 0o100644)
        three.compress_type = zipfile.ZIP_STORED
        z.writestr(three, "third file " * 500)
    data = bytearray(open("damaged.zip", "rb").read())
    at = data.find(b"three.txt") + len("three.txt") + 40
    for i in range(at, at + 8):
        data[i] ^= 0x55
    open("damaged.zip", "wb").write(bytes(data))
    # The same archive cut in the middle of its last entry: no central directory remains.
    open("truncated.zip", "wb").write(bytes(data[: at + 20]))


hostile()
bomb()
folders_only()
damaged()

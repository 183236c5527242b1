#!/usr/bin/env python3
"""Writes a Windows icon file holding the game's own PNG icons, each as it is (an icon may hold
PNG images whole since Windows Vista), so that Explorer and the task bar show the program's icon.
    mkico.py OUT.ico ICON.png...
"""
import struct
import sys


def png_size(data: bytes, name: str) -> tuple:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"mkico: {name} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit("usage: mkico.py OUT.ico ICON.png...")
    images = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        width, height = png_size(data, name)
        if width > 256 or height > 256:
            sys.exit(f"mkico: {name} is {width}x{height}; an icon is at most 256x256")
        images.append((width, height, data))
    images.sort(key=lambda image: image[0])
    # The header, one entry an image (0 stands for 256), then the images.
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, height, data in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Makes the two sample bitmaps: 32-bit, 320 x 240, bottom-up, BI_RGB.

rings.bmp holds coloured concentric rings, tiles.bmp a tilted checkerboard of
soft gradients; their exclusive-or is a moire of both.
"""
import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 320, 240


def write_bmp(path: Path, pixel) -> None:
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up: the last row first
        rows.append(b"".join(struct.pack("<BBBB", *pixel(x, y), 0) for x in range(WIDTH)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    path.write_bytes(header + info + data)


def rings(x: int, y: int):
    r = math.hypot(x - WIDTH / 2, y - HEIGHT / 2)
    return (int(127 + 127 * math.sin(r / 6)),              # blue
            int(127 + 127 * math.sin(r / 9 + 2)),          # green
            int(127 + 127 * math.sin(r / 13 + 4)))         # red


def tiles(x: int, y: int):
    u, v = (x * 0.94 + y * 0.34) / 40, (-x * 0.34 + y * 0.94) / 40
    on = (math.floor(u) + math.floor(v)) % 2
    fade = int(255 * (u % 1))
    return (255 - fade, fade, 255 * on) if on else (fade, 64, 255 - fade)


if __name__ == "__main__":
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    write_bmp(folder / "rings.bmp", rings)
    write_bmp(folder / "tiles.bmp", tiles)

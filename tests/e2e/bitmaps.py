"""Small Windows bitmaps for the tests, and what the program must show for two."""
import os
import struct
from pathlib import Path

FILE_HEADER = struct.Struct("<2sIHHI")        # bfType, bfSize, two reserved, bfOffBits
INFO_HEADER = struct.Struct("<IiiHHIIiiII")   # BITMAPINFOHEADER, 40 bytes


def write_bitmap(path, width, height, pixel, bits=32, top_down=False):
    """Writes an uncompressed bitmap; pixel(x, y) gives (r, g, b) with y = 0 on top."""
    pixel_bytes = bits // 8
    padding = -width * pixel_bytes % 4
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r, 0)[:pixel_bytes])
        rows.append(bytes(row) + bytes(padding))
    if not top_down:
        rows.reverse()
    data = b"".join(rows)
    info = INFO_HEADER.pack(40, width, -height if top_down else height, 1, bits, 0, len(data),
                            2835, 2835, 0, 0)
    offset = FILE_HEADER.size + len(info)
    header = FILE_HEADER.pack(b"BM", offset + len(data), 0, 0, offset)
    Path(path).write_bytes(header + info + data)


def write_blank_bitmap(path, width, height):
    """Writes a 32-bit bitmap whose pixels are a hole in the file: no room on the
    disk, and zeros to the program, however large."""
    pixel_bytes = 4 * width * height
    offset = FILE_HEADER.size + INFO_HEADER.size
    Path(path).write_bytes(FILE_HEADER.pack(b"BM", offset + pixel_bytes, 0, 0, offset)
                           + INFO_HEADER.pack(40, width, height, 1, 32, 0, pixel_bytes, 0, 0, 0,
                                              0))
    os.truncate(path, offset + pixel_bytes)


def dimensions(path):
    """biWidth and biHeight, as the file holds them; only the headers are read."""
    with open(path, "rb") as file:
        headers = file.read(FILE_HEADER.size + INFO_HEADER.size)
    return INFO_HEADER.unpack_from(headers, FILE_HEADER.size)[1:3]


def displayed_rows(path):
    """A 32-bit bitmap's pixels as rows of 4-byte B, G, R, X pixels, top row first."""
    data = Path(path).read_bytes()
    offset = FILE_HEADER.unpack_from(data)[4]
    _, width, height, _, bits = INFO_HEADER.unpack_from(data, FILE_HEADER.size)[:5]
    if bits != 32:
        raise ValueError(f"{path} has {bits} bits per pixel, not 32")
    stride = 4 * width
    rows = [data[offset + i * stride:offset + (i + 1) * stride] for i in range(abs(height))]
    return rows if height < 0 else rows[::-1]


def xor_as_rgb(path_a, path_b):
    """What the result window shows for two images: their exclusive-or, as R, G, B
    bytes, top row first, with its width and height."""
    rows_a, rows_b = displayed_rows(path_a), displayed_rows(path_b)
    rgb = bytearray()
    for row_a, row_b in zip(rows_a, rows_b):
        for i in range(0, len(row_a), 4):
            blue, green, red = (row_a[i + k] ^ row_b[i + k] for k in range(3))
            rgb += bytes((red, green, blue))
    return len(rows_a[0]) // 4, len(rows_a), bytes(rgb)

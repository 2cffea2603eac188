"""Small Windows bitmaps for the tests, and what the program must show for two."""
import os
import struct
from pathlib import Path

FILE_HEADER = struct.Struct("<2sIHHI")        # bfType, bfSize, two reserved, bfOffBits
INFO_HEADER = struct.Struct("<IiiHHIIiiII")   # BITMAPINFOHEADER, 40 bytes


BI_BITFIELDS = 3
STANDARD_MASKS = (0x00FF0000, 0x0000FF00, 0x000000FF)  # red, green, blue
MASKS = struct.Struct("<III")


def write_bitmap(path, width, height, pixel, bits=32, top_down=False, masks=None, gap=0):
    """Writes a bitmap; pixel(x, y) gives (r, g, b) with y = 0 on top. masks, when
    given, are the red, green and blue masks of a 32-bit BI_BITFIELDS image, 8 bits
    each; gap is the bytes between the headers and the pixels."""
    pixel_bytes = bits // 8
    padding = -width * pixel_bytes % 4
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if masks:
                row += _masked(pixel(x, y), masks)
            else:
                r, g, b = pixel(x, y)
                row += bytes((b, g, r, 0)[:pixel_bytes])
        rows.append(bytes(row) + bytes(padding))
    if not top_down:
        rows.reverse()
    data = b"".join(rows)
    info = INFO_HEADER.pack(40, width, -height if top_down else height, 1, bits,
                            BI_BITFIELDS if masks else 0, len(data), 2835, 2835, 0, 0)
    if masks:
        info += MASKS.pack(*masks)
    offset = FILE_HEADER.size + len(info) + gap
    header = FILE_HEADER.pack(b"BM", offset + len(data), 0, 0, offset)
    Path(path).write_bytes(header + info + bytes(gap) + data)


def _shift(mask):
    return (mask & -mask).bit_length() - 1


def _masked(rgb, masks):
    value = sum(channel << _shift(mask) for channel, mask in zip(rgb, masks))
    return value.to_bytes(4, "little")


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
    """A 32-bit bitmap's pixels as rows of 4-byte B, G, R, X pixels, top row first,
    decoded through its masks when it has them (8 bits each)."""
    data = Path(path).read_bytes()
    offset = FILE_HEADER.unpack_from(data)[4]
    _, width, height, _, bits, compression = INFO_HEADER.unpack_from(data, FILE_HEADER.size)[:6]
    if bits != 32:
        raise ValueError(f"{path} has {bits} bits per pixel, not 32")
    masks = STANDARD_MASKS
    if compression == BI_BITFIELDS:
        masks = MASKS.unpack_from(data, FILE_HEADER.size + INFO_HEADER.size)
    stride = 4 * width
    rows = [_decoded(data[offset + i * stride:offset + (i + 1) * stride], masks)
            for i in range(abs(height))]
    return rows if height < 0 else rows[::-1]


def _decoded(row, masks):
    if masks == STANDARD_MASKS:
        return row
    decoded = bytearray()
    for i in range(0, len(row), 4):
        value = int.from_bytes(row[i:i + 4], "little")
        r, g, b = ((value & mask) >> _shift(mask) for mask in masks)
        decoded += bytes((b, g, r, 0))
    return bytes(decoded)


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

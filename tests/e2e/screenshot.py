"""Screenshots of windows, as ImageMagick's import writes them (binary PPM)."""
import re
from pathlib import Path

# "P6", width, height and the largest value, apart by blanks or comments; one
# blank ends the header (the pixels may begin with a byte that looks blank).
_PPM_HEADER = re.compile(rb"P6(?:\s+|#[^\n]*\n)+(\d+)(?:\s+|#[^\n]*\n)+(\d+)"
                         rb"(?:\s+|#[^\n]*\n)+(\d+)\s")


class Screenshot:
    """The pixels of a window as rows of R, G, B bytes, top row first."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        header = _PPM_HEADER.match(data)
        if header is None or header.group(3) != b"255":
            raise ValueError(f"not an 8-bit PPM screenshot: {data[:20]!r}")
        return cls(int(header.group(1)), int(header.group(2)), data[header.end():])

    def save(self, path):
        Path(path).write_bytes(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)

    def differing_pixels(self, other):
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        return sum(self.rgb[i:i + 3] != other.rgb[i:i + 3] for i in range(0, len(self.rgb), 3))

    def top_left(self, width, height):
        """The top-left width x height pixels of this picture, or None if it is
        smaller."""
        if self.width < width or self.height < height:
            return None
        stride = 3 * self.width
        rows = [self.rgb[y * stride:y * stride + 3 * width] for y in range(height)]
        return Screenshot(width, height, b"".join(rows))

    def scaled(self, factor):
        """This picture with each pixel drawn as a factor x factor block, as a
        display scaled by factor shows a program that is not DPI-aware."""
        row_bytes = 3 * self.width
        rows = []
        for y in range(self.height):
            row = self.rgb[y * row_bytes:(y + 1) * row_bytes]
            wide = b"".join(row[x:x + 3] * factor for x in range(0, row_bytes, 3))
            rows += [wide] * factor
        return Screenshot(self.width * factor, self.height * factor, b"".join(rows))

#!/usr/bin/env python3
"""Writes demoapp.ico beside this script: one 32 x 32 image of 256 colours
(8 bits per pixel), a small window with two buttons on demoapp's green."""
import os
import struct

SIZE = 32

# Palette entries as red, green, blue. The first entries are the picture's
# own colours; the rest is a 6 x 6 x 6 colour cube and greys.
own = [
    (0x00, 0x00, 0x00),  # 0 black: outline
    (0xFF, 0xFF, 0xFF),  # 1 white: button text
    (0x32, 0xE7, 0xA3),  # 2 demoapp's green (red 50, green 231, blue 163)
    (0x1E, 0x45, 0x99),  # 3 title bar
    (0xE1, 0xE1, 0xE1),  # 4 button face
    (0xAD, 0xAD, 0xAD),  # 5 button edge
    (0x90, 0xC8, 0xE8),  # 6 title highlight
]
palette = list(own)
for r in range(6):
    for g in range(6):
        for b in range(6):
            palette.append((r * 51, g * 51, b * 51))
while len(palette) < 256:
    v = (len(palette) - 222) * 255 // 34
    palette.append((v, v, v))
palette = palette[:256]


def pixel(x, y):
    """Colour index of the pixel x, y counted from the top-left corner."""
    if x in (1, 30) or y in (3, 28):
        return 0 if 1 <= x <= 30 and 3 <= y <= 28 else None
    if not (1 < x < 30 and 3 < y < 28):
        return None  # transparent margin
    if y < 9:
        return 6 if y == 4 else 3
    # Two buttons on the green client area.
    for left in (5, 17):
        if left <= x < left + 10 and 19 <= y < 25:
            if x in (left, left + 9) or y in (19, 24):
                return 5
            return 1 if y == 22 and left + 3 <= x <= left + 6 else 4
    return 2


def main():
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bottom-up, as bitmaps are stored
        row = bytearray()
        bits = 0
        for x in range(SIZE):
            p = pixel(x, y)
            row.append(0 if p is None else p)
            bits = bits << 1 | (1 if p is None else 0)
        rows.append(bytes(row))
        mask_rows.append(struct.pack(">I", bits))
    image = b"".join(rows)
    mask = b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(image) + len(mask), 0, 0, 256, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    data = header + colours + image + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(data), 6 + 16)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demoapp.ico")
    with open(path, "wb") as f:
        f.write(directory + data)


if __name__ == "__main__":
    main()

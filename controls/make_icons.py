#!/usr/bin/env python3
"""Draws the palette icons of the shipped control library.

Every icon is a 20 x 20 RGBA PNG beside its definition file (the palette
places its buttons 25 pixels apart). Run it from anywhere after changing a
picture:  python3 controls/make_icons.py
Needs nothing but the Python standard library.
"""
import os
import struct
import zlib

SIZE = 20
HERE = os.path.dirname(os.path.abspath(__file__))

# Colours as (r, g, b).
WHITE = (255, 255, 255)
FACE = (225, 225, 225)
LIGHT = (240, 240, 240)
EDGE = (122, 122, 122)
SOFT = (173, 173, 173)
DARK = (51, 51, 51)
BLACK = (0, 0, 0)
BLUE = (0, 120, 215)
PALE_BLUE = (204, 232, 255)
GREEN = (6, 176, 37)
RED = (232, 17, 35)
TEXT = (64, 64, 64)

# A 3 x 5 pixel font for the few letters the icons show.
FONT = {
    'O': ["###", "#.#", "#.#", "#.#", "###"],
    'K': ["#.#", "#.#", "##.", "#.#", "#.#"],
    'a': ["...", "##.", ".##", "#.#", "###"],
    'b': ["#..", "#..", "###", "#.#", "###"],
    'A': [".#.", "#.#", "###", "#.#", "#.#"],
}


class Icon:
    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def fill(self, l, t, r, b, c):
        """Fills the pixels l..r, t..b (both edges included)."""
        for y in range(t, b + 1):
            for x in range(l, r + 1):
                self.set(x, y, c)

    def frame(self, l, t, r, b, c):
        for x in range(l, r + 1):
            self.set(x, t, c)
            self.set(x, b, c)
        for y in range(t, b + 1):
            self.set(l, y, c)
            self.set(r, y, c)

    def box(self, l, t, r, b, inside, outline):
        self.fill(l, t, r, b, inside)
        self.frame(l, t, r, b, outline)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - 0.6 <= d <= r + 0.4:
                    self.set(x, y, c)

    def triangle(self, cx, cy, direction, c, size=2):
        """A small solid arrow head pointing up, down, left or right."""
        for i in range(size + 1):
            for j in range(-i, i + 1):
                if direction == 'down':
                    self.set(cx + j, cy - size // 2 + (size - i), c)
                elif direction == 'up':
                    self.set(cx + j, cy - size // 2 + i, c)
                elif direction == 'left':
                    self.set(cx - size // 2 + i, cy + j, c)
                else:
                    self.set(cx - size // 2 + (size - i), cy + j, c)

    def text(self, x, y, s, c):
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == '#':
                        self.set(x + col, y + row, c)
            x += 4

    def save(self, path):
        raw = b''
        for row in self.px:
            raw += b'\0' + b''.join(bytes(c + (255,)) if c else b'\0\0\0\0' for c in row)

        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data
                    + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

        png = (b'\x89PNG\r\n\x1a\n'
               + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
               + chunk(b'IDAT', zlib.compress(raw, 9))
               + chunk(b'IEND', b''))
        with open(path, 'wb') as f:
            f.write(png)


def text_lines(i, l, r, rows):
    for y in rows:
        i.fill(l, y, r, y, TEXT)


def button():
    i = Icon()
    i.box(1, 4, 18, 15, FACE, EDGE)
    i.fill(2, 5, 17, 5, WHITE)
    i.text(6, 7, "OK", BLACK)
    return i


def checkbox():
    i = Icon()
    i.box(1, 4, 11, 14, WHITE, DARK)
    for x, y in [(3, 9), (4, 10), (5, 11), (6, 10), (7, 9), (8, 8), (9, 7)]:
        i.set(x, y, BLACK)
        i.set(x, y - 1, BLACK)
    text_lines(i, 13, 19, [8, 10])
    return i


def radiobutton():
    i = Icon()
    i.disc(6, 9.5, 5, WHITE)
    i.ring(6, 9.5, 5, DARK)
    i.disc(6, 9.5, 2.3, BLACK)
    text_lines(i, 13, 19, [8, 11])
    return i


def groupbox():
    i = Icon()
    i.frame(1, 5, 18, 18, SOFT)
    i.fill(3, 4, 11, 6, None)
    i.fill(4, 4, 10, 4, TEXT)
    i.fill(4, 6, 8, 6, TEXT)
    i.fill(4, 10, 8, 11, BLUE)
    text_lines(i, 10, 15, [11])
    i.fill(4, 14, 8, 15, BLUE)
    text_lines(i, 10, 15, [15])
    return i


def editbox():
    i = Icon()
    i.box(0, 4, 19, 15, WHITE, EDGE)
    i.text(3, 7, "ab", BLACK)
    i.fill(12, 6, 12, 13, BLACK)
    i.set(11, 6, BLACK)
    i.set(13, 6, BLACK)
    i.set(11, 13, BLACK)
    i.set(13, 13, BLACK)
    return i


def label():
    i = Icon()
    # A large "A" drawn with lines, then a small "a".
    i.line(2, 16, 6, 3, BLACK)
    i.line(3, 16, 7, 3, BLACK)
    i.line(7, 3, 11, 16, BLACK)
    i.line(8, 3, 12, 16, BLACK)
    i.fill(4, 11, 10, 12, BLACK)
    i.text(14, 12, "a", BLACK)
    return i


def listbox():
    i = Icon()
    i.box(1, 1, 18, 18, WHITE, EDGE)
    i.fill(2, 7, 13, 10, BLUE)
    text_lines(i, 3, 11, [4])
    i.fill(3, 8, 11, 9, WHITE)
    text_lines(i, 3, 10, [13, 16])
    i.fill(14, 2, 17, 17, LIGHT)
    i.fill(15, 5, 16, 9, SOFT)
    return i


def combobox():
    i = Icon()
    i.box(0, 5, 19, 14, WHITE, EDGE)
    text_lines(i, 2, 9, [9, 10])
    i.fill(13, 6, 18, 13, FACE)
    i.fill(12, 6, 12, 13, SOFT)
    i.triangle(15, 10, 'down', BLACK)
    return i


def scrollbar():
    i = Icon()
    i.box(0, 6, 19, 13, LIGHT, SOFT)
    i.fill(1, 7, 4, 12, FACE)
    i.fill(15, 7, 18, 12, FACE)
    i.triangle(2, 9, 'left', BLACK)
    i.triangle(17, 9, 'right', BLACK)
    i.triangle(2, 10, 'left', BLACK)
    i.triangle(17, 10, 'right', BLACK)
    i.fill(7, 8, 11, 11, (160, 160, 160))
    return i


def panel():
    i = Icon()
    i.fill(1, 3, 18, 16, LIGHT)
    i.fill(1, 3, 18, 3, WHITE)
    i.fill(1, 3, 1, 16, WHITE)
    i.fill(2, 16, 18, 16, (105, 105, 105))
    i.fill(18, 4, 18, 16, (105, 105, 105))
    i.fill(2, 15, 17, 15, SOFT)
    i.fill(17, 4, 17, 15, SOFT)
    return i


def tabcontrol():
    i = Icon()
    i.box(0, 6, 19, 18, WHITE, EDGE)
    i.box(7, 3, 13, 7, LIGHT, EDGE)
    i.box(1, 2, 7, 7, WHITE, EDGE)
    i.fill(2, 6, 6, 7, WHITE)
    text_lines(i, 3, 5, [4])
    text_lines(i, 3, 12, [10, 13])
    return i


def progressbar():
    i = Icon()
    i.box(0, 6, 19, 13, (230, 230, 230), (188, 188, 188))
    i.fill(1, 7, 11, 12, GREEN)
    return i


def trackbar():
    i = Icon()
    i.fill(1, 8, 18, 9, SOFT)
    i.fill(7, 4, 10, 12, BLUE)
    i.set(8, 13, BLUE)
    i.set(9, 13, BLUE)
    for x in (1, 5, 9, 13, 17):
        i.fill(x, 16, x, 17, TEXT)
    return i


def updown():
    i = Icon()
    i.box(5, 1, 14, 9, FACE, SOFT)
    i.box(5, 10, 14, 18, FACE, SOFT)
    i.triangle(9, 5, 'up', BLACK)
    i.triangle(10, 5, 'up', BLACK)
    i.triangle(9, 14, 'down', BLACK)
    i.triangle(10, 14, 'down', BLACK)
    return i


def listview():
    i = Icon()
    i.box(0, 1, 19, 18, WHITE, EDGE)
    i.fill(1, 2, 18, 5, LIGHT)
    i.fill(1, 6, 18, 6, SOFT)
    i.fill(9, 2, 9, 5, SOFT)
    for y in (8, 12, 16):
        i.fill(2, y - 1, 3, y, BLUE)
        text_lines(i, 5, 8, [y])
        text_lines(i, 11, 16, [y])
    return i


def treeview():
    i = Icon()
    i.box(0, 0, 19, 19, WHITE, EDGE)
    dots = (128, 128, 128)
    for y in range(5, 16, 2):
        i.set(4, y, dots)
    for x in range(5, 9, 2):
        i.set(x, 9, dots)
        i.set(x, 15, dots)
    i.box(2, 2, 6, 6, WHITE, dots)
    i.fill(3, 4, 5, 4, BLACK)
    text_lines(i, 8, 15, [4])
    text_lines(i, 10, 17, [9])
    text_lines(i, 10, 16, [15])
    return i


def datetimepicker():
    i = Icon()
    i.box(0, 4, 19, 15, WHITE, EDGE)
    text_lines(i, 2, 9, [9, 10])
    # A small calendar sheet.
    i.box(11, 6, 18, 13, WHITE, DARK)
    i.fill(12, 7, 17, 8, RED)
    for x in (12, 14, 16):
        for y in (10, 12):
            i.set(x, y, DARK)
    return i


def statusbar():
    i = Icon()
    i.box(0, 1, 19, 18, WHITE, EDGE)
    i.fill(1, 2, 18, 4, BLUE)
    i.fill(1, 13, 18, 17, LIGHT)
    i.fill(1, 13, 18, 13, SOFT)
    i.fill(8, 14, 8, 17, SOFT)
    i.fill(14, 14, 14, 17, SOFT)
    text_lines(i, 2, 6, [15])
    text_lines(i, 10, 12, [15])
    return i


ICONS = {
    'Standard/Button.png': button,
    'Standard/CheckBox.png': checkbox,
    'Standard/RadioButton.png': radiobutton,
    'Standard/EditBox.png': editbox,
    'Standard/Label.png': label,
    'Standard/ListBox.png': listbox,
    'Standard/ComboBox.png': combobox,
    'Standard/ScrollBar.png': scrollbar,
    'Standard/GroupBox.png': groupbox,
    'Standard/Panel.png': panel,
    'Win32/TabControl.png': tabcontrol,
    'Win32/ProgressBar.png': progressbar,
    'Win32/TrackBar.png': trackbar,
    'Win32/UpDown.png': updown,
    'Win32/ListView.png': listview,
    'Win32/TreeView.png': treeview,
    'Win32/DateTimePicker.png': datetimepicker,
    'Win32/StatusBar.png': statusbar,
}

if __name__ == '__main__':
    for name, draw in ICONS.items():
        draw().save(os.path.join(HERE, name))

"""Stepfall level files: decoding cell codes and reading and writing the level JSON.

A level file is one JSON object with the keys the game reads; rows are written one to a line so
that a designer can edit a board by hand and still see its shape.
"""

import json
from dataclasses import dataclass
from pathlib import Path

EMPTY = "e"
CHARACTER = "p"
LINK_MARK = "-"
TIMER_MARK = "*"
MARK_POSITION = 4
LEVEL_KEYS_AFTER_ROWS = ("width", "height", "rotationY", "position", "dieCount", "finishCount")


@dataclass(frozen=True)
class Cell:
    """One decoded cell code: what stands there, its number, the link that acts on it, its countdown."""

    code: str
    kind: str
    number: int = 0
    link: tuple = None      # (kind, number) of an active link, else None
    seconds: int = None     # a timer's countdown, else None


def kind_field(code, at):
    return code[at:at + 2].rstrip("_")


def number_field(code, at):
    digits = code[at:at + 2]
    if len(digits) != 2 or not digits.isdigit():
        raise ValueError(f"'{code}': field '{digits}' at position {at} is not two digits")
    return int(digits)


def decode(code):
    """Decodes a cell code as the game does; a code of any other length has no kind."""
    if len(code) == 1:
        return Cell(code, code)
    if len(code) == 4:
        return Cell(code, kind_field(code, 0), number_field(code, 2))
    if len(code) == 9:
        kind, number = kind_field(code, 0), number_field(code, 2)
        if code[MARK_POSITION] == LINK_MARK:
            return Cell(code, kind, number, (kind_field(code, 5), number_field(code, 7)))
        if code[MARK_POSITION] == TIMER_MARK:
            return Cell(code, kind, number, None, number_field(code, 7))
        return Cell(code, kind, number)
    if len(code) == 14:
        kind, number = kind_field(code, 0), number_field(code, 2)
        if code[MARK_POSITION] == TIMER_MARK:
            return Cell(code, kind, number, (kind_field(code, 10), number_field(code, 12)), number_field(code, 7))
        return Cell(code, kind, number)
    return Cell(code, "")


def level_document(rows, number):
    width = max(len(row) for row in rows)
    return {
        "levelNumber": number,
        "level": [{"row": list(row)} for row in rows],
        "width": width,
        "height": len(rows),
        "rotationY": 0.0,
        "position": {"x": 0, "y": 0, "z": 0},
        "dieCount": 0,
        "finishCount": 0,
    }


def level_text(rows, number):
    """The level file's text: the game's keys, each row of cell codes on a line of its own."""
    document = level_document(rows, number)
    row_lines = ",\n".join("    " + json.dumps(row, ensure_ascii=False) for row in document["level"])
    lines = ["{", f'  "levelNumber": {number},', '  "level": [', row_lines, "  ],"]
    for index, key in enumerate(LEVEL_KEYS_AFTER_ROWS):
        comma = "," if index + 1 < len(LEVEL_KEYS_AFTER_ROWS) else ""
        lines.append(f'  "{key}": {json.dumps(document[key])}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_level(path, rows, number):
    Path(path).write_text(level_text(rows, number), encoding="utf-8")


def read_rows(path):
    """The grid of a level file, each row padded with empty cells to the width of row 0."""
    document = json.loads(Path(path).read_text(encoding="utf-8"))
    rows = [list(entry.get("row", [])) for entry in document["level"]]
    width = len(rows[0])
    return [row + [EMPTY] * (width - len(row)) for row in rows]


def board_picture(rows):
    """The board as aligned text, for reports."""
    width = max(len(code) for row in rows for code in row)
    return "\n".join(" ".join(code.ljust(width) for code in row).rstrip() for row in rows)

#!/usr/bin/env python3
"""Gives each timer of a level as many seconds as it can have without letting more shortest
solutions through, so a player has as much time to think as the puzzle allows.

Only Python's standard library is used. The checker is build/levels-release/tools/stepfall-check
unless --checker or STEPFALL_CHECK names another.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from level_checker import check_boards, checker_path  # noqa: E402
from level_files import board_picture, decode, read_rows, write_level  # noqa: E402


def with_seconds(rows, cell, seconds):
    r, c = cell
    code = rows[r][c]
    changed = [list(row) for row in rows]
    changed[r][c] = code[:7] + f"{seconds:02d}" + code[9:]
    return changed


def loosen(args):
    """Gives each timer as many seconds as it can have without letting other solutions through."""
    checker = checker_path(args.checker)
    rows = read_rows(args.level)
    timers = [(r, c) for r, row in enumerate(rows) for c, code in enumerate(row)
              if decode(code).kind == "tm" and decode(code).seconds is not None]
    target = check_boards(checker, [rows], args.solutions, args.max_states)[0]
    if target is None or not target.solvable:
        raise SystemExit(f"{args.level} cannot be won as it stands")
    for cell in timers:
        low, high = decode(rows[cell[0]][cell[1]]).seconds, 99
        while low < high:
            middle = (low + high + 1) // 2
            verdict = check_boards(checker, [with_seconds(rows, cell, middle)], args.solutions, args.max_states)[0]
            if verdict and verdict.solvable and (verdict.steps, verdict.solutions) == (target.steps, target.solutions):
                low = middle
            else:
                high = middle - 1
        limit = low if low < 99 else decode(rows[cell[0]][cell[1]]).seconds
        seconds = max(decode(rows[cell[0]][cell[1]]).seconds, limit - args.margin)
        rows = with_seconds(rows, cell, seconds)
        print(f"row {cell[0]}, column {cell[1]}: at most {low} s keeps the solutions; given {seconds} s",
              file=sys.stderr)
    print(board_picture(rows))
    if args.out:
        write_level(args.out, rows, args.number)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--checker", help="the stepfall-check program")
    parser.add_argument("--solutions", type=int, default=3, help="shortest solutions to count (default 3)")
    parser.add_argument("--max-states", type=int, default=3_000_000)
    parser.add_argument("level")
    parser.add_argument("--margin", type=int, default=1, help="seconds kept below the limit found (default 1)")
    parser.add_argument("--out", help="write the result as this level file")
    parser.add_argument("--number", type=int, default=1)
    loosen(parser.parse_args())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Proposes Stepfall levels, has stepfall-check solve them, and keeps the interesting ones.

  propose  builds boards for given settings (size, characters, special cubes), checks them in
           batches and writes the best into a scratch level pack with a candidates.json that
           records each one's seed, settings, shortest solution and number of shortest solutions.
  show     rebuilds one board from its seed and settings (as provenance.json records them).
  improve  changes a board cell by cell, keeping each change that leaves it winnable with fewer
           shortest solutions or a longer one.
  loosen   gives each timer as many seconds as it can have without letting more solutions through.
  provenance  rebuilds every generated level from provenance.json and compares it with its file.
  analyse  reads the shortest solution of each level of a pack back cube by cube and names the
           special cubes it does not need.

Only Python's standard library is used. The checker is build/levels-release/tools/stepfall-check
unless --checker or STEPFALL_CHECK names another.
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from level_builder import Settings, build_board  # noqa: E402
from level_checker import check_boards, check_pack, checker_path, write_pack  # noqa: E402
from level_files import EMPTY, board_picture, decode, read_rows, write_level  # noqa: E402
from level_rules import steps_together, unused_specials  # noqa: E402

BATCH = 40
SPECIAL_CODES = ("d", "b", "n", "t", "l", "rm", "tm")


def parse_settings(args):
    values = json.loads(args.settings) if args.settings else {}
    if args.size:
        width, height = (int(part) for part in args.size.lower().split("x"))
        values.update(width=width, height=height)
    for key in ("characters", "cubes", "double", "bridge", "section", "hidden_character", "transfer", "lock",
                "remover", "timer", "hidden", "decoys", "walked_links", "slack", "pace", "together"):
        value = getattr(args, key, None)
        if value is not None:
            values[key] = value
    if getattr(args, "race", False):
        values["race"] = True
    return Settings.from_dict(values)


def kinds_of(rows):
    kinds = {}
    for row in rows:
        for code in row:
            kind = decode(code).kind
            if kind in SPECIAL_CODES:
                kinds[kind] = kinds.get(kind, 0) + 1
    return kinds


def characters_of(rows):
    return sum(1 for row in rows for code in row if decode(code).kind == "p")


def timer_matters(timed, untimed):
    """True when the board with its timers made ordinary has other shortest solutions or other lengths."""
    if untimed is None or not untimed.solvable:
        return True
    return untimed.steps != timed.steps or untimed.solutions > timed.solutions


def score(steps, solutions):
    """Longer shortest solutions and fewer of them score higher."""
    return steps - 6.0 * math.log2(max(1, solutions))


def describe(entry):
    verdict = entry["verdict"]
    kinds = ", ".join(f"{kind} {count}" for kind, count in sorted(entry["kinds"].items())) or "plain"
    return (f"seed {entry['seed']}: {len(entry['rows'][0])}x{len(entry['rows'])}, {kinds}, "
            f"{entry['characters']} character(s), {verdict['steps']} steps, "
            f"{verdict['solutions']} shortest solution(s), {verdict['states']} states, "
            f"{entry['together']} steps together")


def propose(args):
    settings = parse_settings(args)
    checker = checker_path(args.checker)
    required = {kind for kind in (args.require or "").split(",") if kind}
    kept = []
    seeds = [args.seed * 100_000 + index for index in range(args.count)]
    for start in range(0, len(seeds), BATCH):
        built = []
        for seed in seeds[start:start + BATCH]:
            board = build_board(settings, seed)
            if board is not None and not any(len(row) > args.max_width for row in board[0]) \
                    and len(board[0]) <= args.max_height:
                built.append((seed, board))
        verdicts = check_boards(checker, [rows for _, (rows, _) in built], args.solutions, args.max_states)
        plain_verdicts = [None] * len(built)
        if args.timer_matters:
            untimed = [[["o" if decode(code).kind == "tm" else code for code in row] for row in rows]
                       for _, (rows, _) in built]
            plain_verdicts = check_boards(checker, untimed, args.solutions, args.max_states)
        for (seed, (rows, moves)), verdict, plain in zip(built, verdicts, plain_verdicts):
            if verdict is None or not verdict.solvable or not verdict.confirmed:
                continue
            kinds = kinds_of(rows)
            if not required.issubset(kinds):
                continue
            if args.timer_matters and "tm" in kinds and not timer_matters(verdict, plain):
                continue
            unused = unused_specials(rows, verdict.solution)
            if unused and not args.allow_unused:
                continue
            together = steps_together(rows, verdict.solution)
            if together < args.min_together * verdict.steps:
                continue
            kept.append({"seed": seed, "settings": settings.to_dict(), "rows": rows, "kinds": kinds,
                         "characters": characters_of(rows), "together": together, "built_play": moves, "unused": unused,
                         "verdict": verdict.__dict__})
        print(f"{min(start + BATCH, len(seeds))} of {len(seeds)} built, {len(kept)} kept", file=sys.stderr)
    if args.rank == "states":
        kept = [entry for entry in kept if entry["verdict"]["solutions"] <= args.max_solutions]
        kept.sort(key=lambda entry: (-entry["verdict"]["states"], entry["seed"]))
    else:
        kept.sort(key=lambda entry: (-score(entry["verdict"]["steps"], entry["verdict"]["solutions"]), entry["seed"]))
    kept = kept[:args.keep]
    out = Path(args.out)
    write_pack(out, [entry["rows"] for entry in kept])
    (out / "candidates.json").write_text(json.dumps(kept, indent=1), encoding="utf-8")
    for number, entry in enumerate(kept, start=1):
        print(f"Levels/{number}: {describe(entry)}")
        print(board_picture(entry["rows"]))
        print(" ".join(entry["verdict"]["solution"]))
        print()


def show(args):
    settings = parse_settings(args)
    board = build_board(settings, args.seed)
    if board is None:
        raise SystemExit("no board for this seed and these settings")
    rows, moves = board
    print(board_picture(rows))
    print(" ".join(moves))
    if args.out:
        write_level(args.out, rows, args.number)


# Changes that keep a board's look: a cube taken away or added beside the board, an ordinary
# cube doubled or made plain, the finish moved.
def mutations(rows, rng):
    height, width = len(rows), len(rows[0])
    cells = [(r, c) for r in range(height) for c in range(width)]
    while True:
        r, c = rng.choice(cells)
        code = rows[r][c]
        changed = [list(row) for row in rows]
        choice = rng.random()
        if code == "o" and choice < 0.45:
            changed[r][c] = EMPTY
        elif code == EMPTY and choice < 0.8:
            if any(0 <= r + dr < height and 0 <= c + dc < width and rows[r + dr][c + dc] != EMPTY
                   for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0))):
                changed[r][c] = "o"
            else:
                continue
        elif code == "o" and choice < 0.7:
            changed[r][c] = "d"
        elif code == "d":
            changed[r][c] = "o"
        elif code == "o":
            finishes = [(fr, fc) for fr in range(height) for fc in range(width) if rows[fr][fc] == "f"]
            if len(finishes) != 1:
                continue
            fr, fc = finishes[0]
            changed[fr][fc], changed[r][c] = "o", "f"
        else:
            continue
        yield changed


def improve(args):
    checker = checker_path(args.checker)
    rng = random.Random(args.seed)
    rows = read_rows(args.level)
    best = check_boards(checker, [rows], args.solutions, args.max_states)[0]
    if best is None or not best.solvable:
        raise SystemExit(f"{args.level} cannot be won as it stands")
    print(f"start: {best.steps} steps, {best.solutions} shortest solution(s)", file=sys.stderr)
    changes = mutations(rows, rng)
    for round_number in range(args.rounds):
        tries = [next(changes) for _ in range(BATCH)]
        verdicts = check_boards(checker, tries, args.solutions, args.max_states)
        better = [(score(v.steps, v.solutions), index) for index, v in enumerate(verdicts)
                  if v is not None and v.solvable and v.confirmed
                  and score(v.steps, v.solutions) > score(best.steps, best.solutions)
                  and (args.max_cubes is None or sum(code != EMPTY for row in tries[index] for code in row)
                       <= args.max_cubes)]
        if better:
            _, index = max(better)
            rows, best = tries[index], verdicts[index]
            changes = mutations(rows, rng)
            print(f"round {round_number + 1}: {best.steps} steps, {best.solutions} shortest solution(s)",
                  file=sys.stderr)
    print(board_picture(rows))
    print(" ".join(best.solution))
    if args.out:
        write_level(args.out, rows, args.number)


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


def rebuild(entry):
    """The board a provenance entry describes: built from its seed and settings, then hand-edited."""
    board = build_board(Settings.from_dict(entry["settings"]), entry["seed"])
    if board is None:
        return None
    rows = [list(row) for row in board[0]]
    for r, c, code in entry.get("edits", []):
        rows[r][c] = code
    return rows


def provenance(args):
    """Rebuilds every generated level from its seed, settings and edits and compares it with the level file."""
    records = json.loads(Path(args.provenance).read_text(encoding="utf-8"))
    folder = Path(args.content)
    mismatches = 0
    for number, entry in sorted(records.items(), key=lambda item: int(item[0])):
        if entry.get("source") != "generated":
            print(f"{number:>3}: {entry.get('source')}: {entry.get('note', '')}")
            continue
        rows = read_rows(folder / "Levels" / f"{number}.json")
        rebuilt = rebuild(entry)
        same = rebuilt == rows
        mismatches += not same
        edits = len(entry.get("edits", []))
        print(f"{number:>3}: seed {entry['seed']}, {edits} edit(s): {'same' if same else 'DIFFERENT'}")
    if mismatches:
        raise SystemExit(f"{mismatches} level(s) differ from their provenance")


def analyse(args):
    checker = checker_path(args.checker)
    folder = Path(args.content)
    verdicts = check_pack(checker, folder, args.solutions, args.max_states, args.levels)
    for number, verdict in sorted(verdicts.items()):
        rows = read_rows(folder / "Levels" / f"{number}.json")
        kinds = ", ".join(f"{kind} {count}" for kind, count in sorted(kinds_of(rows).items())) or "plain"
        status = f"{verdict.steps} steps, {verdict.solutions} shortest" if verdict.solvable else "NOT SOLVED"
        print(f"{number:3d}  {len(rows[0])}x{len(rows)}  chars {characters_of(rows)}  {kinds:28s} {status}, "
              f"{verdict.states} states")
        for r, c, code, why in unused_specials(rows, verdict.solution) if verdict.solvable else []:
            print(f"       unused: row {r}, column {c}, '{code}': {why}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--checker", help="the stepfall-check program")
    parser.add_argument("--solutions", type=int, default=3, help="shortest solutions to count (default 3)")
    parser.add_argument("--max-states", type=int, default=3_000_000)
    commands = parser.add_subparsers(dest="command", required=True)

    def board_options(command):
        command.add_argument("--settings", help="settings as JSON, as provenance.json records them")
        command.add_argument("--size", help="WIDTHxHEIGHT of the grid walked on")
        for key in ("characters", "cubes", "double", "bridge", "section", "hidden-character", "transfer", "lock",
                    "remover", "timer", "hidden", "decoys", "walked-links"):
            command.add_argument("--" + key, type=int)
        command.add_argument("--slack", type=float)
        command.add_argument("--together", type=float)
        command.add_argument("--pace", type=float)
        command.add_argument("--race", action="store_true",
                             help="place timers only on a walk made while another character waits on a lock")

    command = commands.add_parser("propose", help="build, check and keep the best boards")
    board_options(command)
    command.add_argument("--seed", type=int, default=1)
    command.add_argument("--count", type=int, default=200)
    command.add_argument("--keep", type=int, default=10)
    command.add_argument("--require", help="special kinds every kept board has, e.g. d,b")
    command.add_argument("--min-together", type=float, default=0.0,
                         help="least share of the shortest solution's steps that move several characters")
    command.add_argument("--timer-matters", action="store_true",
                         help="keep a board with timers only if it has fewer shortest solutions than without")
    command.add_argument("--allow-unused", action="store_true", help="keep boards with special cubes not needed")
    command.add_argument("--rank", choices=("score", "states"), default="score",
                         help="order kept boards by score (long, few solutions) or by states searched")
    command.add_argument("--max-solutions", type=int, default=1, help="with --rank states: most solutions kept")
    command.add_argument("--max-width", type=int, default=7)
    command.add_argument("--max-height", type=int, default=9)
    command.add_argument("--out", required=True, help="the scratch level pack to write")
    command.set_defaults(run=propose)

    command = commands.add_parser("show", help="rebuild one board from its seed and settings")
    board_options(command)
    command.add_argument("--seed", type=int, required=True)
    command.add_argument("--out", help="write it as this level file")
    command.add_argument("--number", type=int, default=1)
    command.set_defaults(run=show)

    command = commands.add_parser("improve", help="hill-climb one level file towards fewer, longer solutions")
    command.add_argument("level")
    command.add_argument("--seed", type=int, default=1)
    command.add_argument("--rounds", type=int, default=20)
    command.add_argument("--max-cubes", type=int)
    command.add_argument("--out", help="write the result as this level file")
    command.add_argument("--number", type=int, default=1)
    command.set_defaults(run=improve)

    command = commands.add_parser("loosen", help="give each timer as much time as the solutions allow")
    command.add_argument("level")
    command.add_argument("--margin", type=int, default=1, help="seconds kept below the limit found (default 1)")
    command.add_argument("--out", help="write the result as this level file")
    command.add_argument("--number", type=int, default=1)
    command.set_defaults(run=loosen)

    here = Path(__file__).resolve().parent
    command = commands.add_parser("provenance", help="rebuild the generated levels and compare them with the files")
    command.add_argument("--provenance", default=str(here / "provenance.json"))
    command.add_argument("--content", default=str(here.parents[1] / "content"))
    command.set_defaults(run=provenance)

    command = commands.add_parser("analyse", help="name the special cubes each shortest solution does not need")
    command.add_argument("--content", required=True, help="a level pack")
    command.add_argument("levels", nargs="*", type=int)
    command.set_defaults(run=analyse)

    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()

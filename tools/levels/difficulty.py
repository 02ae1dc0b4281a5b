#!/usr/bin/env python3
"""The shipped levels' difficulty, measured by stepfall-check, as a table and as a plot.

  table  has the checker solve every level of a pack (with --first-steps) and writes one line per
         level: its chapter, the shortest solution's steps, the distinct shortest solutions (up to
         three), the states the search needed, and how many of the first steps a player can take
         without losing at once leave no win; for a level with timers also the time to spare (the
         longest pause at the worst moment of the shortest solution that still wins) and the
         slowest winning pace (seconds a step, every step taken at it).
  plot   draws that table as an SVG picture: steps, states (on a log scale) and the share of dead
         first steps, level by level, with the chapters marked.
  rungs  draws the level generator's curve from bench/generator_bench's table
         (STEPFALL_GENERATOR_CSV): per rung the median steps, the median states and the share of
         dead first steps, beside the same figures of the shipped levels 46 to 60.

Only Python's standard library is used:
  python3 tools/levels/difficulty.py table --content content --out content/difficulty.csv
  python3 tools/levels/difficulty.py plot --table content/difficulty.csv --out docs/difficulty.svg
  python3 tools/levels/difficulty.py rungs --table generator.csv --levels content/difficulty.csv \
      --out docs/generator_curve.svg
"""

import argparse
import csv
import json
import math
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from level_checker import checker_path  # noqa: E402

LEVELS_PER_CHAPTER = 15
COLUMNS = ("level", "chapter", "steps", "solutions", "states", "first_steps", "dead_first_steps", "dead_share",
           "spare_seconds", "slowest_step_seconds")
SOLUTIONS_COUNTED = 3


def measure(checker, content):
    command = [str(checker), "--content", str(content), "--json", "--first-steps",
               "--solutions", str(SOLUTIONS_COUNTED)]
    finished = subprocess.run(command, capture_output=True, text=True, check=False)
    if finished.returncode != 0:
        raise SystemExit(f"stepfall-check says the pack is not sound ({finished.returncode}); run it for the faults")
    rows = []
    for level in json.loads(finished.stdout)["levels"]:
        first = level["firstSteps"]
        taken, lost = first["taken"], first["lost"]
        timed = level.get("timeToSpare")
        rows.append({
            "level": level["level"],
            "chapter": (level["level"] - 1) // LEVELS_PER_CHAPTER + 1,
            "steps": level["steps"],
            "solutions": level["solutions"],
            "states": level["states"],
            "first_steps": taken,
            "dead_first_steps": lost,
            "dead_share": f"{lost / taken:.2f}" if taken else "0.00",
            "spare_seconds": f"{timed['spareSeconds']:.2f}" if timed else "",
            "slowest_step_seconds": f"{timed['slowestStepSeconds']:.2f}" if timed else "",
        })
    return sorted(rows, key=lambda row: row["level"])


def table(args):
    rows = measure(checker_path(args.checker), args.content)
    with open(args.out, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, fieldnames=COLUMNS, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)
    print(f"{len(rows)} levels measured into {args.out}", file=sys.stderr)


def read_table(path):
    with open(path, newline="", encoding="utf-8") as source:
        return [{key: float(value) for key, value in row.items() if value != ""} for row in csv.DictReader(source)]


# The picture: three panels one above the other sharing the level axis.
WIDTH, LEFT, RIGHT, TOP = 900, 70, 20, 30
PANEL, GAP, BOTTOM = 150, 40, 45
INK, GRID, ACCENT, SECOND = "#2b2d42", "#d8d8e0", "#5a4fcf", "#d1495b"


def svg_plot(rows):
    levels = len(rows)
    height = TOP + 3 * PANEL + 2 * GAP + BOTTOM
    plot_width = WIDTH - LEFT - RIGHT

    def x(level):
        return LEFT + (level - 0.5) / levels * plot_width

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
             f'viewBox="0 0 {WIDTH} {height}" font-family="sans-serif" font-size="12">',
             f'<rect width="{WIDTH}" height="{height}" fill="white"/>']

    def panel(index, title, values, top_value, scale, ticks, draw):
        top = TOP + index * (PANEL + GAP)
        bottom = top + PANEL

        def y(value):
            return bottom - scale(value) / scale(top_value) * PANEL

        parts.append(f'<text x="{LEFT}" y="{top - 8}" fill="{INK}" font-weight="bold">{title}</text>')
        for tick in ticks:
            parts.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{y(tick):.1f}" y2="{y(tick):.1f}" '
                         f'stroke="{GRID}"/>')
            label = f"{tick:g}" if tick < 1000 else f"{tick / 1000:g}k"
            parts.append(f'<text x="{LEFT - 6}" y="{y(tick) + 4:.1f}" fill="{INK}" text-anchor="end">{label}</text>')
        for chapter_start in range(LEVELS_PER_CHAPTER, levels, LEVELS_PER_CHAPTER):
            edge = LEFT + chapter_start / levels * plot_width
            parts.append(f'<line x1="{edge:.1f}" x2="{edge:.1f}" y1="{top}" y2="{bottom}" stroke="{INK}" '
                         f'stroke-dasharray="4 3"/>')
        parts.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{bottom}" y2="{bottom}" stroke="{INK}"/>')
        draw(values, y, bottom)

    def line(values, y, bottom):
        points = " ".join(f"{x(i + 1):.1f},{y(v):.1f}" for i, v in enumerate(values))
        parts.append(f'<polyline points="{points}" fill="none" stroke="{ACCENT}" stroke-width="2"/>')
        for i, (value, row) in enumerate(zip(values, rows)):
            # A level with more than one shortest solution is drawn hollow.
            fill = ACCENT if row["solutions"] <= 1 else "white"
            parts.append(f'<circle cx="{x(i + 1):.1f}" cy="{y(value):.1f}" r="3.5" fill="{fill}" stroke="{ACCENT}"/>')

    def bars(values, y, bottom):
        bar = plot_width / levels * 0.7
        for i, value in enumerate(values):
            parts.append(f'<rect x="{x(i + 1) - bar / 2:.1f}" y="{y(value):.1f}" width="{bar:.1f}" '
                         f'height="{bottom - y(value):.1f}" fill="{SECOND}"/>')

    steps = [row["steps"] for row in rows]
    top_steps = max(10, math.ceil(max(steps) / 10) * 10)
    panel(0, "Shortest solution (steps); hollow: more than one shortest solution", steps, top_steps,
          lambda v: v, range(0, int(top_steps) + 1, 10), line)
    states = [row["states"] for row in rows]
    top_states = 10 ** math.ceil(math.log10(max(states)))
    panel(1, "States searched (log scale)", states, top_states, lambda v: math.log10(max(v, 1)),
          [10 ** k for k in range(0, int(math.log10(top_states)) + 1)], line)
    shares = [row["dead_share"] for row in rows]
    panel(2, "Share of first steps that leave no win", shares, 1.0, lambda v: v, (0, 0.25, 0.5, 0.75, 1.0), bars)

    axis = TOP + 3 * PANEL + 2 * GAP
    for row in rows:
        level = int(row["level"])
        if level == 1 or level % 5 == 0:
            parts.append(f'<text x="{x(level):.1f}" y="{axis + 16}" fill="{INK}" text-anchor="middle">{level}</text>')
    for chapter in range(math.ceil(levels / LEVELS_PER_CHAPTER)):
        middle = LEFT + (chapter + 0.5) * LEVELS_PER_CHAPTER / levels * plot_width
        parts.append(f'<text x="{middle:.1f}" y="{axis + 34}" fill="{INK}" text-anchor="middle">'
                     f'chapter {chapter + 1}</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


# The shipped levels the top rung is measured against.
HARDEST_LEVELS = range(46, 61)


def rung_figures(rows):
    """Median steps, median states and the share of dead first steps over all first steps together."""
    taken = sum(row["first_steps"] for row in rows)
    dead = sum(row["dead_first_steps"] for row in rows)
    return (median([row["steps"] for row in rows]), median([row["states"] for row in rows]),
            dead / taken if taken else 0.0)


def svg_rungs(made, levels):
    rungs = sorted({int(row["rung"]) for row in made})
    figures = [rung_figures([row for row in made if int(row["rung"]) == rung]) for rung in rungs]
    hardest = rung_figures([row for row in levels if int(row["level"]) in HARDEST_LEVELS])
    height = TOP + 3 * PANEL + 2 * GAP + BOTTOM
    plot_width = WIDTH - LEFT - RIGHT

    def x(rung):
        return LEFT + (rung - 0.5) / len(rungs) * plot_width

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
             f'viewBox="0 0 {WIDTH} {height}" font-family="sans-serif" font-size="12">',
             f'<rect width="{WIDTH}" height="{height}" fill="white"/>']
    panels = [("Median shortest solution (steps)", lambda v: v, None),
              ("Median states searched (log scale)", lambda v: math.log10(max(v, 1)), None),
              ("Share of first steps that leave no win", lambda v: v, (0, 0.25, 0.5, 0.75, 1.0))]
    for index, (title, scale, ticks) in enumerate(panels):
        values = [figure[index] for figure in figures]
        top_value = max(values + [hardest[index]])
        if index == 0:
            top_value = max(10, math.ceil(top_value / 10) * 10)
            ticks = range(0, int(top_value) + 1, 10)
        elif index == 1:
            top_value = 10 ** math.ceil(math.log10(top_value))
            ticks = [10 ** k for k in range(0, int(math.log10(top_value)) + 1)]
        else:
            top_value = 1.0
        top = TOP + index * (PANEL + GAP)
        bottom = top + PANEL

        def y(value):
            return bottom - scale(value) / scale(top_value) * PANEL

        parts.append(f'<text x="{LEFT}" y="{top - 8}" fill="{INK}" font-weight="bold">{title}; dashed: levels '
                     f'{HARDEST_LEVELS.start} to {HARDEST_LEVELS.stop - 1}</text>')
        for tick in ticks:
            parts.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{y(tick):.1f}" y2="{y(tick):.1f}" stroke="{GRID}"/>')
            label = f"{tick:g}" if tick < 1000 else f"{tick / 1000:g}k"
            parts.append(f'<text x="{LEFT - 6}" y="{y(tick) + 4:.1f}" fill="{INK}" text-anchor="end">{label}</text>')
        parts.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{y(hardest[index]):.1f}" y2="{y(hardest[index]):.1f}" '
                     f'stroke="{SECOND}" stroke-width="2" stroke-dasharray="6 4"/>')
        parts.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{bottom}" y2="{bottom}" stroke="{INK}"/>')
        points = " ".join(f"{x(rung):.1f},{y(value):.1f}" for rung, value in zip(rungs, values))
        parts.append(f'<polyline points="{points}" fill="none" stroke="{ACCENT}" stroke-width="2"/>')
        for rung, value in zip(rungs, values):
            parts.append(f'<circle cx="{x(rung):.1f}" cy="{y(value):.1f}" r="3.5" fill="{ACCENT}"/>')
    axis = TOP + 3 * PANEL + 2 * GAP
    for rung in rungs:
        parts.append(f'<text x="{x(rung):.1f}" y="{axis + 16}" fill="{INK}" text-anchor="middle">{rung}</text>')
    parts.append(f'<text x="{LEFT + plot_width / 2:.1f}" y="{axis + 34}" fill="{INK}" text-anchor="middle">rung '
                 f'({len(made) // max(1, len(rungs))} levels each)</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def draw_rungs(args):
    Path(args.out).write_text(svg_rungs(read_table(args.table), read_table(args.levels)), encoding="utf-8")


def plot(args):
    Path(args.out).write_text(svg_plot(read_table(args.table)), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--checker", help="the stepfall-check program")
    commands = parser.add_subparsers(dest="command", required=True)
    here = Path(__file__).resolve().parent
    command = commands.add_parser("table", help="measure every level of a pack into a CSV table")
    command.add_argument("--content", default=str(here.parents[1] / "content"))
    command.add_argument("--out", required=True)
    command.set_defaults(run=table)
    command = commands.add_parser("plot", help="draw a table as an SVG picture")
    command.add_argument("--table", required=True)
    command.add_argument("--out", required=True)
    command.set_defaults(run=plot)
    command = commands.add_parser("rungs", help="draw the level generator's curve beside levels 46 to 60")
    command.add_argument("--table", required=True, help="bench/generator_bench's table (STEPFALL_GENERATOR_CSV)")
    command.add_argument("--levels", default=str(here.parents[1] / "content" / "difficulty.csv"))
    command.add_argument("--out", required=True)
    command.set_defaults(run=draw_rungs)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()

"""Runs stepfall-check over boards written into a scratch level pack and reads its JSON report."""

import json
import os
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

from level_files import write_level

TEXT_KEYS = ("tutorial", "gameover", "play", "pause")
DEFAULT_CHECKER = Path(__file__).resolve().parents[2] / "build" / "levels-release" / "tools" / "stepfall-check"


@dataclass
class Verdict:
    solvable: bool
    steps: int
    solutions: int
    states: int
    solution: list
    confirmed: bool
    faults: list


def checker_path(given=None):
    path = Path(given or os.environ.get("STEPFALL_CHECK", DEFAULT_CHECKER))
    if not path.is_file():
        raise SystemExit(f"no stepfall-check at {path}: build it, or give --checker or STEPFALL_CHECK")
    return path


def write_pack(folder, boards):
    """A level pack of these boards as levels 1..N, with an English file of blank introductions."""
    folder = Path(folder)
    (folder / "Levels").mkdir(parents=True, exist_ok=True)
    (folder / "Languages").mkdir(parents=True, exist_ok=True)
    for number, rows in enumerate(boards, start=1):
        write_level(folder / "Levels" / f"{number}.json", rows, number)
    language = {"introduction": [""] * len(boards)}
    language.update({key: "" for key in TEXT_KEYS})
    (folder / "Languages" / "English.json").write_text(json.dumps(language), encoding="utf-8")


def check_pack(checker, folder, solutions=3, max_states=2_000_000, levels=()):
    """The checker's verdict on each level of a pack, by level number."""
    command = [str(checker), "--content", str(folder), "--json", "--solutions", str(solutions),
               "--max-states", str(max_states)] + [str(level) for level in levels]
    finished = subprocess.run(command, capture_output=True, text=True, check=False)
    if finished.returncode not in (0, 1):
        raise SystemExit(f"stepfall-check failed ({finished.returncode}): {finished.stderr.strip()}")
    report = json.loads(finished.stdout)
    verdicts = {}
    for level in report["levels"]:
        faults = [str(item) for item in level.get("errors", []) + level.get("checkerFaults", [])]
        verdicts[level["level"]] = Verdict(
            solvable=bool(level.get("solvable")) and not faults,
            steps=level.get("steps") or 0,
            solutions=level.get("solutions") or 0,
            states=level.get("states") or 0,
            solution=level.get("solution") or [],
            confirmed=bool(level.get("confirmed")),
            faults=faults,
        )
    return verdicts


def check_boards(checker, boards, solutions=3, max_states=2_000_000):
    """The checker's verdicts on a list of boards, in the same order."""
    if not boards:
        return []
    with tempfile.TemporaryDirectory(prefix="stepfall-levels-") as folder:
        write_pack(folder, boards)
        verdicts = check_pack(checker, folder, solutions, max_states)
    return [verdicts.get(number) for number in range(1, len(boards) + 1)]

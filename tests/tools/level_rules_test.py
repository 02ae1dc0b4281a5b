"""The level generator's rules (tools/levels/level_rules.py) against stepfall-check's JSON report.

Every shortest solution the checker finds, for the shipped levels and for random small boards of
every cube kind and link, must win under the generator's rules on its last move and not before;
where the checker counts one shortest solution only, no other last step may win there. The
generator's timing is rough (a step is STEP_SECONDS), so the random boards hold no timer cubes.

Run: python3 level_rules_test.py --checker PATH [--content DIR]
"""

import argparse
import json
import random
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "levels"))

from level_builder import BuildFailed, Builder, Settings  # noqa: E402
from level_checker import check_pack, write_pack  # noqa: E402
from cube_kinds import KINDS  # noqa: E402
from level_files import decode, read_rows  # noqa: E402
from level_rules import STEPS, WON, Play  # noqa: E402

OPTIONS = argparse.Namespace(checker=None, content=None)
RANDOM_BOARDS = 300
BUILT_BOARDS = 120


def outcomes_along(rows, moves):
    """The outcome after each move of a play on a fresh board."""
    play = Play(rows)
    outcomes = []
    for move in moves:
        play.play([move])
        outcomes.append(play.outcome)
    return outcomes


class BoardDice:
    """Small boards drawing every cube kind but the timer, links of two numbers and hidden characters."""

    def __init__(self, seed):
        self.random = random.Random(seed)

    def number(self):
        return f"0{self.random.randint(1, 2)}"

    def link(self):
        if self.random.randint(1, 4) != 1:
            return ""
        return self.random.choice(["-b_", "-n_", "-rm"]) + self.number()

    def linked(self, kind, link):
        return kind + "_00" + link if link else kind

    def cube(self):
        link = self.link()
        choice = self.random.randint(0, 13)
        return [
            "e", self.linked("d", link), self.linked("l", link), "b_" + self.number(), "n_" + self.number(),
            "t_" + self.number(), "td" + self.number() + link, "rm" + self.number(), "f",
            "bc" + self.number() + "-b_" + self.number(),
        ][choice] if choice < 10 else self.ordinary_or_new_kind(link)

    # The kinds of the table that none of the forms above writes: a kind added to the table is
    # played from then on without a form of its own.
    WRITTEN = {"o", "f", "d", "b", "bc", "l", "n", "t", "td", "rm", "tm"}
    NEW_KINDS = sorted(set(KINDS) - WRITTEN)

    def ordinary_or_new_kind(self, link):
        """As often as an ordinary cube, where the table has kinds the forms above do not write: in
        the numbered form, or the linked one with its number 00."""
        if not self.NEW_KINDS or self.random.randint(1, 2) == 1:
            return self.linked("o", link)
        field = self.random.choice(self.NEW_KINDS).ljust(2, "_")
        return field + "00" + link if link else field + self.number()

    def cell(self, grid):
        row = self.random.choice(grid)
        return row, self.random.randrange(len(row))

    def put(self, grid, code):
        row, column = self.cell(grid)
        row[column] = code

    def roll(self):
        rows, columns = self.random.randint(2, 4), self.random.randint(2, 4)
        grid = [[self.cube() for _ in range(columns)] for _ in range(rows)]
        if self.random.randint(1, 2) == 1:
            remover = self.number()
            self.put(grid, "rm" + remover)
            self.put(grid, self.linked(self.random.choice("dl"), "-rm" + remover))
        for character in range(1, self.random.randint(1, 3) + 1):
            code = f"p_0{character}"
            if self.random.randint(1, 5) == 1:
                code += self.random.choice(["-n_", "-b_"]) + self.number()
            self.put(grid, code)
        self.put(grid, "f")
        return grid


class TheDice(unittest.TestCase):
    def test_draw_every_kind_of_the_table_but_the_timer(self):
        drawn = {decode(code).kind for seed in range(1, 101) for row in BoardDice(seed).roll() for code in row}
        for kind in KINDS:
            if kind != "tm":
                self.assertIn(kind, drawn, f"the dice never draw '{kind}'")


def built_boards(seed, attempts):
    """Boards the generator walks into being, each with a winning play, of every special kind."""
    rng = random.Random(seed)
    boards = []
    for _ in range(attempts):
        settings = Settings(width=4, height=4, characters=rng.randint(1, 3), cubes=rng.randint(6, 12),
                            double=rng.randint(0, 2), bridge=rng.randint(0, 1), section=rng.randint(0, 1),
                            transfer=rng.randint(0, 1), lock=rng.randint(0, 1), remover=rng.randint(0, 1),
                            hidden=2, decoys=1)
        try:
            boards.append(Builder(settings, rng).build()[0])
        except BuildFailed:
            continue
    return boards


class LevelRulesAgainstTheChecker(unittest.TestCase):
    def assert_solutions_agree(self, boards, verdicts):
        solved = 0
        for number, rows in boards.items():
            verdict = verdicts.get(number)
            if verdict is None or not verdict.solvable or not verdict.confirmed:
                continue
            solved += 1
            moves = verdict.solution
            where = f"level {number} {rows}, the checker's solution {moves}"
            outcomes = outcomes_along(rows, moves)
            self.assertEqual(outcomes[-1], WON, where)
            self.assertEqual(outcomes[:-1], [None] * (len(moves) - 1), where)
            if verdict.solutions == 1 and not moves[-1].startswith("wait"):
                for other in STEPS:
                    if other != moves[-1]:
                        self.assertNotEqual(Play(rows).play(moves[:-1] + [other]), WON, f"{where}, last step {other}")
        return solved

    def test_shipped_solutions_win_under_the_generators_rules(self):
        content = Path(OPTIONS.content)
        boards = {int(path.stem): read_rows(path) for path in (content / "Levels").glob("*.json")}
        verdicts = check_pack(OPTIONS.checker, content, solutions=2)
        self.assertEqual(self.assert_solutions_agree(boards, verdicts), len(boards))

    def check_boards(self, boards):
        """How many of the boards the checker won and the generator's rules agreed with."""
        numbered = dict(enumerate(boards, start=1))
        with tempfile.TemporaryDirectory(prefix="stepfall-level-rules-") as folder:
            write_pack(folder, boards)
            verdicts = check_pack(OPTIONS.checker, folder, solutions=2)
        return self.assert_solutions_agree(numbered, verdicts)

    def test_random_boards_solutions_win_under_the_generators_rules(self):
        dice = BoardDice(17)
        solved = self.check_boards([dice.roll() for _ in range(RANDOM_BOARDS)])
        # The dice must give the rules real work: some of the boards can be won.
        self.assertGreater(solved, RANDOM_BOARDS // 30)

    def test_built_boards_solutions_win_under_the_generators_rules(self):
        boards = built_boards(3, BUILT_BOARDS)
        self.assertGreater(len(boards), BUILT_BOARDS // 4)
        # Each was won by the play it was built with; the checker's shortest play must win too.
        self.assertEqual(self.check_boards(boards), len(boards))


# Two characters transfer onto one destination and walk onto a lock together; the second is held.
SHARED_LOCK = [["p_01", "t_01", "e", "e", "e", "e"], ["e", "p_02", "td01", "l", "o", "f"], ["e", "e", "e", "o", "f", "e"]]


class ACubeUnderTwoCharacters(unittest.TestCase):
    CASES = [
        ("both on the destination", ["right"], (1, 2), True),
        ("the destination left by both at once", ["right", "right"], (1, 2), False),
        ("the lock under the held one after the other left", ["right"] * 3, (1, 3), True),
        ("the lock while the other finishes", ["right"] * 4, (1, 3), True),
        ("the lock left by the last one", ["right"] * 4 + ["down"], (1, 3), False),
    ]

    def test_stands_while_anyone_stands_on_it(self):
        for name, moves, cell, standing in self.CASES:
            with self.subTest(name):
                play = Play([list(row) for row in SHARED_LOCK])
                self.assertIsNone(play.play(moves))
                self.assertEqual(cell in play.cubes, standing)

    def test_the_shared_lock_is_won_with_the_held_one_walking_off_it(self):
        self.assertEqual(Play(SHARED_LOCK).play(["right"] * 4 + ["down", "right"]), WON)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--content", default=str(Path(__file__).resolve().parents[2] / "content"))
    known, rest = parser.parse_known_args()
    OPTIONS.checker, OPTIONS.content = known.checker, known.content
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()

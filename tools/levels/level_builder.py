"""Builds Stepfall boards that can be won, by walking them into being.

The characters take random steps across an empty grid, all in the same direction as the game
moves them; every cell a character enters becomes a cube, sometimes a special one: a double cube
that is entered again later, a bridge or new-section cube whose hidden cubes are the cells
entered after it, a transfer whose destination is a fresh cell elsewhere, a lock that holds a
character while the others walk on, a remover whose linked cubes are fresh cells beside the path,
a timer that leaves time to be crossed at a set pace. A remover may also be linked to cubes the
walk crossed before reaching it, so that stepping on it early cuts the way. The last cell a
character enters is a finish. So each board comes with one winning play; the checker then finds
the shortest ones and how many there are.
"""

import math
import random
from dataclasses import asdict, dataclass, field

from level_rules import STEP_SECONDS, STEPS, WON, Play

SPECIAL_KINDS = ("double", "bridge", "section", "transfer", "lock", "remover", "timer")
OPENER_CODES = {"bridge": "b", "section": "n"}


@dataclass
class Settings:
    """What to build: the grid, the characters, how many cubes and which special cubes."""

    width: int = 5
    height: int = 5
    characters: int = 1
    cubes: int = 16
    double: int = 0
    bridge: int = 0
    section: int = 0
    hidden_character: int = 0   # characters that new-section cubes show, one per cube
    transfer: int = 0
    lock: int = 0
    remover: int = 0
    timer: int = 0
    hidden: int = 3             # cubes each bridge or new-section cube shows
    decoys: int = 2             # cubes each remover removes
    walked_links: int = 0       # cubes already walked that each remover would also take away
    race: bool = False          # timers only on a walk made while another character waits on a lock
    slack: float = 2.0          # seconds a timer leaves beyond the built play
    pace: float = 1.0           # seconds a step of the built play is given on a timer (the game walks 0.7)
    straight: float = 0.4       # how much a character likes to keep its direction
    together: float = 0.0       # least share of the built play's steps that move several characters

    def to_dict(self):
        return asdict(self)

    @staticmethod
    def from_dict(values):
        unknown = set(values) - set(Settings.__dataclass_fields__)
        if unknown:
            raise ValueError(f"unknown settings: {', '.join(sorted(unknown))}")
        return Settings(**values)


@dataclass
class PlannedCube:
    kind: str
    number: int = 0
    link: tuple = None          # ("b" | "n" | "rm", number): hidden until opened, or removed
    seconds: int = None
    character: int = None       # index of the character that starts here
    leaves: list = field(default_factory=list)  # steps (from 1) that leave the cell


@dataclass
class Walker:
    """A character while the board is walked into being; one that a new-section cube shows joins
    the walk when that cube is entered."""

    cell: tuple
    locked: bool = False
    finished: bool = False
    started_at: int = 0
    last: str = None


class BuildFailed(Exception):
    pass


def neighbours(cell):
    r, c = cell
    return [(r + dr, c + dc) for dr, dc in STEPS.values()]


class Builder:
    def __init__(self, settings, rng):
        self.s = settings
        self.rng = rng
        self.plan = {}
        self.standing = {}
        self.walkers = []
        self.moves = []
        self.numbers = {}
        self.pending = []           # [link, cubes still to hide behind it]
        self.entering = set()       # cells the characters are stepping into
        self.left = {kind: getattr(settings, kind) for kind in SPECIAL_KINDS}
        self.left["hidden_character"] = settings.hidden_character

    # The grid.

    def inside(self, cell):
        return 0 <= cell[0] < self.s.height and 0 <= cell[1] < self.s.width

    def free(self, cell):
        return self.inside(cell) and cell not in self.plan and cell not in self.entering

    def free_neighbours(self, cell):
        return sum(1 for other in neighbours(cell) if self.free(other))

    def occupied(self):
        return {w.cell for w in self.walkers}

    def next_number(self, kind):
        self.numbers[kind] = self.numbers.get(kind, 0) + 1
        return self.numbers[kind]

    def cube_count(self):
        return len(self.plan)

    # Characters.

    def movers(self):
        return [w for w in self.walkers if not w.locked and not w.finished]

    def lock(self, walker):
        walker.locked = True
        if all(w.locked for w in self.walkers):
            for w in self.walkers:
                if not w.finished:
                    w.locked = False
                    break

    def finish(self, walker):
        self.plan[walker.cell].kind = "f"
        if len(self.walkers) > 1:
            walker.finished = True
            if sum(w.finished for w in self.walkers) < len(self.walkers):
                self.lock(walker)
        else:
            walker.finished = True

    def place_start(self, index, away_from=()):
        cells = [(r, c) for r in range(self.s.height) for c in range(self.s.width)
                 if self.free((r, c)) and self.free_neighbours((r, c)) >= 2
                 and all(abs(r - a) + abs(c - b) >= 2 for a, b in away_from)]
        if not cells:
            raise BuildFailed("no room for a character")
        cell = self.rng.choice(cells)
        self.plan[cell] = PlannedCube("o", character=index)
        self.standing[cell] = 1
        return cell

    # One step.

    def enterable(self, cell, taken):
        if not self.inside(cell) or cell in taken:
            return False
        if cell not in self.plan:
            return True
        cube = self.plan[cell]
        return cube.kind == "d" and self.standing.get(cell) == 1

    def options(self, movers):
        taken = self.occupied()
        result = []
        for direction, (dr, dc) in STEPS.items():
            targets = [(w.cell[0] + dr, w.cell[1] + dc) for w in movers]
            if len(set(targets)) == len(targets) and all(self.enterable(t, taken) for t in targets):
                result.append((direction, targets))
        return result

    def weight(self, direction, targets, movers):
        value = 1.0
        for walker, target in zip(movers, targets):
            if target in self.plan:
                value *= 4.0
            else:
                value *= 1.0 / (1.0 + self.free_neighbours(target)) ** 0.7
            if walker.last == direction:
                value *= 1.0 + self.s.straight
        return value

    def take_step(self, direction, targets, movers):
        self.moves.append(direction)
        step = len(self.moves)
        self.entering = set(targets)
        for walker, target in zip(movers, targets):
            before = walker.cell
            self.plan[before].leaves.append(step)
            self.standing[before] -= 1
            if self.standing[before] <= 0:
                del self.standing[before]
            walker.cell = target
            walker.last = direction
        for walker, target in zip(movers, targets):
            if target not in self.plan:
                self.arrive(walker, step)
        self.entering = set()

    def arrive(self, walker, step):
        cell = walker.cell
        if self.pending and self.rng.random() < 0.7:
            link = self.pending[0][0]
            self.plan[cell] = PlannedCube("bc" if link[0] == "b" else "o", self.pending[0][2], link)
            self.standing[cell] = 1
            self.pending[0][1] -= 1
            if self.pending[0][1] <= 0:
                self.pending.pop(0)
            return
        if self.ready_to_finish(walker, step):
            self.plan[cell] = PlannedCube("o")
            self.standing[cell] = 1
            self.finish(walker)
            return
        self.plan[cell] = PlannedCube("o")
        self.standing[cell] = 1
        kind = self.pick_special(walker)
        if kind:
            getattr(self, "make_" + kind)(walker)
            self.left[kind] -= 1

    def specials_left(self):
        return sum(self.left[kind] for kind in SPECIAL_KINDS)

    def ready_to_finish(self, walker, step):
        if self.specials_left() or self.pending or step - walker.started_at < 3:
            return False
        unfinished = [w for w in self.walkers if not w.finished]
        share = self.s.cubes * (len(self.walkers) - len(unfinished) + 1) / len(self.walkers)
        if self.cube_count() + 1 < share:
            return False
        if len(unfinished) == 1:
            return True
        return self.rng.random() < 0.5

    def pick_special(self, walker):
        wanted = self.specials_left()
        if not wanted:
            return None
        room = max(1.0, (self.s.cubes - self.cube_count()) * 0.6)
        if self.rng.random() > wanted / room:
            return None
        kinds = [kind for kind in SPECIAL_KINDS if self.left[kind] > 0 and self.possible(kind, walker)]
        return self.rng.choice(kinds) if kinds else None

    def possible(self, kind, walker):
        if kind == "lock":
            # A lock needs someone left to walk while it holds, and holds best once the walk is under way.
            others = [w for w in self.walkers if w is not walker and not w.locked and not w.finished]
            return len(self.moves) >= 3 and bool(others)
        if kind == "timer" and self.s.race:
            return any(w.locked and not w.finished for w in self.walkers if w is not walker)
        return True

    # The special cubes, made on the cell the walker has just entered.

    def make_double(self, walker):
        cube = self.plan[walker.cell]
        cube.kind = "d"
        self.standing[walker.cell] = 2

    def make_opener(self, walker, kind):
        cube = self.plan[walker.cell]
        cube.kind = OPENER_CODES[kind]
        cube.number = self.next_number(cube.kind)
        link = (cube.kind, cube.number)
        self.pending.append([link, self.s.hidden, cube.number])
        if kind == "section" and self.left["hidden_character"] > 0:
            self.left["hidden_character"] -= 1
            cell = self.place_start(len(self.walkers), [w.cell for w in self.walkers])
            self.plan[cell].link = link
            self.walkers.append(Walker(cell, started_at=len(self.moves)))

    def make_bridge(self, walker):
        self.make_opener(walker, "bridge")

    def make_section(self, walker):
        self.make_opener(walker, "section")

    def make_transfer(self, walker):
        here = walker.cell
        cells = [(r, c) for r in range(self.s.height) for c in range(self.s.width)
                 if self.free((r, c)) and abs(r - here[0]) + abs(c - here[1]) >= 3
                 and self.free_neighbours((r, c)) >= 1]
        if not cells:
            return
        lonely = [cell for cell in cells if all(other not in self.plan for other in neighbours(cell))]
        target = self.rng.choice(lonely or cells)
        number = self.next_number("t")
        cube = self.plan[here]
        cube.kind, cube.number = "t", number
        cube.leaves.append(len(self.moves))
        del self.standing[here]
        self.plan[target] = PlannedCube("td", number)
        self.standing[target] = 1
        walker.cell = target

    def make_lock(self, walker):
        self.plan[walker.cell].kind = "l"
        self.lock(walker)

    def make_remover(self, walker):
        cube = self.plan[walker.cell]
        cube.kind, cube.number = "rm", self.next_number("rm")
        beside = sorted({other for cell in self.plan for other in neighbours(cell) if self.free(other)})
        self.rng.shuffle(beside)
        for other in beside[:self.s.decoys]:
            self.plan[other] = PlannedCube("o", cube.number, ("rm", cube.number))
        if self.s.walked_links:
            # Cubes the play has walked already: stepped on early, the remover takes them away
            # while they are still needed.
            walked = sorted(cell for cell, planned in self.plan.items()
                            if cell not in self.standing and planned.kind == "o" and planned.link is None
                            and planned.character is None)
            self.rng.shuffle(walked)
            for cell in walked[:self.s.walked_links]:
                self.plan[cell].number, self.plan[cell].link = cube.number, ("rm", cube.number)

    def make_timer(self, walker):
        cube = self.plan[walker.cell]
        cube.kind, cube.number = "tm", self.next_number("tm")

    # The whole walk.

    def build(self):
        starts = []
        for index in range(self.s.characters):
            starts.append(self.place_start(index, starts))
            self.walkers.append(Walker(starts[-1]))
        limit = self.s.width * self.s.height * 3
        while len(self.moves) < limit:
            movers = self.movers()
            if not movers:
                break
            choices = self.options(movers)
            if not choices:
                self.finish_stuck(movers)
                continue
            weights = [self.weight(direction, targets, movers) for direction, targets in choices]
            direction, targets = self.rng.choices(choices, weights)[0]
            self.take_step(direction, targets, movers)
        if not all(w.finished for w in self.walkers):
            raise BuildFailed("a character never finished")
        return self.finalize()

    def finish_stuck(self, movers):
        """No step suits every mover: one of them ends its walk where it stands, one with no way on
        first. Its cube was entered by the step just taken, so a finish there changes nothing before."""
        def plain(walker):
            cube = self.plan[walker.cell]
            return cube.kind == "o" and cube.character is None and cube.link is None and not cube.leaves

        cornered = [w for w in movers if plain(w)
                    and not any(self.enterable(t, self.occupied()) for t in neighbours(w.cell))]
        candidates = cornered or [w for w in movers if plain(w)]
        if not candidates:
            raise BuildFailed("stuck where no finish can stand")
        self.finish(candidates[0])

    def finalize(self):
        for cell, cube in list(self.plan.items()):
            if cube.kind == "d" and len(cube.leaves) < 2:
                cube.kind = "o"
            if cube.kind in OPENER_CODES.values():
                shown = any(other.link == (cube.kind, cube.number) for other in self.plan.values())
                if not shown:
                    cube.kind, cube.number = "o", 0
            if cube.kind == "tm":
                if not cube.leaves:
                    cube.kind, cube.number = "o", 0
                else:
                    pace = max(self.s.pace, STEP_SECONDS)
                    cube.seconds = min(99, math.ceil(max(cube.leaves) * pace + self.s.slack))
        rows = self.rows()
        play = Play(rows)
        if play.play(self.moves) != WON:
            raise BuildFailed("the built play does not win")
        if play.together < self.s.together * len(self.moves):
            raise BuildFailed("the characters walk together too little")
        return rows, list(self.moves)

    def rows(self):
        top = min(r for r, _ in self.plan)
        left = min(c for _, c in self.plan)
        bottom = max(r for r, _ in self.plan)
        right = max(c for _, c in self.plan)
        several = len(self.walkers) > 1
        grid = [["e"] * (right - left + 1) for _ in range(bottom - top + 1)]
        for (r, c), cube in self.plan.items():
            grid[r - top][c - left] = cell_code(cube, several)
        return grid


def two(number):
    return f"{number:02d}"


def cell_code(cube, several):
    if cube.character is not None:
        code = f"p_{two(cube.character + 1)}" if several else "p"
        if cube.link:
            code = f"p_{two(cube.character + 1)}-{cube.link[0]:_<2}{two(cube.link[1])}"
        return code
    if cube.kind == "tm":
        return f"tm{two(cube.number)}*__{two(cube.seconds)}"
    if cube.link:
        return f"{cube.kind:_<2}{two(cube.number)}-{cube.link[0]:_<2}{two(cube.link[1])}"
    if cube.kind in ("b", "n", "t", "td", "rm"):
        return f"{cube.kind:_<2}{two(cube.number)}"
    return cube.kind


def build_board(settings, seed, attempts=300):
    """A board and the play it was built with, the same for the same settings and seed; None if
    no attempt came out as wanted."""
    rng = random.Random(seed)
    for _ in range(attempts):
        try:
            rows, moves = Builder(settings, rng).build()
        except BuildFailed:
            continue
        cubes = sum(1 for row in rows for code in row if code != "e")
        if cubes >= settings.cubes * 0.75:
            return rows, moves
    return None

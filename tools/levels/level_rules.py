"""A play of one Stepfall board step by step, with the game's arrival and departure rules.

The generator uses it twice: to confirm that a board it built is won by the steps it built it
with, and to read a checker's solution back, cube by cube, to see which special cubes the
solution really needs. Timing is approximate (a step is STEP_SECONDS); the checker keeps the
game's own frames and has the last word.
"""

from dataclasses import dataclass, field

import cube_kinds
from level_files import CHARACTER, decode

STEPS = {"left": (0, -1), "right": (0, 1), "up": (-1, 0), "down": (1, 0)}
# A step at the game's walking speed takes 41 or 42 frames of 1/60 s.
STEP_SECONDS = 0.7
WON = "won"
LOST = "lost"


@dataclass
class Cube:
    code: str
    kind: str
    number: int
    health: int
    hidden: bool
    link: tuple
    seconds: float = None
    shown_at: float = 0.0


@dataclass
class Character:
    code: str
    row: int
    column: int
    hidden: bool
    link: tuple
    locked: bool = False
    finished: bool = False
    before: tuple = None


@dataclass
class Uses:
    """What the play did with each special cube, by cell."""

    arrivals: dict = field(default_factory=dict)
    departures: dict = field(default_factory=dict)
    opened: dict = field(default_factory=dict)     # opener cell -> cubes and characters shown
    removed: dict = field(default_factory=dict)    # remover cell -> standing cubes removed
    transfers: dict = field(default_factory=dict)  # transfer cell -> characters moved
    held: dict = field(default_factory=dict)       # lock cell -> steps others made while it held
    ran_out: set = field(default_factory=set)      # timer cells that fell by themselves


class Play:
    def __init__(self, rows):
        self.height = len(rows)
        self.width = len(rows[0])
        self.cubes = {}
        self.order = []
        self.characters = []
        self.deleted = []
        self.outcome = None
        self.clock = 0.0
        self.together = 0           # steps that moved two characters or more
        self.walking = []           # the characters of the step in play not yet resolved
        self.uses = Uses()
        for r, row in enumerate(rows):
            for c, code in enumerate(row):
                cell = decode(code)
                if cell.kind in ("", "e"):
                    continue
                kind = cell.kind
                if kind == CHARACTER:
                    self.characters.append(Character(code, r, c, cell.link is not None, cell.link))
                    kind = "o"
                hidden = cell.link is not None and cell.link[0] != "rm"
                self.cubes[(r, c)] = Cube(code, kind, cell.number, cube_kinds.KINDS[kind].health, hidden, cell.link,
                                          cell.seconds)
                self.order.append((r, c))

    def cells_in_order(self):
        return [cell for cell in self.order if cell in self.cubes]

    def movers(self):
        return [ch for ch in self.characters if not ch.hidden and not ch.locked and not ch.finished]

    def cleared(self):
        return all(cube.kind == "f" for cube in self.cubes.values())

    def wait(self, seconds):
        self._run_clock(self.clock + seconds)

    def step(self, direction):
        """One key press; returns False when no character takes it."""
        movers = self.movers()
        if not movers or self.outcome:
            return False
        dr, dc = STEPS[direction]
        self.together += len(movers) > 1
        for ch in movers:
            ch.before = (ch.row, ch.column)
            ch.row += dr
            ch.column += dc
        self._run_clock(self.clock + STEP_SECONDS)
        for lock_cell, holder in self._holders():
            if holder not in movers:
                self.uses.held[lock_cell] = self.uses.held.get(lock_cell, 0) + 1
        self.walking = list(movers)
        for ch in movers:
            if self.outcome:
                break
            self.walking.remove(ch)
            self._depart(ch.before, ch)
            self._arrive(ch)
        self.walking = []
        return True

    def play(self, moves):
        """Plays a list of moves ("left", ..., "wait 0.70"); returns the outcome (None: undecided)."""
        for move in moves:
            if move.startswith("wait"):
                self.wait(float(move.split()[1]))
            elif not self.step(move):
                break
            if self.outcome:
                break
        return self.outcome

    def _holders(self):
        for ch in self.characters:
            cube = self.cubes.get((ch.row, ch.column))
            if ch.locked and not ch.finished and cube is not None and cube.kind == "l":
                yield (ch.row, ch.column), ch

    def _run_clock(self, until):
        self.clock = until
        for cell in self.cells_in_order():
            cube = self.cubes[cell]
            if cube.seconds is None or cube.hidden or until - cube.shown_at < cube.seconds:
                continue
            del self.cubes[cell]
            self.uses.ran_out.add(cell)
            if any((ch.row, ch.column) == cell and not ch.hidden for ch in self.characters):
                self.outcome = self.outcome or LOST

    def _depart(self, cell, leaving):
        cube = self.cubes.get(cell)
        # A cube someone else still stands on carries them: it wears down when its last one leaves. A
        # character whose step is still to be resolved stands nowhere yet.
        if cube is None or any(
            other is not leaving and other not in self.walking and not other.hidden and (other.row, other.column) == cell
            for other in self.characters
        ):
            return
        self.uses.departures[cell] = self.uses.departures.get(cell, 0) + 1
        cube.health -= 1
        if cube.health <= 0:
            del self.cubes[cell]
            if cube_kinds.KINDS[cube.kind].remembered:
                self.deleted.append((cell, cube.number))

    def _arrive(self, ch):
        cell = (ch.row, ch.column)
        cube = self.cubes.get(cell)
        if not (0 <= ch.row < self.height and 0 <= ch.column < self.width) or cube is None or cube.hidden:
            self.outcome = LOST
            return
        self.uses.arrivals[cell] = self.uses.arrivals.get(cell, 0) + 1
        arrival = cube_kinds.KINDS[cube.kind].arrival
        if arrival == cube_kinds.OPEN:
            self._open(cell, cube)
        elif arrival == cube_kinds.TRANSFER:
            self._transfer(ch, cell, cube)
        elif arrival == cube_kinds.LOCK:
            self._lock(ch)
        elif arrival == cube_kinds.REMOVE:
            self._remove(cell, cube)
        elif arrival == cube_kinds.FINISH:
            self._finish(ch)
        elif arrival not in (cube_kinds.NOTHING, cube_kinds.CHANGE_LOOK):
            raise ValueError(f"{cube.code}: the level tools have no rule for the arrival '{arrival}'")

    def _open(self, cell, opener):
        link = (opener.kind, opener.number)
        shown = 0
        for other in self.cells_in_order():
            cube = self.cubes[other]
            if cube.hidden and cube.link == link:
                cube.hidden = False
                cube.shown_at = self.clock
                shown += 1
        for ch in self.characters:
            if ch.hidden and ch.link == link:
                ch.hidden = False
                shown += 1
        self.uses.opened[cell] = self.uses.opened.get(cell, 0) + shown

    def _transfer(self, ch, cell, transfer):
        for other in self.cells_in_order():
            cube = self.cubes[other]
            if cube.kind == "td" and cube.number == transfer.number:
                ch.row, ch.column = other
                self._depart(cell, ch)
                self.uses.transfers[cell] = self.uses.transfers.get(cell, 0) + 1
                if cube.hidden:
                    self.outcome = LOST
                return
        for index, (other, number) in enumerate(self.deleted):
            if number == transfer.number:
                ch.row, ch.column = other
                self._depart(cell, ch)
                del self.deleted[index]
                self.outcome = LOST
                return

    def _lock(self, ch):
        ch.locked = True
        if all(other.locked for other in self.characters):
            for other in self.characters:
                if not other.finished:
                    other.locked = False
                    break

    def _remove(self, cell, remover):
        link = ("rm", remover.number)
        removed = 0
        for other in self.cells_in_order():
            if self.cubes[other].link == link:
                del self.cubes[other]
                removed += 1
        self.uses.removed[cell] = self.uses.removed.get(cell, 0) + removed

    def _finish(self, ch):
        if len(self.characters) == 1:
            self.outcome = WON if self.cleared() else LOST
            return
        ch.finished = True
        if sum(other.finished for other in self.characters) < len(self.characters):
            self._lock(ch)
        else:
            self.outcome = WON if self.cleared() else LOST


def steps_together(rows, moves):
    """How many steps of a play move two characters or more at once."""
    play = Play(rows)
    play.play(moves)
    return play.together


def unused_specials(rows, moves):
    """The special cubes that a winning play does not need, as (row, column, code, why) tuples."""
    play = Play(rows)
    if play.play(moves) != WON:
        return [(None, None, None, "the moves do not win")]
    uses = play.uses
    several = len(play.characters) > 1
    unused = []
    for (r, c) in play.order:
        code = rows[r][c]
        cell = decode(code)
        where = (r, c)
        if cell.kind == "d" and uses.departures.get(where, 0) < 2:
            unused.append((r, c, code, "a double cube left fewer than twice"))
        elif cell.kind in cube_kinds.KINDS and cube_kinds.KINDS[cell.kind].arrival == cube_kinds.OPEN \
                and uses.opened.get(where, 0) == 0:
            unused.append((r, c, code, "an opener that shows nothing"))
        elif cell.kind == "t" and uses.transfers.get(where, 0) == 0:
            unused.append((r, c, code, "a transfer nobody takes"))
        elif cell.kind == "rm" and uses.removed.get(where, 0) == 0:
            unused.append((r, c, code, "a remover that removes no standing cube"))
        elif cell.kind == "l" and (not several or uses.held.get(where, 0) == 0):
            unused.append((r, c, code, "a lock that holds nobody while others walk"))
        elif cell.kind == "tm" and where in uses.ran_out and uses.arrivals.get(where, 0) == 0:
            unused.append((r, c, code, "a timer that falls untouched"))
    return unused

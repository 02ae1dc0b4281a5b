"""The cube kinds as the level tools know them: per cell code, what an arrival does, how many
departures the cube takes, and whether a sunk one is remembered (a transfer to its number falls).

The game's table is src/board/cube_kinds.h; tests/board/cube_kinds_test.cpp reads this file and
names every kind, arrival or figure in which the two differ. Keep one kind to a line.
"""

from collections import namedtuple

Kind = namedtuple("Kind", "arrival health remembered")

# Arrivals, as the game's table names them.
NOTHING = "nothing"
OPEN = "open"
TRANSFER = "transfer"
LOCK = "lock"
REMOVE = "remove"
CHANGE_LOOK = "change_look"
FINISH = "finish"

KINDS = {
    "o": Kind(NOTHING, 1, False),
    "f": Kind(FINISH, 1, False),
    "d": Kind(CHANGE_LOOK, 2, False),
    "b": Kind(OPEN, 1, False),
    "bc": Kind(NOTHING, 1, False),
    "l": Kind(LOCK, 1, False),
    "n": Kind(OPEN, 1, False),
    "t": Kind(TRANSFER, 1, False),
    "td": Kind(NOTHING, 1, True),
    "rm": Kind(REMOVE, 1, False),
    "tm": Kind(NOTHING, 1, False),
}

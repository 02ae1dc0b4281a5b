#pragma once
// Boards walked into being: the characters take random steps across an empty grid, all in the
// same direction as one key moves them in the game, and every cell a character enters becomes a
// cube, sometimes a special one (a double cube entered again later, a bridge or new section whose
// hidden cubes are the cells entered after it, a transfer to a fresh cell away from the rest, a
// lock that holds a character while the others walk, a remover linked to cubes beside the path or
// already walked, a timer with the time of the walk). The last cell a character enters is a
// finish, so a board comes with one play that should win it; the solver decides whether it does
// and how short a win can be.

#include "generator/seeded_random.h"

#include <optional>
#include <string>
#include <vector>

namespace generator {

struct WalkSettings {
    int width = 5;
    int height = 5;
    int characters = 1;
    int cubes = 16;
    int doubles = 0;
    int bridges = 0;
    int sections = 0;
    int hiddenCharacters = 0;   // characters new sections show, one per section
    int transfers = 0;
    int locks = 0;
    int removers = 0;
    int timers = 0;
    int hidden = 3;             // cubes each bridge or new section shows
    int decoys = 2;             // cubes beside the path each remover takes away
    int walkedLinks = 0;        // cubes already walked each remover also takes away
    bool race = false;          // timers only on a walk made while another character waits on a lock
    int slackSeconds = 2;       // a timer's seconds beyond the walk's, at a second a step
    int togetherPercent = 0;    // least share of the walk's steps that move several characters
};

// Cell codes, row 0 first, cut to the cubes' bounding box.
using Rows = std::vector<std::vector<std::string>>;

// One board for these settings, or nothing when the walk came out otherwise than asked.
std::optional<Rows> walkBoard(const WalkSettings& settings, SeededRandom& random);

// A board as walkBoard makes it, trying again up to `attempts` times while the walk fails or
// leaves less than three quarters of the cubes asked for.
std::optional<Rows> buildBoard(const WalkSettings& settings, SeededRandom& random, int attempts);

}  // namespace generator

#pragma once
// The cube kinds, each defined once: its code in the cell-code table, its template, what an arrival
// on it and a departure from it do, its picture and its sound. The game's rules, the board, the
// preview, the scene's templates, the checker and the solver all read kinds from this table;
// tests/board/cube_kinds_test.cpp holds the level tools' copy (tools/levels/cube_kinds.py) to it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace board::kind {

inline constexpr std::string_view EMPTY = "e";
inline constexpr std::string_view ORDINARY = "o";
inline constexpr std::string_view CHARACTER = "p";
inline constexpr std::string_view FINISH = "f";
inline constexpr std::string_view DOUBLE = "d";
inline constexpr std::string_view BRIDGE = "b";
inline constexpr std::string_view BRIDGE_CREATED = "bc";
inline constexpr std::string_view LOCK = "l";
inline constexpr std::string_view NEW_SECTION = "n";
inline constexpr std::string_view TRANSFER = "t";
inline constexpr std::string_view TRANSFER_DESTINATION = "td";
inline constexpr std::string_view REMOVER = "rm";
inline constexpr std::string_view TIMER = "tm";

// What the rules do when a character's step ends on a cube of the kind. Every rule that acts on an
// arrival switches over this without a default, so a new arrival is a compile error there.
enum class Arrival : std::uint8_t {
    Nothing,
    Open,        // shows the cubes and characters linked to it
    Transfer,    // moves the character to the first standing destination of its number
    Lock,        // holds the character until every character is held
    Remove,      // takes away the cubes linked to it
    ChangeLook,  // the double cube shows that its first departure has been used
    Finish,      // the character is done; the last one done wins or loses the level
};

// The arrival's name in the level tools' copy of the table (tools/levels/cube_kinds.py).
constexpr std::string_view arrivalName(Arrival arrival) {
    switch (arrival) {
        case Arrival::Nothing: return "NOTHING";
        case Arrival::Open: return "OPEN";
        case Arrival::Transfer: return "TRANSFER";
        case Arrival::Lock: return "LOCK";
        case Arrival::Remove: return "REMOVE";
        case Arrival::ChangeLook: return "CHANGE_LOOK";
        case Arrival::Finish: return "FINISH";
    }
    return "";
}

// The cube's own picture on its top, drawn by the scene's templates (scene/templates.cpp).
enum class Picture : std::uint8_t { None, Flag, SecondLayer, Plank, Boards, Padlock, Orb, Arrows, Bullseye, Cross, ClockFace };

struct CubeKind {
    // The kind field of a cell code, and the name of the kind's template (board::templatePath).
    std::string_view code;
    Arrival arrival;
    // Departures the cube takes before it sinks; a remover takes any cube at once.
    std::int32_t health;
    // A sunk cube of the kind is remembered: a transfer to its number that finds no other falls.
    bool rememberedWhenSunk;
    Picture picture;
    // The kind's own sound clip, played on an arrival that acts; "" for the kinds without one.
    std::string_view sound;
};

inline constexpr std::array<CubeKind, 11> CUBE_KINDS = {{
    {ORDINARY, Arrival::Nothing, 1, false, Picture::None, ""},
    {FINISH, Arrival::Finish, 1, false, Picture::Flag, ""},
    {DOUBLE, Arrival::ChangeLook, 2, false, Picture::SecondLayer, "double"},
    {BRIDGE, Arrival::Open, 1, false, Picture::Plank, "bridge"},
    {BRIDGE_CREATED, Arrival::Nothing, 1, false, Picture::Boards, ""},
    {LOCK, Arrival::Lock, 1, false, Picture::Padlock, "lock"},
    {NEW_SECTION, Arrival::Open, 1, false, Picture::Orb, "newSection"},
    {TRANSFER, Arrival::Transfer, 1, false, Picture::Arrows, "transfer"},
    {TRANSFER_DESTINATION, Arrival::Nothing, 1, true, Picture::Bullseye, ""},
    {REMOVER, Arrival::Remove, 1, false, Picture::Cross, "remover"},
    {TIMER, Arrival::Nothing, 1, false, Picture::ClockFace, ""},
}};

// The kind of a cube code, or nullptr for a code that is no cube kind (the empty cell, the
// character, which stands on an ordinary cube, or anything unknown).
constexpr const CubeKind* cubeKind(std::string_view code) {
    const auto* found = std::find_if(CUBE_KINDS.begin(), CUBE_KINDS.end(), [code](const CubeKind& kind) { return kind.code == code; });
    return found == CUBE_KINDS.end() ? nullptr : found;
}

constexpr bool hasTemplate(std::string_view code) { return cubeKind(code) != nullptr; }

// Every code of the table.
constexpr bool isKnown(std::string_view code) { return code == EMPTY || code == CHARACTER || hasTemplate(code); }

constexpr Arrival arrivalOf(std::string_view code) {
    const CubeKind* kind = cubeKind(code);
    return kind == nullptr ? Arrival::Nothing : kind->arrival;
}

constexpr std::int32_t healthOf(std::string_view code) {
    const CubeKind* kind = cubeKind(code);
    return kind == nullptr ? 1 : kind->health;
}

// A link acts only when it names a kind that opens, which shows what it hides, or a remover, which
// removes what is linked to it; a link to any other kind is never triggered.
constexpr bool linkOpens(std::string_view code) { return arrivalOf(code) == Arrival::Open; }
constexpr bool linkActs(std::string_view code) { return linkOpens(code) || arrivalOf(code) == Arrival::Remove; }

// Each code once, and none taken by the grammar's empty cell or character.
static_assert([] {
    for (std::size_t i = 0; i < CUBE_KINDS.size(); ++i) {
        if (CUBE_KINDS[i].code == EMPTY || CUBE_KINDS[i].code == CHARACTER || CUBE_KINDS[i].health < 1) {
            return false;
        }
        for (std::size_t j = i + 1; j < CUBE_KINDS.size(); ++j) {
            if (CUBE_KINDS[i].code == CUBE_KINDS[j].code) {
                return false;
            }
        }
    }
    return true;
}());

}  // namespace board::kind

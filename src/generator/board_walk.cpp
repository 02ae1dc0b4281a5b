/*
 * Lays out a board by sending characters on a random walk over an empty grid and putting a cube
 * under each fresh cell they enter. One attempt is one `Walk`: it places the starts, then
 * repeatedly lists the directions that suit all movers, draws one by weight and lets each arrival
 * decide what its cube is. The plan of the cells, the walkers and the counts of specials still
 * wanted are shared between these steps. What depends on the whole walk is settled after its end,
 * and only then are cell codes written. An attempt that cannot go on yields no board.
 */
#include "generator/board_walk.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "solver/direction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace generator {

namespace {

namespace kind = board::kind;

// The special cubes, in the order a walk considers them.
enum class Special : std::uint8_t { Double, Bridge, Section, Transfer, Lock, Remover, Timer };
// `pickSpecial` draws by position among the kinds taken from this list, so another order turns the
// same draws into another board.
constexpr std::array<Special, 7> SPECIALS = {Special::Double, Special::Bridge, Special::Section, Special::Transfer,
                                             Special::Lock, Special::Remover, Special::Timer};

// A step onto a double cube's second standing is favoured over a fresh cell, and a fresh cell with
// fewer free cells around it over an open one, so walks curl back and leave few loose ends. The
// weights are whole numbers so that every platform picks alike.
constexpr std::uint64_t REVISIT_WEIGHT = 64;
// Indexed by the number of free neighbours, 0 to 4, so all five entries are needed.
constexpr std::array<std::uint64_t, 5> FRESH_WEIGHT_BY_FREE_NEIGHBOURS = {32, 20, 15, 13, 11};
constexpr std::uint64_t STRAIGHT_WEIGHT = 7;
constexpr std::uint64_t TURN_WEIGHT = 5;
// Steps a character walks before it may finish, and the share of cells entered that, while a
// bridge or new section waits for its hidden cubes, go behind it.
constexpr int LEAST_WALK = 3;
constexpr std::uint64_t HIDE_CHANCE_IN_TEN = 7;
constexpr int TRANSFER_DISTANCE = 3;
// Bounds the length of a walk: a grid of 6 by 5 allows 90 steps.
constexpr int STEP_LIMIT_PER_CELL = 3;

struct Link {
    std::string kind;   // "b", "n" or "rm"; empty: none
    int number = 0;
};

struct PlannedCube {
    std::string kind;
    int number = 0;
    Link link;
    int seconds = 0;
    int character = -1;       // the character that starts here
    std::vector<int> leaves;  // the steps (from 1) that leave the cell
};

struct Walker {
    int row = 0;
    int column = 0;
    bool locked = false;
    bool finished = false;
    // The step count when it joined: 0 for the first characters, later for one that comes with a
    // new section, so that the least walk is measured from its own start.
    int startedAt = 0;
    int last = -1;            // the direction of its last step
};

struct PendingLink {
    Link link;
    int left = 0;
};

// Thrown from any depth of a walk to drop the attempt. Since the whole `Walk` object goes with it,
// no method has to undo a half-made plan.
class WalkFailed {};

// Always gives two digits, as the fields of a cell code have a fixed width: 7 becomes "07" and 120
// is held at "99".
std::string two(int number) {
    const int digits = std::clamp(number, 0, 99);
    return {static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
}

// A kind field of two characters, "b" written "b_".
std::string field(const std::string& code) { return code.size() == 1 ? code + "_" : code; }

// The character is tested first because its start is planned as an ordinary cube and would
// otherwise be written as one. A lone character without a link needs no number; otherwise index 0
// is written as 01.
std::string cellCode(const PlannedCube& cube, bool several) {
    if (cube.character >= 0) {
        std::string code = several || !cube.link.kind.empty() ? std::string(kind::CHARACTER) + "_" + two(cube.character + 1)
                                                              : std::string(kind::CHARACTER);
        if (!cube.link.kind.empty()) {
            code += board::LINK_MARK + field(cube.link.kind) + two(cube.link.number);
        }
        return code;
    }
    if (cube.kind == kind::TIMER) {
        return field(cube.kind) + two(cube.number) + board::TIMER_MARK + "__" + two(cube.seconds);
    }
    if (!cube.link.kind.empty()) {
        return field(cube.kind) + two(cube.number) + board::LINK_MARK + field(cube.link.kind) + two(cube.link.number);
    }
    // These kinds keep their number even without a link of their own, because other cubes refer to
    // it: linked cubes name their opener or remover, and a transfer shares its number with its
    // destination.
    if (cube.kind == kind::BRIDGE || cube.kind == kind::NEW_SECTION || cube.kind == kind::TRANSFER ||
        cube.kind == kind::TRANSFER_DESTINATION || cube.kind == kind::REMOVER) {
        return field(cube.kind) + two(cube.number);
    }
    return cube.kind;
}

class Walk final {
public:
    // `standing_` and `entering_` take their size from `plan_`, so `plan_` must stay declared
    // before them. The settings are held by reference and have to outlive the walk.
    Walk(const WalkSettings& settings, SeededRandom& random)
        : s_(settings), random_(random), plan_(static_cast<std::size_t>(settings.width * settings.height)),
          standing_(plan_.size(), 0), entering_(plan_.size(), false) {
        // Listed in the order of `Special`, whose values index this array; a new kind has to be
        // added at the same place in both.
        left_ = {settings.doubles, settings.bridges, settings.sections, settings.transfers,
                 settings.locks,   settings.removers, settings.timers};
        hiddenCharactersLeft_ = settings.hiddenCharacters;
    }

    Rows build() {
        std::vector<int> starts;
        for (int index = 0; index < s_.characters; ++index) {
            starts.push_back(placeStart(index, starts));
            walkers_.push_back(walkerAt(starts.back(), 0));
        }
        const int limit = s_.width * s_.height * STEP_LIMIT_PER_CELL;
        // Each turn takes a step, ends one walker's walk or throws. Only steps count towards the
        // limit, but new walkers come only with steps, so the loop cannot run on.
        while (steps_ < limit) {
            const std::vector<std::size_t> movers = moving();
            if (movers.empty()) {
                break;
            }
            const std::vector<Option> choices = options(movers);
            if (choices.empty()) {
                finishStuck(movers);
                continue;
            }
            std::vector<std::uint64_t> weights;
            for (const Option& choice : choices) {
                weights.push_back(weight(choice, movers));
            }
            takeStep(choices[random_.pick(weights)], movers);
        }
        // The step limit can stop the loop while someone is still walking, and such a board would
        // lack that character's finish.
        if (!std::all_of(walkers_.begin(), walkers_.end(), [](const Walker& w) { return w.finished; })) {
            throw WalkFailed();
        }
        finalize();
        return rows();
    }

private:
    // `targets` runs parallel to the movers it was made for: `targets[i]` is the cell `movers[i]`
    // would enter.
    struct Option {
        int direction = 0;
        std::vector<int> targets;
    };

    // The grid.

    int cellOf(int row, int column) const { return row * s_.width + column; }
    bool inside(int row, int column) const { return row >= 0 && row < s_.height && column >= 0 && column < s_.width; }
    // Gives -1 off the grid, which `free` and `enterable` refuse before using the cell as an
    // index.
    int neighbour(int cell, int direction) const {
        const solver::Direction d = solver::DIRECTIONS[static_cast<std::size_t>(direction)];
        const int row = cell / s_.width + solver::rowStep(d);
        const int column = cell % s_.width + solver::columnStep(d);
        return inside(row, column) ? cellOf(row, column) : -1;
    }
    bool planned(int cell) const { return plan_[static_cast<std::size_t>(cell)].has_value(); }
    PlannedCube& cube(int cell) { return *plan_[static_cast<std::size_t>(cell)]; }
    int& standing(int cell) { return standing_[static_cast<std::size_t>(cell)]; }
    // A cell another mover has just stepped onto has no cube planned until its arrival is handled.
    // `entering_` keeps starts, decoys and transfer destinations off it meanwhile.
    bool free(int cell) const { return cell >= 0 && !planned(cell) && !entering_[static_cast<std::size_t>(cell)]; }
    int freeNeighbours(int cell) const {
        int count = 0;
        for (int direction = 0; direction < 4; ++direction) {
            count += free(neighbour(cell, direction)) ? 1 : 0;
        }
        return count;
    }
    // Counted in rows plus columns: on a grid 5 wide, cells 0 and 7 are one row and two columns
    // apart, which gives 3.
    static int distance(int a, int b, int width) {
        return std::abs(a / width - b / width) + std::abs(a % width - b % width);
    }
    int cubeCount() const {
        return static_cast<int>(std::count_if(plan_.begin(), plan_.end(), [](const auto& p) { return p.has_value(); }));
    }
    // Each kind counts by itself from 1, since a new map entry starts at 0 and is raised before it
    // is returned. This leaves 0 for cubes without a number.
    int nextNumber(std::string_view code) { return ++numbers_[std::string(code)]; }
    void place(int cell, PlannedCube planned) {
        plan_[static_cast<std::size_t>(cell)] = std::move(planned);
        standing(cell) = 1;
    }
    int left(Special special) const { return left_[static_cast<std::size_t>(special)]; }

    // Characters.

    Walker walkerAt(int cell, int startedAt) const {
        Walker walker;
        walker.row = cell / s_.width;
        walker.column = cell % s_.width;
        walker.startedAt = startedAt;
        return walker;
    }
    int cellOf(const Walker& walker) const { return cellOf(walker.row, walker.column); }
    void moveTo(Walker& walker, int cell) const {
        walker.row = cell / s_.width;
        walker.column = cell % s_.width;
    }
    std::vector<std::size_t> moving() const {
        std::vector<std::size_t> movers;
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            if (!walkers_[i].locked && !walkers_[i].finished) {
                movers.push_back(i);
            }
        }
        return movers;
    }
    // Once everyone is locked, the first unfinished walker in index order is let go, and only that
    // one. With two walkers, the first steps on a lock and waits; the second finishes and is
    // locked as well, so the first walks again.
    void lock(Walker& walker) {
        walker.locked = true;
        if (std::all_of(walkers_.begin(), walkers_.end(), [](const Walker& w) { return w.locked; })) {
            for (Walker& other : walkers_) {
                if (!other.finished) {
                    other.locked = false;
                    break;
                }
            }
        }
    }
    void finish(Walker& walker) {
        cube(cellOf(walker)).kind = kind::FINISH;
        walker.finished = true;
        // A finished walker counts as locked while others are unfinished; without that, the test
        // in `lock` that everyone is locked would fail and waiting walkers would never be
        // released. The last one to finish has nobody to release.
        if (walkers_.size() > 1 &&
            std::count_if(walkers_.begin(), walkers_.end(), [](const Walker& w) { return w.finished; }) <
                static_cast<std::ptrdiff_t>(walkers_.size())) {
            lock(walker);
        }
    }
    // Two free neighbours give the walk a choice at its start, and a distance of two keeps it from
    // standing directly beside the cells in `awayFrom`. A grid too full for that fails the
    // attempt.
    int placeStart(int index, const std::vector<int>& awayFrom) {
        std::vector<int> cells;
        for (int cell = 0; cell < s_.width * s_.height; ++cell) {
            if (free(cell) && freeNeighbours(cell) >= 2 &&
                std::all_of(awayFrom.begin(), awayFrom.end(), [&](int other) { return distance(cell, other, s_.width) >= 2; })) {
                cells.push_back(cell);
            }
        }
        if (cells.empty()) {
            throw WalkFailed();
        }
        const int cell = cells[random_.index(cells.size())];
        PlannedCube start;
        start.kind = kind::ORDINARY;
        start.character = index;
        place(cell, std::move(start));
        return cell;
    }

    // One step.

    bool enterable(int cell, const std::vector<int>& taken) {
        if (cell < 0 || std::find(taken.begin(), taken.end(), cell) != taken.end()) {
            return false;
        }
        // A planned cube can be entered again only if it is a double with one standing left.
        // Ordinary cubes, decoys and the other specials are closed to the walk once they are
        // planned.
        return !planned(cell) || (cube(cell).kind == kind::DOUBLE && standing(cell) == 1);
    }
    std::vector<int> occupied() const {
        std::vector<int> cells;
        for (const Walker& walker : walkers_) {
            cells.push_back(cellOf(walker));
        }
        return cells;
    }
    std::vector<Option> options(const std::vector<std::size_t>& movers) {
        // Holds the cells of all walkers, also those about to leave in this step, so nobody steps
        // onto a cell that another is just leaving.
        const std::vector<int> taken = occupied();
        std::vector<Option> result;
        for (int direction = 0; direction < 4; ++direction) {
            Option option{direction, {}};
            bool fits = true;
            for (std::size_t mover : movers) {
                const int target = neighbour(cellOf(walkers_[mover]), direction);
                // One mover that cannot go rules the direction out for all, because a single swipe
                // moves them together.
                if (!enterable(target, taken) ||
                    std::find(option.targets.begin(), option.targets.end(), target) != option.targets.end()) {
                    fits = false;
                    break;
                }
                option.targets.push_back(target);
            }
            if (fits) {
                result.push_back(std::move(option));
            }
        }
        return result;
    }
    // The factors of all movers are multiplied. For one walker, going straight on to a fresh cell
    // with two free neighbours weighs 15 * 7 = 105, turning to one with a single free neighbour 20
    // * 5 = 100, and turning back onto a double 64 * 5 = 320.
    std::uint64_t weight(const Option& option, const std::vector<std::size_t>& movers) const {
        std::uint64_t value = 1;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const int target = option.targets[i];
            value *= planned(target) ? REVISIT_WEIGHT
                                     : FRESH_WEIGHT_BY_FREE_NEIGHBOURS[static_cast<std::size_t>(freeNeighbours(target))];
            // A walker that has not moved yet has -1 here, which equals no direction, so its first
            // step gets the turn weight every way.
            value *= walkers_[movers[i]].last == option.direction ? STRAIGHT_WEIGHT : TURN_WEIGHT;
        }
        return value;
    }
    // Works in two passes: all movers leave and move first, and only then are arrivals handled. An
    // arrival may place starts, decoys or destinations, and for that it needs everyone's new cell
    // and the cubes already left.
    void takeStep(const Option& option, const std::vector<std::size_t>& movers) {
        const int step = ++steps_;
        together_ += movers.size() > 1 ? 1 : 0;
        for (int target : option.targets) {
            entering_[static_cast<std::size_t>(target)] = true;
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Walker& walker = walkers_[movers[i]];
            const int before = cellOf(walker);
            cube(before).leaves.push_back(step);
            // At 0 the cube is spent: `enterable` refuses it, and a remover made later may count
            // it as walked.
            standing(before) = std::max(0, standing(before) - 1);
            moveTo(walker, option.targets[i]);
            walker.last = option.direction;
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // A planned target is a double visited again. It keeps its cube, so no finish or
            // special is considered there.
            if (!planned(option.targets[i])) {
                arrive(movers[i], step);
            }
        }
        std::fill(entering_.begin(), entering_.end(), false);
    }
    // The walker is passed by index because a new section may append to `walkers_`, which can move
    // its elements and leave a reference dangling.
    void arrive(std::size_t index, int step) {
        const int cell = cellOf(walkers_[index]);
        // While links are pending, the oldest is served first. A cube hidden behind an opener
        // returns early and so becomes neither a finish nor a special.
        if (!pending_.empty() && random_.chance(HIDE_CHANCE_IN_TEN, 10)) {
            PlannedCube hidden;
            hidden.kind = pending_.front().link.kind == kind::BRIDGE ? kind::BRIDGE_CREATED : kind::ORDINARY;
            hidden.number = pending_.front().link.number;
            hidden.link = pending_.front().link;
            place(cell, std::move(hidden));
            if (--pending_.front().left <= 0) {
                pending_.erase(pending_.begin());
            }
            return;
        }
        PlannedCube plain;
        plain.kind = kind::ORDINARY;
        place(cell, std::move(plain));
        if (readyToFinish(walkers_[index], step)) {
            finish(walkers_[index]);
            return;
        }
        if (const std::optional<Special> special = pickSpecial(index)) {
            make(*special, index);
            // The special is spent even when `makeTransfer` finds no cell and leaves the cube
            // ordinary; otherwise the count could hold back the finish for good.
            --left_[static_cast<std::size_t>(*special)];
        }
    }
    int specialsLeft() const {
        int sum = 0;
        for (int count : left_) {
            sum += count;
        }
        return sum;
    }
    bool readyToFinish(const Walker& walker, int step) {
        // While a special or a hidden cube is outstanding nobody finishes by choice, and the walk
        // can then end only through `finishStuck`. The least walk counts all steps since the
        // walker joined, including those it spent locked.
        if (specialsLeft() > 0 || !pending_.empty() || step - walker.startedAt < LEAST_WALK) {
            return false;
        }
        const auto unfinished = std::count_if(walkers_.begin(), walkers_.end(), [](const Walker& w) { return !w.finished; });
        const auto walkers = static_cast<std::ptrdiff_t>(walkers_.size());
        // Each character walks its share of the cubes before it may finish.
        if (cubeCount() * walkers < s_.cubes * (walkers - unfinished + 1)) {
            return false;
        }
        // The last walker ends as soon as it may; an earlier one does so on an even chance, which
        // varies the lengths of the walks.
        return unfinished == 1 || random_.chance(1, 2);
    }
    std::optional<Special> pickSpecial(std::size_t index) {
        const int wanted = specialsLeft();
        if (wanted == 0) {
            return std::nullopt;
        }
        // The fewer cubes are left to walk, the likelier each is special, so all fit in.
        const int roomInTenths = std::max(10, (s_.cubes - cubeCount()) * 6);
        // With 3 specials wanted and 20 cubes left, the room is 120 and draws below 30 pass, a
        // chance of one in four. With 4 cubes left the room is 24 and every draw passes.
        if (random_.below(static_cast<std::uint64_t>(roomInTenths)) >= static_cast<std::uint64_t>(wanted) * 10) {
            return std::nullopt;
        }
        std::vector<Special> kinds;
        for (Special special : SPECIALS) {
            // Each kind that can be made now enters once, however many of it are wanted, so the
            // kinds are equally likely.
            if (left(special) > 0 && possible(special, index)) {
                kinds.push_back(special);
            }
        }
        if (kinds.empty()) {
            return std::nullopt;
        }
        return kinds[random_.index(kinds.size())];
    }
    bool possible(Special special, std::size_t index) const {
        if (special == Special::Lock) {
            // A lock needs someone left to walk while it holds, and holds best once the walk is under way.
            bool others = false;
            for (std::size_t i = 0; i < walkers_.size(); ++i) {
                others = others || (i != index && !walkers_[i].locked && !walkers_[i].finished);
            }
            return steps_ >= LEAST_WALK && others;
        }
        // In a race a timer is made only while another character waits locked and unfinished;
        // until then the timer stays among the specials wanted.
        if (special == Special::Timer && s_.race) {
            for (std::size_t i = 0; i < walkers_.size(); ++i) {
                if (i != index && walkers_[i].locked && !walkers_[i].finished) {
                    return true;
                }
            }
            return false;
        }
        return true;
    }

    // The special cubes, made on the cell the walker has just entered.

    void make(Special special, std::size_t index) {
        const int cell = cellOf(walkers_[index]);
        switch (special) {
        case Special::Double:
            cube(cell).kind = kind::DOUBLE;
            // Replaces the single standing given by `place`, so that the cube can be entered again
            // after it has been left.
            standing(cell) = kind::healthOf(kind::DOUBLE);
            break;
        case Special::Bridge:
            makeOpener(cell, kind::BRIDGE);
            break;
        case Special::Section:
            makeOpener(cell, kind::NEW_SECTION);
            break;
        case Special::Transfer:
            makeTransfer(index);
            break;
        case Special::Lock:
            cube(cell).kind = kind::LOCK;
            lock(walkers_[index]);
            break;
        case Special::Remover:
            makeRemover(cell);
            break;
        case Special::Timer:
            cube(cell).kind = kind::TIMER;
            cube(cell).number = nextNumber(kind::TIMER);
            break;
        }
    }
    // Queues the link so that later arrivals lay the hidden cubes. The opener itself is finished
    // here only in kind and number; `finalize` checks whether anything came to carry its link.
    void makeOpener(int cell, std::string_view code) {
        cube(cell).kind = code;
        cube(cell).number = nextNumber(code);
        const Link link{std::string(code), cube(cell).number};
        pending_.push_back({link, s_.hidden});
        // The new character's start carries the section's link. The character joins from the next
        // step on, as the movers of this one are already chosen.
        if (code == kind::NEW_SECTION && hiddenCharactersLeft_ > 0) {
            --hiddenCharactersLeft_;
            const int start = placeStart(static_cast<int>(walkers_.size()), occupied());
            cube(start).link = link;
            walkers_.push_back(walkerAt(start, steps_));
        }
    }
    void makeTransfer(std::size_t index) {
        const int here = cellOf(walkers_[index]);
        std::vector<int> cells;
        std::vector<int> lonely;
        for (int cell = 0; cell < s_.width * s_.height; ++cell) {
            // A destination needs a free neighbour, or the walker would arrive with no way on.
            if (!free(cell) || distance(cell, here, s_.width) < TRANSFER_DISTANCE || freeNeighbours(cell) < 1) {
                continue;
            }
            cells.push_back(cell);
            bool alone = true;
            for (int direction = 0; direction < 4; ++direction) {
                const int other = neighbour(cell, direction);
                alone = alone && (other < 0 || !planned(other));
            }
            if (alone) {
                lonely.push_back(cell);
            }
        }
        if (cells.empty()) {
            return;
        }
        // Cells touching no planned cube are preferred, which sets the destination apart from the
        // cubes already laid.
        const std::vector<int>& from = lonely.empty() ? cells : lonely;
        const int target = from[random_.index(from.size())];
        const int number = nextNumber(kind::TRANSFER);
        cube(here).kind = kind::TRANSFER;
        cube(here).number = number;
        // The walker passes through within the step just taken, so that step both enters and
        // leaves this cube. `standing` goes to 0 at once because nobody remains on it.
        cube(here).leaves.push_back(steps_);
        standing(here) = 0;
        PlannedCube destination;
        destination.kind = kind::TRANSFER_DESTINATION;
        destination.number = number;
        place(target, std::move(destination));
        moveTo(walkers_[index], target);
    }
    // Draws from `random_` alone; the order std::shuffle gives for the same generator may differ
    // between standard libraries.
    void shuffle(std::vector<int>& cells) {
        for (std::size_t i = cells.size(); i > 1; --i) {
            std::swap(cells[i - 1], cells[random_.index(i)]);
        }
    }
    void makeRemover(int cell) {
        cube(cell).kind = kind::REMOVER;
        cube(cell).number = nextNumber(kind::REMOVER);
        const Link link{std::string(kind::REMOVER), cube(cell).number};
        // Marks each cell once even if several cubes touch it, so that no cell is likelier to be
        // drawn, and the list before the shuffle is in row-major order.
        std::vector<bool> besideMark(plan_.size(), false);
        for (int other = 0; other < s_.width * s_.height; ++other) {
            for (int direction = 0; planned(other) && direction < 4; ++direction) {
                const int next = neighbour(other, direction);
                if (free(next)) {
                    besideMark[static_cast<std::size_t>(next)] = true;
                }
            }
        }
        std::vector<int> beside;
        for (int other = 0; other < s_.width * s_.height; ++other) {
            if (besideMark[static_cast<std::size_t>(other)]) {
                beside.push_back(other);
            }
        }
        shuffle(beside);
        // Decoys are ordinary cubes with a standing left, and the walk cannot enter them: the
        // trail never rests on a decoy, though decoys can block its way. Fewer are placed when
        // there are not enough cells beside the board.
        for (std::size_t i = 0; i < beside.size() && i < static_cast<std::size_t>(s_.decoys); ++i) {
            PlannedCube decoy;
            decoy.kind = kind::ORDINARY;
            decoy.number = link.number;
            decoy.link = link;
            place(beside[i], std::move(decoy));
        }
        // Cubes the walk has crossed already: stepped on early, the remover takes away cubes that
        // are still needed, so it must come late.
        std::vector<int> walked;
        for (int other = 0; other < s_.width * s_.height; ++other) {
            // Standing 0 means the walk is over this cube for good. Starts and cubes that already
            // have a link are left out, since a cube holds only one link.
            if (planned(other) && standing(other) == 0 && cube(other).kind == kind::ORDINARY && cube(other).link.kind.empty() &&
                cube(other).character < 0) {
                walked.push_back(other);
            }
        }
        shuffle(walked);
        for (std::size_t i = 0; i < walked.size() && i < static_cast<std::size_t>(s_.walkedLinks); ++i) {
            cube(walked[i]).number = link.number;
            cube(walked[i]).link = link;
        }
    }

    // The end of the walk.

    void finishStuck(const std::vector<std::size_t>& movers) {
        // No step suits every mover: one of them ends its walk where it stands, one with no way on
        // first. Its cube was entered by the step just taken, so a finish there changes nothing before.
        const std::vector<int> taken = occupied();
        // `plain` holds the movers whose cube can still become a finish, `cornered` those among
        // them with no cell to enter.
        std::vector<std::size_t> plain;
        std::vector<std::size_t> cornered;
        for (std::size_t mover : movers) {
            const int cell = cellOf(walkers_[mover]);
            const PlannedCube& here = cube(cell);
            // Turning a start, a special or a linked cube into a finish would lose what it stands
            // for, and a cube left before was part of the trail already.
            if (here.kind != kind::ORDINARY || here.character >= 0 || !here.link.kind.empty() || !here.leaves.empty()) {
                continue;
            }
            plain.push_back(mover);
            bool wayOn = false;
            for (int direction = 0; direction < 4; ++direction) {
                wayOn = wayOn || enterable(neighbour(cell, direction), taken);
            }
            if (!wayOn) {
                cornered.push_back(mover);
            }
        }
        const std::vector<std::size_t>& candidates = cornered.empty() ? plain : cornered;
        if (candidates.empty()) {
            throw WalkFailed();
        }
        // Only one walker ends per call; the rest get new options on the next turn, when one mover
        // fewer has to fit. Specials still wanted are not waited for, so a board may hold fewer
        // than the settings ask.
        finish(walkers_[candidates.front()]);
    }
    // True when some planned cube or start carries the link, that is, when the opener has
    // something to open.
    bool shown(const Link& link) const {
        return std::any_of(plan_.begin(), plan_.end(), [&](const std::optional<PlannedCube>& other) {
            return other && other->link.kind == link.kind && other->link.number == link.number;
        });
    }
    // Runs after the walk because how often and when a cube was left is known only then.
    void finalize() {
        for (std::optional<PlannedCube>& planned : plan_) {
            if (!planned) {
                continue;
            }
            // A double left only once would keep a standing the walk never used.
            if (planned->kind == kind::DOUBLE && planned->leaves.size() < 2) {
                planned->kind = kind::ORDINARY;
            }
            if ((planned->kind == kind::BRIDGE || planned->kind == kind::NEW_SECTION) &&
                !shown(Link{planned->kind, planned->number})) {
                planned->kind = kind::ORDINARY;
                planned->number = 0;
            }
            if (planned->kind == kind::TIMER) {
                if (planned->leaves.empty()) {
                    planned->kind = kind::ORDINARY;
                    planned->number = 0;
                } else {
                    // Allows a second for each step up to the last leaving, plus the slack: last
                    // left at step 12 with a slack of 5 gives 17. The cap of 99 is what two digits
                    // can hold.
                    planned->seconds = std::min(99, planned->leaves.back() + s_.slackSeconds);
                }
            }
        }
        // Compared in whole numbers: 12 of 20 steps walked together just meet a wanted 60 percent,
        // as 1200 is not below 1200.
        if (together_ * 100 < s_.togetherPercent * steps_) {
            throw WalkFailed();
        }
    }
    // Cuts the grid to the cubes' bounding box. With cubes in rows 2 to 5 and columns 1 to 4 the
    // result is 4 by 4, and the cell at row 3, column 1 lands at [1][0]. It relies on at least one
    // planned cube, which any start provides.
    Rows rows() const {
        int top = s_.height;
        int bottom = -1;
        int leftmost = s_.width;
        int rightmost = -1;
        for (int cell = 0; cell < s_.width * s_.height; ++cell) {
            if (planned(cell)) {
                top = std::min(top, cell / s_.width);
                bottom = std::max(bottom, cell / s_.width);
                leftmost = std::min(leftmost, cell % s_.width);
                rightmost = std::max(rightmost, cell % s_.width);
            }
        }
        // Counts characters that joined with a new section as well, so a board begun with one may
        // still number them.
        const bool several = walkers_.size() > 1;
        Rows grid(static_cast<std::size_t>(bottom - top + 1),
                  std::vector<std::string>(static_cast<std::size_t>(rightmost - leftmost + 1), std::string(kind::EMPTY)));
        for (int cell = 0; cell < s_.width * s_.height; ++cell) {
            if (planned(cell)) {
                grid[static_cast<std::size_t>(cell / s_.width - top)][static_cast<std::size_t>(cell % s_.width - leftmost)] =
                    cellCode(*plan_[static_cast<std::size_t>(cell)], several);
            }
        }
        return grid;
    }

    const WalkSettings& s_;
    SeededRandom& random_;
    std::vector<std::optional<PlannedCube>> plan_;
    // How often each cell can still be left, 0 for cells without a cube as well as for spent ones;
    // `planned` tells the two apart.
    std::vector<int> standing_;
    std::vector<bool> entering_;
    std::vector<Walker> walkers_;
    std::vector<PendingLink> pending_;
    std::map<std::string, int> numbers_;
    std::array<int, SPECIALS.size()> left_{};
    int hiddenCharactersLeft_ = 0;
    int steps_ = 0;
    // Steps in which two or more walkers moved, for the share tested in `finalize`.
    int together_ = 0;
};

int cubesOf(const Rows& rows) {
    int count = 0;
    for (const std::vector<std::string>& row : rows) {
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](const std::string& code) { return code != kind::EMPTY; }));
    }
    return count;
}

}  // namespace

std::optional<Rows> walkBoard(const WalkSettings& settings, SeededRandom& random) {
    try {
        // Only a failed walk becomes an empty result; other exceptions pass through to the caller.
        return Walk(settings, random).build();
    } catch (const WalkFailed&) {
        return std::nullopt;
    }
}

// The attempts share one generator, so each goes on from the draws of the last instead of
// repeating them. Without a fitting board, or with no attempts allowed, nothing is returned.
std::optional<Rows> buildBoard(const WalkSettings& settings, SeededRandom& random, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::optional<Rows> rows = walkBoard(settings, random);
        // Accepts a board from three quarters of the wanted cubes on: for 30, 23 cubes pass (92
        // against 90) and 22 do not (88).
        if (rows && cubesOf(*rows) * 4 >= settings.cubes * 3) {
            return rows;
        }
    }
    return std::nullopt;
}

}  // namespace generator

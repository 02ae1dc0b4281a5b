/*
 * Builds the state a level starts in and turns states into compact rows of 64-bit words and back.
 * The StateLayout constructor fixes the field widths from the level, pack() writes the fields
 * through BitWriter, and unpack() reads them through BitReader. Nothing in the packed words marks
 * where a field begins, so both must go through the same fields in the same order with the same
 * widths, and the constructor's total must cover them all.
 */
#include "solver/search_state.h"

#include <bit>

namespace solver {

namespace {

// A timer's remaining frames must fit in 16 bits, so at most 65535: put() does not mask its value,
// and a larger one would run into the next field.
constexpr int TIMER_BITS = 16;
constexpr int FLAG_BITS = 2;

// Appends fields from the lowest bit upwards. It only ORs bits in, so the words must be zero
// beforehand and a value must have no bits set above its width.
class BitWriter {
public:
    explicit BitWriter(std::uint64_t* out) : out_(out) {}
    void put(std::uint64_t value, int bits) {
        if (bits == 0) {
            return;
        }
        out_[word_] |= value << offset_;
        // A field that crosses a word boundary is split: 10 bits at offset 60 put 4 bits in this
        // word and the other 6, value >> 4, at the bottom of the next. The offset is at least 1
        // here, since no field is wider than 64 bits, so the shift stays below 64.
        if (offset_ + bits > 64) {
            out_[word_ + 1] |= value >> (64 - offset_);
        }
        advance(bits);
    }

private:
    void advance(int bits) {
        offset_ += bits;
        word_ += static_cast<std::size_t>(offset_ / 64);
        offset_ %= 64;
    }
    std::uint64_t* out_;
    std::size_t word_ = 0;
    int offset_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::uint64_t* in) : in_(in) {}
    std::uint64_t take(int bits) {
        // A level without groups or destinations, or with a single cell, has fields of no width;
        // they consume nothing and read as 0.
        if (bits == 0) {
            return 0;
        }
        std::uint64_t value = in_[word_] >> offset_;
        if (offset_ + bits > 64) {
            value |= in_[word_ + 1] << (64 - offset_);
        }
        // A full 64-bit field needs no mask, and shifting 1 by 64 to build one would be undefined.
        if (bits < 64) {
            value &= (std::uint64_t{1} << bits) - 1;
        }
        offset_ += bits;
        word_ += static_cast<std::size_t>(offset_ / 64);
        offset_ %= 64;
        return value;
    }

private:
    const std::uint64_t* in_;
    std::size_t word_ = 0;
    int offset_ = 0;
};

// The bits needed to tell `values` different numbers apart, counted from 0: 5 values run up to 4
// and take 3 bits, 64 take 6, and a single value takes none.
int bitsFor(int values) { return values <= 1 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(values - 1))); }

}  // namespace

SearchState initialState(const LevelModel& model) {
    SearchState state;
    state.standing = model.cubes;
    for (std::size_t c = 0; c < model.characters.size(); ++c) {
        state.characters[c].cell = static_cast<std::int16_t>(model.characters[c].cell);
    }
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const TimerModel& timer = model.timers[t];
        // A timer on a hidden cube keeps 0 until its group opens; the step that opens the group
        // then gives it its full time.
        if (model.cells[static_cast<std::size_t>(timer.cell)].hiddenGroup < 0) {
            state.timerLeft[t] = timer.frames;
        }
    }
    return state;
}

StateLayout::StateLayout(const LevelModel& model) : model_(model) {
    for (int cell = 0; cell < model.cellCount; ++cell) {
        // Only double cubes get a damage bit, in ascending cell order; pack() and unpack() both
        // walk this list, so its order is part of the layout.
        if (model.doubles.test(cell)) {
            doubles_.push_back(cell);
        }
    }
    cellBits_ = model.cellCount;
    positionBits_ = bitsFor(model.cellCount);
    // With 100 cells, 4 doubles, 2 groups, 1 destination, 2 characters and 1 timer this is 100 + 4
    // + 2 + 1 + 2 * (7 + 2) + 16 = 141 bits, hence 141 / 64 + 1 = 3 words. An exact multiple of 64
    // gets one spare word, which stays zero.
    const std::size_t bits = static_cast<std::size_t>(cellBits_) + doubles_.size() + model.groups.size() +
                             model.destinations.size() +
                             model.characters.size() * static_cast<std::size_t>(positionBits_ + FLAG_BITS) +
                             model.timers.size() * TIMER_BITS;
    words_ = bits / 64 + 1;
}

void StateLayout::pack(const SearchState& state, std::uint64_t* out) const {
    // Besides what BitWriter needs, clearing gives the unused bits at the end a fixed value; the
    // state table compares whole words, so leftovers there would make equal states differ.
    for (std::size_t w = 0; w < words_; ++w) {
        out[w] = 0;
    }
    BitWriter writer(out);
    for (int from = 0; from < cellBits_; from += 64) {
        // The last piece may be shorter: 100 cells go out as 64 bits and then 36.
        const int bits = cellBits_ - from < 64 ? cellBits_ - from : 64;
        writer.put(state.standing.words[static_cast<std::size_t>(from / 64)], bits);
    }
    for (int cell : doubles_) {
        writer.put(state.damaged.test(cell) ? 1u : 0u, 1);
    }
    writer.put(state.opened, static_cast<int>(model_.groups.size()));
    writer.put(state.records, static_cast<int>(model_.destinations.size()));
    for (std::size_t c = 0; c < model_.characters.size(); ++c) {
        const CharacterState& character = state.characters[c];
        writer.put(static_cast<std::uint64_t>(character.cell), positionBits_);
        writer.put((character.locked ? 1u : 0u) | (character.finished ? 2u : 0u), FLAG_BITS);
    }
    for (std::size_t t = 0; t < model_.timers.size(); ++t) {
        // A timer that is gone or not yet counting has no time worth telling states apart by.
        const std::int32_t left = state.standing.test(model_.timers[t].cell) ? state.timerLeft[t] : 0;
        // The clamp matters because a negative count, cast to unsigned, would set every high bit
        // and overwrite the fields after it.
        writer.put(static_cast<std::uint64_t>(left > 0 ? left : 0), TIMER_BITS);
    }
}

// Relies on a fresh SearchState having no damage, so only set bits are applied. The time of a
// timer whose cube is gone comes back as 0, whatever it was before packing.
SearchState StateLayout::unpack(const std::uint64_t* in) const {
    SearchState state;
    BitReader reader(in);
    for (int from = 0; from < cellBits_; from += 64) {
        const int bits = cellBits_ - from < 64 ? cellBits_ - from : 64;
        state.standing.words[static_cast<std::size_t>(from / 64)] = reader.take(bits);
    }
    for (int cell : doubles_) {
        if (reader.take(1) != 0) {
            state.damaged.set(cell);
        }
    }
    state.opened = reader.take(static_cast<int>(model_.groups.size()));
    state.records = reader.take(static_cast<int>(model_.destinations.size()));
    for (std::size_t c = 0; c < model_.characters.size(); ++c) {
        CharacterState& character = state.characters[c];
        character.cell = static_cast<std::int16_t>(reader.take(positionBits_));
        const std::uint64_t flags = reader.take(FLAG_BITS);
        character.locked = (flags & 1u) != 0;
        character.finished = (flags & 2u) != 0;
    }
    for (std::size_t t = 0; t < model_.timers.size(); ++t) {
        state.timerLeft[t] = static_cast<std::int32_t>(reader.take(TIMER_BITS));
    }
    return state;
}

}  // namespace solver

/*
 * Stores packed states back to back in one array and finds them through a hash table with linear
 * probing. find() and add() start at the slot chosen by the hash's upper half and walk on until a
 * free slot ends the run. That walk ends because add() keeps at least half the slots free, and it
 * misses nothing because entries are never removed.
 */
#include "solver/state_table.h"

#include <algorithm>

namespace solver {

namespace {

// The slot count must stay a power of two, since `& mask_` stands in for a modulo; grow() keeps
// this by doubling.
constexpr std::size_t FIRST_SLOTS = 1u << 12;
constexpr std::uint64_t INDEX_MASK = 0xffffffffu;

// Every operation here can be undone, so different inputs never give the same output, while a
// change in any bit spreads into the upper half that the table uses.
std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

}  // namespace

StateTable::StateTable(std::size_t words) : words_(words), slots_(FIRST_SLOTS, 0), mask_(FIRST_SLOTS - 1) {}

std::uint64_t StateTable::hash(const std::uint64_t* key, std::size_t words) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ words;
    for (std::size_t w = 0; w < words; ++w) {
        h = mix(h ^ key[w]) + w;
    }
    return h;
}

std::optional<std::uint32_t> StateTable::find(const std::uint64_t* key, std::uint64_t h) const {
    const std::uint64_t tag = h & ~INDEX_MASK;
    // A slot is below the table's size, so it fits a size_t on 32-bit targets (wasm) too.
    for (auto slot = static_cast<std::size_t>((h >> 32) & mask_);; slot = (slot + 1) & mask_) {
        const std::uint64_t entry = slots_[slot];
        if (entry == 0) {
            return std::nullopt;
        }
        if ((entry & ~INDEX_MASK) == tag) {
            const auto index = static_cast<std::uint32_t>((entry & INDEX_MASK) - 1);
            // Different keys can share a tag, so only the full comparison decides; on a mismatch
            // the probe goes on. Checking the tag first spares most reads of the key array.
            if (std::equal(key, key + words_, this->key(index))) {
                return index;
            }
        }
    }
}

std::uint32_t StateTable::add(const std::uint64_t* key, std::uint64_t h) {
    // Grows before the table would be more than half full: 4096 slots take 2048 states, and the
    // next one doubles them to 8192. This has to come before the slot is picked, because the mask
    // changes.
    if ((count_ + 1) * 2 > slots_.size()) {
        grow();
    }
    auto slot = static_cast<std::size_t>((h >> 32) & mask_);
    while (slots_[slot] != 0) {
        slot = (slot + 1) & mask_;
    }
    const auto index = static_cast<std::uint32_t>(count_);
    // `key` must not point into keys_ itself, and pointers obtained from key() earlier may dangle
    // after this, as the vector can reallocate.
    keys_.insert(keys_.end(), key, key + words_);
    ++count_;
    // Storing the number plus 1 keeps even state 0 with an all-zero tag distinct from a free slot.
    slots_[slot] = (h & ~INDEX_MASK) | (static_cast<std::uint64_t>(index) + 1);
    return index;
}

void StateTable::grow() {
    std::vector<std::uint64_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint64_t entry : slots_) {
        if (entry == 0) {
            continue;
        }
        // The tag is the hash's upper half, which also picks the slot: no key needs hashing again.
        for (auto slot = static_cast<std::size_t>((entry >> 32) & mask);; slot = (slot + 1) & mask) {
            if (slots[slot] == 0) {
                slots[slot] = entry;
                break;
            }
        }
    }
    slots_.swap(slots);
    mask_ = mask;
}

}  // namespace solver

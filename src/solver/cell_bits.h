/*
 * Keeps one bit per cell in an array of 64-bit words, so that joining, cutting and moving whole
 * sets takes a few word operations instead of a loop over cells. The set knows neither the board's
 * width nor its cell count. A shift by 1 therefore carries the last cell of a row into the next
 * row, and a shift can set bits past the board's end; callers have to mask both off.
 */
#pragma once
// A set of grid cells as bits, row-major (cell = row * width + column), sized for the largest
// board the solver takes; the flood fills of the dead-end test shift whole rows at once.

#include <array>
#include <bit>
#include <cstdint>

namespace solver {

inline constexpr int CELL_WORDS = 8;
// 8 words of 64 bits give 512 cells, numbered 0 to 511.
inline constexpr int MAX_CELLS = CELL_WORDS * 64;

struct CellBits {
    std::array<std::uint64_t, CELL_WORDS> words{};

    // Cell 70 is bit 6 of word 1. The number is not checked, so it must lie from 0 to `MAX_CELLS`
    // - 1.
    bool test(int cell) const { return (words[index(cell)] >> offset(cell) & 1u) != 0; }
    // The one has to be 64 bits wide, as a plain int could not be shifted to the upper offsets.
    void set(int cell) { words[index(cell)] |= std::uint64_t{1} << offset(cell); }
    void reset(int cell) { words[index(cell)] &= ~(std::uint64_t{1} << offset(cell)); }

    bool any() const {
        std::uint64_t all = 0;
        for (std::uint64_t word : words) {
            all |= word;
        }
        return all != 0;
    }
    bool none() const { return !any(); }
    int count() const {
        int total = 0;
        for (std::uint64_t word : words) {
            total += std::popcount(word);
        }
        return total;
    }
    bool intersects(const CellBits& other) const { return (*this & other).any(); }

    // Every cell moved `by` cells on (cell + by), or back (cell - by); cells pushed past either end go.
    CellBits shiftedOn(int by) const {
        // `by` must not be negative. For 70, each word takes the word one below it moved up 6
        // bits, plus the top 6 bits of the word two below. From 512 on the loop does not run and
        // the set comes out empty.
        CellBits out;
        const int wordShift = by / 64;
        const int bitShift = by % 64;
        for (int w = CELL_WORDS - 1; w >= wordShift; --w) {
            const std::uint64_t low = words[static_cast<std::size_t>(w - wordShift)];
            std::uint64_t moved = low << bitShift;
            // With no bit shift there is nothing to carry, and a shift by the full 64 bits would
            // be undefined.
            if (bitShift != 0 && w - wordShift - 1 >= 0) {
                moved |= words[static_cast<std::size_t>(w - wordShift - 1)] >> (64 - bitShift);
            }
            out.words[static_cast<std::size_t>(w)] = moved;
        }
        return out;
    }
    // The mirror of `shiftedOn`, with the carry coming from the word above: cell 70 moved back by
    // 10 goes from bit 6 of word 1 to bit 60 of word 0.
    CellBits shiftedBack(int by) const {
        CellBits out;
        const int wordShift = by / 64;
        const int bitShift = by % 64;
        for (int w = 0; w + wordShift < CELL_WORDS; ++w) {
            const std::uint64_t high = words[static_cast<std::size_t>(w + wordShift)];
            std::uint64_t moved = high >> bitShift;
            if (bitShift != 0 && w + wordShift + 1 < CELL_WORDS) {
                moved |= words[static_cast<std::size_t>(w + wordShift + 1)] << (64 - bitShift);
            }
            out.words[static_cast<std::size_t>(w)] = moved;
        }
        return out;
    }

    CellBits& operator|=(const CellBits& other) {
        for (std::size_t w = 0; w < words.size(); ++w) {
            words[w] |= other.words[w];
        }
        return *this;
    }
    CellBits& operator&=(const CellBits& other) {
        for (std::size_t w = 0; w < words.size(); ++w) {
            words[w] &= other.words[w];
        }
        return *this;
    }
    // Removes the cells of `other`.
    CellBits& operator-=(const CellBits& other) {
        for (std::size_t w = 0; w < words.size(); ++w) {
            words[w] &= ~other.words[w];
        }
        return *this;
    }
    // The left side is taken by value, so the compound operator changes a copy and both operands
    // stay as they were.
    friend CellBits operator|(CellBits a, const CellBits& b) { return a |= b; }
    friend CellBits operator&(CellBits a, const CellBits& b) { return a &= b; }
    friend CellBits operator-(CellBits a, const CellBits& b) { return a -= b; }
    // Compares all words, so bits left past the board's end make two sets differ.
    friend bool operator==(const CellBits&, const CellBits&) = default;

private:
    static std::size_t index(int cell) { return static_cast<std::size_t>(cell) / 64; }
    static int offset(int cell) { return cell % 64; }
};

}  // namespace solver

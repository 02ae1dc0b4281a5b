#pragma once
// The states a search has seen, each stored once as its packed words, found again by hash.
// States are numbered in the order they were first added, which is the search's queue order.
// Looking a state up apart from adding it lets the search skip its dead-end test for a state it
// has seen before.

#include <cstdint>
#include <optional>
#include <vector>

namespace solver {

class StateTable final {
public:
    explicit StateTable(std::size_t words);

    std::uint64_t hashOf(const std::uint64_t* key) const { return hash(key, words_); }
    // The number of `key` (whose hash is `h`), if it has been added.
    std::optional<std::uint32_t> find(const std::uint64_t* key, std::uint64_t h) const;
    // Adds a key that find() did not find; returns its number.
    std::uint32_t add(const std::uint64_t* key, std::uint64_t h);
    const std::uint64_t* key(std::uint32_t index) const { return keys_.data() + index * words_; }
    std::size_t size() const { return count_; }
    std::size_t words() const { return words_; }
    // Bytes held, for the report of a search that ran out of room.
    std::size_t bytes() const { return keys_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(std::uint64_t); }

private:
    static std::uint64_t hash(const std::uint64_t* key, std::size_t words);
    void grow();

    std::size_t words_;
    std::size_t count_ = 0;
    std::vector<std::uint64_t> keys_;
    // Open addressing: high half the hash's upper half (which picks the slot), low half the state's
    // number + 1; 0 is free.
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;
};

}  // namespace solver

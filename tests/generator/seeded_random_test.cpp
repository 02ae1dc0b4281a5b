// The generator's random numbers are of a fixed definition: a change to them changes every daily
// level, so the first numbers of a seed are held here, and what the helpers draw stays in bounds.
#include "generator/seeded_random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SeededRandom, GivesSplitMix64sNumbers) {
    generator::SeededRandom random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafull);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(random.next(), 0x06c45d188009454full);
}

TEST(SeededRandom, DrawsEveryNumberBelowTheBoundAndNoneAbove) {
    generator::SeededRandom random(7);
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t value = random.below(6);
        ASSERT_LT(value, 6u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.below(1), 0u);
}

TEST(SeededRandom, NeverPicksAWeightOfNothing) {
    generator::SeededRandom random(11);
    for (int i = 0; i < 500; ++i) {
        const std::size_t index = random.pick({0, 3, 0, 1, 0});
        ASSERT_TRUE(index == 1 || index == 3) << index;
    }
}

TEST(SeededRandom, MixesEachPartOfASeedIntoADifferentNumber) {
    const std::uint64_t base = generator::mixSeed(20270104, 5, 0);
    EXPECT_EQ(base, generator::mixSeed(20270104, 5, 0));
    EXPECT_NE(base, generator::mixSeed(20270105, 5, 0));
    EXPECT_NE(base, generator::mixSeed(20270104, 6, 0));
    EXPECT_NE(base, generator::mixSeed(20270104, 5, 1));
    EXPECT_NE(generator::mixSeed(1, 2, 0), generator::mixSeed(2, 1, 0));
}

}  // namespace

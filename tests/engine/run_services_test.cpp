/*
 * Checks that an engine keeps one object of each requested type and hands the same one back on
 * later requests. A second engine starts with default objects, and using it leaves the first one's
 * untouched.
 */
#include "engine/run_services.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct Level {
    int number = 0;
};
struct Switch {
    bool on = true;
};

TEST(RunServices, KeepOneObjectOfEachTypeForTheRunAndNoneAcrossRuns) {
    test::TestEngine run;
    run->runServices().get<Level>().number = 3;
    // Differs from the default, so a newly made object would be noticed.
    run->runServices().get<Switch>().on = false;
    EXPECT_EQ(run->runServices().get<Level>().number, 3) << "asked again, the same object";
    EXPECT_FALSE(run->runServices().get<Switch>().on);

    test::TestEngine next;
    EXPECT_EQ(next->runServices().get<Level>().number, 0) << "a second engine is a second run";
    EXPECT_TRUE(next->runServices().get<Switch>().on);
    EXPECT_EQ(run->runServices().get<Level>().number, 3) << "the first run keeps its own";
}

}  // namespace

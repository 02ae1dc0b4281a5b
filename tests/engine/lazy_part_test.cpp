/*
 * Checks a handle that builds part of a scene object on first use and remembers it afterwards. The
 * tests build a hidden child holding a counting component, then compare how often the builder ran
 * and which life-cycle steps the component received. They also cover a part whose object has been
 * destroyed, a handle without a builder, and a part that is a scene object itself.
 */
#include "engine/lazy_part.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

constexpr float DT = 0.25f;

// Counts its own steps, so a test can tell whether the scene woke it and runs it.
class Counter final : public engine::Component {
public:
    using Component::Component;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update(float) override { ++updates; }

    int awakes = 0;
    int starts = 0;
    int updates = 0;
};

// Shared by the whole file because the builder is a plain function with no state of its own; the
// fixture sets it back to 0 for each test.
int builds = 0;

// As the templates build an effect: a hidden holder under the owner, shown when first used.
Counter& buildHiddenCounter(engine::SceneObject& owner) {
    ++builds;
    engine::SceneObject& holder = owner.scene().createObject("counter", &owner);
    // Hidden before the component is added, so that under an owner already awake the component is
    // not woken at once.
    holder.setActive(false);
    return holder.addComponent<Counter>();
}

struct LazyPartTest : ::testing::Test {
    LazyPartTest() { builds = 0; }

    test::TestEngine e;
    engine::SceneObject& owner = e->scene().createObject("owner");
    engine::LazyPart<Counter> part{owner, &buildHiddenCounter};
};

TEST_F(LazyPartTest, IsBuiltOnceOnTheFirstAskAndNotByLookingWhetherItWas) {
    EXPECT_EQ(part.built(), nullptr);
    EXPECT_EQ(owner.childCount(), 0u);
    Counter* first = part.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(part.built(), first);
    EXPECT_EQ(part.get(), first);
    // Dereferencing is a third way in and must reach the same object without another build.
    EXPECT_EQ(&*part, first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first->object().parent(), &owner);
}

TEST_F(LazyPartTest, BuiltUnderALiveOwnerItWaitsHiddenAndRunsOnceShownAsOneBuiltWithTheOwner) {
    // One part built before its owner was woken, as the templates build theirs, and one after.
    engine::SceneObject& other = e->scene().createObject("other");
    const engine::LazyPart<Counter> early{other, &buildHiddenCounter};
    // Dereferencing builds the part here, before the wake below, and works through a const handle.
    Counter& withOwner = *early;
    e->scene().wake(other);
    e->scene().wake(owner);
    e.runFrames(2, DT);
    Counter& late = *part;
    e.runFrames(2, DT);
    EXPECT_EQ(late.awakes, 0) << "hidden: not woken yet";
    // Both parts are shown at the same moment, so their counts can be compared one for one even
    // though they were built at different times.
    withOwner.object().setActive(true);
    late.object().setActive(true);
    // Showing the part wakes it at once, before another frame; start and the two updates come with
    // the frames below.
    EXPECT_EQ(late.awakes, 1);
    e.runFrames(2, DT);
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(late.updates, 2);
    EXPECT_EQ(withOwner.awakes, late.awakes);
    EXPECT_EQ(withOwner.starts, late.starts);
    EXPECT_EQ(withOwner.updates, late.updates);
}

TEST_F(LazyPartTest, ReadsEmptyOnceItsObjectIsDestroyedAndIsNotBuiltAgain) {
    e->scene().wake(owner);
    Counter& built = *part;
    e->scene().destroy(built.object());
    // The frame lets the destruction take effect. After it the reference named built must not be
    // used.
    e.runFrames(1, DT);
    EXPECT_EQ(part.built(), nullptr);
    // Asking again gives null and does not run the builder a second time, so callers must check
    // for null even after an earlier success.
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_FALSE(part);
    EXPECT_EQ(builds, 1);
}

TEST(LazyPart, WithoutABuilderIsEmpty) {
    const engine::LazyPart<Counter> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.built(), nullptr);
    EXPECT_FALSE(none);
}

TEST(LazyPart, CanBeAChildObjectItself) {
    test::TestEngine e;
    engine::SceneObject& owner = e->scene().createObject("owner");
    const engine::LazyPart<engine::SceneObject> mark{
        owner, [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.scene().createObject("mark", &parent);
        }};
    EXPECT_EQ(mark.built(), nullptr);
    ASSERT_NE(mark.get(), nullptr);
    EXPECT_EQ(mark->name(), "mark");
    EXPECT_EQ(owner.findChild("mark"), mark.built());
}

}  // namespace

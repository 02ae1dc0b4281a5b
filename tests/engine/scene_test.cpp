/*
 * Drives a scene through whole engine frames and checks what its objects and components do, and in
 * which order. Recorder components write their lifecycle calls into one journal held by the
 * fixture, and the scene tests compare that journal or count lines in it. A test creates objects,
 * adds components, wakes the root and then runs frames; clearing the journal in between leaves
 * only what the next steps caused. The position tests at the end need no frames: they set local
 * positions and turns and read the result directly.
 */
#include "engine/engine.h"
#include "engine/scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records every lifecycle step it receives, with its object's name.
class Recorder final : public engine::Component {
public:
    // The object comes first and the arguments given to addComponent follow. Recorders on
    // different objects are handed the same journal, which is what makes the order between objects
    // visible.
    Recorder(engine::SceneObject& owner, std::vector<std::string>& journal) : Component(owner), journal_(journal) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    // Writes entries such as "a:awake". The name is read at the moment of the call, so it must
    // still be available while the object is being destroyed.
    void note(const std::string& step) { journal_.push_back(object().name() + ":" + step); }
    std::vector<std::string>& journal_;
};

// GoogleTest builds a new fixture for each test, so objects and journal entries do not carry over.
// `scene` is initialised from `engine`, which therefore has to be declared before it.
struct SceneTest : ::testing::Test {
    test::TestEngine engine;
    engine::Scene& scene = engine->scene();
    std::vector<std::string> journal;
};

// Two frames give one start and two updates: the start belongs to the first frame, just ahead of
// its update.
TEST_F(SceneTest, LifecycleRunsAwakeThenStartBeforeTheFirstUpdate) {
    auto& a = scene.createObject("a");
    a.addComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty()) << "settings are applied before the creation step";
    scene.wake(a);
    engine.runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
}

// Waking the parent while it is inactive leaves the child unawakened. The later calls to setActive
// do their work at once, without a frame, and as no frame follows them no start is recorded.
TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivationAndEnablesEveryTime) {
    auto& parent = scene.createObject("p");
    auto& child = scene.createObject("c", &parent);
    child.addComponent<Recorder>(journal);
    parent.setActive(false);
    scene.wake(parent);
    engine.runFrames(1);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

TEST_F(SceneTest, UpdatesRunInCreationOrderAndSkipInactiveOrDisabled) {
    auto& first = scene.createObject("first");
    auto& second = scene.createObject("second");
    auto& third = scene.createObject("third");
    first.addComponent<Recorder>(journal);
    auto& disabled = second.addComponent<Recorder>(journal);
    third.addComponent<Recorder>(journal);
    for (auto* o : {&first, &second, &third}) {
        scene.wake(*o);
    }
    engine.runFrames(1);
    // The first frame has used up the starts, so what is recorded from here on comes from the two
    // changes and the single frame after them.
    journal.clear();
    // One component is disabled and another loses its whole object: both record their disable
    // immediately, before the frame, which then leaves one update out of three.
    disabled.setEnabled(false);
    third.setActive(false);
    engine.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:disable", "third:disable", "first:update"}));
}

// Under reduced motion what moves only to please the eye holds still, below its marked object too,
// and starts again where it stood; the rest of the scene runs on.
TEST_F(SceneTest, ReducedMotionHoldsTheUpdatesOfObjectsInAmbientMotionOnly) {
    auto& stars = scene.createObject("stars");
    // The mark is set on the parent, which has no component of its own, so the test shows that it
    // reaches the child.
    stars.ambientMotion = true;
    auto& star = scene.createObject("star", &stars);
    auto& board = scene.createObject("board");
    star.addComponent<Recorder>(journal);
    board.addComponent<Recorder>(journal);
    scene.wake(stars);
    scene.wake(board);
    engine.runFrames(1);
    journal.clear();

    engine->setReducedMotion(true);
    engine.runFrames(2);
    // The star has no "disable" entry: its updates are held back while the component stays
    // enabled, and accordingly no "enable" appears when they resume.
    EXPECT_EQ(journal, (std::vector<std::string>{"board:update", "board:update"}));

    journal.clear();
    engine->setReducedMotion(false);
    engine.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"star:update", "board:update"}));
}

// The activity in the hierarchy is cached between changes: each change below is seen at once by
// the grandchild and by its component's per-frame step.
TEST_F(SceneTest, ActivityFollowsEveryChangeOfActiveFlagParentAndDestruction) {
    auto& root = scene.createObject("root");
    auto& middle = scene.createObject("middle", &root);
    auto& leaf = scene.createObject("leaf", &middle);
    auto& other = scene.createObject("other");
    leaf.addComponent<Recorder>(journal);
    for (auto* o : {&root, &other}) {
        scene.wake(*o);
    }
    engine.runFrames(1);
    // Clears the journal first, so the result counts the leaf's updates in just these frames and
    // not those of earlier steps.
    const auto updatesIn = [&](int frames) {
        journal.clear();
        engine.runFrames(frames);
        return std::count(journal.begin(), journal.end(), std::string("leaf:update"));
    };
    ASSERT_TRUE(leaf.activeInHierarchy());
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(updatesIn(1), 0);
    // Made inactive before the move, so the leaf passes from one inactive parent to another and a
    // cached answer has to stay false for a new reason.
    other.setActive(false);
    leaf.setParent(&other);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "moved under another inactive object";
    other.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_EQ(updatesIn(1), 1);
    // The middle object is active itself; it is the root above it that makes the leaf inactive
    // again.
    leaf.setParent(&middle);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "back under the inactive root";
    leaf.setParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "a root of its own";
    // The inactive old parents go; the leaf, out from under them, goes on.
    scene.destroy(root);
    // The old parents go at the end of the first frame, so the second one runs without them, and
    // the leaf must update in both.
    EXPECT_EQ(updatesIn(2), 2);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(updatesIn(1), 0);
}

// A component woken and then deactivated before its start waits for its first active frame,
// however many frames that takes, and starts once.
TEST_F(SceneTest, AStartWaitsForTheFirstActiveFrame) {
    // The disable and the second enable are recorded by setActive itself, while the five inactive
    // frames between them add nothing.
    auto& box = scene.createObject("box");
    box.addComponent<Recorder>(journal);
    scene.wake(box);
    box.setActive(false);
    engine.runFrames(5);
    box.setActive(true);
    engine.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"box:awake", "box:enable", "box:disable", "box:enable", "box:start",
                                                 "box:update"}));
}

TEST_F(SceneTest, DestructionIsDeferredToTheFrameEndAndEmptiesHandles) {
    auto& board = scene.createObject("board");
    auto& cube = scene.createObject("cube", &board);
    auto& recorder = cube.addComponent<Recorder>(journal);
    scene.wake(board);
    engine::Handle<engine::SceneObject> cubeHandle = cube.handle();
    engine::Handle<Recorder> recorderHandle = engine::handleOf(recorder);
    // Only the board is marked; the cube goes with it as its child. After the frame the references
    // to both are dangling, so the checks below go through the handles.
    scene.destroy(board);
    EXPECT_FALSE(cubeHandle.empty()) << "destruction waits for the end of the frame";
    engine.runFrames(1);
    EXPECT_TRUE(cubeHandle.empty());
    EXPECT_TRUE(recorderHandle.empty());
    EXPECT_EQ(recorderHandle.get(), nullptr);
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(journal.back(), "cube:destroy");
}

// The child is marked twice, once by itself and once through its parent, yet may be torn down only
// once.
TEST_F(SceneTest, DestroyingParentAndChildInOneFrameDestroysEachOnce) {
    auto& parent = scene.createObject("p");
    auto& child = scene.createObject("c", &parent);
    child.addComponent<Recorder>(journal);
    scene.wake(parent);
    scene.destroy(child);
    scene.destroy(parent);
    engine.runFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:destroy"), 1);
}

// Many objects leaving at once, children and roots mixed: the others keep their places and
// order, and the doomed are torn down in the order they were marked.
TEST_F(SceneTest, DestroyingManyAtOnceKeepsTheRestInOrder) {
    auto& board = scene.createObject("board");
    for (const char* name : {"c0", "c1", "c2", "c3", "c4", "c5"}) {
        scene.createObject(name, &board).addComponent<Recorder>(journal);
    }
    auto& lone = scene.createObject("lone");
    lone.addComponent<Recorder>(journal);
    // Has no component and is never woken; it is there to show that the root after the removed one
    // moves up in order.
    scene.createObject("last");
    scene.wake(board);
    scene.wake(lone);
    engine.runFrames(1);
    journal.clear();
    // The order jumps between children and a root on purpose, so that neither creation order nor
    // hierarchy order could give the expected result by chance.
    for (const char* name : {"c4", "c0", "lone", "c1", "c5"}) {
        scene.destroy(*scene.find(name));
    }
    engine.runFrames(1);
    std::vector<std::string> destroyed;
    // The journal also holds the updates of this frame, so the destroy entries are picked out
    // before their order is compared.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(destroyed),
                 [](const std::string& line) { return line.ends_with(":destroy"); });
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c4:destroy", "c0:destroy", "lone:destroy", "c1:destroy",
                                                   "c5:destroy"}));
    // ASSERT ends the test on a wrong count, so that the lookups by index below do not reach past
    // the children.
    ASSERT_EQ(board.childCount(), 2u);
    EXPECT_EQ(board.child(0).name(), "c2");
    EXPECT_EQ(board.child(1).name(), "c3");
    ASSERT_EQ(scene.rootCount(), 2u);
    EXPECT_EQ(scene.root(0).name(), "board");
    EXPECT_EQ(scene.root(1).name(), "last");
    // A surviving child is updated exactly once in the frame that removes its neighbours, neither
    // skipped nor repeated.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c2:update"), 1);
}

TEST_F(SceneTest, ComponentsCreatedDuringAFrameStartOnTheNext) {
    // Creates and wakes an object from within an update, while the scene is in the middle of
    // running its components. The new recorder awakes and enables at once, but its start and first
    // update wait for the next frame.
    class Spawner final : public engine::Component {
    public:
        Spawner(engine::SceneObject& owner, std::vector<std::string>& journal) : Component(owner), journal_(journal) {}
        void update(float) override {
            if (!spawned_) {
                // Without this flag the second frame would make another object and add its entries
                // to the journal.
                spawned_ = true;
                auto& made = scene().createObject("made");
                made.addComponent<Recorder>(journal_);
                scene().wake(made);
            }
        }

    private:
        std::vector<std::string>& journal_;
        bool spawned_ = false;
    };
    auto& spawner = scene.createObject("spawner");
    spawner.addComponent<Spawner>(journal);
    scene.wake(spawner);
    engine.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"made:awake", "made:enable"}));
    engine.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"made:awake", "made:enable", "made:start", "made:update"}));
}

// One parent and child arrangement. `parentTurn` is in degrees about the y axis, and
// `expectedWorld` is where the child must end up.
struct TransformCase {
    const char* name;
    float parentTurn;
    engine::Vec3 parentPosition;
    engine::Vec3 localPosition;
    engine::Vec3 expectedWorld;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

// The child is turned by its parent and then moved by the parent's position. In the quarter turn a
// local z of 1 becomes a world x of 1; unturned, the positions simply add, so {1, 2, 3} and {3,
// 0.5, -2} give {4, 2.5, 1}.
TEST_P(TransformTest, WorldPositionFollowsParentsAndRoundTrips) {
    test::TestEngine engine;
    const TransformCase& c = GetParam();
    auto& parent = engine->scene().createObject("parent");
    parent.localPosition = c.parentPosition;
    parent.localRotationY = c.parentTurn;
    auto& child = engine->scene().createObject("child", &parent);
    child.localPosition = c.localPosition;
    const engine::Vec3 world = child.worldPosition();
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-5);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-5);
    EXPECT_NEAR(world.z, c.expectedWorld.z, 1e-5);
    // Moves the child down by 3 in the world and reads the local position back. A turn about y
    // leaves heights alone, so the local y must fall by the same 3 in each case.
    child.setWorldPosition(world + engine::Vec3(0.0f, -3.0f, 0.0f));
    EXPECT_NEAR(child.localPosition.y, c.localPosition.y - 3.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformTest,
                         ::testing::Values(TransformCase{"Unturned", 0.0f, {1, 2, 3}, {3, 0.5f, -2}, {4, 2.5f, 1}},
                                           TransformCase{"QuarterTurn", 90.0f, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                                           TransformCase{"HalfTurn", 180.0f, {0, 0, 0}, {1, 0, 0}, {-1, 0, 0}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A step of 1 along the object's own z must follow its turn: at 90 degrees it ends at x = 1 and at
// -90 at x = -1. The comparison is approximate because the sine and cosine of such angles are not
// exact in floating point.
TEST(TranslateSelf, MovesAlongTheObjectsOwnFacing) {
    test::TestEngine engine;
    auto& o = engine->scene().createObject("o");
    for (const auto& [turn, expected] : std::vector<std::pair<float, engine::Vec3>>{
             {0.0f, {0, 0, 1}}, {90.0f, {1, 0, 0}}, {-90.0f, {-1, 0, 0}}, {180.0f, {0, 0, -1}}}) {
        // The same object serves each turn, and translateSelf adds to where it stands, so it goes
        // back to the origin first.
        o.localPosition = engine::Vec3(0.0f);
        o.localRotationY = turn;
        o.translateSelf(engine::Vec3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(o.localPosition.x, expected.x, 1e-5) << turn;
        EXPECT_NEAR(o.localPosition.z, expected.z, 1e-5) << turn;
    }
}

}  // namespace

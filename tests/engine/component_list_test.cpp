#include "engine/component_list.h"
#include "engine/scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes its number in a shared journal when it is torn down.
class Numbered final : public engine::Component {
public:
    Numbered(engine::SceneObject& owner, int ordinal, std::vector<int>& tornDown)
        : Component(owner), number(ordinal), tornDown_(tornDown) {}
    ~Numbered() override { tornDown_.push_back(number); }
    const int number;

private:
    std::vector<int>& tornDown_;
};

// From one component, held in place, to enough that they move to the heap: the order they were
// added in holds for the look-ups and for their teardown.
class ComponentCounts : public ::testing::TestWithParam<int> {};

TEST_P(ComponentCounts, KeepTheirOrderForLookUpsAndTeardown) {
    const int count = GetParam();
    std::vector<int> tornDown;
    std::vector<int> expected;
    {
        test::TestEngine e;
        engine::SceneObject& object = e->scene().createObject("holder");
        std::vector<Numbered*> added;
        for (int number = 0; number < count; ++number) {
            added.push_back(&object.addComponent<Numbered>(number, tornDown));
            expected.push_back(number);
        }
        ASSERT_EQ(object.components().size(), static_cast<std::size_t>(count));
        int index = 0;
        for (const auto& component : object.components()) {
            EXPECT_EQ(component.get(), added[static_cast<std::size_t>(index)]) << "component " << index;
            ++index;
        }
        EXPECT_EQ(object.getComponent<Numbered>(), added.front());
        EXPECT_EQ(object.getComponents<Numbered>(), added);
    }
    EXPECT_EQ(tornDown, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ComponentCounts, ::testing::Values(1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& count) { return "Components" + std::to_string(count.param); });

}  // namespace

// The control lists are the one declaration of the screens' controls: the scene is built from
// them, and README's list of the names a script can click says the same.
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "scene/control_lists.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// insert() reports in its second value whether the name was new, so a name used in two lists fails
// here by name instead of vanishing silently into the set.
std::set<std::string> listedNames() {
    std::set<std::string> names;
    for (const scene::ControlList& list : scene::CONTROL_LISTS) {
        for (const scene::ControlSpec& spec : list.controls) {
            EXPECT_TRUE(names.insert(std::string(spec.name)).second) << spec.name << " is listed twice";
        }
    }
    return names;
}

// The names in backquotes in README's sentence on what a script can click, but a level button's
// number.
std::set<std::string> readmeClickableNames() {
    std::ifstream in(std::string(STEPFALL_TEST_FIXTURES) + "/../../README.md");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find("The controls a script can `click`, by name:");
    EXPECT_NE(start, std::string::npos) << "README names the controls a script can click";
    // The list ends at the first full stop followed by a space. The dot in a name such as
    // game.restart has no space after it and does not cut the list short.
    const std::size_t end = text.find(". ", start);
    const std::string paragraph = text.substr(start, end - start);
    std::set<std::string> names;
    // Starts at the colon, which leaves out the backquoted `click` before it.
    for (std::size_t open = paragraph.find('`', paragraph.find(':')); open != std::string::npos;) {
        const std::size_t close = paragraph.find('`', open + 1);
        const std::string name = paragraph.substr(open + 1, close - open - 1);
        // Drops names made of digits alone, such as 1, which are level buttons and stand in no
        // control list. The parameter is unsigned char because isdigit is undefined for negative
        // values.
        if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
            names.insert(name);
        }
        // Goes on behind the closing backquote, which would otherwise be taken for the next
        // opening one.
        open = paragraph.find('`', close + 1);
    }
    return names;
}

// Equal sets work both ways: a control missing from README fails, and so does a name there that no
// list declares.
TEST(ControlLists, ReadmeNamesEveryListedControlAndNoOther) { EXPECT_EQ(readmeClickableNames(), listedNames()); }

TEST(ControlLists, EveryListedControlIsBuiltAsListedAndPressable) {
    test::GameHarness h;
    for (const scene::ControlList& list : scene::CONTROL_LISTS) {
        for (const scene::ControlSpec& spec : list.controls) {
            const engine::SceneObject* control = h.engine().scene().find(spec.name);
            ASSERT_NE(control, nullptr) << spec.name;
            EXPECT_NE(control->getComponent<engine::Button>(), nullptr) << spec.name;
            const auto* image = control->getComponent<engine::UiImage>();
            const auto* sprite = control->getComponent<engine::Sprite>();
            ASSERT_TRUE(image != nullptr || sprite != nullptr) << spec.name;
            // A control shows its picture through a UiImage or a Sprite. The image is compared
            // when there is one, and the check above ensures that the sprite exists otherwise.
            EXPECT_EQ(image != nullptr ? image->picture : sprite->picture, spec.picture) << spec.name;
            const auto* rect = control->getComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr) << spec.name;
            EXPECT_EQ(rect->sizeDelta, spec.size) << spec.name;
        }
    }
}

}  // namespace

/*
 * Checks how a JSON text in the content folder becomes a material, and which texts give none. Each
 * table row writes its text into a temporary content folder, loads it back through Resources and
 * compares the result with the expected material or with null. The remaining tests load from the
 * game's real content folder, try paths that must be refused, and check the switch to the
 * transparent look.
 */
#include "engine/material.h"

#include "engine/resources.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Has no extension: the row test writes the file as this path plus ".json", so the two must change
// together.
constexpr std::string_view MATERIAL_PATH = "objects/Materials/Test";

TEST(Material, TransparentDiffuseSwitchesShaderAndFlagButKeepsTheColour) {
    engine::Material material;
    material.color = {0.2f, 0.3f, 0.4f, 0.5f};
    material.makeTransparentDiffuse();
    EXPECT_EQ(material.shader, engine::TRANSPARENT_DIFFUSE_SHADER);
    EXPECT_TRUE(material.transparent);
    // The alpha stays too, so a caller that wants to fade has to lower it itself.
    EXPECT_EQ(material.color, (engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST(Material, TheChangedDoubleCubeLookLoadsFromTheGameContent) {
    const engine::Resources resources(STEPFALL_CONTENT_DIR);
    const auto material = engine::loadMaterial(resources, "objects/Materials/Untitled-1");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Untitled-1");
    EXPECT_FALSE(material->transparent);
    EXPECT_EQ(material->shader, engine::STANDARD_SHADER);
    EXPECT_EQ(material->color.a, 1.0f);
    EXPECT_NE(material->color, engine::Material{}.color) << "the changed look differs from plain white";
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct LoadCase {
    std::string name;
    std::optional<std::string> text;  // nothing: no file at all
    std::optional<engine::Material> expected;  // nothing: the load gives no material
};

engine::Material materialWith(engine::Color color, bool transparent, std::string shader) {
    engine::Material material;
    // None of the rows' texts holds a name. The loaded one is expected to be the last part of
    // MATERIAL_PATH, so this must match it.
    material.name = "Test";
    material.color = color;
    material.transparent = transparent;
    material.shader = std::move(shader);
    return material;
}

class MaterialLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MaterialLoad, ReadsOnlyWellFormedMaterials) {
    const LoadCase& row = GetParam();
    test::TempDir content;
    if (row.text) {
        std::filesystem::create_directories(content.path() / "objects/Materials");
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the load.
        std::ofstream(content.path() / "objects/Materials/Test.json") << *row.text;
    }
    const engine::Resources resources(content.path());
    const auto loaded = engine::loadMaterial(resources, MATERIAL_PATH);
    if (!row.expected) {
        EXPECT_EQ(loaded, nullptr);
        // Rows without an expected material stop here, because the checks below read row.expected.
        return;
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, row.expected->name);
    EXPECT_EQ(loaded->color, row.expected->color);
    EXPECT_EQ(loaded->transparent, row.expected->transparent);
    EXPECT_EQ(loaded->shader, row.expected->shader);
}

// One bad value refuses the whole material instead of being corrected: a channel of 2 gives null,
// not 1. Three channels get an alpha of 1. An unknown key is ignored beside a known one, but an
// object with nothing except an unknown key is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, MaterialLoad,
    ::testing::Values(
        LoadCase{"AllKeys", R"({"color": [0.5, 0.25, 0.125, 0.75], "transparent": true, "shader": "transparent/diffuse"})",
                 materialWith({0.5f, 0.25f, 0.125f, 0.75f}, true, "transparent/diffuse")},
        LoadCase{"ColourWithoutAlphaIsOpaque", R"({"color": [0.5, 0.25, 0.125]})",
                 materialWith({0.5f, 0.25f, 0.125f, 1.0f}, false, "standard")},
        LoadCase{"MissingKeysKeepDefaultsAndUnknownKeysAreIgnored", R"({"shader": "toon", "gloss": 3})",
                 materialWith({1.0f, 1.0f, 1.0f, 1.0f}, false, "toon")},
        LoadCase{"NoFile", std::nullopt, std::nullopt},
        LoadCase{"NotJson", R"({"color": [0.5, )", std::nullopt},
        LoadCase{"NotAnObject", R"([0.5, 0.5, 0.5, 1])", std::nullopt},
        LoadCase{"ObjectOfSomethingElse", R"({"level": [["o", "o"]]})", std::nullopt},
        LoadCase{"ColourNotAnArray", R"({"color": "blue"})", std::nullopt},
        LoadCase{"ColourTooShort", R"({"color": [0.5, 0.5]})", std::nullopt},
        LoadCase{"ColourTooLong", R"({"color": [0.5, 0.5, 0.5, 1, 1]})", std::nullopt},
        LoadCase{"ChannelNotANumber", R"({"color": [0.5, "0.5", 0.5]})", std::nullopt},
        LoadCase{"ChannelAboveOne", R"({"color": [0.5, 2, 0.5]})", std::nullopt},
        LoadCase{"ChannelNegative", R"({"color": [0.5, -0.1, 0.5]})", std::nullopt},
        LoadCase{"TransparentNotABoolean", R"({"transparent": 1})", std::nullopt},
        LoadCase{"ShaderNotText", R"({"shader": 7})", std::nullopt},
        LoadCase{"ShaderEmpty", R"({"shader": ""})", std::nullopt}),
    [](const auto& row) { return row.param.name; });

TEST(Material, UnsafePathsGiveNothing) {
    const engine::Resources resources(STEPFALL_CONTENT_DIR);
    // If ".." were followed, the first path could lead back to a material that does load by its
    // plain path, so null here means that the path itself was refused.
    for (const std::string_view path : {"../content/objects/Materials/Untitled-1", "/etc/passwd", ""}) {
        EXPECT_EQ(engine::loadMaterial(resources, path), nullptr) << path;
    }
}

}  // namespace

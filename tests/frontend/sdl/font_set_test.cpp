/*
 * Checks with the fonts installed on the machine that text lands on faces able to draw it. A
 * FontSet opens faces at a pixel size, and a TtfShaper built on it splits text into runs by face
 * and renders them into coverage bitmaps. The tests then ask the same set which faces it has
 * opened and which characters a face provides. The strings come from literals and from the game's
 * JSON language files. The Noto families named here have to be installed, or the lookups fail.
 */
#include "frontend/sdl/font_set.h"

#include "frontend/sdl/ttf_shaper.h"

#include "engine/log.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using frontend::gl::FontFace;

// Shapers and direct font lookups share this size, and the picture limits below scale with it.
constexpr int PIXEL_SIZE = 32;

// Walks depth-first and appends to out without clearing it. Iterating a JSON object yields its
// values, so keys are not collected; numbers, booleans and nulls are passed over.
void collectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) {
            collectStrings(item, out);
        }
    }
}

// The log is declared before the set that is constructed with it, so it also outlives it.
// GoogleTest builds a new fixture for each test, so opened faces do not carry over.
class FontSetTest : public ::testing::Test {
protected:
    engine::Log log_;
    frontend::sdl::FontSet fonts_{log_};
};

TEST_F(FontSetTest, FontconfigFindsEachFamilyByName) {
    for (const char* family : {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK SC"}) {
        EXPECT_TRUE(frontend::sdl::findFamily(family)) << family;
    }
    // Fontconfig matching by itself falls back to another installed font, so a substitute must not
    // count as found.
    EXPECT_FALSE(frontend::sdl::findFamily("No Such Family Anywhere"));
}

// The Chinese collection holds Japanese, Korean and both Chinese faces: the index must pick the
// simplified Chinese one.
TEST_F(FontSetTest, TheChineseFaceIsTheSimplifiedOneInsideTheCollection) {
    TTF_Font* font = fonts_.font(FontFace::Cjk, PIXEL_SIZE);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Noto Sans CJK SC");
}

class LanguageFileTest : public ::testing::TestWithParam<std::string> {};

// No text of any language the game ships shows as boxes: every character lands on a face that
// has it.
TEST_P(LanguageFileTest, EveryCharacterIsDrawnByAFaceThatHasIt) {
    const std::filesystem::path file =
        std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / (GetParam() + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::vector<std::string> strings;
    collectStrings(nlohmann::json::parse(in), strings);
    // With no strings the loop below would pass without checking anything.
    ASSERT_FALSE(strings.empty());

    engine::Log log;
    frontend::sdl::FontSet fonts(log);
    frontend::sdl::TtfShaper rasterizer(fonts, PIXEL_SIZE);
    for (const std::string& text : strings) {
        const frontend::sdl::TextLayout layout = frontend::sdl::layoutText(text, 600, rasterizer);
        for (const auto& line : layout.lines) {
            for (const auto& run : line.runs) {
                for (const char32_t c : run.text) {
                    // The question goes to the face the layout chose for this run, so a wrong
                    // choice fails even when another face has the character.
                    EXPECT_TRUE(fonts.provides(run.face, c, PIXEL_SIZE))
                        << GetParam() << ": U+" << std::hex << static_cast<std::uint32_t>(c) << " in \"" << text << '"';
                }
            }
        }
        // An empty translation is allowed and has no width to check.
        if (!text.empty()) {
            const frontend::gl::TextBitmap bitmap = rasterizer.render(text, 600, engine::TextAlignment::Center);
            EXPECT_GT(bitmap.width, 0) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFileTest,
                         ::testing::Values("English", "German", "French", "Italian", "Spanish", "Russian", "Chinese",
                                           "Arabic", "Turkish"),
                         [](const auto& row) { return row.param; });

TEST_F(FontSetTest, TheLargeChineseFaceIsOpenedOnlyWhenATextNeedsIt) {
    frontend::sdl::TtfShaper rasterizer(fonts_, PIXEL_SIZE);
    rasterizer.render("Play – Größe, Играть!", 0, engine::TextAlignment::Left);
    rasterizer.render("العب 12", 0, engine::TextAlignment::Left);
    EXPECT_TRUE(fonts_.opened(FontFace::Sans));
    EXPECT_TRUE(fonts_.opened(FontFace::Arabic));
    // This has to come before the Chinese text is rendered, which opens the face.
    EXPECT_FALSE(fonts_.opened(FontFace::Cjk));
    const frontend::gl::TextBitmap chinese = rasterizer.render("开始", 0, engine::TextAlignment::Left);
    EXPECT_TRUE(fonts_.opened(FontFace::Cjk));
    // Two full-width characters take about 64 pixels, so more than 32 means that more than one was
    // drawn.
    EXPECT_GT(chinese.width, PIXEL_SIZE);
}

TEST_F(FontSetTest, RenderedTextHasInkInsideItsPicture) {
    frontend::sdl::TtfShaper rasterizer(fonts_, PIXEL_SIZE);
    for (const char* text : {"Stepfall", "العب", "开始游戏", "Играть"}) {
        const frontend::gl::TextBitmap bitmap = rasterizer.render(text, 0, engine::TextAlignment::Center);
        // One byte per pixel, with no padding between rows.
        ASSERT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width * bitmap.height)) << text;
        int inked = 0;
        for (const std::uint8_t value : bitmap.coverage) {
            inked += value > 128 ? 1 : 0;
        }
        // More than a twentieth of the pixels must be over half covered: a 100 by 40 picture needs
        // more than 200.
        EXPECT_GT(inked, bitmap.width * bitmap.height / 20) << text;
        EXPECT_LT(bitmap.height, PIXEL_SIZE * 3) << text;
    }
}

}  // namespace

// Drawing a text into its picture, as the first frame that shows it does: the shipped English
// texts beside texts a stranger's language file may bring (a letter with fifty thousand combining
// marks, a word of a hundred thousand letters), at the size and width of a 1280x720 screen's cards.
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "engine/log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PIXEL_SIZE = 32;
constexpr int CARD_WIDTH = 900;

void collectTexts(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) {
            collectTexts(item, out);
        }
    }
}

std::vector<std::string> shippedEnglish() {
    std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / "English.json");
    std::vector<std::string> texts;
    collectTexts(nlohmann::json::parse(in), texts);
    return texts;
}

void drawAll(benchmark::State& state, const std::vector<std::string>& texts) {
    engine::Log log;
    std::size_t pixels = 0;
    for (auto _ : state) {
        // A fresh rasterizer each round: the fonts open as at a first frame.
        frontend::sdl::TtfTextRasterizer rasterizer(log);
        for (const std::string& text : texts) {
            pixels += rasterizer.render(text, PIXEL_SIZE, CARD_WIDTH, engine::TextAlignment::Center).coverage.size();
        }
        benchmark::DoNotOptimize(pixels);
    }
}

void ShippedEnglishTexts(benchmark::State& state) { drawAll(state, shippedEnglish()); }

void FiftyThousandCombiningMarks(benchmark::State& state) {
    std::string text = "a";
    for (int i = 0; i < 50'000; ++i) {
        text += "\u0301";
    }
    drawAll(state, {text});
}

void HundredThousandLetterWord(benchmark::State& state) { drawAll(state, {std::string(100'000, 'x')}); }

BENCHMARK(ShippedEnglishTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyThousandCombiningMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(HundredThousandLetterWord)->Unit(benchmark::kMillisecond);

}  // namespace

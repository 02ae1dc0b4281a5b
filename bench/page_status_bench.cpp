// What the browser's status costs the page: the whole JSON text with its walk over the canvas for
// the controls (built only when a browser test asks), against what it follows after every frame.
#include "app/game_session.h"
#include "app/page_status.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int LEVEL = 1;
// The level's intro is over and its controls stand where a tap finds them.
constexpr int SETTLING_FRAMES = 240;

std::unique_ptr<app::GameSession> levelInPlay() {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.language = "English";
    auto session = std::make_unique<app::GameSession>(std::move(config));
    session->startLevel(LEVEL);
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        session->runFrame(1.0f / 60.0f);
    }
    return session;
}

void WholeStatusRead(benchmark::State& state) {
    const auto session = levelInPlay();
    app::PageStatus status;
    for (auto _ : state) {
        const std::string text = status.read(session->game());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WholeStatusRead)->Unit(benchmark::kMicrosecond);

void StatusFollowedAfterAFrame(benchmark::State& state) {
    const auto session = levelInPlay();
    app::PageStatus status;
    for (auto _ : state) {
        benchmark::DoNotOptimize(status.track(session->game()));
    }
}
BENCHMARK(StatusFollowedAfterAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

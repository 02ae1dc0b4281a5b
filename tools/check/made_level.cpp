/*
 * Makes one level and sums it up in a line of text. A date is first turned into a seed and a rung,
 * after which both kinds of call share one path: measure the game's timing, generate, write the
 * level out. The date, or else the seed and rung, are dereferenced without a test, so the options
 * must have passed parseCheckOptions.
 */
#include "check/made_level.h"

#include "check/measure_timing.h"
#include "generator/daily_date.h"
#include "generator/level_text.h"

namespace check {

MadeLevel makeLevel(const std::filesystem::path& gameContent, const CheckOptions& options) {
    MadeLevel made;
    if (options.daily) {
        const generator::DailyDate date = *generator::readDailyDate(*options.daily).date;
        made.date = *options.daily;
        made.seed = generator::dailySeed(date);
        made.rung = generator::dailyRung(date);
    } else {
        made.seed = *options.generateSeed;
        made.rung = *options.rung;
    }
    const std::unique_ptr<game::MeasuredTiming> timing = measureGameTiming(gameContent, options.content);
    made.level = generator::generate(made.seed, made.rung, *timing);
    made.text = generator::levelText(made.level.level);
    return made;
}

std::string madeLevelSummary(const MadeLevel& made) {
    const generator::GeneratedLevel& level = made.level;
    std::string line = made.date.empty() ? "" : made.date + ": ";
    // The candidate's index counts from 0 and is shown from 1, so index 0 reads "candidate 1".
    line += "seed " + std::to_string(made.seed) + ", rung " + std::to_string(made.rung) + ": " +
            std::to_string(level.level.width) + "x" + std::to_string(level.level.height) + ", " +
            std::to_string(level.steps) + " steps, " + std::to_string(level.solutions) + " shortest solution(s), " +
            std::to_string(level.states) + " states, " + std::to_string(level.firstSteps.lost) + " of " +
            std::to_string(level.firstSteps.taken) + " first steps leave no win, candidate " +
            std::to_string(level.candidate + 1) + (level.metTargets ? "" : " (the rung's targets out of reach: the closest)");
    return line;
}

}  // namespace check

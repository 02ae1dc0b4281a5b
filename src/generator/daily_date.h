#pragma once
// The daily level's date: a day of the years 2000 to 2999 written YYYY-MM-DD, which gives the
// seed (the same level for every player on that day) and the rung (easy on Monday, hard on Sunday).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace generator {

inline constexpr int FIRST_DAILY_YEAR = 2000;
inline constexpr int LAST_DAILY_YEAR = 2999;

struct DailyDate {
    int year = FIRST_DAILY_YEAR;
    int month = 1;
    int day = 1;

    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

struct DateReading {
    std::optional<DailyDate> date;
    std::string fault;   // why the text is no daily date, when it is none
};

DateReading readDailyDate(std::string_view text);
std::string dateText(const DailyDate& date);

// Days since 1970-01-01 (negative before), and back.
std::int64_t daysSinceEpoch(const DailyDate& date);
DailyDate dateOfDay(std::int64_t days);
// 0 for Monday to 6 for Sunday.
int weekday(const DailyDate& date);

std::uint64_t dailySeed(const DailyDate& date);
int dailyRung(const DailyDate& date);

}  // namespace generator

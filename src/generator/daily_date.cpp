/*
 * Turns date text into a checked DailyDate, and a date into the seed and rung of its level.
 * Reading goes from shape to calendar to year range, and the first failure gives the fault text.
 * The rung comes from the weekday, which comes from the day count since 1970-01-01. Nothing is
 * shared between calls, and only the reader checks its input.
 */
#include "generator/daily_date.h"

#include <array>
#include <cstdio>

namespace generator {

namespace {

constexpr std::size_t DATE_LENGTH = 10;
// The rung of each day of the week, Monday first.
constexpr std::array<int, 7> RUNG_BY_WEEKDAY = {1, 2, 4, 5, 6, 8, 10};
constexpr int THURSDAY = 3;   // 1970-01-01 was a Thursday

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

// Does no bounds check, so the caller must ensure the text reaches from + count. On a non-digit,
// value keeps the digits read so far.
bool digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateReading readDailyDate(std::string_view text) {
    DailyDate date;
    // The length is tested first, which keeps every index below inside the text.
    if (text.size() != DATE_LENGTH || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4, date.year) ||
        !digits(text, 5, 2, date.month) || !digits(text, 8, 2, date.day)) {
        return {std::nullopt, "is not a date written YYYY-MM-DD"};
    }
    // The month must pass before daysInMonth uses it as an array index.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > daysInMonth(date.year, date.month)) {
        return {std::nullopt, "is no day of the calendar"};
    }
    if (date.year < FIRST_DAILY_YEAR || date.year > LAST_DAILY_YEAR) {
        return {std::nullopt, "lies outside the years " + std::to_string(FIRST_DAILY_YEAR) + " to " +
                                  std::to_string(LAST_DAILY_YEAR)};
    }
    return {date, {}};
}

std::string dateText(const DailyDate& date) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

// Howard Hinnant's days-from-civil and civil-from-days, in whole numbers only.
std::int64_t daysSinceEpoch(const DailyDate& date) {
    // Years start in March here, so a leap day falls at the year's end and shifts no later month.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t month = date.month;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DailyDate dateOfDay(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // The corrections take out leap days: for the era's last day, 146096, this gives 145999 / 365
    // = 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    DailyDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int weekday(const DailyDate& date) {
    // The remainder is negative before 1969-12-29: day -4 gives -1, which becomes 6, a Sunday.
    const std::int64_t shifted = (daysSinceEpoch(date) + THURSDAY) % 7;
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted);
}

// The date's digits read as one number, so 2024-03-05 gives 20240305 and no two valid dates share
// a seed.
std::uint64_t dailySeed(const DailyDate& date) {
    return static_cast<std::uint64_t>(date.year) * 10000u + static_cast<std::uint64_t>(date.month) * 100u +
           static_cast<std::uint64_t>(date.day);
}

int dailyRung(const DailyDate& date) { return RUNG_BY_WEEKDAY[static_cast<std::size_t>(weekday(date))]; }

}  // namespace generator

// The daily level's dates: what is a date of the daily levels and what is not (one reason each),
// the weekdays that set the rung, and the calendar arithmetic over the whole millennium.
#include "generator/daily_date.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    const char* fault;   // nullptr: a daily date
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DateCase; failures then show the date text instead of the struct's raw bytes.
void PrintTo(const DateCase& row, std::ostream* out) { *out << row.text; }

class DailyDateReading : public ::testing::TestWithParam<DateCase> {};

TEST_P(DailyDateReading, AcceptsDaysOfTheMillenniumAndSaysWhyNotOtherwise) {
    const DateCase& row = GetParam();
    const generator::DateReading reading = generator::readDailyDate(row.text);
    if (row.fault == nullptr) {
        // A fatal check, because the next line dereferences the optional; the reader's own reason
        // is printed if it turns a good date down.
        ASSERT_TRUE(reading.date.has_value()) << reading.fault;
        EXPECT_EQ(generator::dateText(*reading.date), row.text);
    } else {
        EXPECT_FALSE(reading.date.has_value());
        // The wording is compared whole, so a changed message in the reader needs the same change
        // in the rows below.
        EXPECT_EQ(reading.fault, row.fault);
    }
}

// The leap rows cover each branch of the Gregorian rule: 2024 divides by 4, 2000 by 400, while
// 2100 divides by 100 but not by 400 and so has no 29 February. "+027-01-01" has the right length
// and dashes, so only a check that the year is all digits rejects it. GoogleTest needs unique case
// names, so a new row's text must stay distinct after caseName.
INSTANTIATE_TEST_SUITE_P(Dates, DailyDateReading,
                         ::testing::Values(DateCase{"2000-01-01", nullptr}, DateCase{"2999-12-31", nullptr},
                                           DateCase{"2027-02-01", nullptr}, DateCase{"2024-02-29", nullptr},
                                           DateCase{"2000-02-29", nullptr},
                                           DateCase{"1999-12-31", "lies outside the years 2000 to 2999"},
                                           DateCase{"3000-01-01", "lies outside the years 2000 to 2999"},
                                           DateCase{"2100-02-29", "is no day of the calendar"},
                                           DateCase{"2027-02-29", "is no day of the calendar"},
                                           DateCase{"2027-13-01", "is no day of the calendar"},
                                           DateCase{"2027-04-31", "is no day of the calendar"},
                                           DateCase{"2027-00-10", "is no day of the calendar"},
                                           DateCase{"2027-1-01", "is not a date written YYYY-MM-DD"},
                                           DateCase{"2027/01/01", "is not a date written YYYY-MM-DD"},
                                           DateCase{"+027-01-01", "is not a date written YYYY-MM-DD"},
                                           DateCase{"2027-01-02 ", "is not a date written YYYY-MM-DD"},
                                           DateCase{"today", "is not a date written YYYY-MM-DD"},
                                           DateCase{"", "is not a date written YYYY-MM-DD"}),
                         [](const auto& row) { return test::caseName(row.param.text); });

struct WeekCase {
    const char* date;
    // Counts from 0 for Monday to 6 for Sunday.
    int weekday;
    int rung;
};

TEST(DailyDate, RisesFromAnEasyMondayToAHardSunday) {
    // Seven days in a row from a Monday, then the first and last daily dates, a Saturday and a
    // Tuesday, which take the rungs of those weekdays. The rungs climb unevenly, skipping 3, 7 and
    // 9.
    const WeekCase week[] = {{"2027-01-04", 0, 1}, {"2027-01-05", 1, 2}, {"2027-01-06", 2, 4}, {"2027-01-07", 3, 5},
                             {"2027-01-08", 4, 6}, {"2027-01-09", 5, 8}, {"2027-01-10", 6, 10}, {"2000-01-01", 5, 8},
                             {"2999-12-31", 1, 2}};
    for (const WeekCase& day : week) {
        // Dereferenced without a check, so each row must hold a date the reader accepts.
        const generator::DailyDate date = *generator::readDailyDate(day.date).date;
        EXPECT_EQ(generator::weekday(date), day.weekday) << day.date;
        EXPECT_EQ(generator::dailyRung(date), day.rung) << day.date;
    }
}

TEST(DailyDate, SeedsAreTheDateWrittenAsOneNumber) {
    // 2027 * 10000 + 2 * 100 + 1 = 20270201.
    EXPECT_EQ(generator::dailySeed(*generator::readDailyDate("2027-02-01").date), 20270201u);
}

TEST(DailyDate, CountsEveryDayOfTheMillenniumOnceInOrder) {
    const std::int64_t first = generator::daysSinceEpoch({2000, 1, 1});
    // 30 years of 365 days plus the 7 leap days from 1972 to 1996 make 10957. This pins the epoch
    // to 1970-01-01; an offset shared by both conversions would pass the round trip below.
    EXPECT_EQ(first, 10957);
    const std::int64_t last = generator::daysSinceEpoch({2999, 12, 31});
    for (std::int64_t day = first; day <= last; ++day) {
        const generator::DailyDate date = generator::dateOfDay(day);
        // Getting the same number back proves that no two days share a date. Being fatal, it stops
        // at the first bad day instead of reporting up to 365243 of them.
        ASSERT_EQ(generator::daysSinceEpoch(date), day);
        ASSERT_TRUE(generator::readDailyDate(generator::dateText(date)).date.has_value()) << generator::dateText(date);
    }
    // The conversion carries on past the last daily date, though the reader rejects 3000-01-01.
    // The parentheses keep the macro from splitting its argument at the commas in the braces.
    EXPECT_EQ(generator::dateOfDay(last + 1), (generator::DailyDate{3000, 1, 1}));
}

}  // namespace

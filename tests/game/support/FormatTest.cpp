#include "game/support/format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace vorpido {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The tables also use it negated: the sign of a NaN must not show, although C library formatting
// may write "-nan".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    double value;
    const char* expected;
};

TEST(Format, NumberTextKeepsFourteenSignificantDigits) {
    // 0.1 + 0.2 is stored as 0.30000000000000004 and only the cut to fourteen digits gives "0.3".
    // 99999999999999 has fourteen digits and stays plain, while 1e14 has fifteen and takes an
    // exponent. 123456789012345 lies halfway between two fourteen-digit texts and goes to the even
    // digit, 4.
    const NumberCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-12, "-12"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {12345678901234, "12345678901234"},
        {99999999999999, "99999999999999"},
        {1e14, "1e+14"},
        {123456789012345, "1.2345678901234e+14"},
        {1e300, "1e+300"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::numberText(c.value), c.expected) << c.value;
}

TEST(Format, FormatPriceGroupsTheLeadingDigitsOfANumber) {
    // Commas go only into the digits before the point, so 1234.5678 keeps its fraction unbroken.
    // From 1e14 on the text has an exponent with a single leading digit, which leaves nothing to
    // group.
    const NumberCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {5000000, "5,000,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1234.5678, "1,234.5678"},
        {-1234567.25, "-1,234,567.25"},
        {0.75, "0.75"},
        {99999999999999, "99,999,999,999,999"},
        {1e14, "1e+14"},
        {1.5e15, "1.5e+15"},
        {1e300, "1e+300"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::formatPrice(c.value), c.expected) << c.value;
}

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(Format, FormatPriceOfATextLeavesWhatFollowsTheDigits) {
    // One leading minus is skipped, then the first run of digits is grouped and the rest is copied
    // as it stands. "12abc3456" has only "12" in that run and "--1000" has no digit after its
    // first minus, so both come back unchanged. The 21-digit row exceeds a 64-bit integer, so
    // grouping has to work on the characters.
    const TextCase cases[] = {
        {"10000", "10,000"},
        {"-1000000", "-1,000,000"},
        {"100000000000000000000", "100,000,000,000,000,000,000"},
        {"1234.5678", "1,234.5678"},
        {"1234e+20", "1,234e+20"},
        {"", ""},
        {"-", "-"},
        {"abc", "abc"},
        {"12abc3456", "12abc3456"},
        {"--1000", "--1000"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::formatPrice(std::string_view(c.text)), c.expected) << c.text;
}

TEST(Format, GetFlatNumWritesEveryDigitAndRoundsHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4, as both halves take the even neighbour. -0.4 rounds to
    // zero and must lose its minus sign.
    const NumberCase cases[] = {
        {0, "0"},
        {0.6, "1"},
        {0.4, "0"},
        {2.5, "2"},
        {3.5, "4"},
        {-2.5, "-2"},
        {-0.4, "0"},
        {-1.6, "-2"},
        {1234567, "1234567"},
        {1e14, "100000000000000"},
        {1e20, "100000000000000000000"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::getFlatNum(c.value), c.expected) << c.value;
    // The double nearest to 1e300 is not exactly that power of ten, so the test checks the length,
    // 1 + 300 digits, and that no comma, point or exponent appears, not the digits themselves.
    const std::string huge = format::getFlatNum(1e300);
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos);
}

TEST(Format, GetFlatNumWritesWhatPrintfWritesAtEverySize) {
    for (double value = 0.5; std::isfinite(value); value *= -3.7) {
        for (const double near : {value, std::nextafter(value, 0.0), std::floor(value) + 0.5}) {
            char printed[400];
            std::snprintf(printed, sizeof printed, "%.0f", near);
            EXPECT_EQ(format::getFlatNum(near), std::string(printed) == "-0" ? "0" : printed) << near;
        }
    }
    EXPECT_EQ(format::getFlatNum(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(Format, FlatNumberTextGroupsEveryDigitOfALargeTotal) {
    // Doubles of this size are 16 apart, so the literal ending in 678 is stored as the value
    // ending in 680.
    EXPECT_EQ(format::formatPrice(format::getFlatNum(123456789012345678.0)), "123,456,789,012,345,680");
}

TEST(Format, CountTextShowsExactDigitsThenShortScaleNames) {
    const NumberCase cases[] = {
        {0, "0"},
        {1, "1"},
        {2.5, "2"},
        {-1234, "-1,234"},
        {1e14, "100,000,000,000,000"},
        {999999999999999, "999,999,999,999,999"},
        // Rounds to sixteen digits: past what a double holds exactly.
        {999999999999999.5, "1 quadrillion"},
        {1e15, "1 quadrillion"},
        {-1e15, "-1 quadrillion"},
        {123456789012345678.0, "123.456 quadrillion"},
        {1.234e18, "1.234 quintillion"},
        {9.9999999e17, "999.999 quadrillion"},
        {1.0005e21, "1 sextillion"},
        {1e30, "1 nonillion"},
        {1e63, "1 vigintillion"},
        {9.99e65, "999 vigintillion"},
        // Past the last name the same digits with their power of ten.
        {1e66, "1e66"},
        {1.23456e300, "1.234e300"},
        {-1e300, "-1e300"},
        {std::numeric_limits<double>::max(), "1.797e308"},
        {std::strtod("1.8e308", nullptr), "infinite"},
        {kInf, "infinite"},
        {-kInf, "-infinite"},
        {kNaN, "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::countText(c.value), c.expected) << c.value;
}

TEST(Format, AmountTextKeepsAShortFractionAndNamesWhatCountTextNames) {
    const NumberCase cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {2.0 / 3, "0.667"},
        {0.0001, "0"},
        {-0.0001, "0"},
        {1234567.25, "1,234,567.25"},
        {80000000, "80,000,000"},
        // Fourteen digits in all: the fraction gives way to the whole digits.
        {12345678901234.5, "12,345,678,901,234"},
        {1234567890123.27, "1,234,567,890,123.3"},
        {1e14 + 0.5, "100,000,000,000,000"},
        {1.2676506002282e+30, "1.267 nonillion"},
        {3.8029518006847e+30, "3.802 nonillion"},
        {1e300, "1e300"},
        {kInf, "infinite"},
        {kNaN, "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::amountText(c.value), c.expected) << c.value;
}

struct RoundCase {
    double value;
    // Empty selects the overload without a places argument; a negative count rounds to the left of
    // the point, as 1234 with -2 gives 1200.
    std::optional<int> places;
    double expected;
};

TEST(Format, RoundTakesHalvesUpwards) {
    // A half goes towards positive infinity, not away from zero: -2.5 gives -2, and -1.25 to one
    // place gives -1.2.
    const RoundCase cases[] = {
        {2.5, {}, 3},   {-2.5, {}, -2},   {2.4, {}, 2},     {-2.6, {}, -3},   {0, {}, 0},
        {1.25, 1, 1.3}, {1.234, 2, 1.23}, {-1.25, 1, -1.2}, {1234, -2, 1200},
    };
    for (const auto& c : cases) {
        const double rounded = c.places ? format::round(c.value, *c.places) : format::round(c.value);
        EXPECT_DOUBLE_EQ(rounded, c.expected) << c.value << " to " << c.places.value_or(0);
    }
}

struct TimeCase {
    double seconds;
    format::TimeParts expected;
};

TEST(Format, FormatTimeFromSecSplitsWithFlooredRemainders) {
    // Only the day may be negative: -1 second is day -1 plus 23:59:59, since -86400 + 86399 = -1.
    // For 1e17, 1157407407407 whole days leave 35200 seconds, which is 9 h, 46 min and 40 s. A
    // fraction stays in the seconds, as 90.5 shows.
    const TimeCase cases[] = {
        {59, {0, 0, 0, 59}},
        {86400, {1, 0, 0, 0}},
        {86400 + 3600 + 60 + 1, {1, 1, 1, 1}},
        {3 * 3600 + 5 * 60, {0, 3, 5, 0}},
        {90.5, {0, 0, 1, 30.5}},
        {0, {0, 0, 0, 0}},
        {-1, {-1, 23, 59, 59}},
        // Past 2^53 only an exact remainder keeps the parts in range and right.
        {1e17, {1157407407407, 9, 46, 40}},
        {std::ldexp(1.0, 62), {53375995583650, 7, 45, 4}},
        {1e300, {1e300 / 86400, 17, 36, 0}},
        // A remainder that rounds up to the whole unit must not show 24 hours.
        {-1e-20, {-1, 23, 59, 60}},
    };
    for (const auto& c : cases) {
        const format::TimeParts parts = format::formatTimeFromSec(c.seconds);
        EXPECT_EQ(parts.day, c.expected.day) << c.seconds;
        EXPECT_EQ(parts.hour, c.expected.hour) << c.seconds;
        EXPECT_EQ(parts.min, c.expected.min) << c.seconds;
        EXPECT_DOUBLE_EQ(parts.sec, c.expected.sec) << c.seconds;
    }
}

} // namespace
} // namespace vorpido

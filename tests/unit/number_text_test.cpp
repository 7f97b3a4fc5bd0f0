#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/display_patterns.h"
#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/rounding.h"
#include "core/utf8.h"

namespace tarvik {
namespace {

// The named patterns are read at compile time; a grouping pattern's width does not matter,
// and the named formats match without regard to case.
static_assert(kGroupedWhole == ParsePattern("###,###,###,###"));
static_assert(kGroupedWhole == DisplayPattern{.grouping = true});
static_assert(kUpToTenDecimals ==
              DisplayPattern{.minIntegerDigits = 1, .hasPoint = true, .maxDecimals = 10});
static_assert(kGeneralNumber == ParsePattern("general number"));
static_assert(kFixed == ParsePattern("0.00"));

constexpr double kMaxDouble = std::numeric_limits<double>::max();

// What the user types, pastes or the program writes back must read as a number; anything with a
// stray character, a misplaced "," or a value beyond the double range must not.
TEST(NumberTextTest, ReadsNumericTexts) {
    struct Row {
        std::string_view text;
        std::optional<double> value;  // nullopt: not numeric
    };
    const Row rows[] = {
        {"5", 5},
        {"5.", 5},  // trailing point
        {".5", 0.5},
        {"0.85", 0.85},
        {"13,800", 13800},
        {"999,999", 999999},
        {"999,999.5", 999999.5},
        {"999,999,999,999", 999999999999},
        {"1,00", 100},  // "," needs digits on both sides, not groups of three
        {" 3", 3},
        {"  12  ", 12},
        {"1E-07", 0.0000001},
        {"1e+15", 1e15},
        {"1.7976931348623157E308", kMaxDouble},
        {"1E-999", 0.0},  // below the smallest subnormal: reads as zero
        {"", std::nullopt},
        {".", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.3", std::nullopt},
        {",5", std::nullopt},
        {"5,", std::nullopt},
        {"1,,000", std::nullopt},
        {"1.000,5", std::nullopt},  // "," only in the integer part
        {"1,.5", std::nullopt},
        {"1 2", std::nullopt},
        {"\t12", std::nullopt},  // only spaces count as blanks
        {"12a", std::nullopt},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"E5", std::nullopt},
        {"+5", std::nullopt},  // a sign before the number: no one types it, nothing writes it
        {"-208", std::nullopt},
        {"-1.5E-07", std::nullopt},
        {" -12.5", std::nullopt},
        {"- 5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1E999", std::nullopt},  // beyond the double range
        {"1.7976931348623159E308", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        EXPECT_EQ(IsNumericText(row.text), row.value.has_value());
        EXPECT_EQ(TextToNumber(row.text), row.value);
    }
}

// A pasted megabyte of digits is read in one pass, neither rejected nor slow.
TEST(NumberTextTest, ReadsHugeTexts) {
    const std::string nines(1'000'000, '9');
    EXPECT_FALSE(IsNumericText(nines));  // 10^1000000 is beyond the double range
    const std::string tiny = "0." + std::string(1'000'000, '0') + "1";
    EXPECT_EQ(TextToNumber(tiny), 0.0);
    const std::string long_one = "1." + std::string(1'000'000, '0');
    EXPECT_EQ(TextToNumber(long_one), 1.0);
    EXPECT_EQ(LeadingNumber(long_one + ",5"), 1.0);
    EXPECT_EQ(LeadingNumber(nines), kLargestNumber);
}

// The number at the start of a text: blanks, tabs and line feeds vanish everywhere, "," and a
// second "." end the number, an exponent counts only with digits behind it.
TEST(NumberTextTest, ReadsLeadingNumber) {
    struct Row {
        std::string_view text;
        double value;
    };
    const Row rows[] = {
        {"13,800", 13},
        {"999,999,999,999", 999},
        {"12.5.3", 12.5},
        {"1 2", 12},
        {" 1\t2\n.5 ", 12.5},
        {"0", 0},
        {"0.00", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {"5.", 5},
        {".5x", 0.5},
        {"-12.5", 0},  // a sign before the number: no leading number
        {"- 3", 0},
        {"+5", 0},
        {"\n-5", 0},
        {"1E-07", 0.0000001},
        {"1 E - 0 7", 0.0000001},
        {"2E", 2},
        {"2E+", 2},
        {"2Ex5", 2},
        {"2e3kV", 2000},
        {"1E999", kLargestNumber},  // never infinite, and its text reads back
        {"-1E999", 0},
        {"1E-999", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        EXPECT_EQ(LeadingNumber(row.text), row.value);
    }
}

// Default text: 15 (double) or 7 (single) significant digits, no trailing zeros, no grouping,
// exponent form outside 1E-04 .. below 10^digits.
// A person's separators: a comma only between groups of three digits, and a point before
// exactly three digits in a number without commas is taken for a thousands separator.
TEST(NumberTextTest, ReadsSeparatorsAsAPersonMeansThem) {
    const struct {
        const char* text;
        SeparatorReading reading;
    } cases[] = {
        {"1,500", SeparatorReading::Clear},
        {"10,000", SeparatorReading::Clear},
        {"1,000,000.5", SeparatorReading::Clear},
        {" 2.5 ", SeparatorReading::Clear},
        {"1500", SeparatorReading::Clear},
        {"20.0", SeparatorReading::Clear},
        {"20.0000", SeparatorReading::Clear},
        {"1.5E+3", SeparatorReading::Clear},
        {"abc", SeparatorReading::Clear},  // not numeric: its own rules apply
        {"0.001", SeparatorReading::Clear},
        {"2,5", SeparatorReading::LooseComma},
        {"1,0", SeparatorReading::LooseComma},
        {"15,00", SeparatorReading::LooseComma},
        {"1,5000", SeparatorReading::LooseComma},
        {"1000,000", SeparatorReading::LooseComma},
        {"20.000", SeparatorReading::ThousandsPoint},
        {"1.500", SeparatorReading::ThousandsPoint},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSeparators(c.text), c.reading) << c.text;
}

TEST(NumberTextTest, WritesFiguresForSentences) {
    const struct {
        double value;
        int decimals;
        const char* grouped;
        const char* fixed;
    } cases[] = {
        {1500, 3, "1,500", "1500.000"},  // trailing zeros and the point dropped when grouped
        {112.5, 3, "112.5", "112.500"},
        {0.0004, 3, "0", "0.000"},  // rounds to nothing
        {-2.5, 1, "-2.5", "-2.5"},
        {999999.999, 2, "1,000,000", "1000000.00"},  // rounding carries into the thousands
        {1.63, 3, "1.63", "1.630"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GroupedFigure(c.value, c.decimals), c.grouped) << c.value;
        EXPECT_EQ(FixedFigure(c.value, c.decimals), c.fixed) << c.value;
    }
    EXPECT_EQ(GroupedFixed(1234.5, 2), "1,234.50");
    EXPECT_EQ(GroupedFixed(0.071, 2), "0.07");
}

TEST(NumberTextTest, WritesDoubles) {
    struct Row {
        double value;
        std::string_view text;
    };
    const Row rows[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {0.85, "0.85"},
        {0.1 + 0.2, "0.3"},  // 15 digits hide the binary error
        {999999999999.0, "999999999999"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},  // rounds up into the exponent form
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1e-12, "1E-12"},
        {1e300, "1E+300"},
        {-12.5, "-12.5"},
        {-0.00001, "-1E-05"},
        {2.0 / 3.0, "0.666666666666667"},
        {kMaxDouble, "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberToText(row.value), row.text);
    }
}

TEST(NumberTextTest, WritesSinglesAndIntegers) {
    struct Row {
        float value;
        std::string_view text;
    };
    const Row rows[] = {
        {1.6F, "1.6"},           {0.86F, "0.86"},
        {20.0F, "20"},           {3.0F, "3"},
        {0.1F, "0.1"},           {-2.5F, "-2.5"},
        {9999999.0F, "9999999"}, {1e7F, "1E+07"},
        {1e-5F, "1E-05"},        {1.0F / 3.0F, "0.3333333"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberToText(row.value), row.text);
    }
    EXPECT_EQ(NumberToText(std::int16_t{0}), "0");
    EXPECT_EQ(NumberToText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(NumberToText(std::int32_t{600000}), "600000");
    EXPECT_EQ(NumberToText(std::int32_t{-2147483647 - 1}), "-2147483648");
}

// The telling values of the pattern table.
constexpr double kPatternValues[] = {0, 0.5, 1, 12.5, 999999, 999999999999, 1e-12};

// Every pattern and named format in use, against the telling values.
TEST(NumberTextTest, FormatsPatternTable) {
    const auto& kValues = kPatternValues;
    struct Row {
        std::string_view pattern;
        std::string_view texts[std::size(kPatternValues)];
    };
    const Row rows[] = {
        {"#,###.00", {".00", ".50", "1.00", "12.50", "999,999.00", "999,999,999,999.00", ".00"}},
        {"##.00", {".00", ".50", "1.00", "12.50", "999999.00", "999999999999.00", ".00"}},
        {"0.##########", {"0.", "0.5", "1.", "12.5", "999999.", "999999999999.", "0."}},
        {"Fixed", {"0.00", "0.50", "1.00", "12.50", "999999.00", "999999999999.00", "0.00"}},
        {"general number", {"0", "0.5", "1", "12.5", "999999", "999999999999", "1E-12"}},
        {"General number", {"0", "0.5", "1", "12.5", "999999", "999999999999", "1E-12"}},
        {"#,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
        {"###,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
        {"###,###,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
        {"#,###,###,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
        {"###,###,###,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
        {"#,###,###,###,###", {"", "1", "1", "13", "999,999", "999,999,999,999", ""}},
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < std::size(kValues); ++i) {
            SCOPED_TRACE(std::string(row.pattern) + " of " + NumberToText(kValues[i]));
            EXPECT_EQ(FormatPattern(kValues[i], Precision::Double, row.pattern), row.texts[i]);
        }
    }
}

// Rounding happens on the 7- or 15-digit decimal, half away from zero, with carries into new
// integer digits; negatives are "-" and the magnitude, unless they round to zero.
TEST(NumberTextTest, FormatsEdgeCases) {
    struct Row {
        double value;
        Precision precision;
        std::string_view pattern;
        std::string_view text;
    };
    constexpr auto D = Precision::Double;
    constexpr auto S = Precision::Single;
    const Row rows[] = {
        {99.999, D, "##.00", "100.00"},
        {12.5, D, "###,###", "13"},
        {0.4, D, "###,###", ""},
        {0.5, D, "###,###", "1"},
        {0.00001, D, "general number", "1E-05"},
        {0.125, D, "0.00", "0.13"},  // decimal tie: the binary 0.125 is exact
        {1.005, D, "0.00", "1.01"},  // binary 1.00499999999999989...: 15 digits make it a tie
        {2.675, D, "Fixed", "2.68"},
        {0.995, D, "#,###.00", "1.00"},
        {999.5, D, "#,###", "1,000"},
        {1234567.891, D, "#,###.00", "1,234,567.89"},
        {1234.5, D, "0.##########", "1234.5"},
        {1234.5, D, "0000", "1235"},  // "0" pads ...
        {5.0, D, "000.0", "005.0"},   // ... up to the placeholder count
        {0.05, D, "#.0#", ".05"},     // "0" decimals always, "#" only when significant
        {0.1, D, "#.0#", ".1"},
        {0.1, D, "0.0000000000000000000", "0.1000000000000000000"},  // decimal, not binary
        {-12.5, D, "###,###", "-13"},
        {-1234.5, D, "#,###.00", "-1,234.50"},
        {-0.5, D, "0.##########", "-0.5"},
        {-0.4, D, "###,###", ""},  // rounds to zero: no lone "-"
        {-0.001, D, "Fixed", "0.00"},
        {-2.5, D, "general number", "-2.5"},
        {1.6F, S, "0.##########", "1.6"},  // the single 1.60000002384... at 7 digits
        {0.86F, S, "general number", "0.86"},
        {1.0F / 3.0F, S, "0.##########", "0.3333333"},
        {1.0F / 3.0F, D, "0.##########", "0.3333333433"},
        {0.5, D, "FIXED", "0.50"},  // named formats ignore case
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " of " + NumberToText(row.value));
        EXPECT_EQ(FormatPattern(row.value, row.precision, row.pattern), row.text);
    }
}

TEST(NumberTextTest, FormatsHugeValuesAsFullDigits) {
    const std::string grouped = FormatPattern(1e300, Precision::Double, "###,###");
    EXPECT_EQ(grouped.size(), 301U + 100U);
    EXPECT_EQ(grouped.substr(0, 8), "1,000,00");
    EXPECT_EQ(FormatPattern(1e300, Precision::Double, "Fixed"),
              "1" + std::string(300, '0') + ".00");
    EXPECT_EQ(FormatPattern(-kMaxDouble, Precision::Double, "0").substr(0, 17),
              "-1797693134862320");
}

// Infinities and NaN never come from the calculator but must not break a formatter.
TEST(NumberTextTest, NonFiniteValuesGiveSafeText) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    for (const double value : {kInf, -kInf, kNan}) {
        EXPECT_EQ(NumberToText(value), "0");
        EXPECT_EQ(FormatPattern(value, Precision::Double, "###,###"), "0");
        EXPECT_EQ(FormatPattern(value, Precision::Double, "general number"), "0");
    }
}

// Whatever the program writes must read back, by both readers, to the value it stands for.
// It writes no negative number: no input reads as one.
TEST(NumberTextTest, WrittenTextReadsBack) {
    const double values[] = {0.0,  0.85,   0.1 + 0.2, 999999999999.0,   1e15,
                             1e-5, 1.5e-7, 1e-12,     123456.789012345, 1e300};
    for (const double value : values) {
        const std::string text = NumberToText(value);
        SCOPED_TRACE(text);
        const double written = TextToNumber(text).value_or(std::nan(""));
        EXPECT_TRUE(IsNumericText(text));
        EXPECT_EQ(LeadingNumber(text), written);
        // At most 15 significant digits, so the text is the value to 15 digits.
        EXPECT_EQ(NumberToText(written), text);
        EXPECT_EQ(FormatPattern(value, Precision::Double, "general number"), text);
    }
    EXPECT_EQ(TextToNumber(NumberToText(0.85)), 0.85);
    EXPECT_EQ(TextToNumber(NumberToText(0.1 + 0.2)), 0.3);
    const float single = 1.6F;
    EXPECT_EQ(static_cast<float>(*TextToNumber(NumberToText(single))), single);
}

// Ties go to the even integer; results beyond the integer width fail.
TEST(NumberTextTest, RoundsHalfEven) {
    struct Row {
        double value;
        std::optional<std::int32_t> rounded16;
        std::optional<std::int32_t> rounded32;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {5.5, 6, 6},
        {84.5, 84, 84},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {-2.5, -2, -2},
        {2.4999999999999996, 2, 2},
        {0.49999999999999994, 0, 0},
        {7.0, 7, 7},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32769.0, std::nullopt, -32769},
        {2147483647.4, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, -2147483647 - 1},
        {1e300, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt},
        {std::nan(""), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(NumberToText(row.value));
        const auto r16 = RoundHalfEven16(row.value);
        EXPECT_EQ(r16.has_value(), row.rounded16.has_value());
        if (r16 && row.rounded16) {
            EXPECT_EQ(*r16, *row.rounded16);
        }
        EXPECT_EQ(RoundHalfEven32(row.value), row.rounded32);
    }
    EXPECT_FALSE(std::signbit(static_cast<double>(*RoundHalfEven32(-0.4))));
}

// The power ladder floors its step counts. A floor that truncates toward zero, rounds, goes
// through an integer type or narrows a double to single gives a wrong count on these rows.
TEST(NumberTextTest, FloorsDownwardInOwnPrecision) {
    struct DoubleRow {
        double value, floor;
    };
    const DoubleRow doubles[] = {
        {2.0, 2.0},
        {-2.3, -3.0},  // downward, not toward zero
        {-0.5, -1.0},
        {2.9999999999999996, 2.0},                 // just below 3; as a single it is 3
        {16777217.5, 16777217.0},                  // no single is near: narrowing moves it
        {4503599627370495.5, 4503599627370495.0},  // the largest double with a fraction
        {1e20, 1e20},                              // beyond every integer type
        {-1e20, -1e20},
    };
    for (const DoubleRow& row : doubles)
        EXPECT_EQ(FloorValue(row.value), row.floor) << NumberToText(row.value);
    struct SingleRow {
        float value, floor;
    };
    const SingleRow singles[] = {
        {0.99999994F, 0.0F},       // the largest single below 1
        {-0.5F, -1.0F},            // downward, not toward zero
        {8388607.5F, 8388607.0F},  // the largest single with a fraction
        {1e20F, 1e20F},            // beyond every integer type
        {-3e38F, -3e38F},
    };
    for (const SingleRow& row : singles)
        EXPECT_EQ(FloorValue(row.value), row.floor) << NumberToText(row.value);
}

TEST(NumberTextTest, CountsCodePoints) {
    EXPECT_EQ(TextLength(""), 0U);
    EXPECT_EQ(TextLength("13,800"), 6U);
    EXPECT_EQ(TextLength("a\nb"), 3U);
    EXPECT_EQ(TextLength("\xC2\xB0"
                         "C"),
              2U);                              // degree sign: two bytes
    EXPECT_EQ(TextLength("\xE2\x84\xA6"), 1U);  // ohm sign: three bytes
    EXPECT_EQ(TextLength("\xF0\x9F\x94\x8C"
                         "x"),
              2U);  // four-byte code point
}

}  // namespace
}  // namespace tarvik

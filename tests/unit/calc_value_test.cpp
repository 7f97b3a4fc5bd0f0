#include "core/calc_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

// A member that holds a field's text compares and computes by its numeric value, but keeps
// the text as its text form.
TEST(CalcValueTest, TextKeepsItsFormAndComparesByValue) {
    const CalcValue v = CalcValue::FromText("13,800");
    EXPECT_EQ(v.kind(), ValueKind::Text);
    EXPECT_EQ(v.textForm(), "13,800");
    EXPECT_EQ(v.length(), 6U);
    EXPECT_DOUBLE_EQ(v.number(), 13800);
    EXPECT_GT(v.number(), 1000);
    EXPECT_LT(CalcValue::FromText("10.0").number(), 100);
    // A stray text never turns into inf or nan downstream.
    EXPECT_EQ(CalcValue::FromText("abc").number(), 0);
    EXPECT_EQ(CalcValue().kindName(), "none");
    EXPECT_EQ(CalcValue().textForm(), "");
}

struct KindCase {
    CalcValue value;
    std::string_view kind;
    std::string_view text;
};

TEST(CalcValueTest, KindsAndTextForms) {
    const KindCase cases[] = {
        {CalcValue::Whole(208), "int16", "208"},
        {CalcValue::Whole(999999), "int32", "999999"},
        {CalcValue::Whole(999999999999), "double", "999999999999"},
        {CalcValue(0.85F), "single", "0.85"},
        {CalcValue(0.85), "double", "0.85"},
        {CalcValue::FromText("0.85"), "text", "0.85"},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(c.value.kindName(), c.kind) << c.text;
        EXPECT_EQ(c.value.textForm(), c.text);
    }
}

// Products follow the calculator's promotion: integers stay integers (widening on
// overflow), a single with a 16-bit integer stays single, a double or a text gives a double.
TEST(CalcValueTest, MultiplyPromotes) {
    const struct {
        CalcValue a, b;
        std::string_view kind;
        double product;
    } cases[] = {
        {CalcValue::Whole(10), CalcValue::Whole(2), "int16", 20},
        {CalcValue::Whole(300), CalcValue::Whole(300), "int32", 90000},
        {CalcValue::Whole(99999), CalcValue::Whole(2), "int32", 199998},
        {CalcValue::Whole(70000), CalcValue::Whole(70000), "double", 4.9e9},
        {CalcValue(0.5F), CalcValue::Whole(3), "single", 1.5},
        {CalcValue(0.5F), CalcValue(1.25), "double", 0.625},
        {CalcValue::FromText("10.0"), CalcValue::Whole(2), "double", 20},
    };
    for (const auto& c : cases) {
        const CalcValue p = Multiply(c.a, c.b);
        EXPECT_EQ(p.kindName(), c.kind) << c.a.textForm() << " x " << c.b.textForm();
        EXPECT_DOUBLE_EQ(p.number(), c.product);
    }
}

TEST(CalcValueTest, ToSingleNeverOverflows) {
    EXPECT_EQ(ToSingle(1e39), std::numeric_limits<float>::max());
    EXPECT_EQ(ToSingle(-1e39), -std::numeric_limits<float>::max());
    EXPECT_EQ(ToSingle(1.6), 1.6F);
}

}  // namespace
}  // namespace tarvik

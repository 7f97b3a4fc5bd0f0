#include "logic/panels_sheet.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using enum PanelField;

constexpr PanelCtl At(PanelField f, int point) {
    return {f, static_cast<std::uint8_t>(point)};
}

// The published single-phase walk: 300 kVA, 120/240 V, 2.7 %, 1,250 A full-load.
MainFigures SinglePhase300() {
    return {.phase = Phase::Single,
            .primaryVolts = 7200,
            .secondaryVolts = 240,
            .ratingVA = 300'000,
            .impedancePercent = 2.7,
            .secondaryCurrent = 1250};
}

void Enter(PanelsSheet& sheet, int point, std::string_view feet, std::string_view size) {
    sheet.setText(At(Length, point), feet);
    sheet.choose(At(Size, point), *PanelsSheet::FindItem(Size, size));
    sheet.choose(At(Raceway, point), *PanelsSheet::FindItem(Raceway, "Non-magnetic"));
}

PanelsSheet PublishedWalk() {
    PanelsSheet sheet;
    sheet.setMainFigures(SinglePhase300());
    Enter(sheet, 1, "150", "3/0 AWG");
    Enter(sheet, 2, "40", "6 AWG");
    Enter(sheet, 3, "30", "12 AWG");
    return sheet;
}

TEST(PanelsSheet, ShowsThePublishedWalk) {
    const PanelsSheet sheet = PublishedWalk();
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 240 V secondary, 2.7 % impedance: 46,296 A line to line at "
              "the terminals (69,444 A line to neutral)");
    const struct {
        int point;
        const char* fault;
        const char* lineToNeutral;
        const char* withMotors;
    } rows[] = {
        {1, "8,978 A", "5,156 A", "13,978 A"},
        {2, "4,023 A", "2,135 A", "9,023 A"},
        {3, "1,530 A", "782 A", "6,530 A"},
        {4, "", "", ""},  // no length: the chain ends
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.point);
        EXPECT_EQ(sheet.caption(At(Fault, r.point)), r.fault);
        EXPECT_EQ(sheet.caption(At(FaultLN, r.point)), r.lineToNeutral);
        EXPECT_EQ(sheet.caption(At(FaultM, r.point)), r.withMotors);
    }
}

TEST(PanelsSheet, ThreePhaseHasNoLineToNeutral) {
    PanelsSheet sheet;
    sheet.setMainFigures({.phase = Phase::Three,
                          .primaryVolts = 13800,
                          .secondaryVolts = 600,
                          .ratingVA = 3'000'000,
                          .impedancePercent = 7.5,
                          .secondaryCurrent = 2886.84});
    sheet.setText(At(Length, 1), "903");
    sheet.setText(At(Sets, 1), "3");
    sheet.choose(At(Size, 1), *PanelsSheet::FindItem(Size, "500"));
    sheet.choose(At(Raceway, 1), 1);
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "3,000 kVA three-phase, 600 V secondary, 7.5 % impedance: 38,491 A at the terminals");
    EXPECT_EQ(sheet.caption(At(Fault, 1)), "17,090 A");
    EXPECT_EQ(sheet.caption(At(FaultLN, 1)), "");
    // Published figure: 17,089.56 A; the motors add 4 × 2,886.84 A.
    EXPECT_EQ(sheet.caption(At(FaultM, 1)), "28,637 A");
}

// A value that cannot be used marks its field and empties the results from its point on;
// the text typed stays.
TEST(PanelsSheet, BadInputMarksTheFieldAndEndsTheChain) {
    const struct {
        const char* why;
        PanelCtl box;
        const char* text;
        int firstEmpty;  // first point without a result; 0: none computed
    } cases[] = {
        {"a length that is not a number", At(Length, 2), "40ft", 2},
        {"a negative length", At(Length, 2), "-40", 2},
        {"a run longer than 10,000 ft", At(Length, 1), "10001", 1},
        {"zero sets", At(Sets, 3), "0", 3},
        {"more than 20 sets", At(Sets, 2), "21", 2},
        {"a part of a set", At(Sets, 2), "1.5", 2},
        {"no sets at all", At(Sets, 1), "", 1},
        {"a utility current that is not a number", At(Utility, 0), "lots", 0},
        {"a utility current of 0", At(Utility, 0), "0", 0},
        {"a utility current beyond any utility", At(Utility, 0), "1E+300", 0},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet = PublishedWalk();
        sheet.setText(c.box, c.text);
        EXPECT_EQ(sheet.text(c.box), c.text) << c.why;
        EXPECT_FALSE(sheet.problem(c.box).empty()) << c.why;
        for (int k = 1; k <= kPanelPoints; ++k) {
            const bool shown = c.firstEmpty != 0 && k < c.firstEmpty && k <= 3;
            EXPECT_EQ(!sheet.caption(At(Fault, k)).empty(), shown) << c.why << ", point " << k;
            EXPECT_EQ(!sheet.caption(At(FaultM, k)).empty(), shown) << c.why << ", point " << k;
        }
    }
}

TEST(PanelsSheet, UsableValuesAreNotMarked) {
    PanelsSheet sheet = PublishedWalk();
    for (const char* feet : {"0", " 150 ", "10,000", "1E+3"}) {
        sheet.setText(At(Length, 1), feet);
        EXPECT_EQ(sheet.problem(At(Length, 1)), "") << feet;
        EXPECT_NE(sheet.caption(At(Fault, 1)), "") << feet;
    }
    sheet.setText(At(Utility, 0), "");
    EXPECT_EQ(sheet.problem(At(Utility, 0)), "");
}

TEST(PanelsSheet, KnownPrimaryCurrentLowersTheStart) {
    PanelsSheet sheet = PublishedWalk();
    sheet.setText(At(Utility, 0), "5,000");
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 240 V secondary, 2.7 % impedance: 35,377 A line to line at "
              "the terminals (53,066 A line to neutral), from 5,000 A available at the 7,200 V "
              "primary");
}

TEST(PanelsSheet, SaysWhatIsMissing) {
    const struct {
        const char* why;
        MainFigures figures;
        const char* utility;
        const char* source;
    } cases[] = {
        {"nothing read yet",
         {},
         "",
         "No transformer to start from: the main window has no the rating (Power), the "
         "secondary voltage, the impedance."},
        {"a known primary current needs the primary voltage",
         {Phase::Three, 0, 480, 1e6, 5, 1202.8},
         "10000",
         "No transformer to start from: the main window has no the primary voltage."},
        {"figures far beyond any transformer",
         {Phase::Three, 480, 480, 1e308, 1e-9, 1e306},
         "",
         "The main window's transformer figures are out of range for a fault calculation."},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet;
        sheet.setText(At(Length, 1), "100");
        sheet.setText(At(Utility, 0), c.utility);
        sheet.setMainFigures(c.figures);
        EXPECT_EQ(sheet.caption(At(Source, 0)), c.source) << c.why;
        EXPECT_EQ(sheet.caption(At(Fault, 1)), "") << c.why;
        EXPECT_EQ(sheet.caption(At(Motors, 0)), "") << c.why;
    }
}

TEST(PanelsSheet, RecordCarriesTheDateAndALabelPerPoint) {
    PanelsSheet sheet = PublishedWalk();
    sheet.setText(At(Name, 1), "Service\ndisconnect");
    const std::string record = sheet.record("2026-12-14");
    EXPECT_EQ(record,
              "Fault current at panels\n"
              "Date of calculation: 2026-12-14\n"
              "Transformer: 300 kVA single-phase, 240 V secondary, 2.7 % impedance: 46,296 A "
              "line to line at the terminals (69,444 A line to neutral)\n"
              "Source: unlimited (infinite bus) at the primary\n"
              "Method: point-to-point; conductor constants for three single conductors, 600 V\n"
              "Motor contribution, added at every point: 4 × 1,250 A full-load = 5,000 A\n"
              "Points:\n"
              "1. Service disconnect: 150 ft, 1 set of 3/0 AWG copper in non-magnetic raceway "
              "(C 13,923); f 4.156, M 0.194; 8,978 A line to line; 5,156 A line to neutral; "
              "13,978 A with motors\n"
              "2. Point 2: 40 ft, 1 set of 6 AWG copper in non-magnetic raceway (C 2,430); f 1.232, "
              "M 0.448; 4,023 A line to line; 2,135 A line to neutral; 9,023 A with motors\n"
              "3. Point 3: 30 ft, 1 set of 12 AWG copper in non-magnetic raceway (C 617); f 1.63, "
              "M 0.38; 1,530 A line to line; 782 A line to neutral; 6,530 A with motors\n"
              "4. Point 4: no run entered\n"
              "5. Point 5: no run entered\n"
              "6. Point 6: no run entered\n"
              "\n---- Label: Service disconnect ----\n"
              "Maximum available fault current: 13,978 A\n"
              "Date of calculation: 2026-12-14\n"
              "\n---- Label: Point 2 ----\n"
              "Maximum available fault current: 9,023 A\n"
              "Date of calculation: 2026-12-14\n"
              "\n---- Label: Point 3 ----\n"
              "Maximum available fault current: 6,530 A\n"
              "Date of calculation: 2026-12-14\n");
}

TEST(PanelsSheet, SaysWhatChanged) {
    PanelsSheet sheet = PublishedWalk();
    PanelsReadout before = sheet.readout();
    sheet.setText(At(Length, 3), "60");
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 3: 944 A, line to neutral 479 A, with motors 5,944 A.");
    before = sheet.readout();
    sheet.setText(At(Sets, 2), "x");
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 2 sets: Enter a whole number of sets from 1 to 20. Point 2: no result. "
              "Point 3: no result.");
    before = sheet.readout();
    sheet.setText(At(Name, 2), "Panel B");  // a name changes no result
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet), "");
}

TEST(PanelsSheet, GroupedWritesEveryDigit) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {1500, 3, "1,500"},            // trailing zeros and the point dropped
        {112.5, 3, "112.5"},           //
        {0.0004, 3, "0"},              // rounds to nothing
        {-2.5, 1, "-2.5"},             //
        {999999.999, 2, "1,000,000"},  // rounding carries into the thousands
    };
    for (const auto& c : cases) EXPECT_EQ(Grouped(c.value, c.decimals), c.shown) << c.value;
    EXPECT_EQ(Grouped(1e300, 0).size(), 301U + 100U);  // 301 digits, a comma every three
}

TEST(PanelsLayout, NamesRoundTrip) {
    for (int i = 0; i < kPanelControlCount; ++i) {
        const PanelCtl c = PanelAt(i);
        EXPECT_EQ(FindPanelControl("Panels." + PanelName(c)), c) << PanelName(c);
    }
    EXPECT_EQ(PanelSpokenName(At(Length, 2)), "Point 2 length in feet");
    EXPECT_EQ(PanelSpec(At(Length, 3)).top, kFirstPointTop + 2 * kPointStep);
    EXPECT_FALSE(FindPanelControl("Panels.Length7"));
}

}  // namespace
}  // namespace tarvik

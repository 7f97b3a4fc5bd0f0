#include "logic/panels_sheet.h"

#include <gtest/gtest.h>

#include "core/number_writing.h"
#include "logic/panels_record.h"

namespace tarvik {
namespace {

using enum PanelField;

constexpr PanelCtl At(PanelField f, int point) {
    return {f, static_cast<std::uint16_t>(point)};
}

// The published single-phase walk: 300 kVA, 120/240 V, 2.7 %, 1,250 A full-load.
MainFigures SinglePhase300() {
    return {.phase = Phase::Single,
            .primaryVolts = 7200,
            .secondaryVolts = 240,
            .ratingVA = 300'000,
            .impedancePercent = 2.7};
}

// The published three-phase feeder: 3000 kVA, 600 V, 7.5 %.
MainFigures ThreePhase3000() {
    return {.phase = Phase::Three,
            .primaryVolts = 13800,
            .secondaryVolts = 600,
            .ratingVA = 3'000'000,
            .impedancePercent = 7.5};
}

// Looks the item up by its visible text, so the tests do not depend on the order of a combo's
// list, but they do fail when an item is reworded. ASSERT_TRUE keeps an empty index from being
// dereferenced. It leaves only this helper, though: the calling test goes on with the old choice,
// so one wrong item can bring further failures after it.
void Choose(PanelsSheet& sheet, PanelCtl combo, std::string_view item) {
    const std::optional<std::size_t> index = PanelsSheet::FindItem(combo.field, item);
    ASSERT_TRUE(index) << item;
    sheet.choose(combo, *index);
}

// Sets, metal, rating and load are left as a new sheet has them. The expected record shows what
// that means for the first two: "1 set of ... copper".
void Enter(PanelsSheet& sheet, int point, std::string_view feet, std::string_view size) {
    sheet.setText(At(Length, point), feet);
    Choose(sheet, At(Size, point), size);
    Choose(sheet, At(Raceway, point), "PVC");
}

PanelsSheet PublishedWalk() {
    PanelsSheet sheet;
    sheet.takeSource(SinglePhase300());
    Enter(sheet, 1, "150", "3/0 AWG");
    Enter(sheet, 2, "40", "6 AWG");
    Enter(sheet, 3, "30", "12 AWG");
    return sheet;
}

PanelsSheet PublishedFeeder() {
    PanelsSheet sheet;
    sheet.takeSource(ThreePhase3000());
    sheet.setText(At(Length, 1), "903");
    sheet.setText(At(Sets, 1), "3");
    Choose(sheet, At(Size, 1), "500 kcmil");
    Choose(sheet, At(Raceway, 1), "PVC");
    return sheet;
}

TEST(PanelsSheet, ShowsThePublishedWalk) {
    const PanelsSheet sheet = PublishedWalk();
    // The terminal figure is full-load current over impedance: 300,000 / 240 = 1,250 A, and 1,250
    // / 0.027 = 46,296 A. The line-to-neutral start is one and a half times that, 69,444 A.
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 240 V secondary centre-tapped, 2.7 % impedance: 46,296 A "
              "line to line at the terminals (69,444 A line to neutral)");
    EXPECT_EQ(sheet.caption(At(HeadFault, 0)), "Line to line, A");
    EXPECT_EQ(sheet.caption(At(HeadFaultLN, 0)), "To neutral, A");
    // At point 1 the motors add 4 × 1,250 = 5,000 A to 8,978 A, giving 13,978 A. The same 5,000 A
    // is added at points 2 and 3; it is not reduced along the chain as the fault current is.
    const struct {
        int point;
        const char* fault;
        const char* lineToNeutral;
        const char* withMotors;
    } rows[] = {
        // The motors at 100 %: 4 × 1,250 A on the larger bolted figure.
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

// Published: 17,089.56 A at the end of the run, with the full-load current worked out with
// 1.732 from the rating and the secondary voltage (2,886.84 A).
TEST(PanelsSheet, ThreePhaseFeederAsPublished) {
    const PanelsSheet sheet = PublishedFeeder();
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "3,000 kVA three-phase, 600 V secondary, 7.5 % impedance: 38,491 A at the terminals");
    EXPECT_EQ(sheet.caption(At(Fault, 1)), "17,090 A");
    // An empty caption alone would look like a missing entry, so the column heading and the note
    // checked below have to give the reason.
    EXPECT_EQ(sheet.caption(At(FaultLN, 1)), "");
    EXPECT_EQ(sheet.caption(At(HeadFault, 0)), "3-phase bolted, A");
    EXPECT_EQ(sheet.caption(At(HeadFaultLN, 0)), "To neutral: 1-phase only");
    EXPECT_EQ(sheet.caption(At(FaultM, 1)), "28,637 A");  // + 4 × 2,886.84 A
    EXPECT_EQ(sheet.note(At(FaultLN, 1)),
              "No line-to-neutral figure: worked out for single-phase only");
}

// The motor load scales the contribution; 0 turns it off.
TEST(PanelsSheet, MotorLoadAsStated) {
    // The sum is rounded once, at the end. At 50 % the parts are 17,089.56 A and 5,773.68 A,
    // together 22,863.24 A, shown as 22,863 A. Adding the two rounded captions, 17,090 and 5,774,
    // would give 22,864 A and fail the second case.
    const struct {
        const char* load;
        const char* withMotors;
        const char* motors;
    } cases[] = {
        {"100", "28,637 A",
         "Motor contribution, added at every point: 4 × 100 % of 2,886.84 A full-load = "
         "11,547 A"},
        {"50", "22,863 A",
         "Motor contribution, added at every point: 4 × 50 % of 2,886.84 A full-load = 5,774 A"},
        {"0", "17,090 A", "Motor contribution: none (motor load 0 %)"},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet = PublishedFeeder();
        sheet.setText(At(MotorLoad, 0), c.load);
        // A motor load of 0 is a valid entry and must not be marked, unlike an empty box, which is
        // refused.
        EXPECT_EQ(sheet.problem(At(MotorLoad, 0)), "") << c.load;
        EXPECT_EQ(sheet.caption(At(FaultM, 1)), c.withMotors) << c.load;
        EXPECT_EQ(sheet.caption(At(Motors, 0)), c.motors) << c.load;
    }
}

// A two-wire secondary has no neutral: no line-to-neutral walk, and the motors go on the
// line-to-line figure. Until chosen, the secondary follows the voltage.
TEST(PanelsSheet, TwoWireSecondaryHasNoLineToNeutral) {
    PanelsSheet sheet = PublishedWalk();
    EXPECT_EQ(sheet.chosen(At(Secondary, 0)), *PanelsSheet::FindItem(Secondary, "Centre-tapped"));
    MainFigures at120 = SinglePhase300();
    at120.secondaryVolts = 120;
    sheet.takeSource(at120);
    EXPECT_EQ(sheet.chosen(At(Secondary, 0)), *PanelsSheet::FindItem(Secondary, "Two-wire"));
    EXPECT_EQ(sheet.caption(At(FaultLN, 1)), "");
    EXPECT_EQ(sheet.caption(At(HeadFaultLN, 0)), "To neutral: none (2-wire)");
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 120 V secondary two-wire, 2.7 % impedance: 92,593 A line "
              "to line at the terminals");

    // A choice of the user's stays whatever the voltage.
    sheet.takeSource(SinglePhase300());
    Choose(sheet, At(Secondary, 0), "Two-wire");
    sheet.takeSource(at120);
    sheet.takeSource(SinglePhase300());
    EXPECT_EQ(sheet.chosen(At(Secondary, 0)), *PanelsSheet::FindItem(Secondary, "Two-wire"));
    EXPECT_EQ(sheet.caption(At(FaultLN, 1)), "");
    EXPECT_EQ(sheet.caption(At(Fault, 1)), "8,978 A");
    EXPECT_EQ(sheet.caption(At(FaultM, 1)), "13,978 A");
}

// The worst case takes the nameplate impedance less 10 %: 2.7 % becomes 2.43 %, and the
// terminals carry 1,250 × 100 / 2.43 = 51,440 A.
TEST(PanelsSheet, WorstCaseImpedance) {
    PanelsSheet sheet = PublishedWalk();
    // The item's text holds the minus sign U+2212, not a hyphen. With a plain hyphen FindItem
    // would have a different string to match.
    Choose(sheet, At(Tolerance, 0), "Nameplate \u2212 10 % (worst case)");
    // Both impedances have to appear, the one used and the nameplate value it came from, so that a
    // reader can follow the step. The line-to-neutral start moves with it: 51,440 × 1.5 = 77,160
    // A.
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 240 V secondary centre-tapped, 2.43 % impedance (nameplate "
              "2.7 % less 10 %): 51,440 A line to line at the terminals (77,160 A line to "
              "neutral)");
    EXPECT_NE(sheet.datedRecord("2026-12-14")
                  .find("Impedance used: 2.43 % (worst case: the "
                        "nameplate 2.7 % less 10 %)\n"),
              std::string::npos);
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
        {"a decimal comma in a length", At(Length, 2), "2,5", 2},
        {"a point where thousands were meant", At(Length, 1), "1.500", 1},
        {"zero sets", At(Sets, 3), "0", 3},
        {"more than 20 sets", At(Sets, 2), "21", 2},
        {"a part of a set", At(Sets, 2), "1.5", 2},
        {"a decimal comma in the sets", At(Sets, 2), "1,0", 2},
        {"no sets at all", At(Sets, 1), "", 1},
        {"a utility current that is not a number", At(Utility, 0), "lots", 0},
        {"a utility current of 0", At(Utility, 0), "0", 0},
        {"a utility current beyond any utility", At(Utility, 0), "1E+300", 0},
        {"a utility current written the European way", At(Utility, 0), "20.000", 0},
        {"a utility current that gives under 1 A", At(Utility, 0), "0.001", 0},
        {"no motor load", At(MotorLoad, 0), "", 0},
        {"a negative motor load", At(MotorLoad, 0), "-5", 0},
        {"a motor load beyond the transformer", At(MotorLoad, 0), "101", 0},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet = PublishedWalk();
        sheet.setText(c.box, c.text);
        EXPECT_EQ(sheet.text(c.box), c.text) << c.why;
        EXPECT_FALSE(sheet.problem(c.box).empty()) << c.why;
        EXPECT_FALSE(sheet.mayMakeRecord()) << c.why;
        for (int k = 1; k <= kNewStudyPoints; ++k) {
            const bool shown = c.firstEmpty != 0 && k < c.firstEmpty && k <= 3;
            EXPECT_EQ(!sheet.caption(At(Fault, k)).empty(), shown) << c.why << ", point " << k;
            EXPECT_EQ(!sheet.caption(At(FaultM, k)).empty(), shown) << c.why << ", point " << k;
        }
    }
}

TEST(PanelsSheet, UsableValuesAreNotMarked) {
    PanelsSheet sheet = PublishedWalk();
    for (const char* feet : {"0", " 150 ", "10,000", "1E+3", "2.5", "1,500.25"}) {
        sheet.setText(At(Length, 1), feet);
        EXPECT_EQ(sheet.problem(At(Length, 1)), "") << feet;
        EXPECT_NE(sheet.caption(At(Fault, 1)), "") << feet;
    }
    for (const char* amps : {"", "20,000", "20000", "42,000.5"}) {
        sheet.setText(At(Utility, 0), amps);
        EXPECT_EQ(sheet.problem(At(Utility, 0)), "") << amps;
    }
    EXPECT_TRUE(sheet.mayMakeRecord());
}

// Each mark says why in words a user can act on.
TEST(PanelsSheet, MarksSayWhy) {
    PanelsSheet sheet = PublishedWalk();
    sheet.setText(At(Length, 2), "2,5");
    EXPECT_EQ(sheet.problem(At(Length, 2)),
              "\"2,5\" has a comma that is not between groups of three digits: write a decimal "
              "with a point (2.5), thousands as 1,500 or 1500");
    sheet.setText(At(Length, 2), "");  // a gap before point 3's run
    EXPECT_EQ(sheet.problem(At(Length, 3)),
              "Point 2 has no run, so nothing feeds this one: enter its length, or clear the "
              "points after it");
    EXPECT_EQ(sheet.caption(At(Fault, 3)), "");
    sheet.setText(At(Utility, 0), "20.000");
    EXPECT_EQ(sheet.problem(At(Utility, 0)),
              "\"20.000\" could mean thousands or a decimal: write thousands as 20,000 or 20000, "
              "a decimal with fewer than three places (20.0)");
    sheet.setText(At(Utility, 0), "0.001");
    EXPECT_EQ(sheet.problem(At(Utility, 0)),
              "This utility fault current gives under 1 A at the transformer's terminals: check "
              "the figure and its unit (amperes)");
    EXPECT_EQ(sheet.mayMakeRecord().problem(),
              "No record is made while a field holds a value that cannot be used. Utility fault "
              "current at the primary in amperes, empty for an unlimited source: This utility "
              "fault current gives under 1 A at the transformer's terminals: check the figure "
              "and its unit (amperes).");
}

// A figure that would read "0 A" is no fault current: the point's run is marked instead.
TEST(PanelsSheet, NoFigureReadsZero) {
    PanelsSheet sheet;
    // 1 VA three-phase at 1 V, 50 %: 1.15 A at the terminals.
    sheet.takeSource({.phase = Phase::Three,
                      .primaryVolts = 480,
                      .secondaryVolts = 1,
                      .ratingVA = 1,
                      .impedancePercent = 50});
    sheet.setText(At(MotorLoad, 0), "0");
    sheet.setText(At(Length, 1), "10,000");
    Choose(sheet, At(Size, 1), "14 AWG");
    EXPECT_EQ(sheet.caption(At(Fault, 1)), "");
    EXPECT_EQ(sheet.problem(At(Length, 1)),
              "The fault current here comes out under 1 A: check the length, the sets and the "
              "size");
    EXPECT_NE(sheet.caption(At(Source, 0)).find(": 1 A at the terminals"), std::string::npos);
}

TEST(PanelsSheet, KnownPrimaryCurrentLowersTheStart) {
    PanelsSheet sheet = PublishedWalk();
    sheet.setText(At(Utility, 0), "5,000");
    // 5,000 A at 7,200 V is 150,000 A seen from 240 V. The transformer's factor f is 150,000 /
    // 46,296 = 3.24, so the terminals get 150,000 / 4.24 = 35,377 A instead of 46,296 A.
    EXPECT_EQ(sheet.caption(At(Source, 0)),
              "300 kVA single-phase, 240 V secondary centre-tapped, 2.7 % impedance: 35,377 A "
              "line to line at the terminals (53,066 A line to neutral), from 5,000 A available "
              "at the 7,200 V primary");
}

TEST(PanelsSheet, SaysWhatIsMissing) {
    MainFigures noSecondary = SinglePhase300();
    noSecondary.secondaryVolts = 0;
    const struct {
        const char* why;
        MainFigures figures;
        const char* utility;
        const char* source;
    } cases[] = {
        {"nothing read yet",
         {},
         "",
         "No transformer to start from: the study has no rating (kVA), no secondary voltage "
         "and no impedance."},
        {"the secondary voltage emptied", noSecondary, "",
         "No transformer to start from: the study has no secondary voltage."},
        {"a known primary current needs the primary voltage",
         {.phase = Phase::Three, .secondaryVolts = 480, .ratingVA = 1e6, .impedancePercent = 5},
         "10000",
         "No transformer to start from: the study has no primary voltage for the utility fault "
         "current."},
        {"figures far beyond any transformer",
         {.phase = Phase::Three,
          .primaryVolts = 480,
          .secondaryVolts = 480,
          .ratingVA = 1e308,
          .impedancePercent = 1e-9},
         "",
         // Taken into the study's boxes, they are marked as out of range.
         "No fault currents: a field above holds a value that cannot be used."},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet;
        sheet.setText(At(Length, 1), "100");
        sheet.setText(At(Utility, 0), c.utility);
        sheet.takeSource(c.figures);
        EXPECT_EQ(sheet.caption(At(Source, 0)), c.source) << c.why;
        EXPECT_EQ(sheet.caption(At(Fault, 1)), "") << c.why;
        EXPECT_EQ(sheet.caption(At(Motors, 0)), "") << c.why;
    }
}

// Every box takes the same number of characters on both bindings.
TEST(PanelsSheet, BoxesKeepTheirLength) {
    PanelsSheet sheet;
    const std::string fortyOne(41, 'n');
    // Text that is too long is cut to the limit and kept, not refused. The case tests something
    // only while kNameLength is below 41.
    sheet.setText(At(Name, 1), fortyOne);
    EXPECT_EQ(sheet.text(At(Name, 1)), fortyOne.substr(0, kNameLength));
    sheet.setText(At(Length, 1), std::string(100'000, '1'));
    EXPECT_EQ(sheet.text(At(Length, 1)).size(), static_cast<std::size_t>(kNumberLength));
    // 0xC3 opens a two-byte UTF-8 character, and here no second byte ever follows, so the text is
    // malformed. The limit counts characters, not bytes, so the test bounds the size at two bytes
    // for each character allowed.
    sheet.setText(At(Project, 0), std::string(200, '\xc3') + "x");  // cut by characters
    EXPECT_LE(sheet.text(At(Project, 0)).size(), 2U * kNoteLength);
}

// The figures below were worked independently from the methods' formulas: f = 27.216 at the
// primary, 44,655.5 A at the terminals; Ze of 3/0 copper in PVC at 0.85 is 0.087575 Ω per
// 1000 ft, so 200 A over 150 ft drop 5.2545 V, and 50 A over 40 ft of 6 AWG (Ze 0.443366) add
// 1.7735 V: 7.0280 V, 2.928 % of 240 V.
TEST(PanelsSheet, RecordAnInspectorAccepts) {
    PanelsSheet sheet = PublishedWalk();
    // The record gives each point one line, so the line break in the name must come out as a
    // space. The name of blanks at point 2 and the missing name at point 3 both fall back to the
    // point's number.
    sheet.setText(At(Name, 1), "Service\ndisconnect");
    sheet.setText(At(Name, 2), "  ");
    sheet.setText(At(Project, 0), "Warehouse 4");
    sheet.setText(At(PreparedBy, 0), "J. Ortiz, PE");
    sheet.setText(At(Utility, 0), "42000");
    sheet.setText(At(UtilitySource, 0), "utility letter of 2026-11-02");
    // Point 1 gets a rating that holds and point 2 one that fails. Point 3 is left without rating
    // or load, which brings out the wordings "not given" and "not worked out".
    Choose(sheet, At(Rating, 1), "22 kA");
    Choose(sheet, At(Rating, 2), "5 kA");
    sheet.setText(At(Load, 1), "200");
    sheet.setText(At(Load, 2), "50");
    // The date is passed in, so the text does not depend on the clock. M is printed rounded; to
    // check a line use f: 44,656 / (1 + 4.009) = 8,915 A, then 8,915 / (1 + 1.223) = 4,010 A at
    // point 2. The rating is held against the figure with motors, which is also the one on the
    // label. A failing percentage is rounded up: 9,010 / 5,000 is 180.2 % and reads 181 %, while
    // 13,915 / 22,000, 63.25 %, holds and reads 63 %.
    EXPECT_EQ(sheet.datedRecord("2026-12-14"),
              "Fault current at panels\n"
              "Project or site: Warehouse 4\n"
              "Prepared by: J. Ortiz, PE\n"
              "Date of calculation: 2026-12-14\n"
              "Fault currents in symmetrical RMS amperes.\n"
              "Transformer: 300 kVA single-phase, 240 V secondary centre-tapped, 2.7 % "
              "impedance: 44,656 A line to line at the terminals (66,983 A line to neutral), "
              "from 42,000 A available at the 7,200 V primary\n"
              "Impedance used: 2.7 % (nameplate)\n"
              "Source: 42,000 A available at the primary, from utility letter of 2026-11-02\n"
              "Method: point-to-point; conductor constants for three single conductors, 600 V\n"
              "Motor load: 100 % of the transformer's full-load current\n"
              "Motor contribution, added at every point: 4 × 100 % of 1,250 A full-load = "
              "5,000 A\n"
              "Voltage drop: effective impedance of each run at a load power factor of 0.85; the "
              "code advises at most 3 % on a feeder\n"
              "Points:\n"
              "1. Service disconnect: 150 ft, 1 set of 3/0 AWG copper in PVC conduit "
              "(C 13,923); line to line f 4.009, M 0.200: 8,915 A; line to neutral f 12.027, "
              "M 0.077: 5,142 A; with motors 13,915 A; interrupting rating 22 kA: holds, 63 %; "
              "voltage drop at 200 A: 5.25 V, 2.19 %\n"
              "2. Point 2: 40 ft, 1 set of 6 AWG copper in PVC conduit (C 2,430); line "
              "to line f 1.223, M 0.450: 4,010 A; line to neutral f 1.411, M 0.415: 2,133 A; "
              "with motors 9,010 A; interrupting rating 5 kA: FAILS, 181 %; voltage drop at 50 A: "
              "7.03 V, 2.93 %\n"
              "3. Point 3: 30 ft, 1 set of 12 AWG copper in PVC conduit (C 617); line "
              "to line f 1.625, M 0.381: 1,528 A; line to neutral f 1.728, M 0.367: 782 A; with "
              "motors 6,528 A; interrupting rating not given: needs 10 kA; voltage drop not worked "
              "out\n"
              "\n---- Label: Service disconnect ----\n"
              "Maximum available fault current: 13,915 A\n"
              "Date of calculation: 2026-12-14\n"
              "\n---- Label: Point 2 ----\n"
              "Maximum available fault current: 9,010 A\n"
              "Date of calculation: 2026-12-14\n"
              "\n---- Label: Point 3 ----\n"
              "Maximum available fault current: 6,528 A\n"
              "Date of calculation: 2026-12-14\n");
}

// The published drop: 1000 ft of 2/0 copper in steel conduit at 65 A and 0.85, 480 V
// three-phase: 12.77 V, 2.66 %. Drops of runs in series add; a run without a load current, or
// without a table row, leaves it and the points after it without one.
TEST(PanelsSheet, VoltageDropDownTheRuns) {
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Three,
                      .primaryVolts = 13800,
                      .secondaryVolts = 480,
                      .ratingVA = 1'000'000,
                      .impedancePercent = 5.75});
    sheet.setText(At(Length, 1), "1000");
    Choose(sheet, At(Size, 1), "2/0 AWG");
    sheet.setText(At(Load, 1), "65");
    EXPECT_EQ(sheet.caption(At(Drop, 1)), "12.77 V, 2.66 %");
    EXPECT_FALSE(sheet.flagged(At(Drop, 1)));

    // A second run of the same: 25.54 V, 5.32 %, over the advice for a feeder.
    sheet.setText(At(Length, 2), "1000");
    Choose(sheet, At(Size, 2), "2/0 AWG");
    EXPECT_EQ(sheet.caption(At(Drop, 2)), "");
    EXPECT_EQ(sheet.note(At(Drop, 2)), "No voltage drop: enter the load current of this run");
    sheet.setText(At(Load, 2), "65");
    EXPECT_EQ(sheet.caption(At(Drop, 2)), "25.54 V, 5.32 % (over 3 %)");
    EXPECT_TRUE(sheet.flagged(At(Drop, 2)));

    // 14 AWG aluminium has no row in the table: no drop there or after, and the note says why.
    Choose(sheet, At(Size, 1), "14 AWG");
    Choose(sheet, At(Metal, 1), "Aluminum");
    EXPECT_EQ(sheet.caption(At(Drop, 1)), "");
    EXPECT_EQ(sheet.caption(At(Drop, 2)), "");
    EXPECT_EQ(sheet.note(At(Drop, 1)),
              "No voltage drop: the resistance table has no row for 14 AWG aluminum");
    EXPECT_EQ(sheet.note(At(Drop, 2)), "No voltage drop: a run before this point has none");
    EXPECT_NE(sheet.caption(At(Fault, 1)), "");  // the fault current is still worked out

    // Single-phase the same run drops 14.75 V.
    Choose(sheet, At(Size, 1), "2/0 AWG");
    Choose(sheet, At(Metal, 1), "Copper");
    sheet.takeSource({.phase = Phase::Single,
                      .primaryVolts = 7200,
                      .secondaryVolts = 480,
                      .ratingVA = 1'000'000,
                      .impedancePercent = 5.75});
    EXPECT_EQ(sheet.caption(At(Drop, 1)), "14.75 V, 3.07 % (over 3 %)");
}

// The over-3 % mark is read from the percentage as shown, two decimals: a drop that shows
// 3.00 % is not marked, one that shows 3.01 % is.
TEST(PanelsSheet, DropMarkAgreesWithTheShownPercentage) {
    const struct {
        double percent;
        const char* shown;
        bool over;
    } cases[] = {
        {2.995, "3.00", false},      // rounds up to the limit itself
        {3.0, "3.00", false},        // at the limit
        {3.0000001, "3.00", false},  // above it by less than the last digit shown
        {3.004, "3.00", false},
        {3.005, "3.01", true},  // rounds half away from zero, as every figure shown does
        {3.01, "3.01", true},
        {5.32, "5.32", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropPercentText(c.percent), c.shown) << c.percent;
        EXPECT_EQ(DropOverAdvice(c.percent), c.over) << c.percent;
    }

    // Through the sheet: 1000 ft of 2/0 copper in steel at 480 V three-phase, its load set to
    // drop just over 3 % and a little more; the window, its flag and the record agree.
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Three,
                      .primaryVolts = 13800,
                      .secondaryVolts = 480,
                      .ratingVA = 1'000'000,
                      .impedancePercent = 5.75});
    sheet.setText(At(Length, 1), "1000");
    Choose(sheet, At(Size, 1), "2/0 AWG");
    sheet.setText(At(Load, 1), "65");
    ASSERT_TRUE(sheet.result(1).drop);
    const double percentPerAmp = sheet.result(1).drop->percent / 65;
    const struct {
        double percent;
        const char* drop;
        bool flagged;
    } loads[] = {
        {2.996, "3.00 %", false},
        {3.003, "3.00 %", false},
        {3.006, "3.01 % (over 3 %)", true},
    };
    for (const auto& c : loads) {
        sheet.setText(At(Load, 1), FixedFigure(c.percent / percentPerAmp, 9));
        const std::string shown = sheet.caption(At(Drop, 1));
        EXPECT_TRUE(shown.ends_with(c.drop)) << shown;
        EXPECT_EQ(sheet.flagged(At(Drop, 1)), c.flagged) << shown;
        EXPECT_NE(sheet.datedRecord("2026-12-14").find(shown), std::string::npos) << shown;
    }
}

// The conductor constants are for 600 V cables: a run on a level above 600 V gets no figure,
// and says why, and neither do the points it feeds. A transformer fed at 480 V has its figure at
// a 4,160 V secondary (no cable of that voltage is worked), but nothing fed from it has.
TEST(PanelsSheet, NoFigureForARunAbove600Volts) {
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Three,
                      .primaryVolts = 13800,
                      .secondaryVolts = 4160,
                      .ratingVA = 2'500'000,
                      .impedancePercent = 5.75});
    Enter(sheet, 1, "100", "4/0 AWG");
    Enter(sheet, 2, "50", "1/0 AWG");
    // The terminals are the transformer's own figure.
    EXPECT_NE(sheet.caption(At(Source, 0)).find("A at the terminals"), std::string::npos);
    EXPECT_FALSE(sheet.figures(1));
    EXPECT_EQ(sheet.caption(At(Fault, 1)), "");
    EXPECT_EQ(sheet.caption(At(Duty, 1)), "");
    EXPECT_EQ(sheet.note(At(Fault, 1)), "No figures: the conductor table is for 600 V cables");
    EXPECT_EQ(sheet.note(At(Fault, 2)), "No figures: the point that feeds it has no figures");
    EXPECT_TRUE(sheet.problem(At(Length, 1)).empty());  // the input itself is good
    EXPECT_EQ(sheet.pointsWorkedOut(), 0);
    // The record lists both with the reason and labels neither; the empty points stay out.
    const PanelsRecord record = RecordOf(sheet, "2027-01-03");
    ASSERT_EQ(record.points.size(), 2U);
    EXPECT_EQ(record.points[0].text, "no figures: the conductor table is for 600 V cables");
    EXPECT_EQ(record.points[1].text, "no figures: the point that feeds it has no figures");
    EXPECT_TRUE(record.labels.empty());

    // At 600 V the table holds: the published feeder has its figure.
    EXPECT_EQ(PublishedFeeder().caption(At(Fault, 1)), "17,090 A");

    // 480 V up to 4,160 V through a transformer inside.
    sheet.takeSource({.phase = Phase::Three,
                      .primaryVolts = 13800,
                      .secondaryVolts = 480,
                      .ratingVA = 1'000'000,
                      .impedancePercent = 5.75});
    sheet.choose(At(Kind, 1), 1);
    sheet.setText(At(XfRating, 1), "500");
    sheet.setText(At(XfImpedance, 1), "5");
    sheet.setText(At(XfSecondary, 1), "4160");
    ASSERT_TRUE(sheet.figures(1)) << sheet.figures(1).problem();
    EXPECT_NE(sheet.caption(At(Fault, 1)), "");
    EXPECT_EQ(sheet.note(At(Fault, 2)), "No figures: the conductor table is for 600 V cables");
}

// The single-phase secondary's winding is offered only for a single-phase source, the
// transformer's or the service's; on a three-phase one its voltage does not move it.
TEST(PanelsSheet, SecondaryWindingOnlyForASinglePhaseSource) {
    const PanelCtl secondary = At(Secondary, 0);
    PanelsSheet sheet;
    sheet.takeSource(ThreePhase3000());
    EXPECT_FALSE(sheet.offered(secondary));
    EXPECT_TRUE(sheet.offered(At(Tolerance, 0)));
    EXPECT_TRUE(sheet.offered(At(SecondaryLabel, 0)));  // its label reads as ever
    sheet.setText(At(SrcSecondary, 0), "208");
    EXPECT_EQ(sheet.chosen(secondary), 0u);  // Centre-tapped, as it stood
    EXPECT_FALSE(sheet.chosenByUser(secondary));

    // Single-phase, it follows the voltage: two-wire at 208 V, centre-tapped at 240 V.
    Choose(sheet, At(SrcPhase, 0), "1-phase");
    EXPECT_TRUE(sheet.offered(secondary));
    EXPECT_EQ(sheet.items(secondary)[sheet.chosen(secondary)], "Two-wire");
    sheet.setText(At(SrcSecondary, 0), "240");
    EXPECT_EQ(sheet.items(secondary)[sheet.chosen(secondary)], "Centre-tapped");

    // A service: the same by the service's phase.
    Choose(sheet, At(SourceKind, 0), "Service");
    EXPECT_FALSE(sheet.offered(secondary));
    Choose(sheet, At(ServicePhase, 0), "1-phase");
    EXPECT_TRUE(sheet.offered(secondary));
}

// The date of calculation moves only with a figure: each input below is made on a later day
// than the walk was worked out on, and dates the figures that day or leaves them as they were.
TEST(PanelsSheet, DateOfCalculationMovesOnlyWithAFigure) {
    const struct {
        const char* what;
        void (*input)(PanelsSheet&);
        bool dated;
    } cases[] = {
        {"a point's name", [](PanelsSheet& s) { s.setText(At(Name, 2), "Main panel"); }, false},
        {"the project", [](PanelsSheet& s) { s.setText(At(Project, 0), "Warehouse 4"); }, false},
        {"who prepared it", [](PanelsSheet& s) { s.setText(At(PreparedBy, 0), "J. Ortiz"); },
         false},
        {"where the utility's figure came from",
         [](PanelsSheet& s) { s.setText(At(UtilitySource, 0), "letter"); }, false},
        {"an empty point added", [](PanelsSheet& s) { ASSERT_TRUE(s.addPoint().ok()); }, false},
        {"a load on a run, which has no drop without the runs before it",
         [](PanelsSheet& s) { s.setText(At(Load, 2), "50"); }, false},
        {"a length", [](PanelsSheet& s) { s.setText(At(Length, 2), "41"); }, true},
        {"a rating", [](PanelsSheet& s) { Choose(s, At(Rating, 3), "10 kA"); }, true},
        {"the motor load", [](PanelsSheet& s) { s.setText(At(MotorLoad, 0), "50"); }, true},
        {"the impedance used",
         [](PanelsSheet& s) { Choose(s, At(Tolerance, 0), "Nameplate \u2212 10 % (worst case)"); },
         true},
        {"a load on the first run", [](PanelsSheet& s) { s.setText(At(Load, 1), "200"); }, true},
    };
    for (const auto& c : cases) {
        std::string today = "2026-05-14";
        PanelsSheet sheet;
        sheet.dateBy([&today] { return today; });
        sheet.takeSource(SinglePhase300());
        Enter(sheet, 1, "150", "3/0 AWG");
        Enter(sheet, 2, "40", "6 AWG");
        Enter(sheet, 3, "30", "12 AWG");
        ASSERT_EQ(sheet.calculatedOn(), "2026-05-14");
        today = "2027-01-20";
        c.input(sheet);
        EXPECT_EQ(sheet.calculatedOn(), c.dated ? "2027-01-20" : "2026-05-14") << c.what;
        EXPECT_EQ(sheet.caption(At(Calculated, 0)), "Date of calculation: " + sheet.calculatedOn())
            << c.what;
    }
}

TEST(PanelsSheet, DropInputsThatCannotBeUsed) {
    const struct {
        const char* why;
        PanelCtl box;
        const char* text;
    } cases[] = {
        {"a load that is not a number", At(Load, 1), "65A"},
        {"a negative load", At(Load, 1), "-65"},
        {"a load beyond any feeder", At(Load, 1), "100001"},
        {"a power factor of 0", At(LoadPF, 0), "0"},
        {"a power factor above 1", At(LoadPF, 0), "1.2"},
        {"no power factor", At(LoadPF, 0), ""},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet = PublishedFeeder();
        sheet.setText(At(Load, 1), "65");
        // Makes sure a drop is there before the bad text goes in. Without this the empty caption
        // expected below would pass even if the drop had never been worked out.
        ASSERT_NE(sheet.caption(At(Drop, 1)), "");
        sheet.setText(c.box, c.text);
        EXPECT_EQ(sheet.text(c.box), c.text) << c.why;
        EXPECT_FALSE(sheet.problem(c.box).empty()) << c.why;
        EXPECT_EQ(sheet.caption(At(Drop, 1)), "") << c.why;
        EXPECT_EQ(sheet.caption(At(Fault, 1)), "17,090 A") << c.why;  // the fault is unaffected
    }
}

// The equipment at a point against the figure on its label.
TEST(PanelsSheet, InterruptingDuty) {
    PanelsSheet sheet = PublishedFeeder();  // 28,637 A with motors at point 1
    // With no rating chosen the caption says what is needed instead of giving a verdict.
    EXPECT_EQ(sheet.caption(At(Duty, 1)), "needs 35 kA");
    // The percentage is the figure with motors over the rating: 28,637 / 35,000 = 82 %, and 28,637
    // / 25,000 = 115 %. Only a failure sets the flag. The cases run on one sheet, so "None" at the
    // end also shows that a rating can be taken back.
    const struct {
        const char* rating;
        const char* duty;
        bool fails;
    } cases[] = {
        {"35 kA", "holds, 82 %", false},
        {"200 kA", "holds, 14 %", false},
        {"25 kA", "FAILS, 115 %", true},
        {"None", "needs 35 kA", false},
    };
    for (const auto& c : cases) {
        Choose(sheet, At(Rating, 1), c.rating);
        EXPECT_EQ(sheet.caption(At(Duty, 1)), c.duty) << c.rating;
        EXPECT_EQ(sheet.flagged(At(Duty, 1)), c.fails) << c.rating;
    }
    // The loop ends on "None", so the failing rating is chosen again. The readout is taken after
    // that, which leaves the load current as the only change between the two readouts. The
    // sentence still repeats the point's whole result, including the parts that stayed the same.
    Choose(sheet, At(Rating, 1), "25 kA");
    const PanelsReadout before = sheet.readout();
    sheet.setText(At(Load, 1), "2000");  // 903 ft of three sets of 500 kcmil in PVC: 7.56 %
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 1: 17,090 A, with motors 28,637 A, 25 kA FAILS, drop 7.56 %, over 3 %.");
    sheet.setText(At(Length, 1), "");
    EXPECT_EQ(sheet.caption(At(Duty, 1)), "");  // no figure, no verdict
}

TEST(PanelsSheet, SaysWhatChanged) {
    PanelsSheet sheet = PublishedWalk();
    PanelsReadout before = sheet.readout();
    // Doubling the length doubles f from 1.630 to 3.260, so point 3 gets 4,023 / 4.260 = 944 A.
    // Points 1 and 2 lie before the change and are not mentioned.
    sheet.setText(At(Length, 3), "60");
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 3: 944 A, line to neutral 479 A, with motors 5,944 A, needs 10 kA.");
    // The earlier readout has to be taken anew before each step, or the next sentence would also
    // report the changes already spoken.
    before = sheet.readout();
    // The mark is spoken first, then each point that lost its result. Point 4 had none before and
    // has none now, so it is passed over.
    sheet.setText(At(Sets, 2), "x");
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 2 conductor sets in parallel: Enter a whole number of sets from 1 to 20. "
              "Point 2: no result. Point 3: no result.");
    before = sheet.readout();
    sheet.setText(At(Sets, 2), "-5");  // the same problem in a new text is said again
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet),
              "Point 2 conductor sets in parallel: Enter a whole number of sets from 1 to 20.");
    before = sheet.readout();
    // The bad number of sets is still in place, but as neither its text nor its mark has changed
    // it is not spoken again.
    sheet.setText(At(Name, 2), "Panel B");  // a name changes no result
    EXPECT_EQ(SpokenChange(before, sheet.readout(), sheet), "");
}

TEST(PanelsLayout, NamesRoundTrip) {
    for (const PanelCtl c : PanelControls(kMostPoints)) {
        EXPECT_EQ(FindPanelControl("Panels." + PanelName(c)), c) << PanelName(c);
    }
    EXPECT_EQ(PanelSpokenName(At(Length, 2)), "Point 2 length in feet");
    // A point's number is written without leading zeros, and no point lies past the most.
    for (const char* name :
         {"Panels.Length0", "Panels.Length07", "Panels.Length501", "Panels.Length1000",
          "Panels.Length", "Panels.Lengthx", "Panels.Project1", "Panels.1"})
        EXPECT_FALSE(FindPanelControl(name)) << name;
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

// The main window's figures taken into the study as its boxes hold them: a figure longer than
// a box takes is cut as a paste would be, so that the study saved gives back what the box
// showed (found by the event fuzzer: a huge impedance kept whole in the box, cut in the file).
TEST(PanelsSheet, TakesTheMainWindowsTransformerAsItsBoxesHoldIt) {
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Single,
                      .primaryVolts = 7200,
                      .secondaryVolts = 240,
                      .ratingVA = 3598,
                      .impedancePercent = 9e30});
    EXPECT_EQ(sheet.text({PanelField::SrcPhase, 0}), "");
    EXPECT_EQ(sheet.chosen({PanelField::SrcPhase, 0}), 1U);  // "1-phase"
    EXPECT_EQ(sheet.text({PanelField::SrcPrimary, 0}), "7,200");
    // Three decimals would read as a thousands group: a fourth is written.
    EXPECT_EQ(sheet.text({PanelField::SrcRating, 0}), "3.5980");
    EXPECT_EQ(sheet.text({PanelField::SrcImpedance, 0}).size(),
              static_cast<std::size_t>(kNumberLength));
    EXPECT_FALSE(sheet.problem({PanelField::SrcImpedance, 0}).empty());
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

// A single-phase service's winding follows the service's voltage, as a transformer's follows
// its secondary's: 240 V centre-tapped with a line-to-neutral figure, 208 V two-wire without.
TEST(PanelsSheet, AServicesSecondaryFollowsTheServiceVoltage) {
    const struct {
        const char* volts;
        std::size_t winding;  // the item of Secondary
        bool lineToNeutral;
    } cases[]{{"240", 0, true}, {"208", 1, false}};
    for (const auto& c : cases) {
        PanelsSheet sheet;
        sheet.choose({PanelField::SourceKind, 0}, 1);    // Service
        sheet.choose({PanelField::ServicePhase, 0}, 1);  // 1-phase
        sheet.setText({PanelField::SrcSecondary, 0}, "480");
        sheet.setText({PanelField::ServiceCurrent, 0}, "10000");
        sheet.setText({PanelField::ServiceVoltage, 0}, c.volts);
        sheet.setText({PanelField::Length, 1}, "50");
        EXPECT_EQ(sheet.chosen({PanelField::Secondary, 0}), c.winding) << c.volts;
        EXPECT_EQ(sheet.caption({PanelField::FaultLN, 1}).empty(), !c.lineToNeutral) << c.volts;
    }
}

}  // namespace
}  // namespace tarvik

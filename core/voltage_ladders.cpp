#include "core/voltage_ladders.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "core/ladder_walk.h"

namespace tarvik {

namespace {

// The step tables are written in the walker's vocabulary.
using namespace ladder;

enum class Move : std::uint8_t { To, By, Keep };

// A voltage row: when the value passes the ladder's test against `bound`, it becomes the
// whole number `amount` (To), moves by `amount` (By) or stays (Keep).
struct Rung {
    double bound = 0;
    Move move = Move::Keep;
    int amount = 0;
};

// Single-phase standard voltages from 12 V up: at or above each bound, the next one.
constexpr auto kSinglePhaseUp = std::to_array<Rung>({
    {15935, Move::To, 27600},
    {13800, Move::To, 15935},
    {7967, Move::To, 13800},
    {4160, Move::To, 7967},
    {2400, Move::To, 4160},
    {600, Move::To, 2400},
    {480, Move::To, 600},
    {347, Move::To, 480},
    {277, Move::To, 347},
    {240, Move::To, 277},
    {208, Move::To, 240},
    {120, Move::To, 208},
    {24, Move::To, 120},
    {12, Move::To, 24},
});
// VS goes 0 to 6 in ones and from 6 jumps to 12; V2S goes 1 to 12 in ones.
constexpr auto kVsSingleUp = Join(kSinglePhaseUp, std::to_array<Rung>({
                                                      {6, Move::To, 12},
                                                      {0, Move::By, 1},
                                                      {-kInf, Move::To, 1},
                                                  }));
constexpr auto kV2sSingleUp = Join(kSinglePhaseUp, std::to_array<Rung>({
                                                       {1, Move::By, 1},
                                                       {-kInf, Move::To, 1},
                                                   }));

// Line-to-line voltages; 277 is a rung here, though not on the way down.
constexpr auto kThreePhaseUp = std::to_array<Rung>({
    {13800, Move::To, 27600},
    {4160, Move::To, 13800},
    {600, Move::To, 4160},
    {480, Move::To, 600},
    {277, Move::To, 480},
    {240, Move::To, 277},
    {208, Move::To, 240},
    {-kInf, Move::To, 208},
});

// Single-phase voltages down to 12 V: at or below each bound, the next one down; above the
// top rung the value drops by 100.
constexpr auto kSinglePhaseDown = std::to_array<Rung>({
    {24, Move::To, 12},
    {120, Move::To, 24},
    {208, Move::To, 120},
    {240, Move::To, 208},
    {277, Move::To, 240},
    {347, Move::To, 277},
    {480, Move::To, 347},
    {600, Move::To, 480},
    {2400, Move::To, 600},
    {4160, Move::To, 2400},
    {7967, Move::To, 4160},
    {13800, Move::To, 7967},
    {15935, Move::To, 13800},
    {27600, Move::To, 15935},
    {kInf, Move::By, -100},
});
// VS steps down in ones from 12; V2S in ones from 6, and from above 6 up to 12 straight to 6.
constexpr auto kVsSingleDown = Join(std::to_array<Rung>({
                                        {1, Move::To, 1},
                                        {12, Move::By, -1},
                                    }),
                                    kSinglePhaseDown);
constexpr auto kV2sSingleDown = Join(std::to_array<Rung>({
                                         {1, Move::To, 1},
                                         {6, Move::By, -1},
                                         {12, Move::To, 6},
                                     }),
                                     kSinglePhaseDown);

constexpr auto kThreePhaseDown = std::to_array<Rung>({
    {1, Move::To, 1},
    {240, Move::To, 208},
    {480, Move::To, 240},
    {600, Move::To, 480},
    {4160, Move::To, 600},
    {13800, Move::To, 4160},
    {27600, Move::To, 13800},
});
// Above the top rung VS keeps its voltage while V2S drops by 1000.
constexpr auto kVsThreeDown = Join(kThreePhaseDown, std::to_array<Rung>({{kInf, Move::Keep, 0}}));
constexpr auto kV2sThreeDown =
    Join(kThreePhaseDown, std::to_array<Rung>({{kInf, Move::By, -1000}}));

static_assert(Monotonic(kVsSingleUp, true) && Monotonic(kV2sSingleUp, true) &&
              Monotonic(kThreePhaseUp, true));
static_assert(Monotonic(kVsSingleDown, false) && Monotonic(kV2sSingleDown, false) &&
              Monotonic(kVsThreeDown, false) && Monotonic(kV2sThreeDown, false));

// `v` moved by a whole number in the calculator's arithmetic: a 16-bit sum stays 16-bit
// (widening when it overflows), a 32-bit sum 32-bit, a single stays single, and a text or
// a double gives a double.
CalcValue AddWhole(const CalcValue& v, int amount) {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Int16:
            return CalcValue::Whole(static_cast<long long>(v.number()) + amount);
        case ValueKind::Int32: {
            const long long sum = static_cast<long long>(v.number()) + amount;
            if (sum >= std::numeric_limits<std::int32_t>::min() &&
                sum <= std::numeric_limits<std::int32_t>::max())
                return CalcValue(static_cast<std::int32_t>(sum));
            return CalcValue(static_cast<double>(sum));
        }
        case ValueKind::Single:
            return CalcValue(ToSingle(v.number() + amount));
        case ValueKind::Text:
        case ValueKind::Double:
            break;
    }
    return CalcValue(v.number() + amount);
}

// The value the first rung of `ladder` that passes `test` gives.
CalcValue Climb(std::span<const Rung> ladder, Test test, const CalcValue& v) {
    const Rung& rung = FirstHolding(ladder, v.number(), [test](const Rung&) { return test; });
    switch (rung.move) {
        case Move::To:
            return CalcValue::Whole(rung.amount);
        case Move::By:
            return AddWhole(v, rung.amount);
        case Move::Keep:
            break;
    }
    return v;
}

struct PhasePair {
    int threePhase;
    int singlePhase;
};
constexpr auto kPhasePairs = std::to_array<PhasePair>({
    {208, 120},
    {480, 277},
    {600, 347},
    {4160, 2400},
    {13800, 7967},
    {27600, 15935},
});

// The columns share no value, so a second click on the same option changes nothing.
constexpr bool ColumnsDisjoint() {
    for (const PhasePair& a : kPhasePairs)
        for (const PhasePair& b : kPhasePairs)
            if (a.threePhase == b.singlePhase) return false;
    return true;
}
static_assert(ColumnsDisjoint());

// The ladder a voltage field steps through for the selected phase.
std::span<const Rung> UpLadder(Phase phase, VoltageField field) {
    if (phase == Phase::Three) return kThreePhaseUp;
    return field == VoltageField::Secondary ? std::span<const Rung>(kV2sSingleUp)
                                            : std::span<const Rung>(kVsSingleUp);
}

std::span<const Rung> DownLadder(Phase phase, VoltageField field) {
    const bool secondary = field == VoltageField::Secondary;
    if (phase == Phase::Three)
        return secondary ? std::span<const Rung>(kV2sThreeDown)
                         : std::span<const Rung>(kVsThreeDown);
    return secondary ? std::span<const Rung>(kV2sSingleDown) : std::span<const Rung>(kVsSingleDown);
}

}  // namespace

CalcValue SpinVoltage(const CalcValue& v, Phase phase, VoltageField field,
                      StepDirection direction) {
    if (direction == StepDirection::Up) return Climb(UpLadder(phase, field), Test::AtOrAbove, v);
    return Climb(DownLadder(phase, field), Test::AtOrBelow, v);
}

CalcValue ToSinglePhase(const CalcValue& v) {
    for (const PhasePair& p : kPhasePairs)
        if (v.number() == p.threePhase) return CalcValue::Whole(p.singlePhase);
    return v;
}

CalcValue ToThreePhase(const CalcValue& v) {
    for (const PhasePair& p : kPhasePairs)
        if (v.number() == p.singlePhase) return CalcValue::Whole(p.threePhase);
    return v;
}

}  // namespace tarvik

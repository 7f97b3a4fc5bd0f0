// The conductor constants C of the point-to-point method: three single conductors in
// conduit, 600 V, by size, metal and raceway. The larger C, the less a run of that conductor
// lowers the fault current.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik {

enum class Metal : std::uint8_t { Copper, Aluminum };
// The conduit the conductors run in. Steel is magnetic; PVC and aluminium are not, and share
// the non-magnetic constants (their resistance and reactance differ, for the voltage drop).
enum class Raceway : std::uint8_t { Steel, PVC, Aluminum };

struct ConductorRow {
    std::string_view size;  // as a list shows it: "14 AWG" ... "4/0 AWG", then "250 kcmil"
    int copperSteel;
    int copperNonMagnetic;
    int aluminumSteel;
    int aluminumNonMagnetic;
};

// The cables the table is for: a run on a level above this voltage is outside it, and gets no
// figure rather than one worked with constants of another cable.
inline constexpr double kConductorTableVolts = 600;

// Eaton, "Electrical Formulas" (2014), the handbook's table of C for 600 V; a published
// short-circuit spreadsheet reproducing that table agrees on every cell they share.
// clang-format off
inline constexpr std::array kConductorRows{
    ConductorRow{"14 AWG",    389,   389,   237,   237},
    ConductorRow{"12 AWG",    617,   617,   376,   376},
    ConductorRow{"10 AWG",    981,   982,   599,   599},
    ConductorRow{"8 AWG",    1557,  1559,   951,   952},
    ConductorRow{"6 AWG",    2425,  2430,  1481,  1482},
    ConductorRow{"4 AWG",    3806,  3826,  2346,  2350},
    ConductorRow{"3 AWG",    4774,  4811,  2952,  2961},
    ConductorRow{"2 AWG",    5907,  6044,  3713,  3730},
    ConductorRow{"1 AWG",    7293,  7493,  4645,  4678},
    ConductorRow{"1/0 AWG",  8925,  9317,  5777,  5838},
    ConductorRow{"2/0 AWG", 10755, 11424,  7187,  7301},
    ConductorRow{"3/0 AWG", 12844, 13923,  8826,  9110},
    ConductorRow{"4/0 AWG", 15082, 16673, 10741, 11174},
    ConductorRow{"250 kcmil", 16483, 18594, 12122, 12862},
    ConductorRow{"300 kcmil", 18177, 20868, 13910, 14923},
    ConductorRow{"350 kcmil", 19704, 22737, 15484, 16813},
    ConductorRow{"400 kcmil", 20566, 24297, 16671, 18506},
    ConductorRow{"500 kcmil", 22185, 26706, 18756, 21391},
    ConductorRow{"600 kcmil", 22965, 28033, 20093, 23451},
    ConductorRow{"750 kcmil", 24137, 29735, 21766, 25976},
    ConductorRow{"1000 kcmil", 25278, 31491, 23478, 28779},
};
// clang-format on

inline constexpr std::array<std::string_view, 2> kMetalNames{"Copper", "Aluminum"};
inline constexpr std::array<std::string_view, 3> kRacewayNames{"Steel", "PVC", "Aluminum"};

// The place of a size in kConductorRows ("3/0 AWG"), nullopt when there is none.
constexpr std::optional<std::size_t> ConductorSizeIndex(std::string_view size) {
    for (std::size_t i = 0; i < kConductorRows.size(); ++i)
        if (kConductorRows[i].size == size) return i;
    return std::nullopt;
}

// C of the size at `sizeIndex` in kConductorRows.
constexpr int ConductorConstant(std::size_t sizeIndex, Metal metal, Raceway raceway) {
    const ConductorRow& row = kConductorRows[sizeIndex];
    if (metal == Metal::Copper)
        return raceway == Raceway::Steel ? row.copperSteel : row.copperNonMagnetic;
    return raceway == Raceway::Steel ? row.aluminumSteel : row.aluminumNonMagnetic;
    // PVC and aluminium conduit both take the non-magnetic column.
}

// The table grows with the size: a larger conductor never lowers C.
constexpr bool ConstantsGrowWithSize() {
    for (std::size_t i = 1; i < kConductorRows.size(); ++i)
        for (Metal m : {Metal::Copper, Metal::Aluminum})
            for (Raceway r : {Raceway::Steel, Raceway::PVC, Raceway::Aluminum})
                if (ConductorConstant(i, m, r) < ConductorConstant(i - 1, m, r)) return false;
    return true;
}
static_assert(ConstantsGrowWithSize());

}  // namespace tarvik

// A study whose project, preparer and points are named in five scripts (Polish, Russian,
// Greek, Chinese, Arabic), on the warehouse example's transformer: what a PDF must print as
// typed.
#pragma once

#include <array>
#include <string_view>

#include "tests/report/warehouse_example.h"

namespace tarvik {

inline constexpr std::array<std::string_view, 5> kNamesInFiveScripts{
    "\u0141\u00F3d\u017A hala",                             // Łódź hala
    "\u041C\u043E\u0441\u043A\u0432\u0430",                 // Москва
    "\u03A9hm \u03C0\u03AF\u03BD\u03B1\u03BA\u03B1\u03C2",  // Ωhm πίνακας
    "\u914D\u7535\u7BB1",                                   // 配电箱
    "\u0644\u0648\u062D\u0629",                             // لوحة
};

inline PanelsSheet NamesExample() {
    PanelsSheet sheet = WarehouseExample();
    sheet.setText({PanelField::Project, 0}, "Zak\u0142ad \u0141\u00F3d\u017A");
    sheet.setText({PanelField::PreparedBy, 0}, "\u0410. \u041F\u0435\u0442\u0440\u043E\u0432");
    while (sheet.points() < static_cast<int>(kNamesInFiveScripts.size())) (void)sheet.addPoint();
    for (std::size_t i = 0; i < kNamesInFiveScripts.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        if (k > 3) EnterRun(sheet, k, {kNamesInFiveScripts[i], "20", "6 AWG", "10 kA", "10"});
        sheet.setText({PanelField::Name, static_cast<std::uint16_t>(k)}, kNamesInFiveScripts[i]);
    }
    return sheet;
}

}  // namespace tarvik

// Speed of one recalculation tick, as the timer runs it ten times a second, on the in-memory
// window: in power mode and in current mode (the focus in W once it shows a power), in the compact
// and in the transformer layout (Trbutton clicked). The window is settled by a few ticks first, so
// the figure is that of a tick on an unchanged window, the common case.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/tick_setup.h"
#include "core/calc_state.h"
#include "logic/layout.h"
#include "logic/window_helpers.h"
#include "ui/script_session.h"

namespace tarvik {
namespace {

// Args: mode (0 power, 1 current), layout (0 compact, 1 transformer).
void BM_Tick(benchmark::State& state) {
    const bool current = state.range(0) != 0;
    const bool transformer = state.range(1) != 0;
    const auto session = MakeMemorySession(kDefaultScreen);
    ScriptableWindow& w = session->window();
    if (!SettleForTicks(w, current, transformer)) {
        state.SkipWithError("the window is not in the mode or layout asked for");
        return;
    }
    for (auto _ : state) w.userTick();
    if (!w.takeMessages().empty()) state.SkipWithError("a tick showed a message box");
    state.SetLabel(std::string(current ? "current" : "power") +
                   (transformer ? " transformer" : " compact"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tick)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
}  // namespace tarvik

// One recalculation tick on the real Qt window (offscreen), settled as in tick_bench, with
// what the tick leaves behind counted per tick: heap allocations (every malloc of the process:
// ours, Qt's, the event loop's) and paint events. A tick that changes nothing on the window
// must cost the timer and nothing more: both counters 0. (The offscreen platform delivers no
// accessibility events; scripts/bench counts those on a real accessibility bus.)
//
//   QT_QPA_PLATFORM=offscreen build-bench/bin/tarvik_qt_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <atomic>
#include <cstddef>
#include <string>

#include "bench/tick_setup.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/running_window.h"

// Every allocation of the process passes here; the counter is the only state, and counting
// allocators are process-wide by nature.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

namespace tarvik {
namespace {

class PaintCounter final : public QObject {
  public:
    long paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Args: mode (0 power, 1 current), layout (0 compact, 1 transformer).
void BM_QtTick(benchmark::State& state) {
    const bool current = state.range(0) != 0;
    const bool transformer = state.range(1) != 0;
    RunningWindow<QtScriptWindow> running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    if (!SettleForTicks(w, current, transformer)) {
        state.SkipWithError("the window is not in the mode or layout asked for");
        return;
    }
    // What the settling ticks asked for (repaints) is done before the measuring starts.
    QCoreApplication::processEvents();
    w.takeMessages();
    PaintCounter paints;
    qApp->installEventFilter(&paints);
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        w.userTick();
        // What the tick asked for (repaints) happens here, as the event loop would do it.
        QCoreApplication::processEvents();
    }
    const auto perTick = [&state](long n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    };
    state.counters["allocs"] = perTick(gAllocations.load() - allocationsBefore);
    state.counters["paints"] = perTick(paints.paints);
    qApp->removeEventFilter(&paints);
    if (!w.takeMessages().empty()) state.SkipWithError("a tick showed a message box");
    state.SetLabel(std::string(current ? "current" : "power") +
                   (transformer ? " transformer" : " compact"));
}
BENCHMARK(BM_QtTick)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
}  // namespace tarvik

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

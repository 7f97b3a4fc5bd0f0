// One recalculation tick on the real Qt window (offscreen), settled as in tick_bench, with
// what the tick leaves behind counted per tick: heap allocations (every malloc of the process:
// ours, Qt's, the event loop's) and paint events. A tick that changes nothing on the window
// must cost the timer and nothing more: both counters 0. (The offscreen platform delivers no
// accessibility events; scripts/bench counts those on a real accessibility bus.)
//
// Then the program's own window in real time: once settled its timers sleep, and a digit
// typed into V wakes them; the time measured is from the key to W's new result, which the
// first tick after the key computes: one tick period.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bin/tarvik_qt_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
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

// Both timers stopped: the window has settled and sleeps.
bool Sleeping(const QtWindow& w) {
    for (const char* name : {"Timer1", "Timer2"})
        if (w.findChild<QTimer*>(QLatin1String(name))->isActive()) return false;
    return true;
}

void BM_SettledWindowAnswersADigit(benchmark::State& state) {
    constexpr int kWaitMs = 3000;
    RunningWindow<QtWindow> running(kDefaultScreen);
    QtWindow& w = running.window();
    auto* v = static_cast<QLineEdit*>(w.widget(Ctl::V));
    long answers = 0;
    char digit = '2';
    for (auto _ : state) {
        if (!QTest::qWaitFor([&] { return Sleeping(w); }, kWaitMs)) {
            state.SkipWithError("the window did not settle");
            return;
        }
        const std::string before = w.text(Ctl::W);
        // The digit replaces V's whole text, 2 and 3 in turn.
        digit = digit == '2' ? '3' : '2';
        v->selectAll();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(v, static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')));
        const bool answered = QTest::qWaitFor([&] { return w.text(Ctl::W) != before; }, kWaitMs);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        if (!answered) {
            state.SkipWithError("no new result after the digit");
            return;
        }
        ++answers;
    }
    state.counters["answers"] = static_cast<double>(answers);
}
BENCHMARK(BM_SettledWindowAnswersADigit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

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

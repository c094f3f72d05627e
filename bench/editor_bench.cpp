// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor's frame, view, selection tool, undo and fixture list,
// driven in process on the offscreen platform (or the display there is) at
// a 1920 x 1080 view: each benchmark sends keys to the view as the keyboard
// would and then lets the event loop run until it is idle, which paints the
// frame (the picture, the highlight) and refreshes the list. Not measured:
// the X server's own drawing (bench/startup_bench.sh measures from outside).
// The layout: dense, 100 000 symbols of all sixteen types at many angles
// and 10 000 areas over 1920 x 1080 units, all in view at 100 %.
// EDITOR_BENCH_SYMBOLS=1000000 (say) gives another number of symbols.
//   BM_Nudge10, BM_Delete10, BM_Undo    an arrow key with 10 symbols selected;
//                   Delete of 10, then undo of that (the command Ctrl+Z runs)
//   BM_SelectAll    Ctrl+A
//   BM_NudgeAll     an arrow key with everything selected
//   BM_Delete10Schedule, BM_NudgeAllSchedule  the same keys until the
//                   fixture list shows their counts (its build runs off the
//                   GUI thread; the others end when the GUI thread is idle)
//   BM_ScrollAll, BM_ZoomAll  a scroll step at 400 % and a zoom step, all selected
//   BM_NudgeAllMemory  100 nudges of everything: growth of the process's
//                   resident memory (rss_growth_mb; rss_growth_trimmed_mb after
//                   glibc's malloc_trim gives back what it kept; rss_growth_idle_mb
//                   once the editor has been idle for a moment, from a baseline
//                   taken the same way), of the caches of
//                   sprites and area masks (sprite_growth_mb), the paint's kept
//                   buffers (kept_paint_buffers_mb) and of the undo steps
//                   (undo_bytes_per_symbol per step)
#include "bench/large_layout.h"
#include "model/layout_file.h"
#include "shell/child_frame.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/memory_return.h"
#include "shell/message_service.h"
#include "shell/rules/command_ids.h"
#include "shell/schedule_pane.h"
#include "drawing/area_masks.h"
#include "drawing/symbol_sprites.h"
#include "drawing/view_images.h"
#include "tools/undo/edit_session.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>

using namespace halvo;

namespace {

constexpr int kW = 1920, kH = 1080;

// The symbols of the layout: bench::kSymbols unless EDITOR_BENCH_SYMBOLS
// names another number.
int SymbolCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("EDITOR_BENCH_SYMBOLS", &ok);
    return ok && n >= 100 ? n : bench::kSymbols;
}

struct Editor {
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CHalvoEditorApp> app;
    std::unique_ptr<CMainFrame> frame;
    CHalvoEditorView* view = nullptr;

    Editor()
    {
        QDir::setCurrent(dir.path());
        settings = std::make_unique<QSettings>(dir.path() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        app = std::make_unique<CHalvoEditorApp>();
        frame = std::make_unique<CMainFrame>(app.get(), settings.get(), nullptr);
        frame->resize(kW + 300, kH + 250);
        frame->show();
        frame->InitBaseFolder();
        const QString path = dir.path() + QStringLiteral("/Layout/Dense_00.hed");
        {
            CHalvoEditorDoc doc;
            CItem_Layout layout(path);
            layout.name = QStringLiteral("Dense_00");
            layout.extent = {0, 0, kW, kH};
            doc.layout = &layout;
            std::mt19937 rng(7);
            std::uniform_int_distribution<int> px(0, kW - 1), py(0, kH - 1), angle(0, 359);
            for (int i = 0; i < bench::kAreas; ++i) {
                const int x = px(rng) % (kW - 150), y = py(rng) % (kH - 120);
                if (i % 2)
                    doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, y, x + 120, y + 80}, DrawShape::rect));
                else
                    doc.AddObject(bench::MakeSampleOutline(x, y));
            }
            for (int i = 0, n = SymbolCount(); i < n; ++i)
                doc.InsertSymbolAtHead({py(rng), px(rng), 0x00FF8000u, i % 16, angle(rng)});
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(WriteLayout(doc));
            doc.layout = nullptr;
        }
        CMessageService::SetFileHook([path](const FileDialogRequest&) { return path; });
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        Idle();
        view = frame->activeView();
        if (!view)
            return;
        view->resize(kW + 20, kH + 20);
        frame->ExecuteCommand(ID_MODE_SELECT);
        view->setFocus();
        Idle();
    }
    ~Editor()
    {
        for (CChildFrame* child : frame->childFrames())
            child->CloseWithoutAsking();
        frame.reset();
    }
    static void Idle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, m);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, m);
        QCoreApplication::sendEvent(view, &release);
        Idle();
    }
    // Until the fixture list shows the counts of the moment.
    void Counted() { frame->schedulePane()->WaitForSchedule(); }
    // Ctrl+Z, as its shortcut runs it.
    void Undo()
    {
        frame->ExecuteCommand(ID_EDIT_UNDO);
        Idle();
    }
    void Select(std::vector<std::size_t> indices)
    {
        view->editState().selection.Set(std::move(indices));
        view->SelectionChanged();
        Idle();
    }
    CEditSession& session() { return view->editSession(); }
};

Editor& TheEditor()
{
    static Editor* editor = new Editor; // lives until the process ends
    return *editor;
}

std::vector<std::size_t> Ten()
{
    // Spread over the whole list, wherever it was drawn.
    const std::size_t n = std::size_t(SymbolCount());
    const std::size_t stride = n >= 100000 ? n / 100000 * 9973 : n / 10;
    std::vector<std::size_t> ten;
    for (std::size_t i = 0; i < 10; ++i)
        ten.push_back(i * stride);
    return ten;
}

template <class Fn>
void Timed(benchmark::State& state, Fn&& fn)
{
    Editor& e = TheEditor();
    if (!e.view) {
        state.SkipWithError("the layout did not open");
        return;
    }
    for (auto _ : state)
        fn(e, state);
}

void BM_Nudge10(benchmark::State& state)
{
    TheEditor().Select(Ten());
    int i = 0;
    Timed(state, [&](Editor& e, benchmark::State&) { e.Key(i++ % 2 ? Qt::Key_Left : Qt::Key_Right); });
}

void BM_Delete10(benchmark::State& state)
{
    Timed(state, [&](Editor& e, benchmark::State& s) {
        s.PauseTiming();
        e.Select(Ten());
        s.ResumeTiming();
        e.Key(Qt::Key_Delete);
        s.PauseTiming();
        e.Undo();
        s.ResumeTiming();
    });
}

void BM_Undo(benchmark::State& state)
{
    Timed(state, [&](Editor& e, benchmark::State& s) {
        s.PauseTiming();
        e.Select(Ten());
        e.Key(Qt::Key_Delete);
        s.ResumeTiming();
        e.Undo();
    });
}

void BM_SelectAll(benchmark::State& state)
{
    Timed(state, [&](Editor& e, benchmark::State& s) {
        s.PauseTiming();
        e.Select({});
        s.ResumeTiming();
        e.Key(Qt::Key_A, Qt::ControlModifier);
    });
}

void BM_NudgeAll(benchmark::State& state)
{
    TheEditor().Key(Qt::Key_A, Qt::ControlModifier);
    int i = 0;
    Timed(state, [&](Editor& e, benchmark::State&) { e.Key(i++ % 2 ? Qt::Key_Up : Qt::Key_Down); });
}

void BM_Delete10Schedule(benchmark::State& state)
{
    Timed(state, [&](Editor& e, benchmark::State& s) {
        s.PauseTiming();
        e.Select(Ten());
        e.Counted();
        s.ResumeTiming();
        e.Key(Qt::Key_Delete);
        e.Counted();
        s.PauseTiming();
        e.Undo();
        e.Counted();
        s.ResumeTiming();
    });
}

void BM_NudgeAllSchedule(benchmark::State& state)
{
    TheEditor().Key(Qt::Key_A, Qt::ControlModifier);
    TheEditor().Counted();
    int i = 0;
    Timed(state, [&](Editor& e, benchmark::State&) {
        e.Key(i++ % 2 ? Qt::Key_Up : Qt::Key_Down);
        e.Counted();
    });
}

void BM_ScrollAll(benchmark::State& state)
{
    Editor& first = TheEditor();
    first.Key(Qt::Key_A, Qt::ControlModifier);
    first.view->ZoomTo(400);
    Editor::Idle();
    int i = 0;
    Timed(state, [&](Editor& e, benchmark::State&) {
        QScrollBar* bar = e.view->horizontalScrollBar();
        bar->setValue(bar->value() + (i++ % 2 ? -bar->singleStep() : bar->singleStep()));
        Editor::Idle();
    });
    first.view->ZoomTo(100);
    Editor::Idle();
}

void BM_ZoomAll(benchmark::State& state)
{
    TheEditor().Key(Qt::Key_A, Qt::ControlModifier);
    int i = 0;
    Timed(state, [&](Editor& e, benchmark::State&) {
        e.view->OnCommand(i++ % 2 ? ID_ZOOM_OUT : ID_ZOOM_IN);
        Editor::Idle();
    });
}

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Runs the event loop for ms milliseconds.
void IdleFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void BM_NudgeAllMemory(benchmark::State& state)
{
    Editor& e = TheEditor();
    e.Key(Qt::Key_A, Qt::ControlModifier);
    e.session().undoStack().clear();
    // Taken when the editor has been idle: whatever it gives back after
    // large edits (shell/memory_return.h) it has given back.
    IdleFor(CMemoryReturn::kIdleMs + 900);
    const long before = ResidentKb();
    const std::size_t spritesBefore = SymbolLayer::CachedBytes() + AreaMasks::CachedBytes();
    const std::size_t stepsBefore = e.session().stepBytes();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            e.Key(i % 2 ? Qt::Key_Up : Qt::Key_Down);
    }
    state.counters["rss_growth_mb"] = double(ResidentKb() - before) / 1024;
    // The same once the user has stopped for a moment, as after the nudges
    // before them.
    IdleFor(CMemoryReturn::kIdleMs + 900);
    state.counters["rss_growth_idle_mb"] = double(ResidentKb() - before) / 1024;
    state.counters["sprite_growth_mb"] =
        (double(SymbolLayer::CachedBytes() + AreaMasks::CachedBytes()) - double(spritesBefore)) / (1 << 20);
    state.counters["kept_paint_buffers_mb"] = double(PixelScratch::KeptBytes()) / (1 << 20);
    // What of it the allocator only keeps for later (freed, not returned).
    malloc_trim(0);
    state.counters["rss_growth_trimmed_mb"] = double(ResidentKb() - before) / 1024;
    state.counters["undo_bytes_per_symbol"] =
        double(e.session().stepBytes() - stepsBefore) / double(100 * state.iterations()) / SymbolCount();
}

} // namespace

BENCHMARK(BM_Nudge10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Delete10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Delete10Schedule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NudgeAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NudgeAllSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NudgeAllMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

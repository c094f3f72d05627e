// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a large layout (100 000 symbols, 10 000 areas), beside
// a plain copy of the file's bytes in memory (x_memcpy: each benchmark's
// time over the copy's).
//   BM_Open   what the open command does: the file read from disk (the
//             page cache, after the first run) and parsed into a document
//   BM_Parse  the parse alone, from bytes in memory
//   BM_Save   the layout file built in memory
//   BM_OpenDense  the open command on the dense layout of 1 000 000 symbols
//             over 500 areas that bench/frame_bench.sh opens (as
//             bench_layout writes it), x_memcpy its time over a copy of
//             its bytes in memory (BM_MemcpyDense), x_read over the floor
//             of any open (BM_ReadDenseFloor: the file read into fresh
//             pages and its records copied into fresh pages, no checks)
#include "large_layout.h"
#include "model/layout_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace halvo;

namespace {

const QByteArray& LargeLayoutBytes()
{
    static const QByteArray bytes = WriteLayout(bench::MakeLargeLayout()->doc);
    return bytes;
}

QString LargeLayoutFile()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("halvo_layout_file_bench.hed"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(LargeLayoutBytes()) != LargeLayoutBytes().size())
            return QString();
        return file;
    }();
    return path;
}

void BM_Memcpy(benchmark::State& state) { bench::CopyBytes(state, LargeLayoutBytes()); }

// The dense layout: 25 x 20 rectangular areas over a 1920 x 1080 plan and
// 1 000 000 symbols spread over it at random.
const QByteArray& DenseLayoutBytes()
{
    static const QByteArray bytes = [] {
        constexpr int kWidth = 1920, kHeight = 1080, kColumns = 25, kRows = 20;
        CHalvoEditorDoc doc;
        CItem_Layout layout(QStringLiteral("dense.hed"));
        layout.name = QStringLiteral("dense");
        layout.extent = {0, 0, kWidth, kHeight};
        doc.layout = &layout;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                doc.AddObject(std::make_unique<CDrawRect>(
                    LayoutRect{column * kWidth / kColumns, row * kHeight / kRows, (column + 1) * kWidth / kColumns,
                               (row + 1) * kHeight / kRows},
                    DrawShape::rect));
        std::mt19937 rng(30);
        std::uniform_int_distribution<int> x(8, kWidth - 9), y(8, kHeight - 9), type(0, 15), turn(0, 23);
        for (int i = 0; i < 1'000'000; ++i)
            doc.InsertSymbolAtHead({y(rng), x(rng), 0x00FF8000u, type(rng), turn(rng) * 15});
        QByteArray out = WriteLayout(doc);
        doc.layout = nullptr;
        return out;
    }();
    return bytes;
}

QString WrittenFile(const QString& name, const QByteArray& bytes)
{
    const QString file = QDir::temp().filePath(name);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return file;
}

void BM_MemcpyDense(benchmark::State& state)
{
    const QByteArray& bytes = DenseLayoutBytes();
    std::vector<char> target(size_t(bytes.size()));
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        std::memcpy(target.data(), bytes.constData(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    bench::RecordYardstick("memcpy_dense", watch.MeanNs(state));
}

QString DenseLayoutFile()
{
    static const QString path = WrittenFile(QStringLiteral("halvo_layout_file_bench_dense.hed"), DenseLayoutBytes());
    return path;
}

// Fresh memory, as the editor's one open of a layout gets it (a benchmark's
// allocator would hand the same pages back each time, already mapped).
struct FreshPages {
    explicit FreshPages(std::size_t bytes) : size(bytes)
    {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    }
    ~FreshPages()
    {
        if (data)
            ::munmap(data, size);
    }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
    std::size_t size;
    char* data;
};

void BM_ReadDenseFloor(benchmark::State& state)
{
    const QString path = DenseLayoutFile();
    const QByteArray native = QFile::encodeName(path);
    // The records are the file's last bytes.
    const std::size_t recordBytes = 1'000'000 * sizeof(CItem_Symbol);
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            state.SkipWithError("cannot read the layout file");
            break;
        }
        auto bytes = std::make_unique<FreshPages>(std::size_t(st.st_size));
        std::size_t used = 0;
        while (used < bytes->size) {
            const ssize_t n = ::read(fd, bytes->data + used, bytes->size - used);
            if (n <= 0)
                break;
            used += std::size_t(n);
        }
        ::close(fd);
        auto symbols = std::make_unique<FreshPages>(recordBytes);
        std::memcpy(symbols->data, bytes->data + used - recordBytes, recordBytes);
        benchmark::DoNotOptimize(symbols->data);
        bytes.reset();
        watch.Stop();
        state.PauseTiming();
        symbols.reset();
        state.ResumeTiming();
    }
    bench::RecordYardstick("read", watch.MeanNs(state));
}

// Opens the file at path over and over; the mean time of an open.
double TimeOpen(benchmark::State& state, const QString& path, qsizetype bytes)
{
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the layout file");
        return 0;
    }
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        OpenedLayout opened = OpenLayoutFile(path);
        if (!opened.result.ok())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened.document.get());
        watch.Stop();
        state.PauseTiming();
        opened = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    return watch.MeanNs(state);
}

void BM_OpenDense(benchmark::State& state)
{
    const double mean = TimeOpen(state, DenseLayoutFile(), DenseLayoutBytes().size());
    bench::ReportRatio(state, "x_memcpy", "memcpy_dense", mean);
    bench::ReportRatio(state, "x_read", "read", mean);
}

void BM_Open(benchmark::State& state)
{
    bench::ReportRatio(state, "x_memcpy", "memcpy", TimeOpen(state, LargeLayoutFile(), LargeLayoutBytes().size()));
}

void BM_Parse(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        auto doc = std::make_unique<CHalvoEditorDoc>();
        if (!ReadLayout(bytes, *doc).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.get());
        watch.Stop();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
}

void BM_Save(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    CItem_Layout layout(QStringLiteral("big.hed"));
    CHalvoEditorDoc doc;
    ReadLayout(bytes, doc);
    layout.name = doc.storedName;
    layout.imagePath = doc.storedImagePath;
    layout.extent = doc.storedExtent;
    doc.layout = &layout;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        QByteArray out = WriteLayout(doc);
        benchmark::DoNotOptimize(out.data());
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDenseFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDense)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

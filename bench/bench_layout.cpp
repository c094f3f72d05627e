// Writes the layouts the editor's frame benchmarks open (bench/frame_bench.sh):
//
//   bench_layout SYMBOLS OUT.hed
//
// A dense layout: SYMBOLS symbols of all 16 types at 24 angles, spread at
// random over one 1920 x 1080 plan, so that all of them are in view at
// 100 %, and 500 rectangular areas (25 x 20) covering the plan. The plan
// (OUT with the extension "heg") is a plain white PNG beside the layout.
#include "model/document.h"
#include "model/file_io.h"
#include "model/layout_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <random>

using namespace halvo;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.size() == 3 ? args[1].toInt(&ok) : 0;
    if (!ok || count < 0 || count > 10'000'000) {
        std::fprintf(stderr, "usage: bench_layout SYMBOLS OUT.hed\n");
        return 2;
    }
    const QFileInfo out(args[2]);
    const QString name = out.completeBaseName();
    constexpr int kWidth = 1920, kHeight = 1080, kColumns = 25, kRows = 20;

    CHalvoEditorDoc doc;
    CItem_Layout layout(out.filePath());
    layout.name = name;
    layout.extent = {0, 0, kWidth, kHeight};
    layout.imagePath = name + QStringLiteral(".heg");
    doc.layout = &layout;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int left = column * kWidth / kColumns, top = row * kHeight / kRows;
            const int right = (column + 1) * kWidth / kColumns, bottom = (row + 1) * kHeight / kRows;
            CDrawObj* area = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{left, top, right, bottom},
                                                                       DrawShape::rect));
            doc.RenameObject(area, QStringLiteral("A%1").arg(row * kColumns + column + 1));
        }
    }
    std::mt19937 rng(30);
    std::uniform_int_distribution<int> x(8, kWidth - 9), y(8, kHeight - 9), type(0, 15), turn(0, 23);
    for (int i = 0; i < count; ++i)
        doc.InsertSymbolAtHead({y(rng), x(rng), 0x00FF8000u, type(rng), turn(rng) * 15});
    const QByteArray bytes = WriteLayout(doc);
    doc.layout = nullptr;

    QImage plan(kWidth, kHeight, QImage::Format_RGB32);
    plan.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plan.save(&buffer, "PNG");
    FileResult r = WriteFileAtomically(out.dir().filePath(name + QStringLiteral(".heg")), png);
    if (r)
        r = WriteFileAtomically(out.filePath(), bytes);
    if (!r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message));
        return 1;
    }
    return 0;
}

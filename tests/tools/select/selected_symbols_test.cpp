// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"

#include "drawing/selection_paint.h"
#include "shell/rules/command_ids.h"
#include "tools/select/symbol_select_tool.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace halvo {
namespace {

using test::FakeToolView;

QImage Overlay(FakeToolView& v, CSymbolSelectTool& tool, const QRegion& region)
{
    QImage image(v.geo.clientSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    tool.PaintOverlay(v, painter, region);
    return image;
}

// The highlight painted from the copies the tool keeps across paints equals,
// after every edit, scroll and zoom of a table, the picture of a tool that
// never painted before, whole and in part repaints, and each part shows
// what the whole shows there. A scroll or a zoom
// gathers nothing anew.
TEST(SelectedSymbols, KeptOverlayEqualsAFreshOneAfterEachEdit)
{
    // More symbols than the highlight draws with halos, spread over a layout
    // larger than the view, of every kind and some turned.
    FakeToolView v({6000, 4000}, {640, 480});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 5999), y(0, 3999), type(0, 7), angle(0, 359);
    const std::size_t n = kManyHighlights + 1500;
    for (std::size_t i = 0; i < n; ++i)
        v.doc.InsertSymbolAtHead({y(random), x(random), 0x000080FFu, type(random), i % 3 ? 0 : angle(random)});
    v.Command(ID_MODE_SELECT);
    CSymbolSelectTool& tool = v.SymbolSelectTool();
    CSymbolSelection& sel = v.state.selection;
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) { tool.OnKey(v, k, m); };
    auto pick = [&](std::size_t from, std::size_t count) {
        std::vector<std::size_t> some;
        for (std::size_t i = 0; i < count && from + i * 7 < v.doc.symbols.size(); ++i)
            some.push_back(from + i * 7);
        sel.Set(some);
    };
    struct Step {
        std::string name;
        std::function<void()> act;
        bool gathers; // the kept copies are made again
    };
    const std::vector<Step> steps = {
        {"select some", [&] { pick(3, 40); }, true},
        {"nudge some", [&] { key(Qt::Key_Right); }, true},
        {"scroll", [&] { v.geo.SetOrigin(-900, -700); }, false},
        {"select all", [&] { key(Qt::Key_A, Qt::ControlModifier); }, true},
        {"scroll back", [&] { v.geo.SetOrigin(0, 0); }, false},
        {"nudge all", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }, true},
        {"zoom out", [&] { v.geo.ZoomOut(); }, false},
        {"zoom out again", [&] { v.geo.ZoomOut(); }, false},
        {"undo the nudge", [&] { v.session.Undo(); }, true},
        {"redo it", [&] { v.session.Redo(); }, true},
        {"zoom to fit", [&] { v.geo.ZoomToFit(); }, false},
        {"select many", [&] { pick(1, 600); }, true},
        {"nudge them", [&] { key(Qt::Key_Left); }, true},
        {"zoom in", [&] { v.geo.ZoomIn(); }, false},
        {"select some again", [&] { pick(100, 300); }, true},
        {"delete them", [&] { key(Qt::Key_Delete); }, true},
        {"undo the delete", [&] { v.session.Undo(); }, true},
        {"select all again", [&] { key(Qt::Key_A, Qt::ControlModifier); }, true},
        {"a move's preview",
         [&] {
             sel.moving = true;
             sel.moveOffset = {37, -21};
         },
         false},
        {"the preview ends",
         [&] {
             sel.moving = false;
             sel.moveOffset = {};
         },
         false},
        {"delete all", [&] { key(Qt::Key_Delete); }, true},
        {"undo it", [&] { v.session.Undo(); }, true},
        {"select one", [&] { sel.Set({5}); }, true},
        {"select none", [&] { tool.OnEscape(v); }, false},
    };
    const QRect whole(QPoint(), v.geo.clientSize());
    QImage blank(v.geo.clientSize(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    // Parts: two strips across (clipped, bounded by the whole), a small
    // rectangle and most of the view.
    const std::vector<QRegion> parts = {QRegion(QRect(0, 100, 640, 37)) + QRegion(QRect(500, 0, 60, 480)),
                                        QRegion(QRect(130, 170, 90, 60)), QRegion(QRect(0, 0, 640, 300))};
    // A first paint gathers.
    Overlay(v, tool, whole);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const std::size_t before = tool.selectedSymbols().gatherings();
        std::vector<QRegion> regions = parts;
        regions.insert(regions.begin(), QRegion(whole));
        QImage all;
        for (const QRegion& region : regions) {
            const QImage kept = Overlay(v, tool, region);
            CSymbolSelectTool fresh(v.tools);
            EXPECT_TRUE(kept == Overlay(v, fresh, region));
            if (all.isNull()) {
                all = kept;
                continue;
            }
            // A part shows what the whole shows there, with halos or
            // crowded alike.
            QImage cut = blank;
            QPainter painter(&cut);
            painter.setClipRegion(region);
            painter.drawImage(0, 0, all);
            painter.end();
            EXPECT_TRUE(kept == cut) << region.boundingRect().x() << "," << region.boundingRect().y();
        }
        if (!sel.empty()) {
            EXPECT_EQ(tool.selectedSymbols().gatherings() - before, step.gathers ? 1u : 0u);
            if (sel.count() > 1000) { // spread all over: some in view
                EXPECT_FALSE(Overlay(v, tool, whole) == blank);
            }
        }
    }
}

} // namespace
} // namespace halvo

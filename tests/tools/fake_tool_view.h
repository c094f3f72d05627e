#pragma once

// A layout view without a widget, for driving the tools: it owns a document,
// the view's geometry and editing state, an edit session and a tool
// registry, answers the dialogs from scripts and records what the tools ask
// of the window.

#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/layout_file.h"
#include "tools/dialogs/area_dialog.h"
#include "shell/rules/view_commands.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/mouse_dispatch.h"
#include "tools/dialogs/named_colours.h"
#include "tools/select/symbol_select_tool.h"
#include "tools/tool_registry.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

#include <QMimeData>
#include <QObject>

#include <deque>
#include <memory>
#include <optional>

namespace halvo::test {

class FakeToolView : public CToolView {
public:
    // A layout of the given size at 100 %, in a client area of clientSize.
    explicit FakeToolView(QSize layoutSize = {2000, 1500}, QSize clientSize = {800, 600})
    {
        layout.name = QStringLiteral("T_00");
        layout.extent = {0, 0, layoutSize.width(), layoutSize.height()};
        doc.layout = &layout;
        doc.UpdateExtent();
        geo.SetDocument(&doc);
        geo.SetClientSize(clientSize);
        geo.ApplyZoom({0, 0});
        tools.currentShape = DeriveCurrentShape(state);
        ReportPendingObjects(doc, state);
        // The selection follows the document, as in the real view.
        QObject::connect(&doc, &CHalvoEditorDoc::changed, &doc,
                         [this](const DocumentChange& c) { state.selection.OnDocumentChanged(doc, c); });
    }
    ~FakeToolView() override
    {
        doc.layout = nullptr;
        doc.SetPendingTest({});
    }

    // ---- CToolView ----------------------------------------------------------
    CHalvoEditorDoc& document() override { return doc; }
    CViewGeometry& viewGeometry() override { return geo; }
    CViewEditState& editState() override { return state; }
    CEditSession& editSession() override { return session; }
    SymbolChoice symbolChoice() const override { return choice; }
    void ShowPalette() override { ++paletteShows; }
    std::optional<GridCount> AskGridCount() override
    {
        ++gridDialogs;
        return Next(gridCounts);
    }
    // The line dialog answers from lineAnswers while it has entries, else
    // from lineCounts; each spacing answer records the count shown for it.
    std::optional<LineAnswer> AskLinePlacement(const std::function<int64_t(int)>& countAt) override
    {
        ++lineDialogs;
        if (lineAnswers.empty()) {
            const std::optional<int> count = Next(lineCounts);
            return count ? std::optional<LineAnswer>(LineAnswer{*count, 0}) : std::nullopt;
        }
        const std::optional<LineAnswer> answer = Next(lineAnswers);
        if (answer && answer->spacingMm > 0)
            shownSpacingCounts.push_back(countAt(answer->spacingMm));
        return answer;
    }
    // ---- areas and scale: the area dialog runs its own rules on each entry.
    std::optional<AreaAnswer> AskNewArea(const CDrawObj& area) override
    {
        ++areaDialogs;
        const area_dialog::Opening opening = area_dialog::Open(area, area_dialog::Add);
        while (!areaEntries.empty()) {
            const std::optional<AreaEntry> entry = areaEntries.front();
            areaEntries.pop_front();
            if (!entry)
                return std::nullopt;
            const area_dialog::Outcome outcome = area_dialog::Accept(
                doc, area, entry->name.value_or(opening.name),
                NamedColours()[std::size_t(entry->colourIndex)].colorRef);
            if (outcome.answer)
                return outcome.answer;
            areaWarnings.push_back(outcome.warning);
        }
        return std::nullopt;
    }
    std::optional<int> AskScaleLength(int64_t lineUnits) override
    {
        ++scaleDialogs;
        scaleLines.push_back(lineUnits);
        return Next(scaleLengths);
    }
    // ---- design aids: the fill dialog answers from fillAnswers and records
    // the preview it would show for each answer.
    std::optional<AreaFillAnswer> AskAreaFill(const AreaFillRequest& request) override
    {
        fillAreaNames.push_back(request.areaName);
        const std::optional<AreaFillAnswer> answer = Next(fillAnswers);
        if (answer)
            fillPreviews.push_back(request.preview(*answer));
        return answer;
    }
    void SetToolCursor(ToolCursor c) override { cursor = c; }
    void Repaint() override { ++repaints; }
    void RepaintLogical(const QRegion& logical) override { partial += logical; }
    void SetCapture(bool c) override { captured = c; }
    void UpdateCover() override
    {
        state.coverShown = true;
        ++coverUpdates;
    }
    void DestroyCover() override { state.coverShown = false; }
    void ScrollChanged() override { ++scrollChanges; }
    void SelectionChanged() override { ++selectionChanges; }
    const QMimeData* clipboardData() override { return clipboard ? clipboard->get() : nullptr; }
    void SetClipboardData(QMimeData* data) override
    {
        if (clipboard)
            clipboard->reset(data);
        else
            delete data;
    }
    std::optional<QPoint> cursorPosition() override { return cursor_; }
    void ShowStatus(const QString& text) override { statusTexts.push_back(text); }
    void ShowRefusal(const QString& message) override { refusals.push_back(message); }

    // ---- driving ------------------------------------------------------------
    // Mouse input as the view passes it on, in client points.
    void Click(QPoint p, unsigned keys = 0)
    {
        input.OnLButtonDown(MK_LBUTTON | keys, p);
        input.OnLButtonUp(keys, p);
    }
    void Press(QPoint p, unsigned keys = 0) { input.OnLButtonDown(MK_LBUTTON | keys, p); }
    void Release(QPoint p, unsigned keys = 0) { input.OnLButtonUp(keys, p); }
    void Move(QPoint p, unsigned flags = 0)
    {
        cursor_ = p;
        input.OnMouseMove(flags, p);
    }
    void RightClick(QPoint p = {}) { input.OnRButtonDown(MK_RBUTTON, p); }
    // A double click as the window system delivers it: press, release, the
    // double click in place of the second press, release.
    void DoubleClick(QPoint p, unsigned keys = 0)
    {
        Click(p, keys);
        input.OnLButtonDblClk(MK_LBUTTON | keys, p);
        input.OnLButtonUp(keys, p);
    }
    // Adds the selection mode's tool, as the main frame does.
    // The selection mode's tool, which the registry makes with the others.
    CSymbolSelectTool& SymbolSelectTool()
    {
        return *static_cast<CSymbolSelectTool*>(tools.FindTool(kSymbolSelectShape));
    }
    // A mode, placement or area-tool command.
    void Command(int id) { ApplyEditCommand(id, state, tools.currentShape); }
    // The layout file's bytes as saving would write them.
    QByteArray Bytes() const { return WriteLayout(doc); }

    CItem_Layout layout{QStringLiteral("/nonexistent/T_00.hed")};
    CHalvoEditorDoc doc;
    CViewGeometry geo;
    CViewEditState state;
    CEditSession session{doc};
    CToolRegistry tools;
    CViewMouseDispatcher input{tools, *this};
    SymbolChoice choice;
    std::deque<std::optional<int>> lineCounts;
    std::deque<std::optional<GridCount>> gridCounts;
    std::deque<std::optional<LineAnswer>> lineAnswers;
    std::vector<int64_t> shownSpacingCounts;
    std::deque<std::optional<AreaFillAnswer>> fillAnswers;
    std::vector<QString> fillAreaNames;
    std::vector<AreaFillPreview> fillPreviews;
    // What the user enters in the area dialog before OK: the name (empty:
    // the field as it opened) and the colour list entry; nullopt: Cancel.
    // An entry the dialog refuses leaves a warning and the next one is tried.
    struct AreaEntry {
        std::optional<QString> name;
        int colourIndex = 0;
    };
    std::deque<std::optional<AreaEntry>> areaEntries;
    std::vector<QString> areaWarnings;
    int areaDialogs = 0;
    std::deque<std::optional<int>> scaleLengths;
    int scaleDialogs = 0;
    std::vector<int64_t> scaleLines; // the line's length each dialog was shown
    int lineDialogs = 0;
    int paletteShows = 0;
    int gridDialogs = 0;
    ToolCursor cursor = ToolCursor::Arrow;
    int repaints = 0;
    QRegion partial;
    bool captured = false;
    int coverUpdates = 0;
    int scrollChanges = 0;
    // The clipboard, shared by the views of a test (none: copies are dropped).
    std::unique_ptr<QMimeData>* clipboard = nullptr;
    std::optional<QPoint> cursor_;
    int selectionChanges = 0;
    std::vector<QString> statusTexts;
    std::vector<QString> refusals;

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& script)
    {
        if (script.empty())
            return std::nullopt;
        std::optional<T> v = script.front();
        script.pop_front();
        return v;
    }
};

} // namespace halvo::test

#include "tools/edit_state.h"

#include "model/document.h"
#include "model/draw_obj.h"

namespace halvo {

int32_t DeriveCurrentShape(const CViewEditState& s)
{
    switch (s.mode) {
    case kModeSymbol:
        return DrawShape::symbol;
    case kModeScale:
        return DrawShape::scale;
    case kModeArea:
        if (s.areaTool >= kAreaLine && s.areaTool <= kAreaArc)
            return DrawShape::line;
        if (s.areaTool == kAreaRect)
            return DrawShape::rect;
        return DrawShape::selection;
    case kModeSelect:
        return kSymbolSelectShape;
    default:
        return DrawShape::selection;
    }
}

bool LayoutMenuBlocked(const CViewEditState& s)
{
    return s.drawing == 1 &&
           (s.pendingRect || s.pendingLine || s.pendingScale || s.mode == kModeSymbol);
}

bool ForgetPendingObject(CViewEditState& s, const CDrawObj* gone)
{
    bool pending = false;
    for (CDrawObj** p : {&s.pendingScale, &s.pendingRect, &s.pendingLine, &s.pendingGuide}) {
        if (gone && *p == gone) {
            *p = nullptr;
            pending = true;
        }
    }
    if (pending)
        s.drawing = 0;
    if (gone && s.cornerArea == gone)
        s.cornerArea = nullptr;
    return pending;
}

bool IsPendingObject(const CViewEditState& s, const CDrawObj* obj)
{
    return obj && (obj == s.pendingScale || obj == s.pendingRect || obj == s.pendingLine || obj == s.pendingGuide);
}

void ReportPendingObjects(CHalvoEditorDoc& doc, const CViewEditState& s)
{
    doc.SetPendingTest([&s](const CDrawObj* obj) { return IsPendingObject(s, obj); });
}

bool UndoBlocked(const CViewEditState& s)
{
    return s.drawing != 0 || s.coverShown || s.selection.moving;
}

} // namespace halvo

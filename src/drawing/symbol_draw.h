#pragma once

#include <QRect>

class QPainter;

namespace halvo {

class CHalvoEditorDoc;

// Paints every symbol of the document, head to tail, at the zoom, in logical
// pixels. Symbols whose box lies wholly outside visible (logical pixels) are
// skipped; a null rectangle means everything is visible.
void DrawSymbols(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& visible = QRect());

} // namespace halvo

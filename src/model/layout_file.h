#pragma once

#include "archive.h"
#include "design_data.h"
#include "file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace halvo {

class CHalvoEditorDoc;
class CItem_Layout;

// Reads a whole layout file into a freshly constructed document. On failure
// the document holds whatever was read so far and must be discarded.
LoadResult ReadLayout(QByteArrayView data, CHalvoEditorDoc& doc);

// The layout file of the document, from its descriptor's name, image path and
// extent (empty and zero without a descriptor).
QByteArray WriteLayout(const CHalvoEditorDoc& doc);

// A layout opened as the open command opens it: the document read from the
// file, and a descriptor filled from its stored name, image path and extent,
// with the zoomed extent recomputed at 100 %.
struct OpenedLayout {
    std::unique_ptr<CItem_Layout> layout;
    std::unique_ptr<CHalvoEditorDoc> document;
    LoadResult result;
};
// With standardInput, the path "-" reads the layout from standard input.
// damagedDesignData: what becomes of a damaged design-data file beside it (read-only
// commands pass Keep, which leaves it where it is).
OpenedLayout OpenLayoutFile(const QString& path, bool standardInput = false,
                            DamagedDesignData damagedDesignData = DamagedDesignData::SetAside);

} // namespace halvo

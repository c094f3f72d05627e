// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the layout file reader; a file that loads must
// write back and load again to the same document.
#include "model/document.h"
#include "model/layout_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace halvo;
    CHalvoEditorDoc doc;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!ReadLayout(bytes, doc).ok())
        return 0;
    CItem_Layout layout(QStringLiteral("fuzz.hed"));
    layout.name = doc.storedName;
    layout.imagePath = doc.storedImagePath;
    layout.extent = doc.storedExtent;
    doc.layout = &layout;
    const QByteArray once = WriteLayout(doc);
    CHalvoEditorDoc again;
    again.layout = &layout;
    if (!ReadLayout(once, again).ok() || again.objects.size() != doc.objects.size() ||
        again.symbols.size() != doc.symbols.size())
        std::abort();
    // Symbols are reversed by each load, so a second write restores the order.
    CHalvoEditorDoc third;
    third.layout = &layout;
    if (!ReadLayout(WriteLayout(again), third).ok() || WriteLayout(third) != once)
        std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files a journey leaves behind, read back with the editor's own reader,
// and the comparison of an export file with the layout it came from.

#include "journey/export_reader.h"
#include "journey/journey.h"

#include "model/document.h"
#include "model/layout_file.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace halvo::journey {

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document of a layout file, or null when it cannot be read.
inline std::unique_ptr<CHalvoEditorDoc> ReadLayoutFile(const QString& path)
{
    auto doc = std::make_unique<CHalvoEditorDoc>();
    const QByteArray bytes = FileBytes(path);
    if (bytes.isEmpty() || !ReadLayout(bytes, *doc).ok())
        return nullptr;
    return doc;
}

// Writes a layout file as the editor saves it.
inline void WriteLayoutFile(const QString& path, CHalvoEditorDoc& doc, const QString& name,
                            LayoutRect extent, const QString& imagePath)
{
    CItem_Layout layout(path);
    layout.name = name;
    layout.extent = extent;
    layout.imagePath = imagePath;
    doc.layout = &layout;
    QString error;
    EXPECT_TRUE(WriteFileAtomically(path, WriteLayout(doc), &error)) << error.toStdString();
    doc.layout = nullptr;
}

// A designer's empty layout of that name and size in the Layout folder,
// opened through the open dialog.
inline void OpenPreparedLayout(Journey& j, const QString& name, LayoutRect extent)
{
    j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
    CHalvoEditorDoc empty;
    WriteLayoutFile(j.layoutFolder() + QLatin1Char('/') + name + QStringLiteral(".hed"), empty, name,
                    extent, {});
    j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
    j.AnswerFileDialog(name + QStringLiteral(".hed"));
    j.Viewport();
}

// The export file holds the layout's size, scale, areas and symbols in the
// document's order.
inline void ExpectExportOf(const ExportedLayout& e, const CHalvoEditorDoc& doc)
{
    EXPECT_EQ(e.width, doc.storedExtent.right - doc.storedExtent.left);
    EXPECT_EQ(e.height, doc.storedExtent.bottom - doc.storedExtent.top);
    EXPECT_EQ(e.scale, doc.unitsPerMetre);
    ASSERT_EQ(e.objects.size(), doc.objects.size());
    for (std::size_t i = 0; i < e.objects.size(); ++i) {
        const CDrawObj& o = *doc.objects[i];
        const ExportedObject& x = e.objects[i];
        EXPECT_EQ(x.name, o.name) << "object " << i;
        EXPECT_EQ(x.rect, o.position.normalized()) << "object " << i;
        EXPECT_EQ(x.colour, o.colour) << "object " << i;
        EXPECT_EQ(x.kind, o.kind) << "object " << i;
        if (const auto* line = dynamic_cast<const CDrawLine*>(&o)) {
            ASSERT_EQ(x.pieces.size(), std::size_t(line->items.size())) << "object " << i;
            for (qsizetype p = 0; p < line->items.size(); ++p) {
                const CDrawLineItem& item = line->items[p];
                EXPECT_EQ(x.pieces[p].arc, item.isArc && item.endFixed ? 1 : 0);
                EXPECT_EQ(x.pieces[p].start, item.start);
                EXPECT_EQ(x.pieces[p].end, item.end);
                EXPECT_EQ(x.pieces[p].through, item.through);
            }
        }
    }
    ASSERT_EQ(e.symbols.size(), doc.symbols.size());
    for (std::size_t i = 0; i < e.symbols.size(); ++i) {
        const CItem_Symbol& s = doc.symbols[i];
        const ExportedSymbol& x = e.symbols[i];
        EXPECT_EQ(x.y, s.y) << "symbol " << i;
        EXPECT_EQ(x.x, s.x) << "symbol " << i;
        EXPECT_EQ(x.type, s.type) << "symbol " << i;
        EXPECT_EQ(x.colour, s.colour) << "symbol " << i;
        EXPECT_EQ(x.angle, s.angle) << "symbol " << i;
    }
}

} // namespace halvo::journey

#include "tools/dialogs/symbol_palette.h"

#include "drawing/symbol_draw.h"
#include "model/document.h"
#include "tools/dialogs/named_colours.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvo {

QString SymbolTypeText(int type)
{
    return SymbolTypeName(type);
}

bool TypeHidesColourAndAngle(int type)
{
    return type == 14 || type == 15;
}

QImage SymbolTypePicture(int type, uint32_t colour, QSize size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    // One symbol in a document of its own, drawn by the view's painter at a
    // zoom that fits its box into the picture with a small margin.
    CHalvoEditorDoc doc;
    doc.unitsPerMetre = 100;
    CItem_Symbol s;
    s.type = type;
    s.colour = colour;
    doc.InsertSymbolAtHead(s);
    const int base = SymbolBase(doc.unitsPerMetre);
    const QRect bounds = SymbolBounds(s, base, 100.0);
    if (bounds.isEmpty())
        return image;
    const double room = std::min((size.width() - 4.0) / bounds.width(),
                                 (size.height() - 4.0) / bounds.height());
    const double zoom = std::clamp(room * 100.0, 1.0, 400.0);
    const QRect at = SymbolBounds(s, base, zoom);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2 - at.center().x(), size.height() / 2 - at.center().y());
    DrawSymbols(painter, doc, zoom);
    return image;
}

PaletteValues SelectionValues(const CHalvoEditorDoc& doc, const std::vector<std::size_t>& indices)
{
    PaletteValues v;
    bool first = true;
    bool typeShared = true, colourShared = true, angleShared = true;
    for (std::size_t i : indices) {
        if (i >= doc.symbols.size())
            continue;
        const CItem_Symbol& s = doc.symbols[i];
        if (first) {
            v = {s.type, s.colour, s.angle};
            first = false;
            continue;
        }
        typeShared = typeShared && s.type == v.type;
        colourShared = colourShared && s.colour == v.colour;
        angleShared = angleShared && s.angle == v.angle;
    }
    if (!typeShared)
        v.type.reset();
    if (!colourShared)
        v.colour.reset();
    if (!angleShared)
        v.angle.reset();
    return v;
}

bool CSymbolPaletteState::SelectType(int type)
{
    const bool before = colourAndAngleShown();
    m_type = type;
    return before != colourAndAngleShown();
}

void CSymbolPaletteState::SelectColour(uint32_t colorRef)
{
    m_colour = SwapRedBlue(colorRef);
}

SymbolChoice CSymbolPaletteState::choice() const
{
    return {m_type, m_colour, int32_t(std::trunc(m_angle))};
}

} // namespace halvo

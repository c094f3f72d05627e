#include "shell/rules/dialog_look.h"

namespace halvo {

namespace {

QColor Rgb(unsigned rgb)
{
    return QColor(QRgb(0xFF000000u | rgb));
}

QColor ActiveCaption(AppLook look)
{
    switch (look) {
    case AppLook::Blue:
        return Rgb(0x2A5CAA);
    case AppLook::Black:
        return Rgb(0x3C3C3C);
    case AppLook::Silver:
        return Rgb(0x6E7886);
    case AppLook::Aqua:
        return Rgb(0x2B7BB9);
    }
    return Rgb(0x2A5CAA);
}

} // namespace

DialogLookColours DialogLookColoursOf(AppLook look)
{
    const AppLookColours& c = AppLookColoursOf(look);
    DialogLookColours d;
    d.captionStart = ActiveCaption(look);
    d.face = c.bodyTop;
    d.captionEnd = d.face;
    d.captionText = Rgb(0xFFFFFF);
    d.border = c.panelBorder.darker(115);
    d.buttonTop = c.panelTop;
    d.buttonBottom = c.panelBottom;
    d.buttonBorder = c.panelBorder;
    d.buttonText = look == AppLook::Black ? Rgb(0x1E1E1E) : c.text;
    return d;
}

QPalette DialogLookPalette(AppLook look)
{
    const DialogLookColours d = DialogLookColoursOf(look);
    QPalette p = AppLookPalette(look);
    p.setColor(QPalette::Window, d.face);
    p.setColor(QPalette::Button, d.buttonBottom);
    return p;
}

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/app_look.h"

namespace halvo {

AppLook AppLookForId(int lookId, AppLook current)
{
    switch (lookId) {
    case 210: // classic grey
    case 211: // flat grey
    case 214: // grey with blue accents
        return AppLook::Silver;
    case 212: // blue system theme
    case 213: // blue toolbars
    case 215:
        return AppLook::Blue;
    case 216:
        return AppLook::Black;
    case 217:
        return AppLook::Silver;
    case 218:
        return AppLook::Aqua;
    default:
        return current;
    }
}

int NormalizedAppLook(int lookId, AppLook current)
{
    return AppLookMenuId(AppLookForId(lookId, current));
}

bool IsOfferedAppLookId(int lookId)
{
    return lookId >= 215 && lookId <= 218;
}

int AppLookMenuId(AppLook look)
{
    switch (look) {
    case AppLook::Blue:
        return 215;
    case AppLook::Black:
        return 216;
    case AppLook::Silver:
        return 217;
    case AppLook::Aqua:
        return 218;
    }
    return kDefaultAppLookId;
}

namespace {

QColor Rgb(unsigned rgb)
{
    return QColor(QRgb(0xFF000000u | rgb));
}

// Field order as in AppLookColours.
const AppLookColours kBlue = {
    Rgb(0xBFDBFF),
    Rgb(0xBFDBFF),
    Rgb(0x15428B),
    Rgb(0xE8F1FC),
    Rgb(0x15428B),
    Rgb(0xDBE8F7),
    Rgb(0xC4D9F2),
    Rgb(0xE9F1FB),
    Rgb(0xCCDEF3),
    Rgb(0x8DB2E3),
    Rgb(0xC2D9F1),
    Rgb(0x15428B),
    Rgb(0x15428B),
    Rgb(0x8D8D8D),
    Rgb(0xDDEAF9),
    Rgb(0xBCD3EF),
    Rgb(0x15428B),
    Rgb(0x96B4DC),
    Rgb(0xABC7EC),
    Rgb(0xFFFFFF),
    Rgb(0xFFE38A),
    Rgb(0x000000),
};

const AppLookColours kBlack = {
    Rgb(0xC4C7CC),
    Rgb(0x535353),
    Rgb(0xFFFFFF),
    Rgb(0xE4E6E9),
    Rgb(0x000000),
    Rgb(0xE1E3E6),
    Rgb(0xC6C9CE),
    Rgb(0xF0F1F2),
    Rgb(0xD3D6DA),
    Rgb(0x8E949C),
    Rgb(0x6A6F77),
    Rgb(0xFFFFFF),
    Rgb(0x1E1E1E),
    Rgb(0x8A8A8A),
    Rgb(0x6E6E6E),
    Rgb(0x474747),
    Rgb(0xFFFFFF),
    Rgb(0x2E2E2E),
    Rgb(0x3E3E3E),
    Rgb(0xFFFFFF),
    Rgb(0xFFD56B),
    Rgb(0x000000),
};

const AppLookColours kSilver = {
    Rgb(0xD6DAE2),
    Rgb(0xD6DAE2),
    Rgb(0x3B4654),
    Rgb(0xF7F8FA),
    Rgb(0x3B4654),
    Rgb(0xEFF1F4),
    Rgb(0xD9DCE2),
    Rgb(0xF9FAFB),
    Rgb(0xE0E3E8),
    Rgb(0xA5ABB5),
    Rgb(0xCDD1D8),
    Rgb(0x4C535C),
    Rgb(0x2F3640),
    Rgb(0x979797),
    Rgb(0xEDEFF3),
    Rgb(0xCCD0D8),
    Rgb(0x2F3640),
    Rgb(0xA9AEB8),
    Rgb(0x9EA4AF),
    Rgb(0xFFFFFF),
    Rgb(0xFFE38A),
    Rgb(0x000000),
};

const AppLookColours kAqua = {
    Rgb(0xC6DAEE),
    Rgb(0xC6DAEE),
    Rgb(0x1F4E79),
    Rgb(0xEEF5FC),
    Rgb(0x1F4E79),
    Rgb(0xE3EEF9),
    Rgb(0xC4DAEF),
    Rgb(0xF0F6FC),
    Rgb(0xD1E3F4),
    Rgb(0x86A9CC),
    Rgb(0xB4CEE8),
    Rgb(0x1F4E79),
    Rgb(0x1B3F63),
    Rgb(0x8B96A1),
    Rgb(0xDCE9F6),
    Rgb(0xB2CCE6),
    Rgb(0x1B3F63),
    Rgb(0x8FB0D2),
    Rgb(0x9DBDDD),
    Rgb(0xFFFFFF),
    Rgb(0xBFE6FF),
    Rgb(0x000000),
};

QString Hex(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

QString Gradient(const QColor& top, const QColor& bottom)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(Hex(top), Hex(bottom));
}

} // namespace

const AppLookColours& AppLookColoursOf(AppLook look)
{
    switch (look) {
    case AppLook::Blue:
        return kBlue;
    case AppLook::Black:
        return kBlack;
    case AppLook::Silver:
        return kSilver;
    case AppLook::Aqua:
        return kAqua;
    }
    return kBlue;
}

QPalette AppLookPalette(AppLook look)
{
    const AppLookColours& c = AppLookColoursOf(look);
    QPalette p;
    p.setColor(QPalette::Window, c.frame);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.panelBottom);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.panelTop);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::Light, c.panelTop.lighter(110));
    p.setColor(QPalette::Midlight, c.panelTop);
    p.setColor(QPalette::Mid, c.panelBorder);
    p.setColor(QPalette::Dark, c.panelBorder.darker(120));
    p.setColor(QPalette::Shadow, c.panelBorder.darker(160));
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightText);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.disabledText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    return p;
}

QString AppLookStyleSheet(AppLook look)
{
    const AppLookColours& c = AppLookColoursOf(look);
    QString s;
    auto rule = [&s](const QString& selector, const QString& body) {
        s += selector + QStringLiteral(" { ") + body + QStringLiteral(" }\n");
    };

    // Drop-downs of the ribbon.
    const QString menus = QStringLiteral("QMenu#ribbonLayoutMenu, QMenu#ribbonLookMenu");
    rule(menus, QStringLiteral("background: %1; color: %2; border: 1px solid %3; padding: 2px;")
                    .arg(Hex(c.base), Hex(c.text), Hex(c.panelBorder)));
    rule(QStringLiteral("QMenu#ribbonLayoutMenu::item, QMenu#ribbonLookMenu::item"),
         QStringLiteral("padding: 4px 24px 4px 28px; border: 1px solid transparent;"));
    rule(QStringLiteral("QMenu#ribbonLayoutMenu::item:selected, QMenu#ribbonLookMenu::item:selected"),
         QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: 2px;")
             .arg(Hex(c.highlight), Hex(c.highlightText), Hex(c.panelBorder)));
    rule(QStringLiteral("QMenu#ribbonLayoutMenu::item:disabled, QMenu#ribbonLookMenu::item:disabled"),
         QStringLiteral("color: %1;").arg(Hex(c.disabledText)));
    rule(QStringLiteral("QMenu#ribbonLayoutMenu::separator, QMenu#ribbonLookMenu::separator"),
         QStringLiteral("height: 1px; background: %1; margin: 3px 4px 3px 28px;")
             .arg(Hex(c.panelBorder)));
    rule(QStringLiteral("QMenu#ribbonLayoutMenu::icon, QMenu#ribbonLookMenu::indicator"),
         QStringLiteral("padding-left: 4px;"));

    // Area list pane and workspace.
    rule(QStringLiteral("QDockWidget"), QStringLiteral("color: %1;").arg(Hex(c.panelCaptionText)));
    rule(QStringLiteral("QDockWidget::title"),
         QStringLiteral("background: %1; border: 1px solid %2; padding: 3px 4px;")
             .arg(Gradient(c.panelCaption.lighter(106), c.panelCaption), Hex(c.panelBorder)));
    // The pane's close and float buttons draw dark pictures: they get a face
    // of their own, which keeps them in sight on the darker title strips.
    rule(QStringLiteral("QDockWidget::close-button, QDockWidget::float-button"),
         QStringLiteral("background: %1; border: none; border-radius: 2px; padding: 0px;")
             .arg(Hex(c.panelTop)));
    rule(QStringLiteral("QDockWidget::close-button:hover, QDockWidget::float-button:hover"),
         QStringLiteral("background: %1;").arg(Hex(c.highlight)));
    rule(QStringLiteral("QMdiArea"), QStringLiteral("background: %1;").arg(Hex(c.workspace)));
    return s;
}

} // namespace halvo

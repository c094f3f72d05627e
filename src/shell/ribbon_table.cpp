#include "shell/ribbon_table.h"

#include "shell/rules/command_ids.h"

namespace halvo {

namespace {

using K = RibbonElementKind;

RibbonElementDef Btn(int id, const char16_t* text, int small)
{
    return {K::Button, id, QString::fromUtf16(text), small, -1};
}

RibbonElementDef Check(int id, const char16_t* text)
{
    return {K::CheckBox, id, QString::fromUtf16(text), -1, -1};
}

RibbonElementDef Sep()
{
    return {K::Separator, 0, QString(), -1, -1};
}

constexpr int kPanelImage = 2;
// The selection mode's own image, after the strip's first 56.
constexpr int kSelectImage = 56;

}  // namespace

QString RibbonCategoryName()
{
    return QStringLiteral("Home");
}

const std::vector<RibbonPanelDef>& RibbonHomePanels()
{
    static const std::vector<RibbonPanelDef> panels = {
        {QString::fromUtf16(u"ファイル"), kPanelImage,
         {{K::DropDownButton, ID_LAYOUT_MENU, QString::fromUtf16(u"レイアウト"), 45, 9}}},
        {QString::fromUtf16(u"モード"), kPanelImage,
         {Btn(ID_MODE_DEFAULT, u"デフォルト", 7), Btn(ID_MODE_SCALE, u"スケール", 4), Sep(),
          Btn(ID_MODE_SYMBOL, u"シンボル", 4), Btn(ID_MODE_AREA, u"エリア", 4),
          Btn(ID_MODE_SELECT, u"選択", kSelectImage)}},
        {QString::fromUtf16(u"シンボル"), kPanelImage,
         {Btn(ID_PLACE_SINGLE, u"単体配置", 0), Btn(ID_PLACE_LINE, u"直線配置", 8),
          Btn(ID_PLACE_GRID, u"格子配置", 9), Btn(ID_PLACE_DELETE, u"削除", 1), Btn(ID_PLACE_AREA, u"エリア配置", 10)}},
        {QString::fromUtf16(u"エリア"), kPanelImage,
         {Btn(ID_AREA_LINE, u"直線", 8), Btn(ID_AREA_LINE90, u"垂直、水平線", 22),
          Btn(ID_AREA_ARC, u"円弧", 2), Sep(), Btn(ID_AREA_RECT, u"四角", 9)}},
        {QString::fromUtf16(u"選択"), kPanelImage,
         {Check(ID_SELECT_TAKE_SYMBOLS, u"シンボル選択"), Check(ID_SELECT_TAKE_AREAS, u"エリア選択"),
          Check(ID_SELECT_MOVE_SYMBOLS, u"シンボルも移動")}},
        {QString::fromUtf16(u"表示"), kPanelImage,
         {Check(ID_VIEW_BACKGROUND, u"イメージ"), Check(ID_VIEW_GRID, u"グリッド"),
          Check(ID_VIEW_SNAP, u"スナップ"), Check(ID_VIEW_ILLUMINANCE, u"照度"),
          Check(ID_VIEW_AREA_NAMES, u"エリア名")}},
        {QString::fromUtf16(u"セットアップ"), kPanelImage,
         {Btn(ID_GRID_SETTINGS, u"グリッド", 19), Btn(ID_FIXTURE_DATA, u"器具データ", 10),
          Btn(ID_ROOM_TYPES, u"照度基準", 19)}},
        {QString::fromUtf16(u"ズーム"), kPanelImage,
         {Btn(ID_ZOOM_IN, u"拡大", 53), Btn(ID_ZOOM_OUT, u"縮小", 54),
          Btn(ID_ZOOM_100, u"標準", 55)}},
        {QString::fromUtf16(u"ウィンドウ"), kPanelImage,
         {Check(ID_VIEW_AREA_LIST, u"エリアリスト"), Check(ID_VIEW_FIXTURE_LIST, u"器具リスト")}},
    };
    return panels;
}

const std::vector<RibbonMenuEntryDef>& RibbonLayoutMenu()
{
    static const std::vector<RibbonMenuEntryDef> entries = {
        {ID_LAYOUT_NEW, QString::fromUtf16(u"新規作成"), 45},
        {ID_LAYOUT_OPEN, QString::fromUtf16(u"開く"), 46},
        {0, QString(), -1},
        {ID_LAYOUT_CLOSE, QString::fromUtf16(u"閉じる"), 3},
        {0, QString(), -1},
        {ID_LAYOUT_SAVE, QString::fromUtf16(u"保存"), 49},
        {0, QString(), -1},
        {ID_LAYOUT_EXPORT, QString::fromUtf16(u"出力"), 5},
        {0, QString(), -1},
        {ID_LAYOUT_PRINT, QString::fromUtf16(u"印刷"), 49},
        {ID_LAYOUT_PDF, QString::fromUtf16(u"PDF出力"), 5},
    };
    return entries;
}

const std::vector<RibbonMenuEntryDef>& RibbonLookMenu()
{
    static const std::vector<RibbonMenuEntryDef> entries = {
        {ID_VIEW_APPLOOK_BLUE, QStringLiteral("&Blue Style"), -1},
        {ID_VIEW_APPLOOK_BLACK, QStringLiteral("B&lack Style"), -1},
        {ID_VIEW_APPLOOK_SILVER, QStringLiteral("&Silver Style"), -1},
        {ID_VIEW_APPLOOK_AQUA, QStringLiteral("&Aqua Style"), -1},
    };
    return entries;
}

QString RibbonStyleButtonText()
{
    return QStringLiteral("Style");
}

QString RibbonStyleButtonToolTip()
{
    return QStringLiteral("Modify Visual Style");
}

QString RibbonStyleButtonDescription()
{
    return QStringLiteral("Choose one of the Office 2007 themes");
}

const RibbonElementDef* FindRibbonElement(int id)
{
    for (const RibbonPanelDef& panel : RibbonHomePanels()) {
        for (const RibbonElementDef& e : panel.elements) {
            if (e.kind != K::Separator && e.id == id)
                return &e;
        }
    }
    return nullptr;
}

}  // namespace halvo

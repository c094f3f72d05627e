// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_table.h"

#include "shell/rules/command_ids.h"

#include <QCoreApplication>

namespace halvo {

namespace {

using K = RibbonElementKind;

// The texts stay in the source language here; the ribbon shows them
// through RibbonText in the language of the moment.
RibbonElementDef Btn(int id, const char* text, int small)
{
    return {K::Button, id, QString::fromUtf8(text), small, -1};
}

RibbonElementDef Check(int id, const char* text)
{
    return {K::CheckBox, id, QString::fromUtf8(text), -1, -1};
}

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

RibbonElementDef Sep()
{
    return {K::Separator, 0, QString(), -1, -1};
}

constexpr int kPanelImage = 2;
// The selection mode's own image, after the strip's first 56.
constexpr int kSelectImage = 56;

} // namespace

QString RibbonCategoryName()
{
    return QStringLiteral("Home");
}

const std::vector<RibbonPanelDef>& RibbonHomePanels()
{
    static const std::vector<RibbonPanelDef> panels = {
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "ファイル")), kPanelImage, {{K::DropDownButton, ID_LAYOUT_MENU, Text(QT_TRANSLATE_NOOP("RibbonTable", "レイアウト")), 45, 9}}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "モード")), kPanelImage, {Btn(ID_MODE_DEFAULT, QT_TRANSLATE_NOOP("RibbonTable", "デフォルト"), 7), Btn(ID_MODE_SCALE, QT_TRANSLATE_NOOP("RibbonTable", "スケール"), 4), Sep(), Btn(ID_MODE_SYMBOL, QT_TRANSLATE_NOOP("RibbonTable", "シンボル"), 4), Btn(ID_MODE_AREA, QT_TRANSLATE_NOOP("RibbonTable", "エリア"), 4), Btn(ID_MODE_SELECT, QT_TRANSLATE_NOOP("RibbonTable", "選択"), kSelectImage)}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "シンボル")), kPanelImage, {Btn(ID_PLACE_SINGLE, QT_TRANSLATE_NOOP("RibbonTable", "単体配置"), 0), Btn(ID_PLACE_LINE, QT_TRANSLATE_NOOP("RibbonTable", "直線配置"), 8), Btn(ID_PLACE_GRID, QT_TRANSLATE_NOOP("RibbonTable", "格子配置"), 9), Btn(ID_PLACE_DELETE, QT_TRANSLATE_NOOP("RibbonTable", "削除"), 1), Btn(ID_PLACE_AREA, QT_TRANSLATE_NOOP("RibbonTable", "エリア配置"), 10)}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "エリア")), kPanelImage, {Btn(ID_AREA_LINE, QT_TRANSLATE_NOOP("RibbonTable", "直線"), 8), Btn(ID_AREA_LINE90, QT_TRANSLATE_NOOP("RibbonTable", "垂直、水平線"), 22), Btn(ID_AREA_ARC, QT_TRANSLATE_NOOP("RibbonTable", "円弧"), 2), Sep(), Btn(ID_AREA_RECT, QT_TRANSLATE_NOOP("RibbonTable", "四角"), 9)}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "選択")), kPanelImage, {Check(ID_SELECT_TAKE_SYMBOLS, QT_TRANSLATE_NOOP("RibbonTable", "シンボル選択")), Check(ID_SELECT_TAKE_AREAS, QT_TRANSLATE_NOOP("RibbonTable", "エリア選択")), Check(ID_SELECT_MOVE_SYMBOLS, QT_TRANSLATE_NOOP("RibbonTable", "シンボルも移動"))}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "表示")), kPanelImage, {Check(ID_VIEW_BACKGROUND, QT_TRANSLATE_NOOP("RibbonTable", "イメージ")), Check(ID_VIEW_GRID, QT_TRANSLATE_NOOP("RibbonTable", "グリッド")), Check(ID_VIEW_SNAP, QT_TRANSLATE_NOOP("RibbonTable", "スナップ")), Check(ID_VIEW_ILLUMINANCE, QT_TRANSLATE_NOOP("RibbonTable", "照度")), Check(ID_VIEW_AREA_NAMES, QT_TRANSLATE_NOOP("RibbonTable", "エリア名"))}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "セットアップ")), kPanelImage, {Btn(ID_GRID_SETTINGS, QT_TRANSLATE_NOOP("RibbonTable", "グリッド"), 19), Btn(ID_FIXTURE_DATA, QT_TRANSLATE_NOOP("RibbonTable", "器具データ"), 10), Btn(ID_ROOM_TYPES, QT_TRANSLATE_NOOP("RibbonTable", "照度基準"), 19)}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "ズーム")), kPanelImage, {Btn(ID_ZOOM_IN, QT_TRANSLATE_NOOP("RibbonTable", "拡大"), 53), Btn(ID_ZOOM_OUT, QT_TRANSLATE_NOOP("RibbonTable", "縮小"), 54), Btn(ID_ZOOM_100, QT_TRANSLATE_NOOP("RibbonTable", "標準"), 55)}},
        {Text(QT_TRANSLATE_NOOP("RibbonTable", "ウィンドウ")), kPanelImage, {Check(ID_VIEW_AREA_LIST, QT_TRANSLATE_NOOP("RibbonTable", "エリアリスト")), Check(ID_VIEW_FIXTURE_LIST, QT_TRANSLATE_NOOP("RibbonTable", "器具リスト"))}},
    };
    return panels;
}

const std::vector<RibbonMenuEntryDef>& RibbonLayoutMenu()
{
    static const std::vector<RibbonMenuEntryDef> entries = {
        {ID_LAYOUT_NEW, Text(QT_TRANSLATE_NOOP("RibbonTable", "新規作成")), 45},
        {ID_LAYOUT_OPEN, Text(QT_TRANSLATE_NOOP("RibbonTable", "開く")), 46},
        {0, QString(), -1},
        {ID_LAYOUT_CLOSE, Text(QT_TRANSLATE_NOOP("RibbonTable", "閉じる")), 3},
        {0, QString(), -1},
        {ID_LAYOUT_SAVE, Text(QT_TRANSLATE_NOOP("RibbonTable", "保存")), 49},
        {0, QString(), -1},
        {ID_LAYOUT_EXPORT, Text(QT_TRANSLATE_NOOP("RibbonTable", "出力")), 5},
        {0, QString(), -1},
        {ID_LAYOUT_PRINT, Text(QT_TRANSLATE_NOOP("RibbonTable", "印刷")), 49},
        {ID_LAYOUT_PDF, Text(QT_TRANSLATE_NOOP("RibbonTable", "PDF出力")), 5},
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

QString RibbonText(const QString& source)
{
    return QCoreApplication::translate("RibbonTable", source.toUtf8().constData());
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

} // namespace halvo

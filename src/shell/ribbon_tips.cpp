// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_tips.h"

#include "shell/rules/command_ids.h"

#include <QCoreApplication>

#include <map>

namespace halvo {

QString CommandDescription(int id)
{
    static const std::map<int, const char*> descriptions = {
        {ID_LAYOUT_MENU, QT_TRANSLATE_NOOP("RibbonTips", "レイアウトの新規作成、開く、閉じる、保存、出力、印刷、PDF 出力を選びます。")},
        {ID_LAYOUT_NEW, QT_TRANSLATE_NOOP("RibbonTips", "新しいレイアウトを作成します。")},
        {ID_LAYOUT_OPEN, QT_TRANSLATE_NOOP("RibbonTips", "Layout フォルダーのレイアウト ファイルを開きます。")},
        {ID_LAYOUT_CLOSE, QT_TRANSLATE_NOOP("RibbonTips", "作業中のレイアウトを閉じます。")},
        {ID_LAYOUT_SAVE, QT_TRANSLATE_NOOP("RibbonTips", "作業中のレイアウトを上書き保存します。")},
        {ID_LAYOUT_EXPORT, QT_TRANSLATE_NOOP("RibbonTips", "作業中のレイアウトを出力ファイルにしてフォルダーへ書き出します。")},
        {ID_LAYOUT_PRINT, QT_TRANSLATE_NOOP("RibbonTips", "用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を印刷します。")},
        {ID_LAYOUT_PDF, QT_TRANSLATE_NOOP("RibbonTips", "用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を PDF ファイルに書き出します。")},
        {ID_MODE_DEFAULT, QT_TRANSLATE_NOOP("RibbonTips", "既定のモードに戻ります。")},
        {ID_MODE_SCALE, QT_TRANSLATE_NOOP("RibbonTips", "基準線を引いて、レイアウトの実寸を設定します。")},
        {ID_MODE_SYMBOL, QT_TRANSLATE_NOOP("RibbonTips", "照明シンボルを配置するモードにします。")},
        {ID_MODE_AREA, QT_TRANSLATE_NOOP("RibbonTips", "エリアを描くモードにします。")},
        {ID_MODE_SELECT, QT_TRANSLATE_NOOP("RibbonTips", "配置したシンボルを選んで、移動、複写、回転、削除します。")},
        {ID_PLACE_SINGLE, QT_TRANSLATE_NOOP("RibbonTips", "シンボルを 1 つずつ配置します。")},
        {ID_PLACE_LINE, QT_TRANSLATE_NOOP("RibbonTips", "線に沿ってシンボルを等間隔に配置します。")},
        {ID_PLACE_GRID, QT_TRANSLATE_NOOP("RibbonTips", "行と列の格子状にシンボルを配置します。")},
        {ID_PLACE_DELETE, QT_TRANSLATE_NOOP("RibbonTips", "四角で囲んだシンボルを削除します。")},
        {ID_PLACE_AREA, QT_TRANSLATE_NOOP("RibbonTips", "クリックしたエリアに、間隔を指定してシンボルを敷き詰めます。")},
        {ID_SELECT_TAKE_SYMBOLS, QT_TRANSLATE_NOOP("RibbonTips", "選択モードのクリックと範囲選択でシンボルを選択します。")},
        {ID_SELECT_TAKE_AREAS, QT_TRANSLATE_NOOP("RibbonTips", "選択モードのクリックと範囲選択でエリアを選択します。")},
        {ID_SELECT_MOVE_SYMBOLS, QT_TRANSLATE_NOOP("RibbonTips", "エリアを移動するとき、エリア内のシンボルも一緒に移動します。")},
        {ID_AREA_LINE, QT_TRANSLATE_NOOP("RibbonTips", "直線でエリアの輪郭を描きます。")},
        {ID_AREA_LINE90, QT_TRANSLATE_NOOP("RibbonTips", "垂直線と水平線でエリアの輪郭を描きます。")},
        {ID_AREA_ARC, QT_TRANSLATE_NOOP("RibbonTips", "円弧でエリアの輪郭を描きます。")},
        {ID_AREA_RECT, QT_TRANSLATE_NOOP("RibbonTips", "四角形のエリアを描きます。")},
        {ID_VIEW_BACKGROUND, QT_TRANSLATE_NOOP("RibbonTips", "背景イメージの表示を切り替えます。")},
        {ID_VIEW_GRID, QT_TRANSLATE_NOOP("RibbonTips", "グリッドの表示を切り替えます。")},
        {ID_VIEW_SNAP, QT_TRANSLATE_NOOP("RibbonTips", "スナップ マークの表示を切り替えます。")},
        {ID_VIEW_AREA_NAMES, QT_TRANSLATE_NOOP("RibbonTips", "エリアの名前をレイアウトの上に表示します。")},
        {ID_VIEW_ILLUMINANCE, QT_TRANSLATE_NOOP("RibbonTips", "配光ファイルから求めた直接光の照度を色分けと等照度線で表示します。")},
        {ID_GRID_SETTINGS, QT_TRANSLATE_NOOP("RibbonTips", "グリッドの間隔、線の種類、色を設定します。")},
        {ID_FIXTURE_DATA, QT_TRANSLATE_NOOP("RibbonTips", "シンボルのタイプごとに光束、消費電力、照明率表などの器具データを設定します。")},
        {ID_ROOM_TYPES, QT_TRANSLATE_NOOP("RibbonTips", "部屋の種類ごとの目標照度とその出典の表を編集します。")},
        {ID_ZOOM_IN, QT_TRANSLATE_NOOP("RibbonTips", "表示を拡大します。")},
        {ID_ZOOM_OUT, QT_TRANSLATE_NOOP("RibbonTips", "表示を縮小します。")},
        {ID_ZOOM_100, QT_TRANSLATE_NOOP("RibbonTips", "表示倍率を 100 % に戻します。")},
        {ID_ZOOM_FIT, QT_TRANSLATE_NOOP("RibbonTips", "レイアウト全体がウィンドウに収まる倍率で表示します。")},
        {ID_VIEW_AREA_LIST, QT_TRANSLATE_NOOP("RibbonTips", "エリアリスト ペインの表示を切り替えます。")},
        {ID_VIEW_FIXTURE_LIST, QT_TRANSLATE_NOOP("RibbonTips", "エリアごとの器具の数を示す器具リスト ペインの表示を切り替えます。")},
        {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("RibbonTips", "直前の操作を取り消します。")},
        {ID_EDIT_REDO, QT_TRANSLATE_NOOP("RibbonTips", "取り消した操作をやり直します。")},
        {ID_STATUSBAR_PANE_VERSION, QT_TRANSLATE_NOOP("RibbonTips", "このプログラムのバージョンです。")},
        {ID_STATUSBAR_PANE_ZOOM, QT_TRANSLATE_NOOP("RibbonTips", "作業中のレイアウトの表示倍率です。")},
        {ID_STATUSBAR_ZOOM_SLIDER, QT_TRANSLATE_NOOP("RibbonTips", "動かすと表示倍率が 10 % から 400 % の間で変わります。")},
        {ID_STATUSBAR_PANE_X, QT_TRANSLATE_NOOP("RibbonTips", "カーソル位置の X 座標 (レイアウトの単位) です。")},
        {ID_STATUSBAR_PANE_Y, QT_TRANSLATE_NOOP("RibbonTips", "カーソル位置の Y 座標 (レイアウトの単位) です。")},
    };
    const auto it = descriptions.find(id);
    return it == descriptions.end() ? QString() : QCoreApplication::translate("RibbonTips", it->second);
}

QString PlainLabel(QString label)
{
    // "&&" stands for a literal ampersand.
    label.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    label.remove(QLatin1Char('&'));
    label.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return label;
}

QString ToolTipText(const QString& label, const QString& description, const QKeySequence& shortcut)
{
    QString tip = QStringLiteral("<b>%1</b>").arg(PlainLabel(label).toHtmlEscaped());
    if (!shortcut.isEmpty())
        tip += QStringLiteral(" (%1)").arg(shortcut.toString(QKeySequence::NativeText).toHtmlEscaped());
    if (!description.isEmpty())
        tip += QStringLiteral("<br>") + description.toHtmlEscaped();
    return QStringLiteral("<p style='white-space:pre'>") + tip + QStringLiteral("</p>");
}

} // namespace halvo

#include "shell/ribbon_tips.h"

#include "shell/rules/command_ids.h"

#include <map>

namespace halvo {

QString CommandDescription(int id)
{
    static const std::map<int, const char16_t*> descriptions = {
        {ID_LAYOUT_MENU, u"レイアウトの新規作成、開く、閉じる、保存、出力、印刷、PDF 出力を選びます。"},
        {ID_LAYOUT_NEW, u"新しいレイアウトを作成します。"},
        {ID_LAYOUT_OPEN, u"Layout フォルダーのレイアウト ファイルを開きます。"},
        {ID_LAYOUT_CLOSE, u"作業中のレイアウトを閉じます。"},
        {ID_LAYOUT_SAVE, u"作業中のレイアウトを上書き保存します。"},
        {ID_LAYOUT_EXPORT, u"作業中のレイアウトを出力ファイルにしてフォルダーへ書き出します。"},
        {ID_LAYOUT_PRINT, u"用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を印刷します。"},
        {ID_LAYOUT_PDF, u"用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を PDF ファイルに書き出します。"},
        {ID_MODE_DEFAULT, u"既定のモードに戻ります。"},
        {ID_MODE_SCALE, u"基準線を引いて、レイアウトの実寸を設定します。"},
        {ID_MODE_SYMBOL, u"照明シンボルを配置するモードにします。"},
        {ID_MODE_AREA, u"エリアを描くモードにします。"},
        {ID_MODE_SELECT, u"配置したシンボルを選んで、移動、複写、回転、削除します。"},
        {ID_PLACE_SINGLE, u"シンボルを 1 つずつ配置します。"},
        {ID_PLACE_LINE, u"線に沿ってシンボルを等間隔に配置します。"},
        {ID_PLACE_GRID, u"行と列の格子状にシンボルを配置します。"},
        {ID_PLACE_DELETE, u"四角で囲んだシンボルを削除します。"},
        {ID_PLACE_AREA, u"クリックしたエリアに、間隔を指定してシンボルを敷き詰めます。"},
        {ID_SELECT_TAKE_SYMBOLS, u"選択モードのクリックと範囲選択でシンボルを選択します。"},
        {ID_SELECT_TAKE_AREAS, u"選択モードのクリックと範囲選択でエリアを選択します。"},
        {ID_SELECT_MOVE_SYMBOLS, u"エリアを移動するとき、エリア内のシンボルも一緒に移動します。"},
        {ID_AREA_LINE, u"直線でエリアの輪郭を描きます。"},
        {ID_AREA_LINE90, u"垂直線と水平線でエリアの輪郭を描きます。"},
        {ID_AREA_ARC, u"円弧でエリアの輪郭を描きます。"},
        {ID_AREA_RECT, u"四角形のエリアを描きます。"},
        {ID_VIEW_BACKGROUND, u"背景イメージの表示を切り替えます。"},
        {ID_VIEW_GRID, u"グリッドの表示を切り替えます。"},
        {ID_VIEW_SNAP, u"スナップ マークの表示を切り替えます。"},
        {ID_VIEW_AREA_NAMES, u"エリアの名前をレイアウトの上に表示します。"},
        {ID_VIEW_ILLUMINANCE, u"配光ファイルから求めた直接光の照度を色分けと等照度線で表示します。"},
        {ID_GRID_SETTINGS, u"グリッドの間隔、線の種類、色を設定します。"},
        {ID_FIXTURE_DATA, u"シンボルのタイプごとに光束、消費電力、照明率表などの器具データを設定します。"},
        {ID_ROOM_TYPES, u"部屋の種類ごとの目標照度とその出典の表を編集します。"},
        {ID_ZOOM_IN, u"表示を拡大します。"},
        {ID_ZOOM_OUT, u"表示を縮小します。"},
        {ID_ZOOM_100, u"表示倍率を 100 % に戻します。"},
        {ID_ZOOM_FIT, u"レイアウト全体がウィンドウに収まる倍率で表示します。"},
        {ID_VIEW_AREA_LIST, u"エリアリスト ペインの表示を切り替えます。"},
        {ID_VIEW_FIXTURE_LIST, u"エリアごとの器具の数を示す器具リスト ペインの表示を切り替えます。"},
        {ID_EDIT_UNDO, u"直前の操作を取り消します。"},
        {ID_EDIT_REDO, u"取り消した操作をやり直します。"},
        {ID_STATUSBAR_PANE_VERSION, u"このプログラムのバージョンです。"},
        {ID_STATUSBAR_PANE_ZOOM, u"作業中のレイアウトの表示倍率です。"},
        {ID_STATUSBAR_ZOOM_SLIDER, u"動かすと表示倍率が 10 % から 400 % の間で変わります。"},
        {ID_STATUSBAR_PANE_X, u"カーソル位置の X 座標 (レイアウトの単位) です。"},
        {ID_STATUSBAR_PANE_Y, u"カーソル位置の Y 座標 (レイアウトの単位) です。"},
    };
    const auto it = descriptions.find(id);
    return it == descriptions.end() ? QString() : QString::fromUtf16(it->second);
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

}  // namespace halvo

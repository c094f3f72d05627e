<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Archive</name>
    <message>
        <source>文字列の長さが範囲外です</source>
        <translation>string length out of range</translation>
    </message>
    <message>
        <source>予期しないファイル形式です。</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています</source>
        <translation>the file ends early</translation>
    </message>
    <message>
        <source>クラス名が長すぎます</source>
        <translation>class name too long</translation>
    </message>
    <message>
        <source>図形のクラスではありません</source>
        <translation>not a drawing-object class</translation>
    </message>
    <message>
        <source>対応していない形式のクラスです</source>
        <translation>class of an unsupported version</translation>
    </message>
    <message>
        <source>参照しているオブジェクトがありません</source>
        <translation>referenced object missing</translation>
    </message>
    <message>
        <source>参照しているクラスがありません</source>
        <translation>referenced class missing</translation>
    </message>
</context>
<context>
    <name>AreaClipboard</name>
    <message>
        <source>一度にコピーできるのは %1 エリア、辺は合わせて %2 本までです。</source>
        <translation>At most %1 areas with %2 sides in all can be copied at once.</translation>
    </message>
    <message>
        <source>エリア名が長すぎてコピーできません。</source>
        <translation>An area name is too long to copy.</translation>
    </message>
    <message>
        <source>レイアウトの範囲から遠すぎるエリアはコピーできません。</source>
        <translation>Areas too far outside the layout cannot be copied.</translation>
    </message>
    <message>
        <source>クリップボードのエリアのデータが壊れています。</source>
        <translation>The area data on the clipboard is damaged.</translation>
    </message>
</context>
<context>
    <name>AreaDialog</name>
    <message>
        <source>エリア追加</source>
        <translation>Add Area</translation>
    </message>
    <message>
        <source>エリア編集</source>
        <translation>Edit Area</translation>
    </message>
    <message>
        <source>エリア名を入力してください</source>
        <translation>Enter a name for the area.</translation>
    </message>
</context>
<context>
    <name>AreaDialogs</name>
    <message>
        <source>エリアのタブ</source>
        <translation>Area tabs</translation>
    </message>
    <message>
        <source>エリア名</source>
        <translation>Area name</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>エリア</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>部屋データ</source>
        <translation>Room Data</translation>
    </message>
    <message>
        <source>スケール</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>引いた線の長さ: %1 単位</source>
        <translation>Length of the line drawn: %1 units</translation>
    </message>
    <message>
        <source>スケール: 1 m あたり %1 単位</source>
        <translation>Scale: %1 units per metre</translation>
    </message>
</context>
<context>
    <name>AreaFillDlg</name>
    <message>
        <source>エリア配置</source>
        <translation>Fill Area</translation>
    </message>
    <message>
        <source>エリア: %1</source>
        <translation>Area: %1</translation>
    </message>
    <message>
        <source>エリア</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>横 (X)</source>
        <translation>Across (X)</translation>
    </message>
    <message>
        <source>縦 (Y)</source>
        <translation>Down (Y)</translation>
    </message>
    <message>
        <source>壁からの距離</source>
        <translation>Distance from walls</translation>
    </message>
    <message>
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>照度基準で配置</source>
        <translation>Place to target illuminance</translation>
    </message>
    <message>
        <source>目標照度</source>
        <translation>Target illuminance</translation>
    </message>
    <message>
        <source>照度基準の配置</source>
        <translation>Placement to target</translation>
    </message>
    <message>
        <source>配置数</source>
        <translation>Fittings placed</translation>
    </message>
    <message>
        <source>目標 %1 lx・必要 %2 台・配置 %3 台・平均 %4 lx</source>
        <translation>Target %1 lx · needed %2 · placed %3 · average %4 lx</translation>
    </message>
    <message>
        <source>配置数: %1個を超えます</source>
        <translation>Fittings: more than %1</translation>
    </message>
    <message>
        <source>配置数: %1</source>
        <translation>Fittings: %1</translation>
    </message>
    <message>
        <source>目標照度での配置を求められません</source>
        <translation>No placement to the target illuminance can be found</translation>
    </message>
    <message>
        <source>この間隔と壁からの距離ではエリアに配置できません</source>
        <translation>Nothing fits in the area at this spacing and distance from the walls</translation>
    </message>
</context>
<context>
    <name>AreaSelect</name>
    <message>
        <source>エリア移動</source>
        <translation>Move Areas</translation>
    </message>
    <message>
        <source>エリア変形</source>
        <translation>Reshape Area</translation>
    </message>
    <message>
        <source>角の追加</source>
        <translation>Add Corner</translation>
    </message>
    <message>
        <source>角の削除</source>
        <translation>Delete Corner</translation>
    </message>
    <message>
        <source>エリア貼り付け</source>
        <translation>Paste Areas</translation>
    </message>
</context>
<context>
    <name>CmdAreas</name>
    <message>
        <source>エリア編集</source>
        <translation>Edit Area</translation>
    </message>
    <message>
        <source>スケール設定</source>
        <translation>Set Scale</translation>
    </message>
</context>
<context>
    <name>CmdCalc</name>
    <message>
        <source>--lux は 0 より大きい照度 (lx) です</source>
        <translation>--lux is an illuminance (lx) greater than 0</translation>
    </message>
    <message>
        <source>--flux は 0 より大きい光束 (lm) です</source>
        <translation>--flux is a luminous flux (lm) greater than 0</translation>
    </message>
    <message>
        <source>--uf は 0 より大きく 1 以下です</source>
        <translation>--uf is greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>--mf は 0 より大きく 1 以下です</source>
        <translation>--mf is greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>エリア[%1]がありません</source>
        <translation>There is no area [%1]</translation>
    </message>
</context>
<context>
    <name>CmdExport</name>
    <message>
        <source>背景ファイル[%1]が見つかりません</source>
        <translation>Background file [%1] not found</translation>
    </message>
</context>
<context>
    <name>CmdGrid</name>
    <message>
        <source>グリッド設定</source>
        <translation>Grid Settings</translation>
    </message>
</context>
<context>
    <name>CmdIlluminance</name>
    <message>
        <source>タイプ %1: %2</source>
        <translation>Type %1: %2</translation>
    </message>
    <message>
        <source>配光ファイルのあるシンボルのタイプがありません (--photometry TYPE=FILE で指定できます)。</source>
        <translation>No symbol type has a photometric file (give one with --photometry TYPE=FILE).</translation>
    </message>
    <message>
        <source>照度 (直接光のみ)
</source>
        <translation>Illuminance (direct light only)
</translation>
    </message>
    <message>
        <source>%1: 平均 %2 lx、最小 %3 lx、最大 %4 lx、U0 %5 (%6 点、器具 %7 台)</source>
        <translation>%1: average %2 lx, minimum %3 lx, maximum %4 lx, U0 %5 (%6 points, %7 fittings)</translation>
    </message>
    <message>
        <source>  目標 %1 lx に届きません</source>
        <translation>  below the target of %1 lx</translation>
    </message>
</context>
<context>
    <name>CmdLayout</name>
    <message>
        <source>レイアウト: %1
</source>
        <translation>Layout:     %1
</translation>
    </message>
    <message>
        <source>(名前なし)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>大きさ:     %1 x %2
</source>
        <translation>Size:       %1 x %2
</translation>
    </message>
    <message>
        <source>スケール:   1 m あたり %1 単位
</source>
        <translation>Scale:      %1 units per metre
</translation>
    </message>
    <message>
        <source>背景:       %1
</source>
        <translation>Background: %1
</translation>
    </message>
    <message>
        <source>エリア:     %1
</source>
        <translation>Areas:      %1
</translation>
    </message>
    <message>
        <source>シンボル:   %1
</source>
        <translation>Symbols:    %1
</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>  タイプ %1 %2: %3
</source>
        <translation>  Type %1 %2: %3
</translation>
    </message>
    <message>
        <source>  その他の不明なタイプ: %1
</source>
        <translation>  Other, unknown types: %1
</translation>
    </message>
    <message>
        <source>出力ファイルを読み込めませんでした。%1</source>
        <translation>Could not read the export file. %1</translation>
    </message>
    <message>
        <source>出力ファイルが壊れています。 (%1 バイト目: %2)</source>
        <translation>The export file is damaged. (at byte %1: %2)</translation>
    </message>
    <message>
        <source>出力ファイル: %1
</source>
        <translation>Export file:  %1
</translation>
    </message>
    <message>
        <source>大きさ:       %1 x %2
</source>
        <translation>Size:         %1 x %2
</translation>
    </message>
    <message>
        <source>スケール:     1 m あたり %1 単位
</source>
        <translation>Scale:        %1 units per metre
</translation>
    </message>
    <message>
        <source>エリア:       %1
</source>
        <translation>Areas:        %1
</translation>
    </message>
    <message>
        <source>, 線 %1 本</source>
        <translation>, %1 lines</translation>
    </message>
    <message>
        <source>シンボル:     %1
</source>
        <translation>Symbols:      %1
</translation>
    </message>
</context>
<context>
    <name>CmdNew</name>
    <message>
        <source>--preset は 1 から 10 までです。</source>
        <translation>--preset is 1 to 10.</translation>
    </message>
    <message>
        <source>--size は幅 %1 から %2、高さ %1 から %3 ピクセルです。</source>
        <translation>--size is a width of %1 to %2 and a height of %1 to %3 pixels.</translation>
    </message>
    <message>
        <source>白紙</source>
        <translation>blank sheet</translation>
    </message>
    <message>
        <source>PDF %1 ページ</source>
        <translation>PDF page %1</translation>
    </message>
    <message>
        <source>--page と --paper-scale は PDF の図面にだけ使えます。</source>
        <translation>--page and --paper-scale apply to PDF plans only.</translation>
    </message>
    <message>
        <source>単位「%1」はわかりません (mm, cm, m, in, ft)。</source>
        <translation>Unknown unit "%1" (mm, cm, m, in, ft).</translation>
    </message>
    <message>
        <source>図面に単位がありません。--units で指定してください (mm, cm, m, in, ft)。</source>
        <translation>The plan has no unit. Give one with --units (mm, cm, m, in, ft).</translation>
    </message>
    <message>
        <source>画層「%1」は図面にありません。</source>
        <translation>The plan has no layer "%1".</translation>
    </message>
    <message>
        <source>--layers と --units は DXF の図面にだけ使えます。</source>
        <translation>--layers and --units apply to DXF plans only.</translation>
    </message>
    <message>
        <source>フォルダー %1 を作成できません。</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>%1
%2
大きさ %3 x %4 ピクセル (%5)
</source>
        <translation>%1
%2
Size %3 x %4 pixels (%5)
</translation>
    </message>
    <message>
        <source>縮尺 %1 単位/m (図面から)
</source>
        <translation>Scale %1 units/m (from the plan)
</translation>
    </message>
    <message>
        <source>縮尺 %1 単位/m (既定値。スケールツールで合わせてください)
</source>
        <translation>Scale %1 units/m (the default; set it with the scale tool)
</translation>
    </message>
</context>
<context>
    <name>CmdRender</name>
    <message>
        <source>メモリが足りません: %1 × %2 ピクセルの画像を確保できませんでした。</source>
        <translation>Out of memory: could not allocate a picture of %1 × %2 pixels.</translation>
    </message>
</context>
<context>
    <name>CmdSample</name>
    <message>
        <source>間取り図を PNG にできませんでした。</source>
        <translation>Could not write the floor plan as PNG.</translation>
    </message>
</context>
<context>
    <name>CmdSchedule</name>
    <message>
        <source>
照度 (光束法)
</source>
        <translation>
Illuminance (lumen method)
</translation>
    </message>
</context>
<context>
    <name>CmdSheet</name>
    <message>
        <source>注意: 1:%1 ではレイアウトが図面枠に収まらないため、枠の外は描かれません (--scale fit で全体を描きます)。</source>
        <translation>Note: at 1:%1 the layout does not fit in the drawing frame; what lies outside it is not drawn (--scale fit draws all of it).</translation>
    </message>
    <message>
        <source>注意: 配光ファイルのあるシンボルのタイプがないため、照度は描きません。</source>
        <translation>Note: no symbol type has a photometric file, so no illuminance is drawn.</translation>
    </message>
</context>
<context>
    <name>DesignData</name>
    <message>
        <source>ファイルが大きすぎます（上限 16 MiB）</source>
        <translation>the file is too large (limit 16 MiB)</translation>
    </message>
    <message>
        <source>入れ子が深すぎます（上限 %1 段）</source>
        <translation>nested too deeply (limit %1 levels)</translation>
    </message>
    <message>
        <source>JSON として読めません（%1 バイト目）</source>
        <translation>not readable as JSON (at byte %1)</translation>
    </message>
    <message>
        <source>JSON のオブジェクトではありません</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>設計データの形式ではありません</source>
        <translation>not in the design-data format</translation>
    </message>
    <message>
        <source>版の番号がありません</source>
        <translation>no version number</translation>
    </message>
    <message>
        <source>新しい版 (%1) のファイルです</source>
        <translation>a file of a newer version (%1)</translation>
    </message>
    <message>
        <source>器具データが多すぎます（上限 %1）</source>
        <translation>too many fixture entries (limit %1)</translation>
    </message>
    <message>
        <source>部屋データが多すぎます（上限 %1）</source>
        <translation>too many room entries (limit %1)</translation>
    </message>
    <message>
        <source>設計データファイル[%1]はファイルではないため読み込みませんでした。レイアウトは設計データなしで開きます。</source>
        <translation>The design-data file [%1] was not read because it is not a file. The layout opens without design data.</translation>
    </message>
    <message>
        <source>設計データファイル[%1]を読み込めません。%2
レイアウトは設計データなしで開きます。</source>
        <translation>Cannot read the design-data file [%1]. %2
The layout opens without design data.</translation>
    </message>
    <message>
        <source>設計データファイル[%1]が壊れています（%2）。設計データなしで読み込みました。</source>
        <translation>The design-data file [%1] is damaged (%2). It was read without design data.</translation>
    </message>
    <message>
        <source>設計データファイル[%1]が壊れているため（%2）、[%3]に移しました。レイアウトは設計データなしで開きます。</source>
        <translation>The design-data file [%1] is damaged (%2) and was moved to [%3]. The layout opens without design data.</translation>
    </message>
    <message>
        <source>設計データファイル[%1]が壊れています（%2）。移すこともできませんでした。レイアウトは設計データなしで開きます。</source>
        <translation>The design-data file [%1] is damaged (%2) and could not be moved aside. The layout opens without design data.</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>標準入力が空です。</source>
        <translation>Standard input is empty.</translation>
    </message>
</context>
<context>
    <name>DxfReader</name>
    <message>
        <source>DXF ファイルを読み込めません。%1</source>
        <translation>Cannot read the DXF file. %1</translation>
    </message>
    <message>
        <source>DXF ファイルが大きすぎます (%1 MB まで)。</source>
        <translation>The DXF file is too large (up to %1 MB).</translation>
    </message>
    <message>
        <source>バイナリ形式の DXF ファイルには対応していません。テキスト形式で保存し直してください。</source>
        <translation>Binary DXF files are not supported. Please save it again as text (ASCII) DXF.</translation>
    </message>
    <message>
        <source>DXF ファイルが壊れています (%1)。</source>
        <translation>The DXF file is damaged (%1).</translation>
    </message>
    <message>
        <source>DXF ファイルの図形が多すぎます (%1)。</source>
        <translation>The DXF file has too many entities (%1).</translation>
    </message>
    <message>
        <source>ブロックの入れ子が深すぎます (%1 段まで)。</source>
        <translation>Blocks are nested too deeply (up to %1 levels).</translation>
    </message>
    <message>
        <source>ブロック「%1」が自分自身を挿入しています。</source>
        <translation>The block "%1" inserts itself.</translation>
    </message>
    <message>
        <source>DXF ファイルに描画できる図形がありません。</source>
        <translation>The DXF file has nothing that can be drawn.</translation>
    </message>
    <message>
        <source>DXF ファイルの読み込みが %1 秒で終わりませんでした。</source>
        <translation>Reading the DXF file did not finish within %1 seconds.</translation>
    </message>
    <message>
        <source>DXF ファイルの読み込みを中止しました。</source>
        <translation>Reading the DXF file was cancelled.</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 個まで</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>点は %1 個まで</source>
        <translation>up to %1 points</translation>
    </message>
    <message>
        <source>%1 行目が長すぎます (%2 バイトまで)</source>
        <translation>line %1 is too long (up to %2 bytes)</translation>
    </message>
    <message>
        <source>グループコードが読めません</source>
        <translation>a group code cannot be read</translation>
    </message>
    <message>
        <source>途中で切れています</source>
        <translation>cut short</translation>
    </message>
    <message>
        <source>%1 行目: 座標が大きすぎます</source>
        <translation>line %1: a coordinate is too large</translation>
    </message>
    <message>
        <source>数値「%1」が読めません</source>
        <translation>the number "%1" cannot be read</translation>
    </message>
    <message>
        <source>整数「%1」が読めません</source>
        <translation>the integer "%1" cannot be read</translation>
    </message>
    <message>
        <source>長すぎる文字列を %1 バイトで切りました。</source>
        <translation>Strings that were too long were cut at %1 bytes.</translation>
    </message>
    <message>
        <source>セクションの外にデータがあります</source>
        <translation>data outside a section</translation>
    </message>
    <message>
        <source>SECTION がありません</source>
        <translation>SECTION missing</translation>
    </message>
    <message>
        <source>セクション名がありません</source>
        <translation>section name missing</translation>
    </message>
    <message>
        <source>途中で切れています (EOF がありません)</source>
        <translation>cut short (no EOF)</translation>
    </message>
    <message>
        <source>ブロック「%1」が見つかりません。</source>
        <translation>The block "%1" was not found.</translation>
    </message>
    <message>
        <source>HEADER が閉じていません</source>
        <translation>HEADER not closed</translation>
    </message>
    <message>
        <source>TABLES の構造が正しくありません</source>
        <translation>TABLES malformed</translation>
    </message>
    <message>
        <source>画層は 100000 個まで</source>
        <translation>up to 100000 layers</translation>
    </message>
    <message>
        <source>BLOCKS の構造が正しくありません</source>
        <translation>BLOCKS malformed</translation>
    </message>
    <message>
        <source>名前のないブロックがあります</source>
        <translation>a block without a name</translation>
    </message>
    <message>
        <source>図形の構造が正しくありません</source>
        <translation>an entity is malformed</translation>
    </message>
    <message>
        <source>ブロックが閉じていません</source>
        <translation>a block is not closed</translation>
    </message>
    <message>
        <source>ENTITIES の構造が正しくありません</source>
        <translation>ENTITIES malformed</translation>
    </message>
    <message>
        <source>文字列が多すぎるため %1 個目からは描きません。</source>
        <translation>There are too many texts; from the %1th on they are not drawn.</translation>
    </message>
    <message>
        <source>メッシュは読み込みません。</source>
        <translation>Meshes are not read.</translation>
    </message>
    <message>
        <source>3D ポリラインは読み込みません。</source>
        <translation>3D polylines are not read.</translation>
    </message>
    <message>
        <source>配列挿入は %1 個まで</source>
        <translation>up to %1 array copies</translation>
    </message>
    <message>
        <source>ハッチングは読み込みません。</source>
        <translation>Hatches are not read.</translation>
    </message>
    <message>
        <source>ブロックを展開して %1 個まで</source>
        <translation>up to %1 once blocks are expanded</translation>
    </message>
    <message>
        <source>図形を読めません</source>
        <translation>the entities cannot be read</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
</context>
<context>
    <name>EditSession</name>
    <message>
        <source>シンボル配置</source>
        <translation>Place Symbols</translation>
    </message>
    <message>
        <source>シンボル削除</source>
        <translation>Delete Symbols</translation>
    </message>
    <message>
        <source>エリア追加</source>
        <translation>Add Area</translation>
    </message>
    <message>
        <source>エリア編集</source>
        <translation>Edit Area</translation>
    </message>
    <message>
        <source>部屋データ</source>
        <translation>Room Data</translation>
    </message>
    <message>
        <source>エリア削除</source>
        <translation>Delete Area</translation>
    </message>
    <message>
        <source>シンボル移動</source>
        <translation>Move Symbols</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>レイアウトに名前がないため、出力ファイルの名前を決められません。</source>
        <translation>The layout has no name, so the export file cannot be named.</translation>
    </message>
    <message>
        <source>レイアウトの名前「%1」は出力フォルダーのファイル名に使えません。</source>
        <translation>The layout name "%1" cannot be used as a file name in the export folder.</translation>
    </message>
    <message>
        <source>レイアウトの名前「%1」が UTF-8 で 65535 バイトを超えています。</source>
        <translation>The layout name "%1" is longer than 65535 bytes in UTF-8.</translation>
    </message>
    <message>
        <source>レイアウトがありません。</source>
        <translation>There is no layout.</translation>
    </message>
    <message>
        <source>%2 番目のオブジェクトの名前「%1」が UTF-8 で 65535 バイトを超えています。</source>
        <translation>The name "%1" of object %2 is longer than 65535 bytes in UTF-8.</translation>
    </message>
    <message>
        <source>出力フォルダー %1 がありません。</source>
        <translation>The export folder %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 はフォルダーではありません。</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>背景イメージ %1 をコピーできませんでした。%2</source>
        <translation>Could not copy the background image %1. %2</translation>
    </message>
</context>
<context>
    <name>ExportReader</name>
    <message>
        <source>ファイルが途中で終わっています</source>
        <translation>the file ends early</translation>
    </message>
    <message>
        <source>%1の数 %2 がファイルの大きさに合いません</source>
        <translation>the number of %1, %2, does not fit the file's size</translation>
    </message>
    <message>
        <source>出力ファイルではありません</source>
        <translation>not an export file</translation>
    </message>
    <message>
        <source>エリア</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>輪郭の線</source>
        <translation>outline lines</translation>
    </message>
    <message>
        <source>シンボル</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>最後のシンボルの後に %1 バイト残っています</source>
        <translation>%1 bytes left after the last symbol</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>フォルダーです。ファイルを指定して下さい。</source>
        <translation>It is a folder. Please choose a file.</translation>
    </message>
    <message>
        <source>名前付きパイプです。通常のファイルを指定して下さい。</source>
        <translation>It is a named pipe. Please choose a regular file.</translation>
    </message>
    <message>
        <source>デバイスです。通常のファイルを指定して下さい。</source>
        <translation>It is a device. Please choose a regular file.</translation>
    </message>
    <message>
        <source>ソケットです。通常のファイルを指定して下さい。</source>
        <translation>It is a socket. Please choose a regular file.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>%1 を読み込めませんでした。%2</source>
        <translation>Could not read %1. %2</translation>
    </message>
    <message>
        <source>%1 に書き込めませんでした。%2</source>
        <translation>Could not write %1. %2</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>There is not enough free disk space.</translation>
    </message>
    <message>
        <source>アクセスする権限がありません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダーが見つかりません。</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>パスの途中にフォルダーではないものがあります。</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>読み取り専用の場所です。</source>
        <translation>The location is read-only.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>ディスクの読み書き中にエラーが起きました。</source>
        <translation>An error occurred while reading or writing the disk.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>シンボリックリンクの参照が多すぎます。</source>
        <translation>Too many levels of symbolic links.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>ファイルが使用中です。</source>
        <translation>The file is in use.</translation>
    </message>
    <message>
        <source>予期しないエラーが起きました (エラー番号 %1)。</source>
        <translation>An unexpected error occurred (error number %1).</translation>
    </message>
    <message>
        <source>ファイル名に使えない文字が含まれています。</source>
        <translation>The file name contains a character that cannot be used.</translation>
    </message>
    <message>
        <source>標準入力</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>他のユーザーが共有フォルダーに置いたシンボリックリンクです。その先のファイルは置き換えません。</source>
        <translation>It is a symbolic link that another user put in a shared folder. The file it points to is not replaced.</translation>
    </message>
</context>
<context>
    <name>FileView</name>
    <message>
        <source>エリアリスト</source>
        <translation>Area List</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>エリアの編集 (F2)</source>
        <translation>Edit area (F2)</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>エリアの削除 (Delete)</source>
        <translation>Delete area (Delete)</translation>
    </message>
    <message>
        <source>エリアリスト&lt;%1&gt;</source>
        <translation>Area List &lt;%1&gt;</translation>
    </message>
    <message>
        <source>エリア[%1]を削除しますか？</source>
        <translation>Delete the area [%1]?</translation>
    </message>
</context>
<context>
    <name>FixtureDataDlg</name>
    <message>
        <source>器具データ</source>
        <translation>Fixture Data</translation>
    </message>
    <message>
        <source>シンボルのタイプ</source>
        <translation>Symbol type</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>型番</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>ダウンライト</source>
        <translation>Downlight</translation>
    </message>
    <message>
        <source>直管器具</source>
        <translation>Linear fitting</translation>
    </message>
    <message>
        <source>スクエアパネル</source>
        <translation>Square panel</translation>
    </message>
    <message>
        <source>機器 (光なし)</source>
        <translation>Device (no light)</translation>
    </message>
    <message>
        <source>光束</source>
        <translation>Luminous flux</translation>
    </message>
    <message>
        <source>消費電力</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>色温度</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>取付高さ</source>
        <translation>Mounting height</translation>
    </message>
    <message>
        <source>天井高</source>
        <translation>Ceiling height</translation>
    </message>
    <message>
        <source>照明率表</source>
        <translation>Utilisation factors</translation>
    </message>
    <message>
        <source>行追加</source>
        <translation>Add Row</translation>
    </message>
    <message>
        <source>行削除</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>既定値に戻す</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>既定として保存</source>
        <translation>Save as Default</translation>
    </message>
    <message>
        <source>タイプ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>室指数</source>
        <translation>Room index</translation>
    </message>
    <message>
        <source>照明率表の %1 行目の室指数が数ではありません</source>
        <translation>The room index in row %1 of the utilisation factors is not a number</translation>
    </message>
    <message>
        <source>照明率表の %1 行目の照明率が数ではありません</source>
        <translation>The utilisation factor in row %1 is not a number</translation>
    </message>
    <message>
        <source>照明率表は %1 行までです</source>
        <translation>The utilisation factors have at most %1 rows</translation>
    </message>
    <message>
        <source>タイプ %1: %2</source>
        <translation>Type %1: %2</translation>
    </message>
    <message>
        <source>この器具データを新しいレイアウトの既定として保存しました。</source>
        <translation>This fixture data was saved as the default for new layouts.</translation>
    </message>
</context>
<context>
    <name>FixturePhotometry</name>
    <message>
        <source>シンボルのタイプ %1 はありません。</source>
        <translation>There is no symbol type %1.</translation>
    </message>
    <message>
        <source>配光ファイルが大きすぎます (上限 %1 MiB)。</source>
        <translation>The photometric file is too large (limit %1 MiB).</translation>
    </message>
    <message>
        <source>配光ファイル %1 を読み込めませんでした。%2</source>
        <translation>Could not read the photometric file %1. %2</translation>
    </message>
    <message>
        <source>フォルダー %1 を作れませんでした。</source>
        <translation>Could not create the folder %1.</translation>
    </message>
    <message>
        <source>タイプ %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source>%1: 配光ファイルの場所 %2 はレイアウトのフォルダーの外なので読みません。</source>
        <translation>%1: the photometric file %2 lies outside the layout's folder and is not read.</translation>
    </message>
</context>
<context>
    <name>FixtureSchedule</name>
    <message>
        <source>エリア外</source>
        <translation>Outside areas</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>HeaderDialog</name>
    <message>
        <source>縦スクロール</source>
        <translation>Vertical scroll</translation>
    </message>
    <message>
        <source>横スクロール</source>
        <translation>Horizontal scroll</translation>
    </message>
</context>
<context>
    <name>IlluminancePaint</name>
    <message>
        <source>照度 (直接光のみ)</source>
        <translation>Illuminance (direct light only)</translation>
    </message>
    <message>
        <source>%1 lx 以上</source>
        <translation>%1 lx and above</translation>
    </message>
    <message>
        <source>%1 lx 未満</source>
        <translation>below %1 lx</translation>
    </message>
</context>
<context>
    <name>IlluminanceService</name>
    <message>
        <source>照度 (直接光のみ): 配光ファイルのある器具がありません</source>
        <translation>Illuminance (direct light only): no fitting has a photometric file</translation>
    </message>
</context>
<context>
    <name>LayoutFile</name>
    <message>
        <source>%1 バイト目: %2</source>
        <translation>At byte %1: %2</translation>
    </message>
</context>
<context>
    <name>LightingFigures</name>
    <message>
        <source>照度不足</source>
        <translation>Too dark</translation>
    </message>
    <message>
        <source>SHR超過</source>
        <translation>SHR exceeded</translation>
    </message>
    <message>
        <source>縮尺が設定されていないため面積を出せません</source>
        <translation>No scale is set, so the area cannot be measured</translation>
    </message>
    <message>
        <source>面積が0です</source>
        <translation>The area is 0</translation>
    </message>
    <message>
        <source>目標照度がありません</source>
        <translation>No target illuminance</translation>
    </message>
    <message>
        <source>保守率は0より大きく1以下にしてください</source>
        <translation>The maintenance factor must be greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>器具の高さが作業面より高くありません</source>
        <translation>The fittings are not above the working plane</translation>
    </message>
    <message>
        <source>器具の光束がありません</source>
        <translation>The fittings have no luminous flux</translation>
    </message>
    <message>
        <source>照明率を求められません</source>
        <translation>The utilisation factor cannot be found</translation>
    </message>
    <message>
        <source>照明器具がありません</source>
        <translation>No light fittings</translation>
    </message>
    <message>
        <source>エリアがありません</source>
        <translation>No area</translation>
    </message>
    <message>
        <source>縮尺が設定されていないため配置数を出せません</source>
        <translation>No scale is set, so the number of fittings cannot be found</translation>
    </message>
    <message>
        <source>エリアの面積が0です</source>
        <translation>The area's size is 0</translation>
    </message>
    <message>
        <source>このタイプは照明器具ではありません</source>
        <translation>This type is not a light fitting</translation>
    </message>
    <message>
        <source>エリアの部屋データに目標照度がありません</source>
        <translation>The area's room data has no target illuminance</translation>
    </message>
    <message>
        <source>器具データの光束がありません</source>
        <translation>The fixture data has no luminous flux</translation>
    </message>
    <message>
        <source>必要数が一度に配置できる数 (%1) を超えます</source>
        <translation>More fittings are needed than can be placed at once (%1)</translation>
    </message>
    <message>
        <source>この形のエリアでは必要数を満たす配置が見つかりません</source>
        <translation>No placement with enough fittings fits an area of this shape</translation>
    </message>
    <message>
        <source>エリア	面積 m²	目標 lx	配置	必要	平均 lx	W	W/m²	注意
</source>
        <translation>Area	Area m²	Target lx	Placed	Needed	Average lx	W	W/m²	Notes
</translation>
    </message>
    <message>
        <source>合計	%1		%2	%3		%4	%5
</source>
        <translation>Total	%1		%2	%3		%4	%5
</translation>
    </message>
</context>
<context>
    <name>LightingTables</name>
    <message>
        <source>光束、消費電力、色温度、取付高さ、SHR は 0 以上の数にしてください</source>
        <translation>Luminous flux, power, colour temperature, mounting height and SHR must be numbers of 0 or more</translation>
    </message>
    <message>
        <source>照明器具の光束は 0 より大きくしてください</source>
        <translation>A light fitting's luminous flux must be greater than 0</translation>
    </message>
    <message>
        <source>照明率表の室指数は 0 より大きく、小さい順に並べてください</source>
        <translation>The room indices must be greater than 0 and in increasing order</translation>
    </message>
    <message>
        <source>照明率表の各列には室指数と同じ数の値が必要です</source>
        <translation>Each column of utilisation factors needs as many values as there are room indices</translation>
    </message>
    <message>
        <source>照明率は 0 より大きく 1 以下にしてください</source>
        <translation>Utilisation factors must be greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>反射率は 0 以上 1 未満にしてください</source>
        <translation>Reflectances must be at least 0 and less than 1</translation>
    </message>
    <message>
        <source>目標照度は 0 以上にしてください</source>
        <translation>The target illuminance must be 0 or more</translation>
    </message>
    <message>
        <source>高さは 0 以上にしてください</source>
        <translation>Heights must be 0 or more</translation>
    </message>
    <message>
        <source>作業面は天井より低くしてください</source>
        <translation>The working plane must be below the ceiling</translation>
    </message>
    <message>
        <source>保守率は 0 より大きく 1 以下にしてください</source>
        <translation>The maintenance factor must be greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>事務室</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>事務室 (JIS)</source>
        <translation>Office (JIS)</translation>
    </message>
    <message>
        <source>会議室</source>
        <translation>Meeting room</translation>
    </message>
    <message>
        <source>設計室・製図室</source>
        <translation>Design and drawing office</translation>
    </message>
    <message>
        <source>廊下・通路</source>
        <translation>Corridor</translation>
    </message>
    <message>
        <source>階段</source>
        <translation>Stairs</translation>
    </message>
    <message>
        <source>倉庫</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>倉庫 (常時使用)</source>
        <translation>Storage (in constant use)</translation>
    </message>
    <message>
        <source>出入口</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>エントランス</source>
        <translation>Entrance hall</translation>
    </message>
    <message>
        <source>便所・洗面所</source>
        <translation>Toilets and washrooms</translation>
    </message>
    <message>
        <source>EN 12464-1 事務所: 筆記・読書・データ処理</source>
        <translation>EN 12464-1 offices: writing, typing, reading, data processing</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 事務所: 事務室</source>
        <translation>JIS Z 9110:2010 offices: office room</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 / EN 12464-1 会議室</source>
        <translation>JIS Z 9110:2010 / EN 12464-1 conference and meeting rooms</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 設計室・製図室 / EN 12464-1 製図</source>
        <translation>JIS Z 9110:2010 design and drawing offices / EN 12464-1 technical drawing</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 / EN 12464-1 通路</source>
        <translation>JIS Z 9110:2010 / EN 12464-1 circulation areas and corridors</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 / EN 12464-1 階段</source>
        <translation>JIS Z 9110:2010 / EN 12464-1 stairs</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 倉庫 / EN 12464-1 倉庫・貯蔵室</source>
        <translation>JIS Z 9110:2010 storage / EN 12464-1 stores and stock rooms</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 倉庫 (常時使用する場合)</source>
        <translation>JIS Z 9110:2010 storage (in constant use)</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 出入口</source>
        <translation>JIS Z 9110:2010 entrances</translation>
    </message>
    <message>
        <source>目安 (規格の値ではありません)</source>
        <translation>A guide value (not from a standard)</translation>
    </message>
    <message>
        <source>JIS Z 9110:2010 / EN 12464-1 便所</source>
        <translation>JIS Z 9110:2010 / EN 12464-1 toilets</translation>
    </message>
</context>
<context>
    <name>LineSpacingGroup</name>
    <message>
        <source>間隔入力</source>
        <translation>By Spacing</translation>
    </message>
    <message>
        <source>間隔で配置</source>
        <translation>Place by spacing</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>配置数</source>
        <translation>Fittings placed</translation>
    </message>
    <message>
        <source>配置数が多すぎます。%1個までにしてください</source>
        <translation>Too many symbols. Place at most %1.</translation>
    </message>
    <message>
        <source>レイアウトのスケールが正しくないため、間隔では配置できません。スケールを設定してください</source>
        <translation>The layout's scale is not valid, so symbols cannot be placed by spacing. Please set the scale.</translation>
    </message>
    <message>
        <source>配置数: - (スケールが正しくありません)</source>
        <translation>Symbols: - (the scale is not valid)</translation>
    </message>
    <message>
        <source>配置数: %1 (多すぎます)</source>
        <translation>Symbols: %1 (too many)</translation>
    </message>
    <message>
        <source>配置数: %1</source>
        <translation>Fittings: %1</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>レイアウトファイルを読み込めませんでした。%1</source>
        <translation>Could not read the layout file. %1</translation>
    </message>
    <message>
        <source>出力を書き込めませんでした。%1</source>
        <translation>Could not write the output. %1</translation>
    </message>
    <message>
        <source>メモリが足りません。
</source>
        <translation>Out of memory.
</translation>
    </message>
    <message>
        <source>%1 × %2 ピクセルの画像を PNG にできませんでした。</source>
        <translation>Could not write the picture of %1 × %2 pixels as PNG.</translation>
    </message>
    <message>
        <source>使い方: halvo [--lang ja|en] info [--json] FILE.hed|FILE.hve
        halvo resave IN.hed OUT.hed
        halvo export IN.hed DIR
        halvo render IN.hed OUT.png [--zoom Z] [--max-pixels N] [--compression N] [--snap-marks] [--no-grid] [--no-background]
        halvo schedule IN.hed [--csv|--json]
        halvo calc IN.hed [--area NAME] [--lux E] [--flux LM] [--uf UF] [--mf MF] [--json]
        halvo sheet IN.hed OUT.pdf [--paper A4|A3|A2|A1|A0] [--landscape|--portrait] [--scale N|fit] [--grid|--no-grid] [--areas] [--illuminance]
        halvo illuminance IN.hed [--photometry TYPE=FILE]... [--mounting-height M] [--work-plane M] [--at X_MM,Y_MM]... [--png OUT.png] [--json]
        (IN.hed を - にすると標準入力から読みます)
        halvo sample office|warehouse OUT.hed
        halvo new NAME_NN [--preset N | --size WxH | --from FILE [--page P] [--paper-scale N] [--layers A,B] [--units mm|cm|m|in|ft]]
        halvo --help | --version
</source>
        <translation>Usage: halvo [--lang ja|en] info [--json] FILE.hed|FILE.hve
        halvo resave IN.hed OUT.hed
        halvo export IN.hed DIR
        halvo render IN.hed OUT.png [--zoom Z] [--max-pixels N] [--compression N] [--snap-marks] [--no-grid] [--no-background]
        halvo schedule IN.hed [--csv|--json]
        halvo calc IN.hed [--area NAME] [--lux E] [--flux LM] [--uf UF] [--mf MF] [--json]
        halvo sheet IN.hed OUT.pdf [--paper A4|A3|A2|A1|A0] [--landscape|--portrait] [--scale N|fit] [--grid|--no-grid] [--areas] [--illuminance]
        halvo illuminance IN.hed [--photometry TYPE=FILE]... [--mounting-height M] [--work-plane M] [--at X_MM,Y_MM]... [--png OUT.png] [--json]
        (IN.hed as - reads standard input)
        halvo sample office|warehouse OUT.hed
        halvo new NAME_NN [--preset N | --size WxH | --from FILE [--page P] [--paper-scale N] [--layers A,B] [--units mm|cm|m|in|ft]]
        halvo --help | --version
</translation>
    </message>
    <message>
        <source>
  info     レイアウトファイルの概要を表示します (--json では文書全体を JSON で)。
           出力ファイル (.hve) なら、その中身を表示します
  resave   エディターと同じように開き、同じように保存し直します
  export   DIR/&lt;名前&gt;.hve と DIR/&lt;名前&gt;.hvi を書き出します
  render   エディターのビューと同じ絵を PNG に描きます
  schedule エリアごと、タイプごとの器具の数 (--csv は器具リストの CSV、--json は JSON)
  calc     エリアごとの光束法の数字: 面積、目標照度、配置数、必要数、平均照度、W、W/m²
           (--lux --flux --uf --mf は設計データを変えずにその値で計算します)
  sheet    縮尺どおりの図面 (表題欄、スケールバー、凡例、器具表つき) を PDF に書き出します
  sample   サンプルのレイアウトと、その間取り図の画像を書き出します
  illuminance エリアごとの照度 (直接光のみ) と指定した点の照度、--png で照度の色分け図
  new      ./Layout に新しいレイアウトを作ります (画像、PDF、DXF の図面も背景に)

  --lang   メッセージの言語 (既定は LANG / LC_MESSAGES に従います)

終了コード: 0 成功、1 失敗、2 使い方の誤り。
</source>
        <translation>
  info     shows a summary of a layout file (--json: the whole document as JSON);
           of an export file (.hve), what it holds
  resave   opens and saves again just as the editor does
  export   writes DIR/&lt;name&gt;.hve and DIR/&lt;name&gt;.hvi
  render   draws the editor's view as a PNG
  schedule the fittings per area and type (--csv: the fixture list's CSV, --json: JSON)
  calc     the lumen method per area: area, target, placed, needed, average illuminance, W, W/m²
           (--lux --flux --uf --mf compute with those values, leaving the design data alone)
  sheet    writes a drawing to scale (title block, scale bar, legend, fixture schedule) as PDF
  sample   writes a sample layout and the picture of its floor plan
  illuminance the direct illuminance per area and at given points, --png a false-colour plan
  new      makes a new layout in ./Layout (also over an image, PDF or DXF plan)

  --lang   the language of the messages (by default as LANG / LC_MESSAGES say)

Exit status: 0 success, 1 failure, 2 usage error.
</translation>
    </message>
    <message>
        <source>%1 は出力ファイル (.hve) です。このコマンドはレイアウトファイル (.hed) を読みます。出力ファイルの中身は halvo info で表示できます。</source>
        <translation>%1 is an export file (.hve). This command reads layout files (.hed). halvo info shows what an export file holds.</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>ドキュメントの保存に失敗しました。</source>
        <translation>The document could not be saved.</translation>
    </message>
    <message>
        <source>[%1]はレイアウトファイル(*.hed)ではありません.</source>
        <translation>[%1] is not a layout file (*.hed).</translation>
    </message>
    <message>
        <source>%1 を開けませんでした。
%2</source>
        <translation>Could not open %1.
%2</translation>
    </message>
    <message>
        <source>背景ファイル[%1]が見つかりません</source>
        <translation>Background file [%1] not found</translation>
    </message>
    <message>
        <source>[%1]は既に開いています。</source>
        <translation>[%1] is already open.</translation>
    </message>
    <message>
        <source>レイアウトを出力できませんでした。
%1</source>
        <translation>Could not export the layout.
%1</translation>
    </message>
    <message>
        <source>%1 への変更を保存しますか?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>出力しました: %1 (%2 ファイル)</source>
        <translation>Exported: %1 (%2 files)</translation>
    </message>
</context>
<context>
    <name>MessageService</name>
    <message>
        <source>Halvo レイアウト ファイル</source>
        <translation>Halvo layout files</translation>
    </message>
    <message>
        <source>Halvo 出力ファイル</source>
        <translation>Halvo export files</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
</context>
<context>
    <name>NewLayout</name>
    <message>
        <source>直接入力</source>
        <translation>Enter directly</translation>
    </message>
    <message>
        <source>有効なlayoutの名前を入力して下さい.</source>
        <translation>Please enter a valid layout name.</translation>
    </message>
    <message>
        <source>[%1]の名前も持つlayoutが既に使用中です.</source>
        <translation>A layout named [%1] is already in use.</translation>
    </message>
    <message>
        <source>イメージファイルを選んでください.</source>
        <translation>Please choose an image file.</translation>
    </message>
    <message>
        <source>イメージファイルを探すことが出来ません.</source>
        <translation>The image file cannot be found.</translation>
    </message>
    <message>
        <source>有効なイメージファイルではありません</source>
        <translation>Not a valid image file</translation>
    </message>
    <message>
        <source>背景ファイル[%1]を保存できません.</source>
        <translation>Cannot save the background file [%1].</translation>
    </message>
    <message>
        <source>新しいレイアウトファイルを作成できません</source>
        <translation>Cannot create the new layout file</translation>
    </message>
    <message>
        <source>PNG イメージを作成できません。</source>
        <translation>Cannot create the PNG image.</translation>
    </message>
    <message>
        <source>図面を読み込めません。</source>
        <translation>Cannot read the plan.</translation>
    </message>
</context>
<context>
    <name>NewLayoutDlg</name>
    <message>
        <source>新規レイアウト</source>
        <translation>New Layout</translation>
    </message>
    <message>
        <source>レイアウト名</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>レイアウト名 &lt;00-31&gt;</source>
        <translation>Layout name &lt;00-31&gt;</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>イメージファイルなし</source>
        <translation>No image file</translation>
    </message>
    <message>
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>イメージファイル読み込み</source>
        <translation>Load image file</translation>
    </message>
    <message>
        <source>イメージファイル</source>
        <translation>Image file</translation>
    </message>
    <message>
        <source>イメージファイルを選ぶ</source>
        <translation>Choose an image file</translation>
    </message>
    <message>
        <source>図面を読み込んでいます…</source>
        <translation>Reading the plan…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>図面の読み込み</source>
        <translation>Reading the plan</translation>
    </message>
    <message>
        <source>図面</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>図面の縮尺 1:</source>
        <translation>Plan scale 1:</translation>
    </message>
    <message>
        <source>図面の縮尺</source>
        <translation>Plan scale</translation>
    </message>
    <message>
        <source>図面の縮尺 1:N</source>
        <translation>Plan scale 1:N</translation>
    </message>
    <message>
        <source>ページの縮図</source>
        <translation>Page preview</translation>
    </message>
    <message>
        <source>画層</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>単位を選んでください</source>
        <translation>Choose the units</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.jpeg *.png *.pdf *.dxf *.BMP *.JPG *.JPEG *.PNG *.PDF *.DXF);;BMP(*.bmp *.BMP);;JPG(*.jpg *.jpeg *.JPG *.JPEG);;PNG(*.png *.PNG);;PDF(*.pdf *.PDF);;DXF(*.dxf *.DXF);;すべてのファイル (*)</source>
        <translation>Image File (*.bmp *.jpg *.jpeg *.png *.pdf *.dxf *.BMP *.JPG *.JPEG *.PNG *.PDF *.DXF);;BMP(*.bmp *.BMP);;JPG(*.jpg *.jpeg *.JPG *.JPEG);;PNG(*.png *.PNG);;PDF(*.pdf *.PDF);;DXF(*.dxf *.DXF);;All Files (*)</translation>
    </message>
    <message>
        <source>作成される大きさ</source>
        <translation>Size to be made</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>  (この大きさのまま)</source>
        <translation>  (kept at this size)</translation>
    </message>
</context>
<context>
    <name>NewSymbol</name>
    <message>
        <source>シンボル</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>タイプ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
</context>
<context>
    <name>Photometry</name>
    <message>
        <source>配光ファイルが大きすぎます (上限 %1 MiB)。</source>
        <translation>The photometric file is too large (limit %1 MiB).</translation>
    </message>
    <message>
        <source>配光ファイルの %1 行目が長すぎます (上限 %2 文字)。</source>
        <translation>Line %1 of the photometric file is too long (limit %2 characters).</translation>
    </message>
    <message>
        <source>配光ファイルが途中で終わっています (%1 行目のあと)。</source>
        <translation>The photometric file ends early (after line %1).</translation>
    </message>
    <message>
        <source>配光ファイルの %1 行目の「%2」は数値として読めません。</source>
        <translation>"%2" in line %1 of the photometric file is not a number.</translation>
    </message>
    <message>
        <source>配光ファイルの%1の数 %2 は読めません (上限 %3)。</source>
        <translation>The photometric file's number of %1, %2, cannot be read (limit %3).</translation>
    </message>
    <message>
        <source>配光ファイルの光度値に負の値か大きすぎる値 (上限 %1) があります。</source>
        <translation>The photometric file has a negative or too large intensity (limit %1).</translation>
    </message>
    <message>
        <source>配光から求めた光束 %1 lm がランプ光束 %2 lm を %3 % 上回っています。</source>
        <translation>The flux found from the distribution, %1 lm, exceeds the lamp flux of %2 lm by %3 %.</translation>
    </message>
    <message>
        <source>配光から求めた光束 %1 lm が記載の器具光束 %2 lm と %3 % 違います。</source>
        <translation>The flux found from the distribution, %1 lm, differs from the stated fitting flux of %2 lm by %3 %.</translation>
    </message>
    <message>
        <source>別ファイルの TILT (%1) は読まず、傾きなしとして扱います。</source>
        <translation>The TILT in another file (%1) is not read; the fitting is taken as untilted.</translation>
    </message>
    <message>
        <source>IES ファイルに TILT= の行がありません。</source>
        <translation>The IES file has no TILT= line.</translation>
    </message>
    <message>
        <source>傾き角</source>
        <translation>tilt angles</translation>
    </message>
    <message>
        <source>IES ファイルの TILT の値 %1 は範囲外です (%2 行目)。</source>
        <translation>The TILT value %1 of the IES file is out of range (line %2).</translation>
    </message>
    <message>
        <source>ランプ</source>
        <translation>lamps</translation>
    </message>
    <message>
        <source>IES ファイルのランプ光束 %1 は読めません (正の値、絶対測光は -1)。</source>
        <translation>The lamp flux %1 of the IES file cannot be read (a positive value, or -1 for absolute photometry).</translation>
    </message>
    <message>
        <source>IES ファイルの光度の倍率 %1 は読めません。</source>
        <translation>The candela multiplier %1 of the IES file cannot be read.</translation>
    </message>
    <message>
        <source>鉛直角</source>
        <translation>vertical angles</translation>
    </message>
    <message>
        <source>水平角</source>
        <translation>horizontal angles</translation>
    </message>
    <message>
        <source>配光ファイルの光度値が多すぎます (上限 %1)。</source>
        <translation>The photometric file has too many intensities (limit %1).</translation>
    </message>
    <message>
        <source>IES ファイルの測光の種類 %1 には対応していません (タイプ C の 1 だけ)。</source>
        <translation>Photometric type %1 of the IES file is not supported (only 1, type C).</translation>
    </message>
    <message>
        <source>IES ファイルの安定器係数 %1 は読めません。</source>
        <translation>The ballast factor %1 of the IES file cannot be read.</translation>
    </message>
    <message>
        <source>IES ファイルの鉛直角は 0° から 180° の間で増えていく必要があります。</source>
        <translation>The vertical angles of an IES file must increase within 0° to 180°.</translation>
    </message>
    <message>
        <source>IES ファイルの水平角は 0° から 360° の間で増えていく必要があります。</source>
        <translation>The horizontal angles of an IES file must increase within 0° to 360°.</translation>
    </message>
    <message>
        <source>IES ファイルの水平角 %1° から %2° の対称性には対応していません。</source>
        <translation>The symmetry of horizontal angles from %1° to %2° in the IES file is not supported.</translation>
    </message>
    <message>
        <source>EULUMDAT ファイルの対称性 Isym %1 は読めません (0 から 4)。</source>
        <translation>The symmetry Isym %1 of the EULUMDAT file cannot be read (0 to 4).</translation>
    </message>
    <message>
        <source>C 面</source>
        <translation>C planes</translation>
    </message>
    <message>
        <source>γ 角</source>
        <translation>γ angles</translation>
    </message>
    <message>
        <source>EULUMDAT ファイルの器具効率 %1 % は読めません。</source>
        <translation>The light output ratio %1 % of the EULUMDAT file cannot be read.</translation>
    </message>
    <message>
        <source>ランプセット</source>
        <translation>lamp sets</translation>
    </message>
    <message>
        <source>EULUMDAT ファイルのランプの数 %1 か光束 %2 lm が読めません。</source>
        <translation>The number of lamps %1 or the flux %2 lm of the EULUMDAT file cannot be read.</translation>
    </message>
    <message>
        <source>EULUMDAT ファイルの C 角は 0° から増えていく必要があります。</source>
        <translation>The C angles of a EULUMDAT file must increase from 0°.</translation>
    </message>
    <message>
        <source>EULUMDAT ファイルの γ 角は 0° から 180° の間で増えていく必要があります。</source>
        <translation>The γ angles of a EULUMDAT file must increase within 0° to 180°.</translation>
    </message>
    <message>
        <source>配光ファイル %1 が大きすぎます (上限 %2 MiB)。</source>
        <translation>The photometric file %1 is too large (limit %2 MiB).</translation>
    </message>
    <message>
        <source>配光ファイル %1 を読み込めませんでした。%2</source>
        <translation>Could not read the photometric file %1. %2</translation>
    </message>
</context>
<context>
    <name>PlanImport</name>
    <message>
        <source>パスワードで保護された PDF ファイルは読み込めません。</source>
        <translation>Password-protected PDF files cannot be read.</translation>
    </message>
    <message>
        <source>PDF ファイルを開けません。</source>
        <translation>Cannot open the PDF file.</translation>
    </message>
    <message>
        <source>PDF を読む部品が見つかりません: %1</source>
        <translation>The part that reads PDF files is missing: %1</translation>
    </message>
    <message>
        <source>PDF ファイルが壊れています。</source>
        <translation>The PDF file is damaged.</translation>
    </message>
    <message>
        <source>PDF ファイルが大きすぎます (%1 MB まで)。</source>
        <translation>The PDF file is too large (up to %1 MB).</translation>
    </message>
    <message>
        <source>PDF ファイルにページがありません。</source>
        <translation>The PDF file has no pages.</translation>
    </message>
    <message>
        <source>PDF のページの大きさが正しくありません。</source>
        <translation>The PDF page size is not valid.</translation>
    </message>
    <message>
        <source>図面の単位がわかりません。単位 (mm, cm, m, inch, feet) を選んでください。</source>
        <translation>The plan's units are not known. Please choose the units (mm, cm, m, inch, feet).</translation>
    </message>
    <message>
        <source>選んだ画層に描画できる図形がありません。</source>
        <translation>The chosen layers have nothing that can be drawn.</translation>
    </message>
    <message>
        <source>図面が大きすぎます (%1 m × %2 m)。幅 %3 m、高さ %4 m までの図面にしてください。</source>
        <translation>The plan is too large (%1 m × %2 m). Plans may be up to %3 m wide and %4 m high.</translation>
    </message>
    <message>
        <source>背景イメージを作成できません。</source>
        <translation>Cannot create the background image.</translation>
    </message>
    <message>
        <source>読み込みを中止しました。</source>
        <translation>Reading was cancelled.</translation>
    </message>
    <message>
        <source>PDF にページ %1 はありません (%2 ページまで)。</source>
        <translation>The PDF has no page %1 (it has %2 pages).</translation>
    </message>
    <message>
        <source>縮尺 1:%1 ではページが大きすぎます。</source>
        <translation>At 1:%1 the page is too large.</translation>
    </message>
    <message>
        <source>PDF のページを描画できません。</source>
        <translation>Cannot draw the PDF page.</translation>
    </message>
</context>
<context>
    <name>PlanSheet</name>
    <message>
        <source>所有者</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>文書種類</source>
        <translation>Document type</translation>
    </message>
    <message>
        <source>尺度</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>表題</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>図面番号</source>
        <translation>Drawing number</translation>
    </message>
    <message>
        <source>作成者</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>承認者</source>
        <translation>Approved by</translation>
    </message>
    <message>
        <source>発行日</source>
        <translation>Date of issue</translation>
    </message>
    <message>
        <source>改訂</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>シート</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>凡例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>記号</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>シンボルはありません</source>
        <translation>No symbols</translation>
    </message>
    <message>
        <source>器具表</source>
        <translation>Fixture Schedule</translation>
    </message>
    <message>
        <source>器具表 (続き)</source>
        <translation>Fixture Schedule (continued)</translation>
    </message>
    <message>
        <source>ほか %1 行は省略しました</source>
        <translation>%1 more rows left out</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>印刷先に描けませんでした。</source>
        <translation>Could not draw on the printer.</translation>
    </message>
    <message>
        <source>次のページを始められませんでした。</source>
        <translation>Could not start the next page.</translation>
    </message>
    <message>
        <source>印刷を終えられませんでした。</source>
        <translation>Could not finish printing.</translation>
    </message>
    <message>
        <source>PDF を作れませんでした。</source>
        <translation>Could not create the PDF.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>回復データのファイルがありません。</source>
        <translation>The recovery file is missing.</translation>
    </message>
    <message>
        <source>回復データが通常のファイルではありません。</source>
        <translation>The recovery data is not a regular file.</translation>
    </message>
    <message>
        <source>回復データが大きすぎます。</source>
        <translation>The recovery data is too large.</translation>
    </message>
    <message>
        <source>回復データが途中で切れています。</source>
        <translation>The recovery data is cut short.</translation>
    </message>
    <message>
        <source>回復データを読めません。</source>
        <translation>The recovery data cannot be read.</translation>
    </message>
    <message>
        <source>回復データが壊れています。</source>
        <translation>The recovery data is damaged.</translation>
    </message>
    <message>
        <source>フォルダがシンボリックリンクです。</source>
        <translation>The folder is a symbolic link.</translation>
    </message>
    <message>
        <source>フォルダではありません。</source>
        <translation>It is not a folder.</translation>
    </message>
    <message>
        <source>フォルダが他のユーザーのものです。</source>
        <translation>The folder belongs to another user.</translation>
    </message>
    <message>
        <source>回復情報がありません。</source>
        <translation>The recovery information is missing.</translation>
    </message>
    <message>
        <source>回復情報が大きすぎます。</source>
        <translation>The recovery information is too large.</translation>
    </message>
    <message>
        <source>回復情報を読めません。</source>
        <translation>The recovery information cannot be read.</translation>
    </message>
    <message>
        <source>回復情報が壊れています。</source>
        <translation>The recovery information is damaged.</translation>
    </message>
    <message>
        <source>この版のエディタでは読めない回復情報です。</source>
        <translation>This version of the editor cannot read the recovery information.</translation>
    </message>
    <message>
        <source>回復用フォルダをロックできません。</source>
        <translation>The recovery folder cannot be locked.</translation>
    </message>
    <message>
        <source>回復用フォルダを使えません。</source>
        <translation>The recovery folder cannot be used.</translation>
    </message>
    <message>
        <source>レイアウトファイルの名前が正しくありません。</source>
        <translation>The layout file's name is not valid.</translation>
    </message>
    <message>
        <source>元のレイアウトファイルには回復データを書きません。</source>
        <translation>Recovery data is never written over the original layout file.</translation>
    </message>
    <message>
        <source>この回復データは消せません。</source>
        <translation>This recovery data cannot be removed.</translation>
    </message>
    <message>
        <source>回復データを消せませんでした。</source>
        <translation>Could not remove the recovery data.</translation>
    </message>
    <message>
        <source>回復データを移せませんでした。</source>
        <translation>Could not move the recovery data.</translation>
    </message>
    <message>
        <source>回復データを保存できません: %1</source>
        <translation>Cannot save recovery data: %1</translation>
    </message>
    <message>
        <source>%1 の回復データを保存できませんでした: %2</source>
        <translation>Could not save recovery data for %1: %2</translation>
    </message>
</context>
<context>
    <name>RenderLimit</name>
    <message>
        <source>画像が大きすぎます: %1 × %2 ピクセルは PNG の一辺の上限 %3 ピクセルを超えています。--zoom で倍率を下げて下さい。</source>
        <translation>The picture is too large: %1 × %2 pixels exceeds the PNG limit of %3 pixels a side. Lower the zoom with --zoom.</translation>
    </message>
    <message>
        <source>画像が大きすぎます: %1 × %2 ピクセル (%3 メガピクセル) は上限の %4 メガピクセルを超えています。--zoom で倍率を下げるか、--max-pixels で上限を上げて下さい。</source>
        <translation>The picture is too large: %1 × %2 pixels (%3 megapixels) exceeds the limit of %4 megapixels. Lower the zoom with --zoom or raise the limit with --max-pixels.</translation>
    </message>
</context>
<context>
    <name>RibbonBar</name>
    <message>
        <source>アプリケーション ボタン</source>
        <translation>Application button</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>「%1」パネルを開きます。</source>
        <translation>Opens the "%1" panel.</translation>
    </message>
</context>
<context>
    <name>RibbonTable</name>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>レイアウト</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>デフォルト</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>スケール</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>シンボル</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>エリア</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>単体配置</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>直線配置</source>
        <translation>Along Line</translation>
    </message>
    <message>
        <source>格子配置</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>エリア配置</source>
        <translation>Fill Area</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>垂直、水平線</source>
        <translation>Vertical, Horizontal</translation>
    </message>
    <message>
        <source>円弧</source>
        <translation>Arc</translation>
    </message>
    <message>
        <source>四角</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>イメージ</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>グリッド</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>スナップ</source>
        <translation>Snap</translation>
    </message>
    <message>
        <source>照度</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>セットアップ</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>器具データ</source>
        <translation>Fixture Data</translation>
    </message>
    <message>
        <source>照度基準</source>
        <translation>Room Types</translation>
    </message>
    <message>
        <source>ズーム</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>ウィンドウ</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>エリアリスト</source>
        <translation>Area List</translation>
    </message>
    <message>
        <source>器具リスト</source>
        <translation>Fixture List</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>出力</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>PDF出力</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>シンボル選択</source>
        <translation>Select Symbols</translation>
    </message>
    <message>
        <source>エリア選択</source>
        <translation>Select Areas</translation>
    </message>
    <message>
        <source>シンボルも移動</source>
        <translation>Move Symbols Too</translation>
    </message>
    <message>
        <source>エリア名</source>
        <translation>Area name</translation>
    </message>
</context>
<context>
    <name>RibbonTips</name>
    <message>
        <source>レイアウトの新規作成、開く、閉じる、保存、出力、印刷、PDF 出力を選びます。</source>
        <translation>Create, open, close, save, export, print or export a layout as PDF.</translation>
    </message>
    <message>
        <source>新しいレイアウトを作成します。</source>
        <translation>Creates a new layout.</translation>
    </message>
    <message>
        <source>Layout フォルダーのレイアウト ファイルを開きます。</source>
        <translation>Opens a layout file of the Layout folder.</translation>
    </message>
    <message>
        <source>作業中のレイアウトを閉じます。</source>
        <translation>Closes the current layout.</translation>
    </message>
    <message>
        <source>作業中のレイアウトを上書き保存します。</source>
        <translation>Saves the current layout.</translation>
    </message>
    <message>
        <source>作業中のレイアウトを出力ファイルにしてフォルダーへ書き出します。</source>
        <translation>Exports the current layout to a folder as an export file.</translation>
    </message>
    <message>
        <source>用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を印刷します。</source>
        <translation>Prints a drawing with title block, legend and fixture schedule at a chosen paper and scale.</translation>
    </message>
    <message>
        <source>用紙と縮尺を選んで、表題欄、凡例、器具表つきの図面を PDF ファイルに書き出します。</source>
        <translation>Writes a drawing with title block, legend and fixture schedule at a chosen paper and scale to a PDF file.</translation>
    </message>
    <message>
        <source>既定のモードに戻ります。</source>
        <translation>Returns to the default mode.</translation>
    </message>
    <message>
        <source>基準線を引いて、レイアウトの実寸を設定します。</source>
        <translation>Draws a reference line to set the layout's real size.</translation>
    </message>
    <message>
        <source>照明シンボルを配置するモードにします。</source>
        <translation>Switches to placing lighting symbols.</translation>
    </message>
    <message>
        <source>エリアを描くモードにします。</source>
        <translation>Switches to drawing areas.</translation>
    </message>
    <message>
        <source>配置したシンボルを選んで、移動、複写、回転、削除します。</source>
        <translation>Selects placed symbols to move, copy, rotate or delete them.</translation>
    </message>
    <message>
        <source>シンボルを 1 つずつ配置します。</source>
        <translation>Places symbols one at a time.</translation>
    </message>
    <message>
        <source>線に沿ってシンボルを等間隔に配置します。</source>
        <translation>Places symbols evenly along a line.</translation>
    </message>
    <message>
        <source>行と列の格子状にシンボルを配置します。</source>
        <translation>Places symbols in a grid of rows and columns.</translation>
    </message>
    <message>
        <source>四角で囲んだシンボルを削除します。</source>
        <translation>Deletes the symbols inside a rectangle.</translation>
    </message>
    <message>
        <source>クリックしたエリアに、間隔を指定してシンボルを敷き詰めます。</source>
        <translation>Fills the clicked area with symbols at a given spacing.</translation>
    </message>
    <message>
        <source>直線でエリアの輪郭を描きます。</source>
        <translation>Draws an area's outline from straight lines.</translation>
    </message>
    <message>
        <source>垂直線と水平線でエリアの輪郭を描きます。</source>
        <translation>Draws an area's outline from vertical and horizontal lines.</translation>
    </message>
    <message>
        <source>円弧でエリアの輪郭を描きます。</source>
        <translation>Draws an area's outline from arcs.</translation>
    </message>
    <message>
        <source>四角形のエリアを描きます。</source>
        <translation>Draws a rectangular area.</translation>
    </message>
    <message>
        <source>背景イメージの表示を切り替えます。</source>
        <translation>Shows or hides the background image.</translation>
    </message>
    <message>
        <source>グリッドの表示を切り替えます。</source>
        <translation>Shows or hides the grid.</translation>
    </message>
    <message>
        <source>スナップ マークの表示を切り替えます。</source>
        <translation>Shows or hides the snap marks.</translation>
    </message>
    <message>
        <source>配光ファイルから求めた直接光の照度を色分けと等照度線で表示します。</source>
        <translation>Shows the direct illuminance from the photometric files in colour bands and isolux lines.</translation>
    </message>
    <message>
        <source>グリッドの間隔、線の種類、色を設定します。</source>
        <translation>Sets the grid's spacing, line style and colour.</translation>
    </message>
    <message>
        <source>シンボルのタイプごとに光束、消費電力、照明率表などの器具データを設定します。</source>
        <translation>Sets the fixture data per symbol type: luminous flux, power, utilisation factors and more.</translation>
    </message>
    <message>
        <source>部屋の種類ごとの目標照度とその出典の表を編集します。</source>
        <translation>Edits the table of room types with their target illuminance and its source.</translation>
    </message>
    <message>
        <source>表示を拡大します。</source>
        <translation>Zooms in.</translation>
    </message>
    <message>
        <source>表示を縮小します。</source>
        <translation>Zooms out.</translation>
    </message>
    <message>
        <source>表示倍率を 100 % に戻します。</source>
        <translation>Returns the zoom to 100 %.</translation>
    </message>
    <message>
        <source>エリアリスト ペインの表示を切り替えます。</source>
        <translation>Shows or hides the Area List pane.</translation>
    </message>
    <message>
        <source>エリアごとの器具の数を示す器具リスト ペインの表示を切り替えます。</source>
        <translation>Shows or hides the Fixture List pane with the fittings of each area.</translation>
    </message>
    <message>
        <source>直前の操作を取り消します。</source>
        <translation>Undoes the last action.</translation>
    </message>
    <message>
        <source>取り消した操作をやり直します。</source>
        <translation>Redoes the action undone.</translation>
    </message>
    <message>
        <source>このプログラムのバージョンです。</source>
        <translation>The version of this program.</translation>
    </message>
    <message>
        <source>作業中のレイアウトの表示倍率です。</source>
        <translation>The zoom of the current layout.</translation>
    </message>
    <message>
        <source>動かすと表示倍率が 10 % から 400 % の間で変わります。</source>
        <translation>Move it to change the zoom between 10 % and 400 %.</translation>
    </message>
    <message>
        <source>カーソル位置の X 座標 (レイアウトの単位) です。</source>
        <translation>The X coordinate of the cursor (in layout units).</translation>
    </message>
    <message>
        <source>カーソル位置の Y 座標 (レイアウトの単位) です。</source>
        <translation>The Y coordinate of the cursor (in layout units).</translation>
    </message>
    <message>
        <source>選択モードのクリックと範囲選択でシンボルを選択します。</source>
        <translation>Clicks and rectangles of the selection mode select symbols.</translation>
    </message>
    <message>
        <source>選択モードのクリックと範囲選択でエリアを選択します。</source>
        <translation>Clicks and rectangles of the selection mode select areas.</translation>
    </message>
    <message>
        <source>エリアを移動するとき、エリア内のシンボルも一緒に移動します。</source>
        <translation>Moving an area moves the symbols inside it along with it.</translation>
    </message>
    <message>
        <source>エリアの名前をレイアウトの上に表示します。</source>
        <translation>Shows each area's name on the layout.</translation>
    </message>
    <message>
        <source>レイアウト全体がウィンドウに収まる倍率で表示します。</source>
        <translation>Zooms so that the whole layout fits in the window.</translation>
    </message>
</context>
<context>
    <name>RoomDataForm</name>
    <message>
        <source>部屋の種類</source>
        <translation>Room type</translation>
    </message>
    <message>
        <source>(指定なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>出典</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>目標照度</source>
        <translation>Target illuminance</translation>
    </message>
    <message>
        <source>天井高</source>
        <translation>Ceiling height</translation>
    </message>
    <message>
        <source>作業面の高さ</source>
        <translation>Working plane height</translation>
    </message>
    <message>
        <source>天井の反射率</source>
        <translation>Ceiling reflectance</translation>
    </message>
    <message>
        <source>壁の反射率</source>
        <translation>Wall reflectance</translation>
    </message>
    <message>
        <source>床の反射率</source>
        <translation>Floor reflectance</translation>
    </message>
    <message>
        <source>保守率</source>
        <translation>Maintenance factor</translation>
    </message>
    <message>
        <source>反射率 天井/壁/床</source>
        <translation>Reflectance ceiling/wall/floor</translation>
    </message>
    <message>
        <source>部屋データ</source>
        <translation>Room Data</translation>
    </message>
    <message>
        <source>エリア: %1</source>
        <translation>Area: %1</translation>
    </message>
    <message>
        <source>エリア</source>
        <translation>Area</translation>
    </message>
</context>
<context>
    <name>RoomTypesDlg</name>
    <message>
        <source>照度基準</source>
        <translation>Room Types</translation>
    </message>
    <message>
        <source>部屋の種類の表</source>
        <translation>Room Types</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>目標照度 lx</source>
        <translation>Target lx</translation>
    </message>
    <message>
        <source>出典</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>行追加</source>
        <translation>Add Row</translation>
    </message>
    <message>
        <source>行削除</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>既定に戻す</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>%1 行目にキーがありません</source>
        <translation>Row %1 has no key</translation>
    </message>
    <message>
        <source>%1 行目の目標照度は 0 より大きい数にしてください</source>
        <translation>The target illuminance in row %1 must be a number greater than 0</translation>
    </message>
    <message>
        <source>%1 行目のキー[%2]は既にあります</source>
        <translation>The key [%2] of row %1 is there already</translation>
    </message>
    <message>
        <source>部屋の種類は %1 までです</source>
        <translation>There are at most %1 room types</translation>
    </message>
    <message>
        <source>部屋の種類を1つ以上入れてください</source>
        <translation>Enter at least one room type</translation>
    </message>
</context>
<context>
    <name>SchedulePane</name>
    <message>
        <source>器具リスト&lt;%1&gt;</source>
        <translation>Fixture List &lt;%1&gt;</translation>
    </message>
    <message>
        <source>器具リスト</source>
        <translation>Fixture List</translation>
    </message>
    <message>
        <source>配光ファイルの割り当て</source>
        <translation>Photometric Files</translation>
    </message>
    <message>
        <source>シンボルのタイプ</source>
        <translation>Symbol type</translation>
    </message>
    <message>
        <source>シンボルのタイプ(&amp;T)</source>
        <translation>Symbol &amp;type</translation>
    </message>
    <message>
        <source>CSV保存</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>器具リストをCSVファイルに保存</source>
        <translation>Save the fixture list as a CSV file</translation>
    </message>
    <message>
        <source>集計中…</source>
        <translation>Counting…</translation>
    </message>
    <message>
        <source>部屋データ</source>
        <translation>Room Data</translation>
    </message>
    <message>
        <source>選んだエリアの部屋の種類、目標照度、天井高などを設定</source>
        <translation>Set the chosen area's room type, target illuminance, ceiling height and more</translation>
    </message>
    <message>
        <source>配光ファイル…</source>
        <translation>Photometric Files…</translation>
    </message>
    <message>
        <source>シンボルのタイプに配光ファイル (IES, LDT) を割り当て、照度を求めます</source>
        <translation>Assign photometric files (IES, LDT) to symbol types to work out the illuminance</translation>
    </message>
    <message>
        <source>配光ファイル (*.ies *.IES *.ldt *.LDT)</source>
        <translation>Photometric files (*.ies *.IES *.ldt *.LDT)</translation>
    </message>
    <message>
        <source>_器具リスト.csv</source>
        <translation>_fixture_list.csv</translation>
    </message>
</context>
<context>
    <name>ScheduleModel</name>
    <message>
        <source>タイプ %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source>平均照度が目標 %1 lx に届きません (直接光のみ)</source>
        <translation>The average illuminance is below the target of %1 lx (direct light only)</translation>
    </message>
    <message>
        <source>エリア / 器具</source>
        <translation>Area / Fitting</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>目標 lx</source>
        <translation>Target lx</translation>
    </message>
    <message>
        <source>必要</source>
        <translation>Needed</translation>
    </message>
    <message>
        <source>平均 lx</source>
        <translation>Average lx</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>直接光のみの照度: 平均、最小、最大、均斉度 U0 = Emin / Ē</source>
        <translation>Direct illuminance only: average, minimum, maximum, uniformity U0 = Emin / Ē</translation>
    </message>
    <message>
        <source>光束法による平均照度 Ē = n·Φ·UF·MF / A</source>
        <translation>Average illuminance by the lumen method Ē = n·Φ·UF·MF / A</translation>
    </message>
    <message>
        <source>光束法による必要数 N = ⌈E·A / (Φ·UF·MF)⌉</source>
        <translation>Fittings needed by the lumen method N = ⌈E·A / (Φ·UF·MF)⌉</translation>
    </message>
    <message>
        <source>配光ファイルの注意 (%1)</source>
        <translation>Photometric file notes (%1)</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>%1 エリア</source>
        <translation>%1 areas</translation>
    </message>
    <message>
        <source>図</source>
        <translation>Icon</translation>
    </message>
</context>
<context>
    <name>SetGrid</name>
    <message>
        <source>グリッド</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source> 色 </source>
        <translation> Colour </translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>標準の色</source>
        <translation>Standard colours</translation>
    </message>
    <message>
        <source>その他の色</source>
        <translation>More colours</translation>
    </message>
    <message>
        <source> タイプ </source>
        <translation> Type </translation>
    </message>
    <message>
        <source> 点</source>
        <translation> Dot</translation>
    </message>
    <message>
        <source> 点線</source>
        <translation> Dotted</translation>
    </message>
    <message>
        <source> 破線</source>
        <translation> Dashed</translation>
    </message>
    <message>
        <source> 実線</source>
        <translation> Solid</translation>
    </message>
    <message>
        <source> グリッドサイズ＜100mm- 1000mm＞ </source>
        <translation> Grid size &lt;100 mm - 1000 mm&gt; </translation>
    </message>
    <message>
        <source>X軸</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Y軸</source>
        <translation>Y axis</translation>
    </message>
</context>
<context>
    <name>SheetCommands</name>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>PDF を作れませんでした。
%1</source>
        <translation>Could not create the PDF.
%1</translation>
    </message>
    <message>
        <source>PDF を書き出せませんでした。
%1</source>
        <translation>Could not write the PDF.
%1</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷できませんでした。
%1</source>
        <translation>Could not print.
%1</translation>
    </message>
    <message>
        <source>用紙設定</source>
        <translation>Sheet Setup</translation>
    </message>
</context>
<context>
    <name>SheetSetupDlg</name>
    <message>
        <source>用紙設定</source>
        <translation>Sheet Setup</translation>
    </message>
    <message>
        <source> 用紙 </source>
        <translation> Paper </translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>向き</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>縮尺</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>用紙に合わせる</source>
        <translation>Fit to paper</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Extent</translation>
    </message>
    <message>
        <source>レイアウト全体</source>
        <translation>Whole layout</translation>
    </message>
    <message>
        <source>エリアの範囲</source>
        <translation>Areas only</translation>
    </message>
    <message>
        <source>用紙(&amp;P)</source>
        <translation>&amp;Paper</translation>
    </message>
    <message>
        <source>向き(&amp;O)</source>
        <translation>&amp;Orientation</translation>
    </message>
    <message>
        <source>縮尺(&amp;S)</source>
        <translation>&amp;Scale</translation>
    </message>
    <message>
        <source>範囲(&amp;R)</source>
        <translation>Exte&amp;nt</translation>
    </message>
    <message>
        <source> 表示 </source>
        <translation> Show </translation>
    </message>
    <message>
        <source>背景画像</source>
        <translation>Background image</translation>
    </message>
    <message>
        <source>グリッド</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>表題欄</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>スケールバー</source>
        <translation>Scale bar</translation>
    </message>
    <message>
        <source>凡例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>器具表</source>
        <translation>Fixture Schedule</translation>
    </message>
    <message>
        <source>方位記号</source>
        <translation>North arrow</translation>
    </message>
    <message>
        <source>方位の角度</source>
        <translation>North angle</translation>
    </message>
    <message>
        <source> 表題欄 </source>
        <translation> Title Block </translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>照度 (直接光のみ)</source>
        <translation>Illuminance (direct light only)</translation>
    </message>
    <message>
        <source>配光ファイルのあるシンボルのタイプがないため、照度は描かれません</source>
        <translation>No symbol type has a photometric file, so no illuminance is drawn</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source> ズーム:               </source>
        <translation> Zoom:               </translation>
    </message>
    <message>
        <source>&lt; バージョン 1.2.2 &gt;</source>
        <translation>&lt; Version 1.2.2 &gt;</translation>
    </message>
    <message>
        <source>選択数</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>ズーム</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>スライダーを一目盛り縮小側へ動かします。</source>
        <translation>Moves the slider one step towards zooming out.</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>スライダーを一目盛り拡大側へ動かします。</source>
        <translation>Moves the slider one step towards zooming in.</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>X 座標</source>
        <translation>X Coordinate</translation>
    </message>
    <message>
        <source>Y 座標</source>
        <translation>Y Coordinate</translation>
    </message>
    <message>
        <source> ズーム:</source>
        <translation> Zoom:</translation>
    </message>
    <message>
        <source> ズーム:%1 %</source>
        <translation> Zoom:%1 %</translation>
    </message>
    <message>
        <source> 選択: %1 個 </source>
        <translation> Selected: %1 </translation>
    </message>
</context>
<context>
    <name>SymbolClipboard</name>
    <message>
        <source>一度にコピー・貼り付けできるシンボルは %1 個までです。</source>
        <translation>At most %1 symbols can be copied or pasted at once.</translation>
    </message>
    <message>
        <source>クリップボードに貼り付けられるシンボルがありません。</source>
        <translation>The clipboard holds no symbols to paste.</translation>
    </message>
    <message>
        <source>位置、種類または色が扱える範囲を超えたシンボルがあります (位置は ±%1 まで、種類は 0〜%2)。</source>
        <translation>Some symbols have a position, type or colour out of range (positions up to ±%1, types 0 to %2).</translation>
    </message>
    <message>
        <source>クリップボードのシンボルのデータが壊れています。</source>
        <translation>The symbol data on the clipboard is damaged.</translation>
    </message>
    <message>
        <source>クリップボードのシンボルはこの版では読めない形式です。</source>
        <translation>The symbols on the clipboard are in a format this version cannot read.</translation>
    </message>
    <message>
        <source>クリップボードのテキストが長すぎます (%1 MB まで)。</source>
        <translation>The clipboard text is too long (up to %1 MB).</translation>
    </message>
    <message>
        <source>クリップボードのテキストの %1 行目がシンボルの形 (x、y、種類、#RRGGBB、角度をタブで区切った行) ではありません。</source>
        <translation>Line %1 of the clipboard text is not a symbol (x, y, type, #RRGGBB and angle separated by tabs).</translation>
    </message>
    <message>
        <source>貼り付けるシンボルをマウスの位置へ移すと、座標の範囲を超えます。別の位置で貼り付けてください。</source>
        <translation>Moved to the mouse position, the pasted symbols would leave the coordinate range. Please paste at another position.</translation>
    </message>
</context>
<context>
    <name>SymbolCount</name>
    <message>
        <source>1～100の数値を入力してください</source>
        <translation>Enter a number from 1 to 100.</translation>
    </message>
</context>
<context>
    <name>SymbolCountDlg</name>
    <message>
        <source>シンボル</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>個数入力</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Columns</translation>
    </message>
</context>
<context>
    <name>SymbolSelectTool</name>
    <message>
        <source>シンボル回転</source>
        <translation>Rotate Symbols</translation>
    </message>
    <message>
        <source>シンボル変更</source>
        <translation>Change Symbols</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>SymbolTypes</name>
    <message>
        <source>40W 1灯 (1.2M)</source>
        <translation>40W 1-lamp (1.2M)</translation>
    </message>
    <message>
        <source>110W 1灯 (2.4M)</source>
        <translation>110W 1-lamp (2.4M)</translation>
    </message>
    <message>
        <source>40W 2灯 (1.2M)</source>
        <translation>40W 2-lamp (1.2M)</translation>
    </message>
    <message>
        <source>110W 2灯 (2.4M)</source>
        <translation>110W 2-lamp (2.4M)</translation>
    </message>
    <message>
        <source>タイプ %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source> (タイプ %1)</source>
        <translation> (type %1)</translation>
    </message>
    <message>
        <source> 横</source>
        <translation> along X</translation>
    </message>
    <message>
        <source> 縦</source>
        <translation> along Y</translation>
    </message>
</context>
<context>
    <name>ToolView</name>
    <message>
        <source>%1 個のシンボルを削除しました</source>
        <translation>Deleted %1 symbols</translation>
    </message>
    <message>
        <source>エリアの中をクリックしてください</source>
        <translation>Click inside an area</translation>
    </message>
    <message>
        <source>長さのない線です。Shift を押したままにすると、どの向きにも線を引けます</source>
        <translation>The line has no length. Hold Shift to draw a line in any direction</translation>
    </message>
</context>
<context>
    <name>halvo::CRecoveryDlg</name>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>(不明なレイアウト)</source>
        <translation>(unknown layout)</translation>
    </message>
    <message>
        <source>破損: %1</source>
        <translation>Damaged: %1</translation>
    </message>
    <message>
        <source>回復できます (元のファイルはこの後にも保存されています)</source>
        <translation>Can be recovered (the original was saved again later)</translation>
    </message>
    <message>
        <source>回復できます</source>
        <translation>Can be recovered</translation>
    </message>
    <message>
        <source>ドキュメントの回復</source>
        <translation>Document Recovery</translation>
    </message>
    <message>
        <source>Halvo Editor は前回正しく終了しませんでした。
保存されていない変更の回復データがあります。</source>
        <translation>Halvo Editor did not close properly last time.
There is recovery data of unsaved changes.</translation>
    </message>
    <message>
        <source>回復できるレイアウト</source>
        <translation>Layouts that can be recovered</translation>
    </message>
    <message>
        <source>レイアウト</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>最後の保存</source>
        <translation>Last saved</translation>
    </message>
    <message>
        <source>回復データの保存</source>
        <translation>Recovery data saved</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>回復(&amp;R)</source>
        <translation>&amp;Recover</translation>
    </message>
    <message>
        <source>回復</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>後で(&amp;L)</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>レイアウトを回復できませんでした。
%1</source>
        <translation>Could not recover the layout.
%1</translation>
    </message>
    <message>
        <source>[%1]の回復データを破棄しますか?
破棄すると元に戻せません。</source>
        <translation>Discard the recovery data of [%1]?
This cannot be undone.</translation>
    </message>
    <message>
        <source>回復データを破棄できませんでした。
%1</source>
        <translation>Could not discard the recovery data.
%1</translation>
    </message>
</context>
</TS>

// SPDX-License-Identifier: GPL-3.0-or-later
// halvo sample: writes one of the sample layouts of examples/, through the
// same model code that the editor saves with.
#include "commands.h"

#include "model/document.h"
#include "model/draw_obj.h"
#include "model/layout_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace halvo::cli {

namespace {

// Symbol types (their palette texts in brackets).
constexpr int32_t kDownlight100 = 1; // "Φ 100"
constexpr int32_t kDownlight200 = 2; // "Φ 200"
constexpr int32_t kSquare600 = 4;    // "□ 600"
constexpr int32_t kTube40x1 = 5;     // "40W 1灯 (1.2M)", along x
constexpr int32_t kTube40x2 = 9;     // "40W 2灯 (1.2M)", along x
constexpr int32_t kTube110x2 = 10;   // "110W 2灯 (2.4M)", along x
constexpr int32_t kTube110x2y = 12;  // "110W 2灯 (2.4M)", along y
constexpr int32_t kSensor = 14;      // "Sensor"
constexpr int32_t kGateway = 15;     // "Gateway"

struct Area {
    const char16_t* name;
    LayoutRect rect;
    uint32_t colour; // 0x00RRGGBB
};

struct Sample {
    int32_t width = 0;
    int32_t height = 0;
    int32_t unitsPerMetre = 40;
    std::vector<Area> areas;
    std::vector<CItem_Symbol> symbols;
    QImage plan;
};

CItem_Symbol Symbol(int32_t x, int32_t y, int32_t type, uint32_t colour, int32_t angle = 0)
{
    CItem_Symbol s;
    s.x = x;
    s.y = y;
    s.type = type;
    s.colour = colour;
    s.angle = angle;
    return s;
}

// Fills a rectangle with a grid of symbols, `cols` by `rows`, evenly spread.
void Grid(Sample& s, const LayoutRect& r, int cols, int rows, int32_t type, uint32_t colour)
{
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int32_t x = r.left + int32_t((2 * col + 1) * r.width() / (2 * cols));
            const int32_t y = r.top + int32_t((2 * row + 1) * r.height() / (2 * rows));
            s.symbols.push_back(Symbol(x, y, type, colour));
        }
    }
}

// A floor plan drawing: paper, walls with door openings, and some fixtures.
class PlanPainter {
public:
    PlanPainter(QImage& image) : p_(&image)
    {
        image.fill(QColor(0xFB, 0xFA, 0xF6));
        p_.setRenderHint(QPainter::Antialiasing);
    }
    void Wall(QPointF a, QPointF b, qreal width = 8)
    {
        p_.setPen(QPen(QColor(0x45, 0x48, 0x4E), width, Qt::SolidLine, Qt::SquareCap));
        p_.drawLine(a, b);
    }
    // The four walls around a building, clockwise from the top left.
    void Outline(QPointF topLeft, QPointF bottomRight, qreal width)
    {
        const QPointF topRight(bottomRight.x(), topLeft.y());
        const QPointF bottomLeft(topLeft.x(), bottomRight.y());
        Wall(topLeft, topRight, width);
        Wall(topRight, bottomRight, width);
        Wall(bottomRight, bottomLeft, width);
        Wall(bottomLeft, topLeft, width);
    }
    // A door: an opening in a wall is left by the caller; this draws the leaf
    // and its swing.
    void Door(QPointF hinge, qreal radius, qreal startAngle)
    {
        p_.setPen(QPen(QColor(0x70, 0x74, 0x7A), 1.5));
        p_.setBrush(Qt::NoBrush);
        const QRectF box(hinge.x() - radius, hinge.y() - radius, 2 * radius, 2 * radius);
        p_.drawArc(box, int(startAngle * 16), 90 * 16);
        const double a = qDegreesToRadians(startAngle);
        p_.drawLine(hinge, hinge + QPointF(radius * std::cos(a), -radius * std::sin(a)));
    }
    void Fixture(const QRectF& r, bool round = false)
    {
        p_.setPen(QPen(QColor(0x8A, 0x8E, 0x94), 1.5));
        p_.setBrush(QColor(0xEC, 0xEA, 0xE4));
        if (round)
            p_.drawEllipse(r);
        else
            p_.drawRect(r);
    }
    void Hatch(const QRectF& r)
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(QBrush(QColor(0xC9, 0xC6, 0xBE), Qt::BDiagPattern));
        p_.drawRect(r);
    }

private:
    QPainter p_;
};

Sample Office()
{
    Sample s;
    s.width = 1200;
    s.height = 800;
    s.unitsPerMetre = 40; // 30 m x 20 m
    s.plan = QImage(s.width, s.height, QImage::Format_RGB32);
    {
        PlanPainter plan(s.plan);
        plan.Outline({40, 40}, {1160, 760}, 12);
        // The corridor from west to east, with its doors.
        plan.Wall({40, 360}, {180, 360});
        plan.Wall({240, 360}, {600, 360});
        plan.Wall({660, 360}, {1160, 360});
        plan.Wall({40, 460}, {300, 460});
        plan.Wall({360, 460}, {780, 460});
        plan.Wall({840, 460}, {1160, 460});
        // Rooms north: office A, office B, meeting room.
        plan.Wall({440, 40}, {440, 360});
        plan.Wall({860, 40}, {860, 360});
        // Rooms south: reception, kitchen, store.
        plan.Wall({560, 460}, {560, 760});
        plan.Wall({900, 460}, {900, 760});
        plan.Door({180, 360}, 56, 0);
        plan.Door({600, 360}, 56, 0);
        plan.Door({300, 460}, 56, 270);
        plan.Door({780, 460}, 56, 270);
        // Fixtures: the meeting table, the counter, the kitchen's sink.
        plan.Fixture({930, 140, 170, 120});
        plan.Fixture({120, 560, 280, 50});
        plan.Fixture({620, 700, 220, 40});
        plan.Fixture({960, 520, 150, 150}, true);
        plan.Hatch({910, 470, 240, 280});
    }
    s.areas = {
        {u"事務室 A", {52, 52, 434, 354}, 0x0066A3D2},
        {u"事務室 B", {446, 52, 854, 354}, 0x0079C267},
        {u"会議室", {866, 52, 1148, 354}, 0x00F2A65A},
        {u"廊下", {52, 366, 1148, 454}, 0x00C8C8C8},
        {u"受付", {52, 466, 554, 748}, 0x00E57373},
        {u"給湯室", {566, 466, 894, 748}, 0x009575CD},
        {u"倉庫", {906, 466, 1148, 748}, 0x00A1887F},
    };
    const uint32_t warm = 0x00FB8C00, cool = 0x001E88E5, white = 0x00546E7A, red = 0x00E53935;
    Grid(s, {80, 80, 410, 330}, 3, 4, kTube40x2, cool);
    Grid(s, {470, 80, 830, 330}, 3, 4, kTube40x2, cool);
    Grid(s, {890, 80, 1130, 330}, 3, 2, kSquare600, warm);
    Grid(s, {60, 380, 1140, 440}, 9, 1, kDownlight100, white);
    Grid(s, {80, 490, 530, 730}, 4, 3, kDownlight200, warm);
    Grid(s, {590, 490, 870, 730}, 2, 2, kTube40x1, white);
    Grid(s, {930, 490, 1130, 730}, 2, 2, kDownlight100, white);
    for (const QPoint& at : {QPoint(240, 200), QPoint(650, 200), QPoint(1000, 300), QPoint(300, 600)})
        s.symbols.push_back(Symbol(at.x(), at.y(), kSensor, red));
    s.symbols.push_back(Symbol(1100, 410, kGateway, red));
    return s;
}

Sample Warehouse()
{
    Sample s;
    s.width = 1900;
    s.height = 1000;
    s.unitsPerMetre = 10; // 190 m x 100 m
    s.plan = QImage(s.width, s.height, QImage::Format_RGB32);
    constexpr int kAisles = 20;
    constexpr int kPitch = 38; // from one aisle to the next
    {
        PlanPainter plan(s.plan);
        plan.Outline({20, 20}, {1880, 980}, 14);
        // The office block and the loading bay.
        plan.Wall({20, 820}, {400, 820});
        plan.Wall({400, 820}, {400, 980});
        plan.Wall({1500, 820}, {1880, 820});
        plan.Wall({1500, 820}, {1500, 980});
        // Racks between the aisles, in three blocks with cross aisles.
        for (int row = 0; row + 1 < kAisles; ++row) {
            const qreal y = 44 + row * kPitch + 12;
            for (int block = 0; block < 3; ++block)
                plan.Fixture({90.0 + block * 590, y, 540, 16});
        }
        plan.Hatch({1510, 830, 360, 140});
    }
    s.areas = {
        {u"保管エリア 1", {30, 30, 650, 810}, 0x004FC3F7},
        {u"保管エリア 2", {650, 30, 1250, 810}, 0x0081C784},
        {u"保管エリア 3", {1250, 30, 1870, 810}, 0x00FFB74D},
        {u"事務所", {30, 826, 394, 970}, 0x00BA68C8},
        {u"仕分けエリア", {406, 826, 1494, 970}, 0x00E0E0E0},
        {u"荷捌き場", {1506, 826, 1870, 970}, 0x00E57373},
    };
    const uint32_t grey = 0x00546E7A, blue = 0x001E88E5, orange = 0x00FB8C00, red = 0x00E53935;
    // Every aisle: a line of 2.4 m high-bay fittings and, beside it, small
    // downlights for the pickers.
    for (int aisle = 0; aisle < kAisles; ++aisle) {
        const int32_t y = 44 + aisle * kPitch;
        Grid(s, {40, y - 4, 1860, y + 4}, 60, 1, kTube110x2, grey);
        Grid(s, {40, y + 2, 1860, y + 8}, 120, 1, kDownlight200, orange);
    }
    // Cross aisles along y between the rack blocks.
    for (int x : {60, 660, 1250, 1850})
        Grid(s, {x - 10, 60, x + 10, 800}, 1, 28, kTube110x2y, grey);
    Grid(s, {40, 840, 390, 960}, 6, 3, kTube40x2, blue);
    Grid(s, {420, 840, 1480, 960}, 24, 3, kDownlight200, blue);
    Grid(s, {1520, 840, 1860, 960}, 6, 3, kSquare600, grey);
    for (int i = 0; i < 24; ++i)
        s.symbols.push_back(Symbol(120 + i * 75, 44 + 10 * kPitch + 12, kSensor, red));
    s.symbols.push_back(Symbol(60, 900, kGateway, red));
    s.symbols.push_back(Symbol(1840, 60, kGateway, red));
    return s;
}

} // namespace

// halvo sample office|warehouse OUT.hed: the layout and its background copy
// (OUT with the extension "heg", a PNG image) beside it. The layout names its
// background as "Layout/NAME.heg", the way the editor finds it from its
// start folder once both files are in the Layout folder there.
int RunSample(const QStringList& args)
{
    if (args.size() != 2 || (args[0] != u"office" && args[0] != u"warehouse"))
        return UsageError();
    const Sample sample = args[0] == u"office" ? Office() : Warehouse();
    const QFileInfo out(args[1]);
    const QString name = out.completeBaseName();
    const QString heg = out.dir().filePath(name + QStringLiteral(".heg"));

    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!sample.plan.save(&buffer, "PNG"))
            return Fail(QCoreApplication::translate("CmdSample", "間取り図を PNG にできませんでした。"));
    }
    CHalvoEditorDoc doc;
    CItem_Layout layout(out.filePath());
    layout.name = name;
    layout.extent = {0, 0, sample.width, sample.height};
    layout.imagePath = QStringLiteral("Layout/") + name + QStringLiteral(".heg");
    doc.layout = &layout;
    doc.unitsPerMetre = sample.unitsPerMetre;
    doc.gridSizeX = doc.gridSizeY = 5000; // a 5 m grid
    for (const Area& a : sample.areas) {
        CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(a.rect, DrawShape::rect));
        doc.RenameObject(obj, QString::fromUtf16(a.name));
        obj->colour = a.colour;
    }
    for (const CItem_Symbol& s : sample.symbols)
        doc.InsertSymbolAtHead(s);
    const QByteArray bytes = WriteLayout(doc);
    doc.layout = nullptr;

    // The pair as the export writes its pair: both complete on the disk
    // first, then the picture and the layout put in place one right after
    // the other, so that a failure leaves both old files and only a kill
    // between the two renames can part them.
    AtomicFile layoutFile(out.filePath());
    AtomicFile imageFile(heg);
    FileResult r = layoutFile.Prepare(bytes);
    if (r)
        r = imageFile.Prepare(png);
    if (r)
        r = imageFile.Commit();
    if (r)
        r = layoutFile.Commit();
    if (!r)
        return Fail(r.message); // the sentence names the file and the cause
    return 0;
}

} // namespace halvo::cli

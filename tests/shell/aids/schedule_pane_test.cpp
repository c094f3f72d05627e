// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_test_support.h"

#include "model/draw_obj.h"
#include "model/fixture_photometry.h"
#include "photometry_files.h"
#include "shell/halvo_editor_view.h"
#include "shell/schedule_model.h"
#include "shell/schedule_pane.h"
#include "tools/aids/illuminance_service.h"
#include "tools/undo/edit_session.h"

#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <ostream>
#include <numbers>

namespace halvo {
namespace {

// A cell as the user meets it: text, tip, alignment, colour, boldness,
// picture, accessible text, the area it stands for.
QString Cell(const QModelIndex& at)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(at.data().toString(), at.data(Qt::ToolTipRole).toString())
        .arg(at.data(Qt::TextAlignmentRole).toInt())
        .arg(at.data(Qt::ForegroundRole).value<QColor>().name())
        .arg(at.data(Qt::FontRole).value<QFont>().bold())
        .arg(!at.data(Qt::DecorationRole).value<QIcon>().isNull())
        .arg(at.data(Qt::AccessibleTextRole).toString(), at.data(Qt::UserRole).toString());
}

QStringList Headers(const QAbstractItemModel* model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString() + u'|' +
                   model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    return out;
}

// The rows of a model: each top-level row's cells, then its children's.
struct Rows {
    struct Row {
        QStringList cells;
        std::vector<QStringList> children;
        friend bool operator==(const Row&, const Row&) = default;
    };
    QStringList headers;
    std::vector<Row> rows;
    friend bool operator==(const Rows&, const Rows&) = default;
};

QStringList CellsOf(const QAbstractItemModel* model, int row, const QModelIndex& parent)
{
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << Cell(model->index(row, c, parent));
    return cells;
}

Rows::Row RowOf(const QAbstractItemModel* model, int row)
{
    Rows::Row out{CellsOf(model, row, {}), {}};
    const QModelIndex top = model->index(row, 0);
    for (int k = 0; k < model->rowCount(top); ++k)
        out.children.push_back(CellsOf(model, k, top));
    return out;
}

Rows RowsOf(const QAbstractItemModel* model)
{
    Rows out{Headers(model), {}};
    for (int r = 0; r < model->rowCount(); ++r)
        out.rows.push_back(RowOf(model, r));
    return out;
}

std::ostream& operator<<(std::ostream& os, const Rows& rows)
{
    os << rows.headers.join(u'/').toStdString() << "\n";
    for (const Rows::Row& r : rows.rows) {
        os << r.cells.join(u'/').toStdString() << "\n";
        for (const QStringList& c : r.children)
            os << "  " << c.join(u'/').toStdString() << "\n";
    }
    return os;
}

// What a view knows of a model: the rows as they were when it was last
// told of them. It reads a cell only when the model signals that the cell
// changed or came, so a change the model does not tell leaves it behind.
class Told : public QObject {
public:
    explicit Told(const QAbstractItemModel* model) : m_model(model)
    {
        seen = RowsOf(model);
        connect(model, &QAbstractItemModel::modelReset, this, [this] { seen = RowsOf(m_model); });
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { seen.headers = Headers(m_model); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
            for (int r = first; r <= last; ++r) {
                if (parent.isValid())
                    Children(parent).insert(Children(parent).begin() + r, CellsOf(m_model, r, parent));
                else
                    seen.rows.insert(seen.rows.begin() + r, RowOf(m_model, r));
            }
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid())
                Children(parent).erase(Children(parent).begin() + first, Children(parent).begin() + last + 1);
            else
                seen.rows.erase(seen.rows.begin() + first, seen.rows.begin() + last + 1);
        });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
            const QModelIndex parent = from.parent();
            for (int r = from.row(); r <= to.row(); ++r) {
                QStringList& cells = parent.isValid() ? Children(parent)[std::size_t(r)] : seen.rows[std::size_t(r)].cells;
                for (int c = from.column(); c <= to.column(); ++c)
                    cells[c] = Cell(m_model->index(r, c, parent));
            }
        });
    }
    Rows seen;

private:
    std::vector<QStringList>& Children(const QModelIndex& parent) { return seen.rows[std::size_t(parent.row())].children; }
    const QAbstractItemModel* m_model;
};

class SchedulePaneTest : public test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        path = start.layoutFolder() + QStringLiteral("/Office_02.hed");
        test::WriteLayoutFile(path, QStringLiteral("Office_02"), {0, 0, 1200, 900}, {}, [](CHalvoEditorDoc& doc) {
            for (auto [name, rect] : {std::pair{u"事務室", LayoutRect{100, 100, 580, 460}},
                                      std::pair{u"倉庫", LayoutRect{600, 100, 800, 300}}}) {
                CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(rect, DrawShape::rect));
                obj->name = QString::fromUtf16(name);
            }
            doc.InsertSymbolAtHead({150, 650, 0x00FF0000, 14, 0}); // in the store
            for (int i = 0; i < 4; ++i)
                doc.InsertSymbolAtHead({200 + 60 * i, 200, 0x00FF0000, 2, 0}); // in the office
            doc.InsertSymbolAtHead({1000, 1000, 0x00FF0000, 3, 0});            // in no area
        });
        ASSERT_TRUE(frame->OpenLayout(path));
        pane = frame->schedulePane();
        pane->RefreshNow();
    }
    CHalvoEditorDoc& Doc() { return frame->activeView()->document(); }
    CEditSession& Session() { return frame->activeView()->editSession(); }

    QString path;
    CSchedulePane* pane = nullptr;
};

// After each edit the pane's rows, followed change by change, read as those
// of a pane that builds them afresh; only a change of the columns resets the
// list, and the selected area stays selected.
TEST_F(SchedulePaneTest, RowsFollowEditsAsAFreshPaneShowsThem)
{
    QSignalSpy resets(pane->model(), &QAbstractItemModel::modelReset);
    const Told told(pane->model());
    const QModelIndex store = pane->model()->IndexOfArea(QString::fromUtf16(u"倉庫"));
    ASSERT_TRUE(store.isValid());
    pane->tree()->setCurrentIndex(store);
    CDrawObj* added = nullptr;
    const QString ies = start.path() + QStringLiteral("/downlight.ies");
    {
        test::IesParams params;
        params.lumensPerLamp = 3000;
        params.intensity = test::Lambertian(3000 / std::numbers::pi);
        QFile file(ies);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::IesFile(params));
    }
    auto record = [&](std::size_t i) { return IndexedSymbol{i, Doc().symbols[i]}; };
    const struct {
        const char* what;
        std::function<void()> edit;
        bool reset;
    } edits[] = {
        {"move within an area", [&] { Session().MoveSymbols({1}, QPoint(10, 5)); }, false},
        {"move across areas", [&] { Session().MoveSymbols({2}, QPoint(450, 0)); }, false},
        {"move out of every area", [&] { Session().MoveSymbols({3}, QPoint(0, 500)); }, false},
        {"delete", [&] { Session().DeleteSymbols({1, 4}); }, false},
        {"undo", [&] { Session().Undo(); }, false},
        {"retype",
         [&] {
             IndexedSymbol s = record(1);
             s.symbol.type = 5;
             Session().ChangeSymbols({s}, QStringLiteral("retype"));
         },
         false},
        {"room data",
         [&] {
             DesignData data = Doc().designData();
             RoomData room;
             room.targetLux = 500;
             data.setRoom(QString::fromUtf16(u"事務室"), room);
             Session().SetDesignData(data, QStringLiteral("room"));
         },
         false},
        {"area added",
         [&] {
             added = Session().StartArea(std::make_unique<CDrawRect>(LayoutRect{180, 180, 300, 260}, DrawShape::rect));
             Session().CompleteArea(added);
         },
         false},
        {"area renamed", [&] { Session().ChangeArea(added, QStringLiteral("会議室"), added->colour); }, false},
        {"area removed", [&] { Session().DeleteArea(added); }, false},
        {"undo of the removal", [&] { Session().Undo(); }, false},
        {"photometry attached",
         [&] {
             DesignData data = Doc().designData();
             ASSERT_TRUE(AttachPhotometry(path, 2, ies, data).ok());
             Session().SetDesignData(data, QStringLiteral("photometry"));
             CIlluminanceService::Of(Doc()).UpdateNow();
         },
         true},
        {"move with photometry", [&] { Session().MoveSymbols({2}, QPoint(-450, 0)); }, false},
    };
    for (const auto& e : edits) {
        const int before = int(resets.size());
        e.edit();
        // The pane follows the change as the event loop hands it over.
        QCoreApplication::processEvents();
        pane->WaitForSchedule();
        CSchedulePane fresh;
        fresh.ShowLayout(Doc().layout, &Session());
        fresh.RefreshNow();
        const Rows afresh = RowsOf(fresh.model());
        EXPECT_EQ(RowsOf(pane->model()), afresh) << e.what;
        EXPECT_EQ(told.seen, afresh) << e.what << ": the view was told of every change";
        for (int r = 0; r < pane->model()->rowCount(); ++r) {
            const QModelIndex top = pane->model()->index(r, 0);
            EXPECT_TRUE(pane->model()->rowCount(top) == 0 || pane->tree()->isExpanded(top)) << e.what << " " << r;
        }
        EXPECT_EQ(resets.size() > before, e.reset) << e.what;
        EXPECT_EQ(pane->tree()->currentIndex().data().toString(), QString::fromUtf16(u"倉庫")) << e.what;
        // The name, the picture, then the others in their order.
        const QHeaderView* header = pane->tree()->header();
        std::vector<int> order;
        for (int v = 0; v < header->count(); ++v)
            order.push_back(header->logicalIndex(v));
        std::vector<int> wanted{0, pane->pictureColumn()};
        for (int c = 1; c < pane->pictureColumn(); ++c)
            wanted.push_back(c);
        EXPECT_EQ(order, wanted) << e.what;
    }
    // The illuminance columns came with the file.
    EXPECT_EQ(pane->model()->columnCount(), CSchedulePane::ColumnCount + 1 + CScheduleModel::kIlluminanceColumns);
}

// Builds run off the GUI thread: edits that come while one runs are taken
// in by the next; the document closed or the pane gone while one runs
// leaves nothing behind that the build could reach.
TEST_F(SchedulePaneTest, BuildsOffTheGuiThreadFollowEditsAndEndSafely)
{
    // Enough symbols and areas that a build takes a moment.
    std::vector<CItem_Symbol> many;
    for (int i = 0; i < 20000; ++i)
        many.push_back({100 + (i * 7) % 1000, 100 + (i * 13) % 700, 0x00FF0000, i % 16, 0});
    Session().PlaceSymbols(many);
    for (int i = 0; i < 40; ++i)
        Session().StartArea(std::make_unique<CDrawRect>(LayoutRect{20 * i, 500, 20 * i + 15, 800}, DrawShape::rect));
    pane->RefreshNow();

    // A stream of edits, each while the build before may still run.
    for (int i = 0; i < 6; ++i) {
        Session().MoveSymbols({std::size_t(i), std::size_t(100 + i)}, QPoint(7, 3));
        Session().DeleteArea(Doc().objects.back().get());
        QCoreApplication::processEvents();
    }
    pane->WaitForSchedule();
    CSchedulePane fresh;
    fresh.ShowLayout(Doc().layout, &Session());
    fresh.RefreshNow();
    EXPECT_EQ(RowsOf(pane->model()), RowsOf(fresh.model()));
    EXPECT_FALSE(pane->building());

    // A pane destroyed while its build runs.
    {
        CSchedulePane gone;
        gone.ShowLayout(Doc().layout, &Session());
        QCoreApplication::processEvents();
        EXPECT_TRUE(gone.building() || gone.model()->rowCount() > 0);
    }
    // The document closed while a build runs: the list empties and the
    // build's result is not shown.
    Session().MoveSymbols({0}, QPoint(1, 1));
    Session().DeleteArea(Doc().objects.back().get());
    QCoreApplication::processEvents();
    frame->activeChild()->CloseWithoutAsking();
    EXPECT_EQ(pane->model()->rowCount(), 0);
    for (int i = 0; i < 100 && pane->building(); ++i)
        QTest::qWait(10);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane->building());
    EXPECT_EQ(pane->model()->rowCount(), 0);
}

} // namespace
} // namespace halvo

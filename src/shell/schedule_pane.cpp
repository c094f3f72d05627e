#include "shell/schedule_pane.h"

#include "shell/pane_title.h"

#include "model/document.h"
#include "model/file_io.h"
#include "shell/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace halvo {

namespace {

// The list's header. Qt sizes a section for its text in bold, so that a
// highlighted section still fits, and so loads the bold faces while the
// editor starts; this header never highlights a section and is sized for
// the text it draws.
class CScheduleHeader : public QHeaderView {
public:
    // Set up as a tree's own header is.
    explicit CScheduleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsMovable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();
        const QVariant hint = model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
        if (hint.isValid())
            return hint.toSize();
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.section = logicalIndex;
        const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
        opt.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        opt.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const QVariant decoration = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole);
        opt.icon = decoration.value<QIcon>();
        if (opt.icon.isNull())
            opt.icon = decoration.value<QPixmap>();
        if (isSortIndicatorShown())
            opt.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
    }
};

QString Caption(const CItem_Layout* layout)
{
    return layout ? QStringLiteral("器具リスト<%1>").arg(layout->name) : QStringLiteral("器具リスト");
}

void AddTypes(QTreeWidgetItem* parent, const std::vector<TypeCount>& types)
{
    for (const TypeCount& t : types) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, t.text.isEmpty() ? QStringLiteral("タイプ %1").arg(t.type) : t.text);
        item->setText(1, QString::number(t.count));
        item->setToolTip(0, QStringLiteral("タイプ %1").arg(t.type));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QTreeWidgetItem* AddBlock(QTreeWidget* tree, const QString& name, int64_t total, const std::vector<TypeCount>& types)
{
    auto* item = new QTreeWidgetItem(tree);
    item->setText(0, name);
    item->setText(1, QString::number(total));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    AddTypes(item, types);
    return item;
}

// The lighting figures of an area (or the totals) in the entry's columns.
void SetFigures(QTreeWidgetItem* item, const std::optional<double>& area, const std::optional<double>& target,
                const std::optional<int64_t>& needed, const std::optional<double>& average,
                const std::optional<double>& watts, const std::optional<double>& density, const QString& marks,
                const QString& tip)
{
    using C = CSchedulePane::Column;
    item->setText(C::AreaColumn, FigureText(area, 1));
    item->setText(C::TargetColumn, FigureText(target, 0));
    item->setText(C::NeededColumn, needed ? QString::number(*needed) : QStringLiteral("—"));
    item->setText(C::AverageColumn, FigureText(average, 0));
    item->setText(C::WattsColumn, FigureText(watts, 0));
    item->setText(C::DensityColumn, FigureText(density, 1));
    item->setText(C::MarksColumn, marks);
    for (int c = C::AreaColumn; c < C::MarksColumn; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!marks.isEmpty())
        item->setForeground(C::MarksColumn, QColor(0xC0, 0x00, 0x00));
    if (!tip.isEmpty()) {
        for (int c = 0; c < C::ColumnCount; ++c)
            item->setToolTip(c, tip);
    }
}

} // namespace

CSchedulePane::CSchedulePane(QWidget* parent) : QDockWidget(Caption(nullptr), parent)
{
    setObjectName(QStringLiteral("FixtureListPane"));
    UseMixedScriptTitleFont(this);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    m_save = new QToolButton(content);
    m_save->setText(QStringLiteral("CSV保存"));
    m_save->setAccessibleName(QStringLiteral("CSV保存"));
    m_save->setToolTip(QStringLiteral("器具リストをCSVファイルに保存"));
    m_save->setFocusPolicy(Qt::StrongFocus);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, [this] { SaveCsv(); });
    m_room = new QToolButton(content);
    m_room->setText(QStringLiteral("部屋データ"));
    m_room->setAccessibleName(QStringLiteral("部屋データ"));
    m_room->setToolTip(QStringLiteral("選んだエリアの部屋の種類、目標照度、天井高などを設定"));
    m_room->setFocusPolicy(Qt::StrongFocus);
    m_room->setEnabled(false);
    connect(m_room, &QToolButton::clicked, this, [this] {
        const QString area = SelectedArea();
        if (!area.isEmpty() && m_doc && m_roomEditor)
            m_roomEditor(*m_doc, area);
    });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_save);
    buttons->addWidget(m_room);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_tree = new QTreeWidget(content);
    m_tree->setHeader(new CScheduleHeader(m_tree));
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeaderLabels({QStringLiteral("エリア / 器具"), QStringLiteral("個数"), QStringLiteral("m²"),
                             QStringLiteral("目標 lx"), QStringLiteral("必要"), QStringLiteral("平均 lx"),
                             QStringLiteral("W"), QStringLiteral("W/m²"), QStringLiteral("注意")});
    m_tree->setAccessibleName(QStringLiteral("器具リスト"));
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < ColumnCount; ++c)
        m_tree->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this] { m_room->setEnabled(!SelectedArea().isEmpty() && m_roomEditor != nullptr); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && !item->parent() && m_room->isEnabled())
            m_room->click();
    });
    m_tree->setRootIsDecorated(true);
    layout->addWidget(m_tree);
    setWidget(content);
    setFocusProxy(m_tree);
}

void CSchedulePane::ShowLayout(CItem_Layout* layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    setWindowTitle(Caption(layout));
    Attach(layout ? layout->document : nullptr);
    RefreshLater();
}

void CSchedulePane::ForgetLayout(CItem_Layout* layout)
{
    if (layout != m_layout)
        return;
    m_layout = nullptr;
    setWindowTitle(Caption(nullptr));
    Attach(nullptr);
    RefreshNow();
}

void CSchedulePane::Attach(CHalvoEditorDoc* doc)
{
    if (doc == m_doc)
        return;
    if (m_doc)
        m_doc->disconnect(this);
    m_doc = doc;
    if (doc) {
        connect(doc, &CHalvoEditorDoc::changed, this, [this] { RefreshLater(); });
        connect(doc, &CHalvoEditorDoc::designDataChanged, this, [this] { RefreshLater(); });
    }
}

void CSchedulePane::RefreshLater()
{
    // Edits come in bursts (an undo of a fill, a load); one build follows them.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            RefreshNow();
    });
}

void CSchedulePane::RefreshNow()
{
    m_refreshPending = false;
    // A new layout's document joins its descriptor after the pane was told.
    if (m_layout && m_layout->document != m_doc)
        Attach(m_layout->document);
    const std::vector<const CDrawObj*> pending = m_doc && m_pending ? m_pending(*m_doc) : std::vector<const CDrawObj*>{};
    m_schedule = m_doc ? BuildFixtureSchedule(*m_doc, pending) : FixtureSchedule{};
    m_figures = m_doc ? BuildLightingFigures(*m_doc, {}, pending) : LightingFigures{};
    m_save->setEnabled(m_doc != nullptr);
    Fill();
}

void CSchedulePane::Fill()
{
    m_tree->setUpdatesEnabled(false);
    const QString selected = SelectedArea();
    m_tree->clear();
    if (m_doc) {
        for (const ScheduleArea& area : m_schedule.areas) {
            QTreeWidgetItem* item = AddBlock(m_tree, area.name, area.total, area.types);
            item->setData(NameColumn, Qt::UserRole, area.objectIndex);
            for (const AreaLighting& a : m_figures.areas) {
                if (a.objectIndex != area.objectIndex)
                    continue;
                SetFigures(item, a.areaM2, a.targetLux, a.needed, a.averageLux, a.watts, a.wattsPerM2, a.marks(),
                           a.notes.join(u'\n'));
            }
            if (area.objectIndex >= 0 && area.name == selected)
                m_tree->setCurrentItem(item);
        }
        QTreeWidgetItem* total = AddBlock(m_tree, QStringLiteral("合計"), m_schedule.symbolCount, m_schedule.totals);
        total->setData(NameColumn, Qt::UserRole, -1);
        SetFigures(total, m_figures.areaM2, std::nullopt, m_figures.needed, std::nullopt, m_figures.watts,
                   m_figures.wattsPerM2, m_figures.marked > 0 ? QStringLiteral("%1 エリア").arg(m_figures.marked)
                                                              : QString(),
                   QString());
        QFont bold = total->font(0);
        bold.setBold(true);
        total->setFont(0, bold);
        total->setFont(1, bold);
        m_tree->expandAll();
    }
    m_tree->setUpdatesEnabled(true);
}

QString CSchedulePane::SelectedArea() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || item->parent() || item->data(NameColumn, Qt::UserRole).toInt() < 0)
        return {};
    return item->text(NameColumn);
}

bool CSchedulePane::SaveCsv()
{
    if (m_refreshPending || !m_doc)
        RefreshNow();
    if (!m_doc || !m_layout)
        return false;
    const QString folder = QFileInfo(m_layout->filePath).absolutePath();
    const QString suggested = QDir(folder).filePath(m_layout->name + QStringLiteral("_器具リスト.csv"));
    QString path = CMessageService::GetSaveFileName(this, suggested, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const FileResult r = WriteFileAtomically(path, FixtureScheduleCsv(m_schedule));
    if (!r) {
        CMessageService::Warning(this, r.message);
        return false;
    }
    return true;
}

} // namespace halvo

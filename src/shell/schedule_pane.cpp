#include "shell/schedule_pane.h"

#include "shell/pane_title.h"

#include "model/document.h"
#include "model/symbol_types.h"
#include "tools/dialogs/symbol_palette.h"
#include "model/file_io.h"
#include "shell/message_service.h"

#include <QDir>
#include <QFileInfo>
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

// The pictures of the types, drawn as the view draws them, in one dark
// colour (the schedule counts every colour of a type together).
constexpr QSize kPictureSize(28, 14);
constexpr uint32_t kPictureColour = 0x00305080;

void AddTypes(QTreeWidgetItem* parent, const std::vector<TypeCount>& types, const std::vector<QIcon>& pictures)
{
    for (const TypeCount& t : types) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, t.label);
        item->setText(1, QString::number(t.count));
        item->setToolTip(0, QStringLiteral("タイプ %1").arg(t.type));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (t.type >= 0 && std::size_t(t.type) < pictures.size()) {
            item->setIcon(kSchedulePictureColumn, pictures[std::size_t(t.type)]);
            item->setData(kSchedulePictureColumn, Qt::AccessibleTextRole, t.label);
            item->setToolTip(kSchedulePictureColumn, t.label);
        }
    }
}

QTreeWidgetItem* AddBlock(QTreeWidget* tree, const QString& name, int64_t total, const std::vector<TypeCount>& types,
                          const std::vector<QIcon>& pictures)
{
    auto* item = new QTreeWidgetItem(tree);
    item->setText(0, name);
    item->setText(1, QString::number(total));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    AddTypes(item, types, pictures);
    return item;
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
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    m_tree = new QTreeWidget(content);
    m_tree->setHeader(new CScheduleHeader(m_tree));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("エリア / 器具"), QStringLiteral("個数"), QStringLiteral("図")});
    m_tree->setAccessibleName(QStringLiteral("器具リスト"));
    m_tree->setIconSize(kPictureSize);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The picture stands between the name and the count.
    m_tree->header()->setSectionResizeMode(kSchedulePictureColumn, QHeaderView::Fixed);
    m_tree->header()->resizeSection(kSchedulePictureColumn, kPictureSize.width() + 8);
    m_tree->header()->moveSection(m_tree->header()->visualIndex(kSchedulePictureColumn), 1);
    m_tree->setRootIsDecorated(true);
    // A narrow indentation leaves the fixture names their room.
    m_tree->setIndentation(12);
    layout->addWidget(m_tree);
    setWidget(content);
    setFocusProxy(m_tree);
    KeepPaneContentFont(this);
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
    if (doc)
        connect(doc, &CHalvoEditorDoc::changed, this, [this] { RefreshLater(); });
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
    m_save->setEnabled(m_doc != nullptr);
    Fill();
}

const std::vector<QIcon>& CSchedulePane::Pictures()
{
    const qreal dpr = m_tree->devicePixelRatioF();
    if (m_pictures.empty() || dpr != m_picturesDpr) {
        m_picturesDpr = dpr;
        m_pictures.clear();
        for (int t = 0; t < kSymbolTypeCount; ++t)
            m_pictures.emplace_back(QPixmap::fromImage(SymbolTypePicture(t, kPictureColour, kPictureSize, dpr)));
    }
    return m_pictures;
}

void CSchedulePane::Fill()
{
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    if (m_doc) {
        const std::vector<QIcon>& pictures = Pictures();
        for (const ScheduleArea& area : m_schedule.areas)
            AddBlock(m_tree, area.name, area.total, area.types, pictures);
        QTreeWidgetItem* total =
            AddBlock(m_tree, QStringLiteral("合計"), m_schedule.symbolCount, m_schedule.totals, pictures);
        QFont bold = total->font(0);
        bold.setBold(true);
        total->setFont(0, bold);
        total->setFont(1, bold);
        m_tree->expandAll();
    }
    m_tree->setUpdatesEnabled(true);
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
    emit statusMessage(SavedText(path));
    return true;
}

} // namespace halvo

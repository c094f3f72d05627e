// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/schedule_pane.h"

#include "shell/pane_title.h"

#include "controls/header_dialog.h"
#include "model/document.h"
#include "model/symbol_types.h"
#include "tools/dialogs/symbol_palette.h"
#include "model/file_io.h"
#include "model/fixture_photometry.h"
#include "model/symbol_types.h"
#include "shell/message_service.h"
#include "tools/undo/edit_session.h"
#include "tools/aids/illuminance_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_map>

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
    return layout ? QCoreApplication::translate("SchedulePane", "器具リスト<%1>").arg(layout->name) : QCoreApplication::translate("SchedulePane", "器具リスト");
}

// The pictures of the types, drawn as the view draws them, in one dark
// colour (the schedule counts every colour of a type together).
constexpr QSize kPictureSize(28, 14);
constexpr uint32_t kPictureColour = 0x00305080;

void AddTypes(QTreeWidgetItem* parent, const std::vector<TypeCount>& types, const std::vector<QIcon>& pictures,
              int pictureColumn)
{
    for (const TypeCount& t : types) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, ShownTypeLabel(t));
        item->setText(1, QString::number(t.count));
        item->setToolTip(0, QCoreApplication::translate("SchedulePane", "タイプ %1").arg(t.type));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (t.type >= 0 && std::size_t(t.type) < pictures.size()) {
            item->setIcon(pictureColumn, pictures[std::size_t(t.type)]);
            item->setData(pictureColumn, Qt::AccessibleTextRole, ShownTypeLabel(t));
            item->setToolTip(pictureColumn, ShownTypeLabel(t));
        }
    }
}

QTreeWidgetItem* AddBlock(QTreeWidget* tree, const QString& name, int64_t total, const std::vector<TypeCount>& types,
                          const std::vector<QIcon>& pictures, int pictureColumn)
{
    auto* item = new QTreeWidgetItem(tree);
    item->setText(0, name);
    item->setText(1, QString::number(total));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    AddTypes(item, types, pictures, pictureColumn);
    return item;
}

// The lighting figures of an area (or the totals) in the entry's columns.
void SetFigures(QTreeWidgetItem* item, int base, const std::optional<double>& area, const std::optional<double>& target,
                const std::optional<int64_t>& needed, const std::optional<double>& average,
                const std::optional<double>& watts, const std::optional<double>& density, const QString& marks,
                const QString& tip)
{
    // base: where the figures start (after the direct illuminance when shown).
    using C = CSchedulePane::Column;
    auto at = [base](int column) { return base + column - C::AreaColumn; };
    item->setText(at(C::AreaColumn), FigureText(area, 1));
    item->setText(at(C::TargetColumn), FigureText(target, 0));
    item->setText(at(C::NeededColumn), needed ? QString::number(*needed) : QStringLiteral("—"));
    item->setText(at(C::AverageColumn), FigureText(average, 0));
    item->setText(at(C::WattsColumn), FigureText(watts, 0));
    item->setText(at(C::DensityColumn), FigureText(density, 1));
    item->setText(at(C::MarksColumn), marks);
    for (int c = C::AreaColumn; c < C::MarksColumn; ++c)
        item->setTextAlignment(at(c), Qt::AlignRight | Qt::AlignVCenter);
    if (!marks.isEmpty())
        item->setForeground(at(C::MarksColumn), QColor(0xC0, 0x00, 0x00));
    if (!tip.isEmpty()) {
        for (int c = 0; c < item->columnCount(); ++c)
            item->setToolTip(c, tip);
    }
}

constexpr int kIlluminanceColumns = 4; // Ē, Emin, Emax, U0 after the count

QString LuxCell(double v) { return QString::number(v, 'f', 0); }

// The illuminance of an area in the columns after its count.
void SetIlluminance(QTreeWidgetItem* item, const AreaIlluminance& a)
{
    if (a.points.empty())
        return;
    item->setText(2, LuxCell(a.averageLux));
    item->setText(3, LuxCell(a.minLux));
    item->setText(4, LuxCell(a.maxLux));
    item->setText(5, QString::number(a.u0, 'f', 2));
    for (int c = 2; c < 6; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (a.belowTarget()) {
        // Marked by colour and by text, so that it reads without the colour.
        item->setText(2, QStringLiteral("▼%1").arg(LuxCell(a.averageLux)));
        const QString tip = QCoreApplication::translate("SchedulePane", "平均照度が目標 %1 lx に届きません (直接光のみ)").arg(LuxCell(a.targetLux));
        for (int c = 0; c < 6; ++c)
            item->setToolTip(c, tip);
        item->setForeground(2, QColor(0xC0, 0, 0));
    }
}

// Asks for the symbol type that a photometric file is for.
class CPhotometryTypeDlg : public CHeaderDialog {
public:
    explicit CPhotometryTypeDlg(QWidget* parent) : CHeaderDialog(QCoreApplication::translate("SchedulePane", "配光ファイルの割り当て"), parent)
    {
        auto* form = new QFormLayout(body());
        type = new QComboBox(body());
        type->setAccessibleName(QCoreApplication::translate("SchedulePane", "シンボルのタイプ"));
        for (int t = 0; t < kSymbolTypeCount; ++t)
            type->addItem(QStringLiteral("%1: %2").arg(t).arg(SymbolTypeShownName(t)), t);
        type->setCurrentIndex(2);
        form->addRow(QCoreApplication::translate("SchedulePane", "シンボルのタイプ(&T)"), type);
    }
    QComboBox* type;
};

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
    m_save->setFocusPolicy(Qt::StrongFocus);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, [this] { SaveCsv(); });
    m_room = new QToolButton(content);
    m_room->setFocusPolicy(Qt::StrongFocus);
    m_room->setEnabled(false);
    connect(m_room, &QToolButton::clicked, this, [this] {
        const QString area = SelectedArea();
        CEditSession* session = Session();
        if (!area.isEmpty() && session && m_roomEditor)
            m_roomEditor(*session, area);
    });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_save);
    buttons->addWidget(m_room);
    m_photometry = new QToolButton(content);
    m_photometry->setFocusPolicy(Qt::StrongFocus);
    m_photometry->setEnabled(false);
    connect(m_photometry, &QToolButton::clicked, this, [this] { AttachPhotometryFile(); });
    buttons->setSpacing(2);
    buttons->addWidget(m_photometry);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_tree = new QTreeWidget(content);
    m_tree->setHeader(new CScheduleHeader(m_tree));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QCoreApplication::translate("SchedulePane", "エリア / 器具"), QCoreApplication::translate("SchedulePane", "個数")});
    ApplyTexts();
    m_tree->setIconSize(kPictureSize);
    m_tree->header()->setStretchLastSection(false);
    // The names take the room they need: the picture and the count follow
    // them at once, the figures further right.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this] { m_room->setEnabled(!SelectedArea().isEmpty() && m_roomEditor != nullptr); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && !item->parent() && m_room->isEnabled())
            m_room->click();
    });
    m_tree->setRootIsDecorated(true);
    // A narrow indentation leaves the fixture names their room.
    m_tree->setIndentation(12);
    layout->addWidget(m_tree);
    setWidget(content);
    setFocusProxy(m_tree);
    KeepPaneContentFont(this);
}

void CSchedulePane::ApplyTexts()
{
    setWindowTitle(Caption(m_layout));
    m_save->setText(QCoreApplication::translate("SchedulePane", "CSV保存"));
    m_save->setAccessibleName(QCoreApplication::translate("SchedulePane", "CSV保存"));
    m_save->setToolTip(QCoreApplication::translate("SchedulePane", "器具リストをCSVファイルに保存"));
    m_room->setText(QCoreApplication::translate("SchedulePane", "部屋データ"));
    m_room->setAccessibleName(QCoreApplication::translate("SchedulePane", "部屋データ"));
    m_room->setToolTip(QCoreApplication::translate("SchedulePane", "選んだエリアの部屋の種類、目標照度、天井高などを設定"));
    m_photometry->setText(QCoreApplication::translate("SchedulePane", "配光ファイル…"));
    m_photometry->setAccessibleName(QCoreApplication::translate("SchedulePane", "配光ファイルの割り当て"));
    m_photometry->setToolTip(
        QCoreApplication::translate("SchedulePane", "シンボルのタイプに配光ファイル (IES, LDT) を割り当て、照度を求めます"));
    m_tree->setAccessibleName(QCoreApplication::translate("SchedulePane", "器具リスト"));
}

void CSchedulePane::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_tree) {
        ApplyTexts();
        // The list and the figures' notes are filled again in the new
        // language, though no count changed.
        m_filled = false;
        m_lighting.Clear();
        RefreshLater();
    }
}

void CSchedulePane::ShowLayout(CItem_Layout* layout, CEditSession* session)
{
    m_session = session;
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
    if (m_doc) {
        m_doc->disconnect(this);
        CIlluminanceService::Of(*m_doc).disconnect(this);
    }
    m_doc = doc;
    m_countsValid = false;
    m_lighting.Clear();
    m_filled = false;
    if (doc) {
        connect(doc, &CHalvoEditorDoc::changed, this, [this](const DocumentChange& change) {
            if (m_countsValid && !m_counts.Follow(*m_doc, change))
                m_countsValid = false;
            m_lighting.Follow(change);
            RefreshLater();
        });
        connect(doc, &CHalvoEditorDoc::designDataChanged, this, [this] { RefreshLater(); });
        // The figures follow once the service has caught up with an edit.
        connect(&CIlluminanceService::Of(*doc), &CIlluminanceService::updated, this, [this] { Fill(); });
        CIlluminanceService::Of(*doc).UpdateNow();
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
            Refresh();
    });
}

void CSchedulePane::RefreshNow()
{
    m_countsValid = false;
    m_lighting.Clear();
    Refresh();
}

void CSchedulePane::Refresh()
{
    m_refreshPending = false;
    // A new layout's document joins its descriptor after the pane was told.
    if (m_layout && m_layout->document != m_doc)
        Attach(m_layout->document);
    std::vector<const CDrawObj*> pending;
    if (CEditSession* session = Session()) {
        for (const auto& obj : m_doc->objects)
            if (session->pendingArea(obj.get()))
                pending.push_back(obj.get());
    }
    FixtureSchedule next;
    if (m_doc) {
        // The counts follow the document's notices; a list changed without
        // one (a load, a test) has another length and is counted afresh.
        if (!m_countsValid || pending != m_counts.skipped() || m_counts.symbolCount() != m_doc->symbols.size()) {
            m_counts.Rebuild(*m_doc, pending);
            m_countsValid = true;
        }
        next = m_counts.Schedule(*m_doc);
    }
    // The figures of the areas whose fittings, shape or room data changed
    // are worked out again, the others kept.
    bool figuresChanged = false;
    if (m_doc) {
        figuresChanged = m_lighting.Update(*m_doc, pending, m_counts.SymbolHomes());
        if (figuresChanged)
            m_figures = m_lighting.figures();
    } else {
        m_lighting.Clear();
        figuresChanged = !(m_figures == LightingFigures{});
        m_figures = {};
    }
    m_save->setEnabled(m_doc != nullptr);
    m_photometry->setEnabled(m_doc != nullptr && m_layout != nullptr);
    // The list is filled again only when a count or a figure changed.
    if (m_filled && next == m_schedule && !figuresChanged)
        return;
    m_schedule = std::move(next);
    Fill();
}

int CSchedulePane::pictureColumn() const
{
    return m_tree->columnCount() - 1;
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
    const QString selected = SelectedArea();
    m_tree->clear();
    m_filled = true;
    const CIlluminanceService* light = m_doc ? &CIlluminanceService::Of(*m_doc) : nullptr;
    const bool figures = light && light->hasPhotometry();
    QStringList headers{QCoreApplication::translate("SchedulePane", "エリア / 器具"), QCoreApplication::translate("SchedulePane", "個数")};
    if (figures)
        headers << QStringLiteral("Ē (lx)") << QStringLiteral("Emin") << QStringLiteral("Emax") << QStringLiteral("U0");
    // The lumen method's figures follow.
    const int lumenBase = int(headers.size());
    headers << QStringLiteral("m²") << QCoreApplication::translate("SchedulePane", "目標 lx") << QCoreApplication::translate("SchedulePane", "必要") << QCoreApplication::translate("SchedulePane", "平均 lx")
            << QStringLiteral("W") << QStringLiteral("W/m²") << QCoreApplication::translate("SchedulePane", "注意");
    // The picture of each type, last in the model, stands between the name
    // and the count.
    const int pictureColumn = int(headers.size());
    headers << QCoreApplication::translate("SchedulePane", "図");
    m_tree->setColumnCount(int(headers.size()));
    m_tree->setHeaderLabels(headers);
    for (int c = 2; c < pictureColumn; ++c)
        m_tree->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(pictureColumn, QHeaderView::Fixed);
    // As wide as the pictures, or as the heading where that is wider.
    m_tree->header()->resizeSection(
        pictureColumn, qMax(kPictureSize.width() + 8, m_tree->header()->fontMetrics().horizontalAdvance(headers.last()) + 12));
    if (m_tree->header()->visualIndex(pictureColumn) != 1)
        m_tree->header()->moveSection(m_tree->header()->visualIndex(pictureColumn), 1);
    if (figures)
        m_tree->headerItem()->setToolTip(2, QCoreApplication::translate("SchedulePane", "直接光のみの照度: 平均、最小、最大、均斉度 U0 = Emin / Ē"));
    m_tree->headerItem()->setToolTip(lumenBase + AverageColumn - AreaColumn,
                                     QCoreApplication::translate("SchedulePane", "光束法による平均照度 Ē = n·Φ·UF·MF / A"));
    m_tree->headerItem()->setToolTip(lumenBase + NeededColumn - AreaColumn,
                                     QCoreApplication::translate("SchedulePane", "光束法による必要数 N = ⌈E·A / (Φ·UF·MF)⌉"));
    if (m_doc) {
        const std::vector<QIcon>& pictures = Pictures();
        // Each area's figures found by its object index, not by a walk of
        // every area's figures for every area.
        std::unordered_multimap<int, const AreaLighting*> figuresOf;
        for (const AreaLighting& a : m_figures.areas)
            figuresOf.emplace(a.objectIndex, &a);
        for (const ScheduleArea& area : m_schedule.areas) {
            QTreeWidgetItem* item = AddBlock(m_tree, ShownAreaName(area), area.total, area.types, pictures, pictureColumn);
            item->setData(NameColumn, Qt::UserRole, area.objectIndex);
            const auto [first, last] = figuresOf.equal_range(area.objectIndex);
            for (auto it = first; it != last; ++it) {
                const AreaLighting& a = *it->second;
                SetFigures(item, lumenBase, a.areaM2, a.targetLux, a.needed, a.averageLux, a.watts, a.wattsPerM2, a.marks(),
                           a.notes.join(u'\n'));
            }
            if (area.objectIndex >= 0 && area.name == selected)
                m_tree->setCurrentItem(item);
            if (figures && area.objectIndex >= 0) {
                if (const AreaIlluminance* a = light->ResultOf(area.objectIndex))
                    SetIlluminance(item, *a);
            }
        }
        if (light && !light->messages().isEmpty()) {
            // Files that could not be read, and the flux checks of those read.
            auto* notes = new QTreeWidgetItem(m_tree);
            notes->setData(NameColumn, Qt::UserRole, -1);
            notes->setText(0, QCoreApplication::translate("SchedulePane", "配光ファイルの注意 (%1)").arg(light->messages().size()));
            notes->setForeground(0, QColor(0xC0, 0, 0));
            for (const QString& m : light->messages()) {
                auto* note = new QTreeWidgetItem(notes);
                note->setText(0, m);
                note->setToolTip(0, m);
            }
        }
        QTreeWidgetItem* total = AddBlock(m_tree, QCoreApplication::translate("SchedulePane", "合計"), m_schedule.symbolCount, m_schedule.totals,
                                          pictures, pictureColumn);
        total->setData(NameColumn, Qt::UserRole, -1);
        SetFigures(total, lumenBase, m_figures.areaM2, std::nullopt, m_figures.needed, std::nullopt, m_figures.watts,
                   m_figures.wattsPerM2, m_figures.marked > 0 ? QCoreApplication::translate("SchedulePane", "%1 エリア").arg(m_figures.marked) : QString(),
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

CEditSession* CSchedulePane::Session() const
{
    return m_doc && m_session && &m_session->document() == m_doc ? m_session.data() : nullptr;
}

bool CSchedulePane::AttachPhotometryFile()
{
    if (m_refreshPending || !m_doc)
        Refresh();
    if (!m_doc || !m_layout)
        return false;
    CEditSession* session = Session();
    if (!session)
        return false;
    CPhotometryTypeDlg dlg(this);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return false;
    const int type = dlg.type->currentData().toInt();
    const QString file = CMessageService::GetOpenFileName(this, QFileInfo(m_layout->filePath).absolutePath(),
                                                          QCoreApplication::translate("SchedulePane", "配光ファイル (*.ies *.IES *.ldt *.LDT)"));
    if (file.isEmpty())
        return false;
    DesignData data = m_doc->designData();
    const AttachResult r = AttachPhotometry(m_layout->filePath, type, file, data);
    if (!r.ok()) {
        CMessageService::Warning(this, r.error);
        return false;
    }
    session->SetDesignData(data, QCoreApplication::translate("SchedulePane", "配光ファイルの割り当て"));
    if (!r.warnings.isEmpty())
        CMessageService::Show(this, QMessageBox::Information, r.warnings.join(u'\n'));
    return true;
}

bool CSchedulePane::SaveCsv()
{
    if (m_refreshPending || !m_doc)
        Refresh();
    if (!m_doc || !m_layout)
        return false;
    const QString folder = QFileInfo(m_layout->filePath).absolutePath();
    const QString suggested = QDir(folder).filePath(m_layout->name + QCoreApplication::translate("SchedulePane", "_器具リスト.csv"));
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

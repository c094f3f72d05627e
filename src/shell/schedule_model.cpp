// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/schedule_model.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>

namespace halvo {

namespace {

QString LuxCell(double v) { return QString::number(v, 'f', 0); }

const QColor kMarked(0xC0, 0x00, 0x00);

// Top-level rows have no parent; a type or note row keeps its parent's row
// + 1 in the index.
constexpr quintptr kTop = 0;

// Past this many rows removed and inserted the view is reset instead.
bool Wholesale(std::size_t changed, std::size_t rows) { return changed > std::max<std::size_t>(64, rows / 4); }

// Whether two areas' figures read the same in the list (the figures behind
// them, such as the type the need is counted in, may differ).
bool SameShown(const AreaLighting& a, const AreaLighting& b)
{
    return a.areaM2 == b.areaM2 && a.targetLux == b.targetLux && a.needed == b.needed && a.averageLux == b.averageLux &&
           a.watts == b.watts && a.wattsPerM2 == b.wattsPerM2 && a.belowTarget == b.belowTarget &&
           a.breaksShr == b.breaksShr && a.notes == b.notes;
}

} // namespace

const ScheduleArea& CScheduleModel::Row::Area() const { return from->schedule->areas[std::size_t(area)]; }

std::optional<ScheduleIlluminance> CScheduleModel::Row::Illuminance() const
{
    if (!from->photometry || Area().objectIndex < 0 || from->illuminance.size() <= std::size_t(area))
        return std::nullopt;
    return from->illuminance[std::size_t(area)];
}

const std::vector<TypeCount>& CScheduleModel::Row::Types() const
{
    return kind == Kind::Total ? from->schedule->totals : Area().types;
}

CScheduleModel::CScheduleModel(QObject* parent)
    : QAbstractItemModel(parent), m_content(std::make_shared<ScheduleContent>())
{
}

CScheduleModel::~CScheduleModel() = default;

std::vector<CScheduleModel::Row> CScheduleModel::RowsOf(const ScheduleContent& content)
{
    std::vector<Row> rows;
    if (!content.shown || !content.schedule)
        return rows;
    const FixtureSchedule& schedule = *content.schedule;
    rows.reserve(schedule.areas.size() + 2);
    // Each area's figures found by its object index; where an index has
    // several, the last.
    std::vector<const AreaLighting*> figuresOf;
    if (content.figures) {
        for (const AreaLighting& a : content.figures->areas) {
            if (a.objectIndex < 0)
                continue;
            if (std::size_t(a.objectIndex) >= figuresOf.size())
                figuresOf.resize(std::size_t(a.objectIndex) + 1, nullptr);
            figuresOf[std::size_t(a.objectIndex)] = &a;
        }
    }
    for (std::size_t i = 0; i < schedule.areas.size(); ++i) {
        const ScheduleArea& area = schedule.areas[i];
        const int at = area.objectIndex;
        const AreaLighting* figures = at >= 0 && std::size_t(at) < figuresOf.size() ? figuresOf[std::size_t(at)] : nullptr;
        rows.push_back({Kind::Area, &content, int(i), figures, int(area.types.size())});
    }
    if (!content.messages.isEmpty())
        rows.push_back({Kind::Notes, &content, -1, nullptr, int(content.messages.size())});
    rows.push_back({Kind::Total, &content, -1, nullptr, int(schedule.totals.size())});
    return rows;
}

bool CScheduleModel::SameKey(const Row& a, const Row& b)
{
    if (a.kind != b.kind)
        return false;
    return a.kind != Kind::Area || (a.Area().name == b.Area().name && (a.Area().objectIndex < 0) == (b.Area().objectIndex < 0));
}

bool CScheduleModel::SameValues(const Row& a, const Row& b)
{
    if (!SameKey(a, b) || a.children != b.children)
        return false;
    switch (a.kind) {
    case Kind::Area: {
        if (!(a.Area() == b.Area()))
            return false;
        if ((a.figures == nullptr) != (b.figures == nullptr) || (a.figures && !SameShown(*a.figures, *b.figures)))
            return false;
        return a.Illuminance() == b.Illuminance();
    }
    case Kind::Notes:
        return a.from->messages == b.from->messages;
    case Kind::Total: {
        const LightingFigures none;
        const LightingFigures& fa = a.from->figures ? *a.from->figures : none;
        const LightingFigures& fb = b.from->figures ? *b.from->figures : none;
        return a.from->schedule->totals == b.from->schedule->totals &&
               a.from->schedule->symbolCount == b.from->schedule->symbolCount && fa.areaM2 == fb.areaM2 &&
               fa.needed == fb.needed && fa.watts == fb.watts && fa.wattsPerM2 == fb.wattsPerM2 &&
               fa.marked == fb.marked;
    }
    }
    return false;
}

void CScheduleModel::SetContent(ScheduleContent content)
{
    auto next = std::make_shared<const ScheduleContent>(std::move(content));
    std::vector<Row> rows = RowsOf(*next);
    const std::size_t m = m_rows.size(), n = rows.size();
    std::size_t prefix = 0, suffix = 0;
    while (prefix < m && prefix < n && SameKey(m_rows[prefix], rows[prefix]))
        ++prefix;
    while (suffix < m - prefix && suffix < n - prefix && SameKey(m_rows[m - 1 - suffix], rows[n - 1 - suffix]))
        ++suffix;
    const std::size_t removed = m - prefix - suffix, inserted = n - prefix - suffix;
    if (next->photometry != m_content->photometry || Wholesale(removed + inserted, std::max(m, n))) {
        beginResetModel();
        m_content = std::move(next);
        m_rows = std::move(rows);
        CountLines();
        endResetModel();
        return;
    }
    // The old content stays alive while rows of it are shown.
    const std::shared_ptr<const ScheduleContent> previous = m_content;
    m_content = next;
    if (removed > 0) {
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(prefix), m_rows.begin() + std::ptrdiff_t(prefix + removed));
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(prefix), rows.begin() + std::ptrdiff_t(prefix),
                      rows.begin() + std::ptrdiff_t(prefix + inserted));
        endInsertRows();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (m_rows[i].from != next.get())
            Update(int(i), rows[i]);
    }
    CountLines();
}

void CScheduleModel::CountLines()
{
    m_lines = int(m_rows.size());
    for (const Row& row : m_rows)
        m_lines += row.children;
}

void CScheduleModel::Update(int at, const Row& next)
{
    Row& row = m_rows[std::size_t(at)];
    if (SameValues(row, next)) {
        row = next;
        return;
    }
    const QModelIndex parent = index(at, 0);
    if (row.children != next.children) {
        if (row.children > 0) {
            beginRemoveRows(parent, 0, row.children - 1);
            row.children = 0;
            endRemoveRows();
        }
        if (next.children > 0) {
            beginInsertRows(parent, 0, next.children - 1);
            row = next;
            endInsertRows();
        }
        row = next;
    } else {
        row = next;
        if (row.children > 0)
            emit dataChanged(index(0, 0, parent), index(row.children - 1, columnCount() - 1, parent));
    }
    emit dataChanged(parent, index(at, columnCount() - 1));
}

void CScheduleModel::SetPictures(std::vector<QIcon> pictures)
{
    m_pictures = std::move(pictures);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (m_rows[std::size_t(i)].children > 0) {
            const QModelIndex parent = index(i, 0);
            emit dataChanged(index(0, pictureColumn(), parent), index(m_rows[std::size_t(i)].children - 1, pictureColumn(), parent));
        }
    }
}

void CScheduleModel::Retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (m_rows.empty())
        return;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (m_rows[std::size_t(i)].children > 0) {
            const QModelIndex parent = index(i, 0);
            emit dataChanged(index(0, 0, parent), index(m_rows[std::size_t(i)].children - 1, columnCount() - 1, parent));
        }
    }
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}

QString CScheduleModel::AreaOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() != kTop || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    if (row.kind != Kind::Area || row.Area().objectIndex < 0)
        return {};
    return row.Area().name;
}

QModelIndex CScheduleModel::IndexOfArea(const QString& name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (row.kind == Kind::Area && row.Area().objectIndex >= 0 && row.Area().name == name)
            return index(int(i), 0);
    }
    return {};
}

QModelIndex CScheduleModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return std::size_t(row) < m_rows.size() ? createIndex(row, column, kTop) : QModelIndex();
    if (parent.internalId() != kTop || std::size_t(parent.row()) >= m_rows.size() ||
        row >= m_rows[std::size_t(parent.row())].children)
        return {};
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex CScheduleModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTop);
}

int CScheduleModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.column() != 0 || parent.internalId() != kTop || std::size_t(parent.row()) >= m_rows.size())
        return 0;
    return m_rows[std::size_t(parent.row())].children;
}

int CScheduleModel::columnCount(const QModelIndex&) const { return pictureColumn() + 1; }

Qt::ItemFlags CScheduleModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.internalId() != kTop)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant CScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kTop) {
        if (std::size_t(index.row()) >= m_rows.size())
            return {};
        return RowData(m_rows[std::size_t(index.row())], index.column(), role);
    }
    const std::size_t parentRow = std::size_t(index.internalId() - 1);
    if (parentRow >= m_rows.size() || index.row() >= m_rows[parentRow].children)
        return {};
    const Row& parent = m_rows[parentRow];
    if (parent.kind == Kind::Notes) {
        if (index.column() != 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return parent.from->messages[index.row()];
    }
    return TypeData(parent.Types()[std::size_t(index.row())], index.column(), role);
}

QVariant CScheduleModel::TypeData(const TypeCount& t, int column, int role) const
{
    const bool hasPicture = t.type >= 0 && std::size_t(t.type) < m_pictures.size();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return ShownTypeLabel(t);
        if (column == 1)
            return QString::number(t.count);
        return {};
    case Qt::ToolTipRole:
        if (column == 0)
            return QCoreApplication::translate("ScheduleModel", "タイプ %1").arg(t.type);
        if (column == pictureColumn() && hasPicture)
            return ShownTypeLabel(t);
        return {};
    case Qt::TextAlignmentRole:
        return column == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::DecorationRole:
        return column == pictureColumn() && hasPicture ? QVariant(m_pictures[std::size_t(t.type)]) : QVariant();
    case Qt::AccessibleTextRole:
        return column == pictureColumn() && hasPicture ? QVariant(ShownTypeLabel(t)) : QVariant();
    default:
        return {};
    }
}

QVariant CScheduleModel::RowData(const Row& row, int column, int role) const
{
    const int base = lumenBase();
    const int lumen = column - base; // 0..6: m², target, needed, average, W, W/m², marks
    const bool inLumen = lumen >= 0 && lumen < kLumenColumns;
    if (row.kind == Kind::Notes) {
        if (column != 0)
            return {};
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("ScheduleModel", "配光ファイルの注意 (%1)").arg(row.from->messages.size());
        if (role == Qt::ForegroundRole)
            return kMarked;
        if (role == Qt::UserRole)
            return -1;
        return {};
    }
    if (row.kind == Kind::Total) {
        const LightingFigures none;
        const LightingFigures& f = row.from->figures ? *row.from->figures : none;
        const QString marks = f.marked > 0 ? QCoreApplication::translate("ScheduleModel", "%1 エリア").arg(f.marked) : QString();
        switch (role) {
        case Qt::DisplayRole:
            if (column == 0)
                return QCoreApplication::translate("ScheduleModel", "合計");
            if (column == 1)
                return QString::number(row.from->schedule->symbolCount);
            switch (inLumen ? lumen : -1) {
            case 0: return FigureText(f.areaM2, 1);
            case 1: return FigureText(std::nullopt, 0);
            case 2: return QString::number(f.needed);
            case 3: return FigureText(std::nullopt, 0);
            case 4: return FigureText(f.watts, 0);
            case 5: return FigureText(f.wattsPerM2, 1);
            case 6: return marks;
            default: return {};
            }
        case Qt::FontRole:
            if (column <= 1) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole:
            return column == 1 || (inLumen && lumen < 6) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        case Qt::ForegroundRole:
            return inLumen && lumen == 6 && !marks.isEmpty() ? QVariant(kMarked) : QVariant();
        case Qt::UserRole:
            return column == 0 ? QVariant(-1) : QVariant();
        default:
            return {};
        }
    }
    const ScheduleArea& area = row.Area();
    const AreaLighting* a = row.figures;
    const std::optional<ScheduleIlluminance> lit = row.Illuminance();
    const ScheduleIlluminance* light = lit ? &*lit : nullptr;
    const int illum = column - 2; // 0..3: Ē, Emin, Emax, U0
    const bool inIllum = light && illum >= 0 && illum < kIlluminanceColumns;
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return ShownAreaName(area);
        if (column == 1)
            return QString::number(area.total);
        if (inIllum) {
            switch (illum) {
            case 0: return light->below ? QStringLiteral("▼%1").arg(LuxCell(light->averageLux)) : LuxCell(light->averageLux);
            case 1: return LuxCell(light->minLux);
            case 2: return LuxCell(light->maxLux);
            default: return QString::number(light->u0, 'f', 2);
            }
        }
        if (inLumen && a) {
            switch (lumen) {
            case 0: return FigureText(a->areaM2, 1);
            case 1: return FigureText(a->targetLux, 0);
            case 2: return a->needed ? QString::number(*a->needed) : QStringLiteral("—");
            case 3: return FigureText(a->averageLux, 0);
            case 4: return FigureText(a->watts, 0);
            case 5: return FigureText(a->wattsPerM2, 1);
            default: return a->marks();
            }
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == 1 || inIllum || (inLumen && a && lumen < 6) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                                     : QVariant();
    case Qt::ForegroundRole:
        if (inIllum && illum == 0 && light->below)
            return kMarked;
        if (inLumen && lumen == 6 && a && !a->marks().isEmpty())
            return kMarked;
        return {};
    case Qt::ToolTipRole:
        // Marked by colour and by text, so that it reads without the colour.
        if (light && light->below && column < 2 + kIlluminanceColumns)
            return QCoreApplication::translate("ScheduleModel", "平均照度が目標 %1 lx に届きません (直接光のみ)").arg(LuxCell(light->targetLux));
        if (a && !a->notes.isEmpty() && column < base + kLumenColumns)
            return a->notes.join(u'\n');
        return {};
    case Qt::UserRole:
        return column == 0 ? QVariant(area.objectIndex) : QVariant();
    default:
        return {};
    }
}

QVariant CScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const int base = lumenBase();
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return QCoreApplication::translate("ScheduleModel", "エリア / 器具");
        if (section == 1)
            return QCoreApplication::translate("ScheduleModel", "個数");
        if (section == pictureColumn())
            return QCoreApplication::translate("ScheduleModel", "図");
        if (section < base) {
            static const char* const kIlluminance[] = {"Ē (lx)", "Emin", "Emax", "U0"};
            return QString::fromUtf8(kIlluminance[section - 2]);
        }
        switch (section - base) {
        case 0: return QStringLiteral("m²");
        case 1: return QCoreApplication::translate("ScheduleModel", "目標 lx");
        case 2: return QCoreApplication::translate("ScheduleModel", "必要");
        case 3: return QCoreApplication::translate("ScheduleModel", "平均 lx");
        case 4: return QStringLiteral("W");
        case 5: return QStringLiteral("W/m²");
        default: return QCoreApplication::translate("ScheduleModel", "注意");
        }
    }
    if (role == Qt::ToolTipRole) {
        if (section == 2 && m_content->photometry)
            return QCoreApplication::translate("ScheduleModel", "直接光のみの照度: 平均、最小、最大、均斉度 U0 = Emin / Ē");
        if (section == base + 3)
            return QCoreApplication::translate("ScheduleModel", "光束法による平均照度 Ē = n·Φ·UF·MF / A");
        if (section == base + 2)
            return QCoreApplication::translate("ScheduleModel", "光束法による必要数 N = ⌈E·A / (Φ·UF·MF)⌉");
    }
    return {};
}

} // namespace halvo

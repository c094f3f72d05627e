// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/schedule_pane.h"

#include "shell/pane_title.h"
#include "shell/schedule_model.h"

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
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <iterator>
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
    // Shown while the first build of a document's schedule runs.
    m_busy = new QLabel(QCoreApplication::translate("SchedulePane", "集計中…"), content);
    m_busy->setAccessibleName(QCoreApplication::translate("SchedulePane", "集計中…"));
    m_busy->hide();
    layout->addWidget(m_busy);
    m_pool.setMaxThreadCount(1);
    m_model = new CScheduleModel(this);
    m_tree = new QTreeView(content);
    m_tree->setHeader(new CScheduleHeader(m_tree));
    m_tree->setModel(m_model);
    // Every row is one line: the view lays out only the rows it shows.
    m_tree->setUniformRowHeights(true);
    m_tree->setIconSize(kPictureSize);
    m_tree->header()->setStretchLastSection(false);
    ApplyTexts();
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_room->setEnabled(!SelectedArea().isEmpty() && m_roomEditor != nullptr); });
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && !index.parent().isValid() && m_room->isEnabled())
            m_room->click();
    });
    // Blocks that come or gain rows are shown open.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid()) {
            m_tree->expand(parent);
            return;
        }
        for (int row = first; row <= last; ++row)
            m_tree->expand(m_model->index(row, 0));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_tree->expandAll();
        m_columnsReset = true;
        SetUpColumns();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CSchedulePane::FitColumnsLater);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CSchedulePane::FitColumnsLater);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &CSchedulePane::FitColumnsLater);
    connect(m_tree, &QTreeView::expanded, this, &CSchedulePane::FitColumnsLater);
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &CSchedulePane::FitColumnsLater);
    SetUpColumns();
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
    m_busy->setText(QCoreApplication::translate("SchedulePane", "集計中…"));
    m_busy->setAccessibleName(QCoreApplication::translate("SchedulePane", "集計中…"));
    m_photometry->setToolTip(
        QCoreApplication::translate("SchedulePane", "シンボルのタイプに配光ファイル (IES, LDT) を割り当て、照度を求めます"));
    m_tree->setAccessibleName(QCoreApplication::translate("SchedulePane", "器具リスト"));
}

CSchedulePane::~CSchedulePane()
{
    // A build still running hands its result to this pane: it ends first.
    m_pool.waitForDone();
}

void CSchedulePane::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_tree) {
        ApplyTexts();
        m_model->Retranslate();
        SetUpColumns();
        // The list and the figures' notes are filled again in the new
        // language, though no count changed.
        m_filled = false;
        m_forgetFigures = true;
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
    // A build still running for the document before is not shown.
    ++m_generation;
    m_engine.reset();
    m_edits.clear();
    m_copied = false;
    m_filled = false;
    m_shownForDocument = false;
    if (doc) {
        connect(doc, &CHalvoEditorDoc::changed, this, [this](const DocumentChange& change) {
            Record(change);
            RefreshLater();
        });
        connect(doc, &CHalvoEditorDoc::designDataChanged, this, [this] { RefreshLater(); });
        // The figures follow once the service has caught up with an edit.
        connect(&CIlluminanceService::Of(*doc), &CIlluminanceService::updated, this, [this] { Fill(); });
        CIlluminanceService::Of(*doc).UpdateNow();
    }
}

void CSchedulePane::Record(const DocumentChange& change)
{
    // Without a copy to follow there is nothing to tell: the next build
    // copies the document as it is then.
    if (!m_copied)
        return;
    ScheduleEdit edit;
    edit.kind = change.kind;
    edit.index = change.index;
    edit.symbolCount = m_doc->symbols.size();
    switch (change.kind) {
    case DocumentChange::SymbolsInserted:
    case DocumentChange::SymbolsRemoved:
    case DocumentChange::SymbolsChanged:
        // A change told without its records is followed by a copy afresh,
        // and so is one past the size of the copy itself.
        m_toldSymbols += change.symbols.size();
        if (change.symbols.size() != std::size_t(std::max(0, change.count)) || m_toldSymbols > m_doc->symbols.size()) {
            m_copied = false;
            m_edits.clear();
            return;
        }
        edit.symbols.assign(change.symbols.begin(), change.symbols.end());
        break;
    case DocumentChange::ObjectInserted:
    case DocumentChange::ObjectChanged:
        if (!change.object || change.index < 0) {
            m_copied = false;
            m_edits.clear();
            return;
        }
        edit.object = CopyForSchedule(*change.object);
        if (change.kind == DocumentChange::ObjectInserted)
            m_copiedNames.insert(m_copiedNames.begin() + std::min<std::ptrdiff_t>(change.index, std::ptrdiff_t(m_copiedNames.size())),
                                 change.object->name);
        else if (std::size_t(change.index) < m_copiedNames.size())
            m_copiedNames[std::size_t(change.index)] = change.object->name;
        break;
    case DocumentChange::ObjectRemoved:
        if (change.index >= 0 && std::size_t(change.index) < m_copiedNames.size())
            m_copiedNames.erase(m_copiedNames.begin() + change.index);
        break;
    case DocumentChange::ScaleChanged:
    case DocumentChange::GridChanged:
        return; // the state of each build carries the scale
    }
    m_edits.push_back(std::move(edit));
}

ScheduleState CSchedulePane::StateNow()
{
    ScheduleState state;
    state.data = m_doc->designData();
    state.unitsPerMetre = m_doc->unitsPerMetre;
    CEditSession* session = Session();
    for (std::size_t i = 0; i < m_doc->objects.size(); ++i) {
        if (session && session->pendingArea(m_doc->objects[i].get()))
            state.skipped.push_back(int(i));
    }
    if (!m_copied)
        return state;
    // What changes without a notice: the list of symbols (a load, a test),
    // an area still being drawn (its shape and name) and the name a new
    // area is given on completion. The copy takes such objects again.
    if (m_copiedNames.size() != m_doc->objects.size()) {
        m_copied = false;
        m_edits.clear();
        return state;
    }
    auto copyAgain = [this](std::size_t i) {
        ScheduleEdit edit;
        edit.kind = DocumentChange::ObjectChanged;
        edit.index = int(i);
        edit.object = CopyForSchedule(*m_doc->objects[i]);
        edit.symbolCount = m_doc->symbols.size();
        m_copiedNames[i] = m_doc->objects[i]->name;
        m_edits.push_back(std::move(edit));
    };
    for (std::size_t i = 0; i < m_doc->objects.size(); ++i) {
        if (m_doc->objects[i]->name != m_copiedNames[i])
            copyAgain(i);
    }
    std::vector<int> moved;
    std::set_symmetric_difference(state.skipped.begin(), state.skipped.end(), m_copiedSkipped.begin(),
                                  m_copiedSkipped.end(), std::back_inserter(moved));
    for (int i : moved) {
        if (std::size_t(i) < m_doc->objects.size() && m_doc->objects[std::size_t(i)]->name == m_copiedNames[std::size_t(i)])
            copyAgain(std::size_t(i));
    }
    m_copiedSkipped = state.skipped;
    return state;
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
    m_copied = false;
    m_edits.clear();
    WaitForSchedule();
}

void CSchedulePane::WaitForSchedule()
{
    if (m_running && m_doc) {
        m_pool.waitForDone();
        // The result waits in this pane's events; it is taken in now.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    Refresh(/*here=*/true);
}

void CSchedulePane::Refresh(bool here)
{
    m_refreshPending = false;
    // A new layout's document joins its descriptor after the pane was told.
    if (m_layout && m_layout->document != m_doc)
        Attach(m_layout->document);
    m_save->setEnabled(m_doc != nullptr);
    m_photometry->setEnabled(m_doc != nullptr && m_layout != nullptr);
    if (!m_doc) {
        ScheduleBuild none;
        none.figuresChanged = true;
        Show(std::move(none));
        return;
    }
    // One build at a time; the one running starts the next when it ends.
    if (m_running) {
        m_again = true;
        return;
    }
    ScheduleState state = StateNow();
    if (m_copied && m_engine && m_edits.empty() && !m_forgetFigures && m_filled && state.data == m_builtState.data &&
        state.unitsPerMetre == m_builtState.unitsPerMetre && state.skipped == m_builtState.skipped)
        return; // nothing the schedule reads changed
    auto job = std::make_shared<Job>();
    job->generation = m_generation;
    if (!m_copied || !m_engine) {
        // A copy of everything the schedule reads, for the engine (an idle
        // one starts over in the memory it has).
        job->engine = m_engine ? m_engine : std::make_shared<CScheduleEngine>();
        job->reset = true;
        job->storage = m_doc->symbols.storage();
        job->objects.reserve(m_doc->objects.size());
        m_copiedNames.clear();
        m_copiedNames.reserve(m_doc->objects.size());
        for (const auto& obj : m_doc->objects) {
            job->objects.push_back(CopyForSchedule(*obj));
            m_copiedNames.push_back(obj->name);
        }
        m_copiedSkipped = state.skipped;
        m_toldSymbols = 0;
        m_copied = true;
    } else {
        job->engine = m_engine;
    }
    job->edits = std::move(m_edits);
    m_edits.clear();
    m_toldSymbols = 0;
    job->forgetFigures = m_forgetFigures;
    m_forgetFigures = false;
    job->state = std::move(state);
    m_engine.reset(); // the job holds it while it runs
    if (here) {
        Run(*job);
        if (!job->ok && !job->reset) {
            // A change did not fit the copy: the document is copied afresh now.
            m_copied = false;
            m_edits.clear();
            Refresh(true);
            return;
        }
        Delivered(job);
        return;
    }
    // A long build runs off the GUI thread; its result comes back through
    // this pane's events.
    m_running = true;
    if (!m_shownForDocument)
        m_busy->show();
    m_pool.start([this, job] {
        Run(*job);
        QMetaObject::invokeMethod(
            this, [this, job] { Delivered(job); }, Qt::QueuedConnection);
    });
}

void CSchedulePane::Run(Job& job)
{
    if (job.reset)
        job.engine->Reset(std::move(job.storage), std::move(job.objects));
    if (job.forgetFigures)
        job.engine->ForgetFigures();
    job.ok = job.engine->Apply(job.edits);
    if (job.ok)
        job.build = job.engine->Build(job.state);
}

void CSchedulePane::Delivered(const std::shared_ptr<Job>& job)
{
    m_running = false;
    m_busy->hide();
    const bool again = std::exchange(m_again, false);
    if (job->generation != m_generation) {
        // The document was closed or another shown meanwhile.
        if (m_doc)
            RefreshLater();
        return;
    }
    if (!job->ok) {
        // A change did not fit the copy: the next build copies afresh.
        m_copied = false;
        m_edits.clear();
        RefreshLater();
        return;
    }
    m_engine = job->engine;
    m_builtState = std::move(job->state);
    Show(std::move(job->build));
    m_shownForDocument = true;
    // Changes told while it ran: the result shown is a step behind, and
    // another build follows.
    if (again || !m_edits.empty() || !m_copied)
        RefreshLater();
}

void CSchedulePane::Show(ScheduleBuild build)
{
    bool figuresChanged = false;
    if (build.figuresChanged && !(build.figures == *m_figures)) {
        m_figures = std::make_shared<const LightingFigures>(std::move(build.figures));
        figuresChanged = true;
    }
    // The list is filled again only when a count or a figure changed.
    if (m_filled && build.schedule == *m_schedule && !figuresChanged)
        return;
    m_schedule = std::make_shared<const FixtureSchedule>(std::move(build.schedule));
    Fill();
}

int CSchedulePane::pictureColumn() const { return m_model->pictureColumn(); }

void CSchedulePane::SetUpColumns()
{
    QHeaderView* header = m_tree->header();
    const int picture = m_model->pictureColumn();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // As wide as the pictures, or as the heading where that is wider.
    const QString heading = m_model->headerData(picture, Qt::Horizontal).toString();
    header->resizeSection(picture, qMax(kPictureSize.width() + 8, header->fontMetrics().horizontalAdvance(heading) + 12));
    // The picture of each type, last in the model, stands between the name
    // and the count; the others in their order. (A reset to other columns
    // keeps the places the old sections were moved to.)
    for (int visual = 0; visual <= picture; ++visual) {
        const int logical = visual == 0 ? 0 : visual == 1 ? picture
                                                          : visual - 1;
        if (header->visualIndex(logical) != visual)
            header->moveSection(header->visualIndex(logical), visual);
    }
    FitColumnsLater();
}

void CSchedulePane::FitColumnsLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] { FitColumns(); });
}

void CSchedulePane::FitColumns()
{
    m_fitPending = false;
    // The names take the room they need: the picture and the count follow
    // them at once, the figures further right. Each column is as wide as
    // its heading and the rows in sight (the header measures only those);
    // a sizing to every row's contents would lay out the text of all of a
    // long list's rows at each change.
    // A list of up to kMeasuredLines lines is measured whole, as a tree
    // sized to its contents measures it; a longer one by the lines in
    // sight, its columns then only widening until the list is reset.
    constexpr int kMeasuredLines = 1000;
    QHeaderView* header = m_tree->header();
    const bool whole = m_model->lineCount() <= kMeasuredLines;
    header->setResizeContentsPrecision(whole ? kMeasuredLines : 0);
    const QAbstractItemView* view = m_tree; // the tree's own measure, public here
    const int picture = m_model->pictureColumn();
    for (int c = 0; c < picture; ++c) {
        int width = qMax(header->sectionSizeHint(c), view->sizeHintForColumn(c));
        if (!whole && !m_columnsReset)
            width = qMax(width, header->sectionSize(c));
        if (header->sectionSize(c) != width)
            header->resizeSection(c, width);
    }
    m_columnsReset = false;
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
    m_filled = true;
    const QString selected = SelectedArea();
    ScheduleContent content;
    const CIlluminanceService* light = m_doc ? &CIlluminanceService::Of(*m_doc) : nullptr;
    if (m_doc) {
        content.shown = true;
        content.photometry = light && light->hasPhotometry();
        content.schedule = m_schedule;
        content.figures = m_figures;
        if (content.photometry) {
            // Each area's result found by its object index.
            std::unordered_map<int, const AreaIlluminance*> resultOf;
            for (const AreaIlluminance& a : light->plan().results())
                resultOf.emplace(a.objectIndex, &a);
            const std::vector<ScheduleArea>& areas = m_schedule->areas;
            content.illuminance.resize(areas.size());
            for (std::size_t i = 0; i < areas.size(); ++i) {
                const auto it = resultOf.find(areas[i].objectIndex);
                if (areas[i].objectIndex < 0 || it == resultOf.end() || it->second->points.empty())
                    continue;
                const AreaIlluminance& a = *it->second;
                content.illuminance[i] = ScheduleIlluminance{a.averageLux, a.minLux, a.maxLux, a.u0, a.targetLux, a.belowTarget()};
            }
        }
        if (light)
            content.messages = light->messages();
        if (m_pictures.empty() || m_tree->devicePixelRatioF() != m_picturesDpr)
            m_model->SetPictures(Pictures());
    }
    m_model->SetContent(std::move(content));
    // The selection stays with its area's name.
    if (SelectedArea() != selected) {
        const QModelIndex at = selected.isEmpty() ? QModelIndex() : m_model->IndexOfArea(selected);
        if (at.isValid())
            m_tree->setCurrentIndex(at);
        else
            m_tree->selectionModel()->clearCurrentIndex();
    }
    m_room->setEnabled(!SelectedArea().isEmpty() && m_roomEditor != nullptr);
}

QString CSchedulePane::SelectedArea() const
{
    return m_model->AreaOf(m_tree->currentIndex());
}

CEditSession* CSchedulePane::Session() const
{
    return m_doc && m_session && &m_session->document() == m_doc ? m_session.data() : nullptr;
}

bool CSchedulePane::AttachPhotometryFile()
{
    WaitForSchedule();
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
    // The file holds the schedule of the moment, every change taken in.
    WaitForSchedule();
    if (!m_doc || !m_layout)
        return false;
    const QString folder = QFileInfo(m_layout->filePath).absolutePath();
    const QString suggested = QDir(folder).filePath(m_layout->name + QCoreApplication::translate("SchedulePane", "_器具リスト.csv"));
    QString path = CMessageService::GetSaveFileName(this, suggested, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const FileResult r = WriteFileAtomically(path, FixtureScheduleCsv(*m_schedule));
    if (!r) {
        CMessageService::Warning(this, r.message);
        return false;
    }
    emit statusMessage(SavedText(path));
    return true;
}

} // namespace halvo

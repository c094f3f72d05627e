// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace halvo {

// The direct illuminance of an area as the schedule shows it.
struct ScheduleIlluminance {
    double averageLux = 0, minLux = 0, maxLux = 0, u0 = 0, targetLux = 0;
    bool below = false;
    friend bool operator==(const ScheduleIlluminance&, const ScheduleIlluminance&) = default;
};

// What the schedule pane lists: the counts, the lighting figures, and when
// photometric files are attached the illuminance of each area and what
// reading the files said.
struct ScheduleContent {
    bool shown = false; // a document is shown (else the list is empty)
    bool photometry = false;
    std::shared_ptr<const FixtureSchedule> schedule;
    std::shared_ptr<const LightingFigures> figures;
    // By entry of schedule->areas: the illuminance, when computed.
    std::vector<std::optional<ScheduleIlluminance>> illuminance;
    QStringList messages;
};

// The schedule as a tree: each area with its type rows, the photometry
// notes, and the totals ("合計"). A new content changes only the rows whose
// values changed, inserts and removes the areas that came or went, and
// resets the model only when the columns or most rows changed. The cells
// are formatted when the view asks for them, so that the cost of a long
// list is that of its visible rows.
class CScheduleModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CScheduleModel(QObject* parent = nullptr);
    ~CScheduleModel() override;

    // The columns while no fitting has a photometric file: name, count, the
    // lumen method's figures, the picture last. With photometry the direct
    // illuminance's four columns follow the count.
    static constexpr int kIlluminanceColumns = 4;
    static constexpr int kLumenColumns = 7;
    int lumenBase() const { return m_content->photometry ? 2 + kIlluminanceColumns : 2; }
    int pictureColumn() const { return lumenBase() + kLumenColumns; }

    void SetContent(ScheduleContent content);
    const ScheduleContent& content() const { return *m_content; }
    // The lines of the list: its rows and their children.
    int lineCount() const { return m_lines; }
    // The types' pictures, by type.
    void SetPictures(std::vector<QIcon> pictures);
    // Every text again in the language of the moment.
    void Retranslate();
    // The area of a top-level row, or empty for the notes, the totals and the
    // symbols in no area.
    QString AreaOf(const QModelIndex& index) const;
    // The top-level row of the area of that name, or an invalid index.
    QModelIndex IndexOfArea(const QString& name) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    enum class Kind {
        Area,
        Notes,
        Total
    };
    // A top-level row, read from the content it was made from (while a new
    // content replaces the old, rows of both are shown).
    struct Row {
        Kind kind = Kind::Area;
        const ScheduleContent* from = nullptr;
        int area = -1; // entry of from->schedule->areas
        const AreaLighting* figures = nullptr;
        int children = 0;
        const ScheduleArea& Area() const;
        const std::vector<TypeCount>& Types() const;
        std::optional<ScheduleIlluminance> Illuminance() const;
    };
    static std::vector<Row> RowsOf(const ScheduleContent& content);
    static bool SameKey(const Row& a, const Row& b);
    static bool SameValues(const Row& a, const Row& b);
    void CountLines();
    // Brings an old row to the new one's values, telling the view.
    void Update(int at, const Row& next);
    QVariant RowData(const Row& row, int column, int role) const;
    QVariant TypeData(const TypeCount& t, int column, int role) const;

    std::shared_ptr<const ScheduleContent> m_content;
    std::vector<Row> m_rows;
    int m_lines = 0;
    std::vector<QIcon> m_pictures;
};

} // namespace halvo

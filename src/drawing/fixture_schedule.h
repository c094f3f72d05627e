// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
struct DocumentChange;

// The fixture schedule of a layout: which area each symbol lies in, and per
// area how many symbols of each type.
//
// A symbol lies in an area when its position is inside the area's filled
// region (CAreaShape: the even-odd rule of the drawing, the boundary
// included). A symbol inside several areas (a room inside a zone, two areas
// that overlap, or the wall two rooms share) counts once, under the area
// with the smallest box; among equal boxes, under the one drawn last.

// The area each symbol lies in, by index in the document's objects, or -1
// for none; one entry per symbol in list order from the head. Objects in
// skip (an area still being drawn) are left out.
class CDrawObj;
std::vector<int> SymbolAreas(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip = {});

// The area a point lies in, by the same rule (index in objects), or -1.
int AreaAt(const CHalvoEditorDoc& doc, QPoint p);

struct TypeCount {
    int32_t type = 0;
    QString text; // the palette's text of the type
    int64_t count = 0;
    // The schedule's text, which tells apart the types that share a palette
    // text (SymbolScheduleText): the pane, the CSV and the plain text show it.
    QString label;
    friend bool operator==(const TypeCount&, const TypeCount&) = default;
};

struct ScheduleArea {
    QString name;
    int objectIndex = -1;         // -1: the symbols in no area ("エリア外")
    std::vector<TypeCount> types; // by ascending type, only types present
    int64_t total = 0;
    friend bool operator==(const ScheduleArea&, const ScheduleArea&) = default;
};

struct FixtureSchedule {
    // Every area, sorted by name as the area list sorts them (ties in
    // drawing order), then "エリア外" when any symbol lies in no area.
    std::vector<ScheduleArea> areas;
    std::vector<TypeCount> totals; // the whole layout, by ascending type
    int64_t symbolCount = 0;
    friend bool operator==(const FixtureSchedule&, const FixtureSchedule&) = default;
};

FixtureSchedule BuildFixtureSchedule(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip = {});

// The schedule's counts kept with a document as it changes: the home area of
// every symbol and a flat count per area and type. Rebuild works everything
// out (an open, a change of the areas); Follow takes in a change of symbols,
// re-homing only the symbols it names, and returns false when it cannot (a
// change of areas, or symbols without their records): the caller rebuilds.
// A change of very many symbols (CountsAllAgain) is taken by counting all
// symbols again over the areas of the last rebuild; it needs no records.
// The arrays of a rebuild are kept for the next.
// BuildFixtureSchedule is a Rebuild and a Schedule.
class CFixtureCounts {
public:
    CFixtureCounts();
    ~CFixtureCounts();
    CFixtureCounts(CFixtureCounts&&) noexcept;
    CFixtureCounts& operator=(CFixtureCounts&&) noexcept;

    void Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip = {});
    bool Follow(const CHalvoEditorDoc& doc, const DocumentChange& change);
    // Whether Follow takes a change of this many symbols, of so many in all,
    // by counting all again.
    static bool CountsAllAgain(std::size_t changed, std::size_t symbols);
    // The schedule of the counts; doc is the document they follow.
    FixtureSchedule Schedule(const CHalvoEditorDoc& doc) const;
    // The area of each symbol as SymbolAreas gives it (by head index).
    std::vector<int> SymbolHomes() const;
    void SymbolHomes(std::vector<int>& home) const; // into home, its memory reused
    // The number of symbols the counts hold.
    std::size_t symbolCount() const;
    // The skipped objects of the last Rebuild.
    const std::vector<const CDrawObj*>& skipped() const;

private:
    // keepHomes false: the counts alone, for one schedule (Follow then
    // refuses every change of symbols).
    void Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip, bool keepHomes);
    friend FixtureSchedule BuildFixtureSchedule(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// The name under which symbols in no area are listed.
QString OutsideAreasName();
// The same name as the interface shows it, in the language of the moment.
QString OutsideAreasShownName();
// A row's type text and an area's name as the interface, the sheet and
// halvo's plain output show them: the palette's own text and the
// outside-areas name in the language of the moment, any other as it is.
// The CSV keeps the texts as they are.
QString ShownTypeText(const TypeCount& t);
QString ShownTypeLabel(const TypeCount& t); // the schedule's label, likewise
QString ShownAreaName(const ScheduleArea& a);

// The schedule as CSV: UTF-8 with a byte-order mark (spreadsheet programs
// then read the Japanese), lines ended by CR LF, a header line and one line
// per area and type present: area name, type code, the schedule's text of
// the type (TypeCount::label), count. Fields
// are quoted where they hold a comma, a quote, a line break or spaces at an
// end; a name that a spreadsheet would take for a formula gets a leading
// apostrophe.
QByteArray FixtureScheduleCsv(const FixtureSchedule& schedule);

// The schedule as indented JSON (UTF-8); each type with its code, the
// palette's text and the schedule's label.
QByteArray FixtureScheduleJson(const FixtureSchedule& schedule);

// The schedule as plain text for a terminal.
QString FixtureScheduleText(const FixtureSchedule& schedule);

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design_data.h"

#include <QJsonArray>
#include <QString>
#include <QVector>

#include <optional>

namespace halvo {

// ---- fittings -----------------------------------------------------------

// The kind of fitting a symbol type draws: "downlight" (round ones),
// "panel" (square ones), "tube" (the tube fittings) or "device" (Tri,
// Sensor, Gateway: no light of their own); empty outside 0 to 15.
QString FixtureKindOfType(int type);
bool GivesLight(const FixtureData& fixture);

// The editor's own starting values for a symbol type: a generic fitting of
// its kind and size with a generic UF table of that kind (rows at room
// indices 0.6 to 5, sets for the reflectances 0.8/0.5/0.3, 0.7/0.5/0.2 and
// 0.5/0.3/0.1). They are typical values, not those of a product.
FixtureData DefaultFixture(int type);
UfTable DefaultUfTable(const QString& kind);

// The data used for a type: the layout's own, else the default.
FixtureData EffectiveFixture(const DesignData& data, int type);

// ---- rooms ----------------------------------------------------------------

// One row of the table of room types: a maintained illuminance with the
// publication it comes from.
struct RoomType {
    QString key;  // stored in the room data ("office")
    QString name; // shown ("事務室")
    double lux = 0;
    QString source; // where the value comes from
    friend bool operator==(const RoomType&, const RoomType&) = default;
};

// The built-in table (Japanese and European values, each with its source).
QVector<RoomType> DefaultRoomTypes();
// A room type as the interface shows it: a built-in one's name and source,
// while they are the built-in ones, in the language of the moment; what the
// user typed as typed. RoomTypeStored takes such a shown type back to what
// the settings keep (the built-in Japanese for an unchanged translation).
RoomType RoomTypeShown(const RoomType& type);
RoomType RoomTypeStored(const RoomType& shown);
// The table as JSON and back (the user's edited table is kept so); rows
// without a key or with a non-positive illuminance are dropped, at most
// kMaxRoomTypes rows are read.
inline constexpr int kMaxRoomTypes = 200;
QJsonArray RoomTypesToJson(const QVector<RoomType>& types);
QVector<RoomType> RoomTypesFromJson(const QJsonArray& array);
// The row of a key, or nothing.
std::optional<RoomType> FindRoomType(const QVector<RoomType>& types, const QString& key);

// Why fixture or room data cannot be used as entered, in Japanese, or empty:
// negative flux, power, heights or SHR; a UF table whose room indices do
// not ascend, whose sets are shorter than its rows or whose factors lie
// outside (0, 1]; reflectances outside [0, 1); a maintenance factor outside
// (0, 1]; a work plane at or above the ceiling.
QString FixtureDataProblem(const FixtureData& fixture);
QString RoomDataProblem(const RoomData& room);

// Room data for a new room: no type chosen, no target yet, a 2.7 m ceiling,
// a work plane at 0.85 m, reflectances 0.7/0.5/0.2, MF 0.8.
RoomData DefaultRoom();

} // namespace halvo

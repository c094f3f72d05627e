// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_io.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <optional>

namespace halvo {

// The data of a layout that its layout file has no field for (title block,
// sheet, fixture data per symbol type, room data per area, photometric
// files) lives in one versioned JSON file beside the layout:
// <dir>/<stem>.design.json for <dir>/<stem>.hed. The whole JSON object is
// kept as the backing store, so that keys this version does not know
// survive a load and a save, at the top level and inside the known objects;
// the typed accessors read and write only the keys they know.
//
// Caps on what is read (a file beyond them is treated as damaged):
inline constexpr qint64 kDesignDataMaxBytes = 16 * 1024 * 1024; // 16 MiB
inline constexpr int kDesignDataMaxDepth = 32;                  // nesting of objects and arrays
inline constexpr int kDesignDataMaxFixtures = 64;               // entries of "fixtures"
inline constexpr int kDesignDataMaxRooms = 10000;               // entries of "rooms"
inline constexpr int kDesignDataMaxTableRows = 64;              // RI rows and reflectance sets of a UF table

inline constexpr int kDesignDataVersion = 1;

// The .design.json beside a layout.
QString DesignDataPath(const QString& layoutPath);

struct TitleBlock {
    QString owner, drawingNumber, dateOfIssue, sheet, title, approver, creator, documentType, revision;
    bool northArrow = false;
    double northAngleDeg = 0;
    friend bool operator==(const TitleBlock&, const TitleBlock&) = default;
};

struct SheetSettings {
    QString paper = QStringLiteral("A3");
    bool landscape = true;
    int scale = 100;                           // 0 = fit to sheet
    QString extent = QStringLiteral("layout"); // "layout" or "areas"
    bool grid = false;
    friend bool operator==(const SheetSettings&, const SheetSettings&) = default;
};

// One row set of a utilisation-factor table: the reflectances of ceiling,
// walls and floor, and the UF at each room index of the table.
struct UfSet {
    double reflectances[3] = {0.7, 0.5, 0.2};
    QVector<double> uf;
    friend bool operator==(const UfSet&, const UfSet&) = default;
};

struct UfTable {
    QVector<double> ri; // ascending room indices
    QVector<UfSet> sets;
    bool isEmpty() const { return ri.isEmpty() || sets.isEmpty(); }
    friend bool operator==(const UfTable&, const UfTable&) = default;
};

// The lighting data of one symbol type. kind is "downlight", "tube",
// "panel" or "device" (sensors and gateways: no light).
struct FixtureData {
    QString name, model, kind;
    double fluxLm = 0, powerW = 0, cctK = 0, mountingHeightM = 0, shr = 0;
    UfTable uf;
    QString photometry; // relative to the layout's folder; empty for none
    friend bool operator==(const FixtureData&, const FixtureData&) = default;
};

// The lighting data of one area (a room), keyed by the area's name.
struct RoomData {
    QString roomType;
    double targetLux = 0, ceilingHeightM = 0, workPlaneM = 0.85;
    double reflectances[3] = {0.7, 0.5, 0.2};
    double mf = 0.8;
    friend bool operator==(const RoomData&, const RoomData&) = default;
};

class DesignData {
public:
    DesignData() = default;

    // Nothing but the format and version keys.
    bool isEmpty() const;

    TitleBlock titleBlock() const;
    void setTitleBlock(const TitleBlock&);
    SheetSettings sheet() const;
    void setSheet(const SheetSettings&);

    // Fixture data by symbol type 0..15.
    std::optional<FixtureData> fixture(int type) const;
    void setFixture(int type, const FixtureData&);
    void removeFixture(int type);

    std::optional<RoomData> room(const QString& areaName) const;
    void setRoom(const QString& areaName, const RoomData&);
    // Moves the room data of from to to (replacing what to had); nothing
    // when from has none.
    void renameRoom(const QString& from, const QString& to);
    void removeRoom(const QString& areaName);
    QStringList roomNames() const;

    // The whole object, unknown keys included, with format and version.
    QJsonObject json() const;
    static DesignData fromJson(const QJsonObject&);
    bool operator==(const DesignData& other) const { return json() == other.json(); }

private:
    QJsonObject m_json;
};

// Checks and parses the bytes of a design-data file: an empty error and the
// data, or the reason (in Japanese) why the bytes are not one.
struct DesignDataParse {
    DesignData data;
    QString error;
};
DesignDataParse ParseDesignData(const QByteArray& bytes);
QByteArray SerializeDesignData(const DesignData&);

struct DesignDataLoad {
    DesignData data;
    QString warning; // non-empty when a damaged file was set aside
    QString setAsidePath;
};

enum class DamagedDesignData {
    SetAside,
    Keep
};

// Missing file: empty data, no warning. Damaged (not JSON, wrong format,
// newer major version, beyond the caps): the file is renamed aside to
// "<name>.design.json.damaged-<yyyyMMdd-hhmmss>" (Keep: left where it is,
// for commands that only read) and a Japanese warning is returned; the data
// is then empty.
DesignDataLoad LoadDesignData(const QString& layoutPath,
                              DamagedDesignData damaged = DamagedDesignData::SetAside);
// Atomic; writes nothing when the data is empty and no file exists.
FileResult SaveDesignData(const QString& layoutPath, const DesignData&);

} // namespace halvo

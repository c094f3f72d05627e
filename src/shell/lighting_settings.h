#pragma once

#include "model/design_data.h"
#include "model/lighting_tables.h"

class QSettings;

namespace halvo {

// What the editor keeps in its settings about lighting design: the fixture
// data saved with "既定として保存" (the start of every new layout's design
// data) and the user's table of room types. Both are read with the caps of
// a design-data file (size, depth, counts); a damaged value is ignored.
inline constexpr qsizetype kMaxLightingSetting = 1024 * 1024;

DesignData FixtureDefaults(const QSettings& settings);
void SaveFixtureDefaults(QSettings& settings, const DesignData& fixtures);

QVector<RoomType> RoomTypeTable(const QSettings& settings);
void SaveRoomTypeTable(QSettings& settings, const QVector<RoomType>& types);

} // namespace halvo

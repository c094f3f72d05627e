#pragma once

// Where each layout was last looked at: its zoom and the layout point at the
// top-left of its window, kept in the per-user settings under
// "LayoutViews/<key>" as the text "zoom,x,y,seconds". Outside input: a value
// that does not parse, or lies outside 10 to 400 % and +-2^24 units, is not
// used; at most kMaxStoredViews layouts are kept (the oldest go).

#include "model/geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

class QSettings;

namespace halvo {

inline constexpr int kMaxStoredViews = 256;

struct StoredView {
    double zoom = 100;
    LayoutPoint topLeft;
    int64_t seconds = 0; // when it was stored (seconds since the epoch)
    friend bool operator==(const StoredView&, const StoredView&) = default;
};

// The settings key of a layout file (its absolute path, hashed).
QString StoredViewKey(const QString& layoutPath);
QString StoredViewText(const StoredView& v);
std::optional<StoredView> ParseStoredView(const QString& text);

// Reads and writes the view of a layout file; Store drops the oldest
// entries beyond kMaxStoredViews.
std::optional<StoredView> LoadStoredView(QSettings& settings, const QString& layoutPath);
void StoreView(QSettings& settings, const QString& layoutPath, StoredView view);

} // namespace halvo

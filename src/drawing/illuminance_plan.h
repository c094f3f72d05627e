#pragma once

#include "drawing/illuminance.h"
#include "drawing/illuminance_paint.h"

#include <unordered_map>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;

// The illuminance of a layout kept up to date as it is edited: Update
// recomputes only the areas whose light changed (a moved fitting: the area
// it left and the one it entered), keeping the rest. Results come with their
// false-colour pictures, all in the same bands.
class IlluminancePlan {
public:
    // New settings (photometry, heights) make every area stale.
    void SetSettings(IlluminanceSettings settings);
    const IlluminanceSettings& settings() const { return m_settings; }
    bool hasPhotometry() const;

    // Brings the results up to date with doc; returns how many areas were
    // computed again.
    int Update(const CHalvoEditorDoc& doc);
    // Whether the last Update changed any result or picture (an area
    // computed again, added, removed or renamed).
    bool changed() const { return m_changed; }
    void Clear();

    // Every area, sorted by name as the area list sorts them.
    const std::vector<AreaIlluminance>& results() const { return m_results; }
    const std::vector<AreaPicture>& pictures() const { return m_pictures; }
    const LuxBands& bands() const { return m_bands; }

private:
    struct Entry {
        AreaIlluminance result;
        AreaPicture picture;
        bool painted = false;
    };
    IlluminanceSettings m_settings;
    std::unordered_map<std::size_t, Entry> m_cache; // by light-set key
    std::vector<AreaIlluminance> m_results;
    std::vector<AreaPicture> m_pictures;
    LuxBands m_bands;
    std::vector<std::size_t> m_keys; // of the areas, in object order
    bool m_changed = false;
};

} // namespace halvo

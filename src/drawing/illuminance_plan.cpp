#include "drawing/illuminance_plan.h"

#include "drawing/area_geometry.h"
#include "drawing/parallel.h"
#include "model/document.h"

#include <algorithm>

namespace halvo {

void IlluminancePlan::SetSettings(IlluminanceSettings settings)
{
    m_settings = std::move(settings);
    Clear();
}

bool IlluminancePlan::hasPhotometry() const
{
    return std::any_of(m_settings.photometry.begin(), m_settings.photometry.end(), [](const auto& p) { return bool(p); });
}

void IlluminancePlan::Clear()
{
    m_cache.clear();
    m_results.clear();
    m_pictures.clear();
    m_bands = {};
    m_keys.clear();
}

int IlluminancePlan::Update(const CHalvoEditorDoc& doc)
{
    const std::vector<AreaLightSet> sets = AreaLightSets(doc, m_settings);
    std::vector<const AreaLightSet*> stale;
    for (const AreaLightSet& s : sets) {
        if (!m_cache.count(s.key))
            stale.push_back(&s);
    }
    std::vector<Entry> fresh(stale.size());
    ParallelFor(int(stale.size()), [&](int k) {
        fresh[std::size_t(k)].result = ComputeOneArea(doc, m_settings, *stale[std::size_t(k)], true);
    });
    std::unordered_map<std::size_t, Entry> cache;
    for (std::size_t k = 0; k < stale.size(); ++k)
        cache.emplace(stale[k]->key, std::move(fresh[k]));
    for (const AreaLightSet& s : sets) {
        if (auto it = m_cache.find(s.key); it != m_cache.end())
            cache.emplace(s.key, std::move(it->second));
        Entry& e = cache.at(s.key);
        e.result.objectIndex = s.objectIndex;
        e.picture.objectIndex = s.objectIndex;
    }
    m_cache = std::move(cache);

    std::vector<AreaIlluminance> results;
    for (const AreaLightSet& s : sets)
        results.push_back(m_cache.at(s.key).result);
    // The pictures share one set of bands: a new brightest value repaints all.
    const LuxBands bands = LuxBandsFor(MaxLuxOf(results));
    const bool newBands = !(bands == m_bands);
    m_bands = bands;
    std::vector<Entry*> repaint;
    for (const AreaLightSet& s : sets) {
        Entry& e = m_cache.at(s.key);
        if (newBands || !e.painted)
            repaint.push_back(&e);
    }
    ParallelFor(int(repaint.size()), [&](int k) {
        Entry& e = *repaint[std::size_t(k)];
        if (const auto shape = CAreaShape::Of(*doc.objects[std::size_t(e.result.objectIndex)]))
            e.picture = MakeAreaPicture(e.result, *shape, m_bands);
        e.painted = true;
    });
    m_pictures.clear();
    for (const AreaLightSet& s : sets)
        m_pictures.push_back(m_cache.at(s.key).picture);
    std::stable_sort(results.begin(), results.end(), [](const AreaIlluminance& a, const AreaIlluminance& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    m_results = std::move(results);
    std::vector<std::size_t> keys;
    for (const AreaLightSet& s : sets)
        keys.push_back(s.key);
    m_changed = !stale.empty() || newBands || keys != m_keys;
    m_keys = std::move(keys);
    return int(stale.size());
}

} // namespace halvo

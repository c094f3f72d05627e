// Feeds arbitrary bytes to the DXF reader: the scan of our own, then
// libdime on the text the scan wrote, then the walk over the model. A file
// that reads must give paths whose points lie within the drawing's list and
// layers that exist.
#include "model/dxf_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace halvo;
    // Smaller caps than a user's, so that each input stays quick.
    DxfLimits limits;
    limits.maxFileEntities = 20'000;
    limits.maxDrawnEntities = 50'000;
    limits.maxPoints = 200'000;
    limits.timeLimitMs = 2'000;
    DxfDrawing d;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DxfResult r = ReadDxf(bytes, d, {}, limits);
    if (!r.ok()) {
        if (r.message.isEmpty() || !d.paths.empty() || !d.texts.empty())
            std::abort();
        return 0;
    }
    if (qint64(d.points.size()) > limits.maxPoints)
        std::abort();
    for (const DxfPath& p : d.paths) {
        if (p.first < 0 || p.count < 0 || p.first + p.count > qint64(d.points.size()) ||
            p.layer < 0 || size_t(p.layer) >= d.layers.size() || p.insertLayer >= int(d.layers.size()))
            std::abort();
    }
    for (const DxfText& t : d.texts) {
        if (t.layer < 0 || size_t(t.layer) >= d.layers.size())
            std::abort();
    }
    (void)d.Extents(d.LayersOn());
    return 0;
}

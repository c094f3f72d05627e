#pragma once

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

namespace halvo {

class CDrawTool;

// The tool objects and the state they share across views and documents.
// The application makes one and hands it to every view; a test makes its
// own. It starts with exactly one tool of each class, in this order:
// selection (0), symbol (1), scale (2), move (3), line (4), rect (5). More
// tools with new codes may be added after them.
class CToolRegistry {
public:
    CToolRegistry();
    ~CToolRegistry();
    CToolRegistry(const CToolRegistry&) = delete;
    CToolRegistry& operator=(const CToolRegistry&) = delete;

    // Appends a tool made for this registry; a code already taken is
    // shadowed by the earlier tool (lookup takes the first match).
    void Add(std::unique_ptr<CDrawTool> tool);
    // The first tool whose code matches, or null (the message is dropped).
    CDrawTool* FindTool(int32_t shape) const;
    CDrawTool* currentTool() const { return FindTool(currentShape); }
    const std::vector<std::unique_ptr<CDrawTool>>& tools() const { return m_tools; }

    // The code of the current tool, one for all views; each view derives it
    // from its own mode when its frame is activated.
    int32_t currentShape = 0;
    // Client point of the latest left press that reached a tool.
    QPoint downPoint;
    // The layout point last seen by the selection tool, or the scroll
    // position at the start of a pan (device pixels).
    QPoint lastPoint;

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
};

} // namespace halvo

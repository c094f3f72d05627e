#pragma once

#include "tools/draw_tool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace halvo {

// The tool objects and the state they share across views and documents.
// The application makes one and hands it to every view; a test makes its
// own. It makes every tool, one of each class, in this order: selection (0),
// symbol (1), scale (2), move (3), line (4), rect (5) and the selection
// mode's (kSymbolSelectShape, 6). More tools with new codes may be added
// after them.
class CToolRegistry : public CToolShared {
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

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
};

} // namespace halvo

#include "tools/tool_registry.h"

#include "tools/line_tool.h"
#include "tools/move_tool.h"
#include "tools/rect_tool.h"
#include "tools/scale_tool.h"
#include "tools/select/symbol_select_tool.h"
#include "tools/select_tool.h"
#include "tools/symbol_tool.h"

namespace halvo {

CToolRegistry::CToolRegistry()
{
    Add(std::make_unique<CSelectTool>(*this));
    Add(std::make_unique<CSymbolTool>(*this));
    Add(std::make_unique<CScaleTool>(*this));
    Add(std::make_unique<CMoveTool>(*this));
    Add(std::make_unique<CLineTool>(*this));
    Add(std::make_unique<CRectTool>(*this));
    Add(std::make_unique<CSymbolSelectTool>(*this));
}

CToolRegistry::~CToolRegistry() = default;

void CToolRegistry::Add(std::unique_ptr<CDrawTool> tool)
{
    m_tools.push_back(std::move(tool));
}

CDrawTool* CToolRegistry::FindTool(int32_t shape) const
{
    for (const auto& tool : m_tools) {
        if (tool->drawShape() == shape)
            return tool.get();
    }
    return nullptr;
}

} // namespace halvo

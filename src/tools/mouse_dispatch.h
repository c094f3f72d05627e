#pragma once

#include "tools/view_input.h"

namespace halvo {

class CToolRegistry;
class CToolView;

// The view's mouse rules, kept out of the widget: a left press with Ctrl
// goes to the move tool and starts a pan; while Ctrl and the button stay
// down the moves pan and the current tool sees nothing; releasing Ctrl ends
// the pan at the next move. Everything else goes to the current tool of the
// registry. The view reports the cursor position before passing a move on.
class CViewMouseDispatcher : public CViewInputHandler {
public:
    CViewMouseDispatcher(CToolRegistry& registry, CToolView& view)
        : m_registry(registry), m_view(view)
    {
    }

    void OnLButtonDown(unsigned flags, QPoint client) override;
    void OnLButtonUp(unsigned flags, QPoint client) override;
    void OnLButtonDblClk(unsigned flags, QPoint client) override;
    void OnRButtonDown(unsigned flags, QPoint client) override;
    void OnMouseMove(unsigned flags, QPoint client) override;
    // The Esc command; the view sends it in the area mode only.
    void OnEscape() override;

private:
    CToolRegistry& m_registry;
    CToolView& m_view;
};

} // namespace halvo

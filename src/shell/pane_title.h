#pragma once

class QDockWidget;

namespace halvo {

// Pane titles mix Japanese and Latin text ("エリアリスト<Floor_00>"), but the
// title bar is as tall as a line of the pane's Latin font. The Japanese
// fallback face makes the drawn line taller and moves the baseline down,
// which cuts the descenders and the underscores of layout names. A face with
// both scripts sizes the bar for the line that is drawn. It is named alone:
// it draws the Latin letters too, and a list of faces would make Qt look up
// the fallbacks of each script at once, which slowed the start.
void UseMixedScriptTitleFont(QDockWidget* pane);

// The pane's content keeps the application's font (and a tree its own)
// whatever the pane's title font: the content widget and every header in it
// get their font explicitly, so that a new look's style sheet, which makes
// the children take their parents' fonts again, changes none of them. Call
// it once the content is set.
void KeepPaneContentFont(QDockWidget* pane);

} // namespace halvo

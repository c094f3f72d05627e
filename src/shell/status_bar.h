// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QAbstractButton;
class QAction;
class QLabel;
class QSlider;
class QToolButton;

namespace halvo {

// The frame's status bar. Left: the version pane. Right, in this order: the
// zoom pane, the zoom slider (10 to 400, 205 = 100 %) between its zoom-out
// and zoom-in steps, the zoom reset button and the X and Y position panes.
// Texts change only through ShowZoom and ShowCursorPosition; a new bar shows
// position (0, 0) and zoom 100. The bar's font is 8-point "Arial".
//
// Each element carries its command id in the dynamic property "commandId"
// (314 version, 317 zoom pane, 319 slider, 32800 reset, 315 X, 316 Y).
class CRibbonStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CRibbonStatusBar(QWidget* parent = nullptr);

    // Takes the colours of the look in force on its frame (ApplyAppLook
    // calls it; a new bar does it itself).
    void DressForLook();

    // Zoom pane text " ズーム:% 6d %%" (the number right-aligned in six
    // characters), and the slider moved to the zoom's position without
    // emitting zoomSliderMoved.
    void ShowZoom(int percent);
    // Panes " X Pos:% 6d" and " Y Pos:% 6d".
    void ShowCursorPosition(int x, int y);
    // The selection pane: " 選択: n 個" for n >= 0, hidden for -1.
    void ShowSelectionCount(int count);
    QLabel* selectionPane() const { return selectionPane_; }
    static QString SelectionText(int count);

    // Optional binding to the frame's commands: the reset button triggers
    // `zoomReset` and is enabled with it; the slider and its steps are
    // enabled with `zoomSlider`. Either may be nullptr. Without a binding the
    // elements stay enabled and only the signals report the user's input; a
    // bound reset button still emits zoomResetClicked, so connect one or the
    // other to the command, not both.
    void BindActions(QAction* zoomReset, QAction* zoomSlider);

    QLabel* versionPane() const; // "< バージョン 1.2.2 >"
    QLabel* zoomPane() const;
    QLabel* xPane() const;
    QLabel* yPane() const;
    QSlider* zoomSlider() const;
    QAbstractButton* zoomResetButton() const;
    // The slider's "-" and "+" steps; they move it by kSliderStep positions
    // as a drag would, and are enabled with the slider.
    QToolButton* zoomOutStep() const;
    QToolButton* zoomInStep() const;

    // Texts as the panes show them.
    static QString ZoomText(int percent);
    static QString XPosText(int x);
    static QString YPosText(int y);

    // The fixed width of the zoom (317), X (315) or Y (316) pane in a font:
    // room for the widest text it shows (a six-digit number, a minus sign and
    // six digits for the positions) and for its sizing text, so that nothing
    // in the bar moves as the values change.
    static int PaneWidth(const QFont& font, int paneId);

    static constexpr int kSliderWidth = 120;
    static constexpr int kSliderStep = 10; // positions per zoom step click

signals:
    // The user moved the slider: zoom from the slider mapping (10..400).
    void zoomSliderMoved(double zoom);
    void zoomResetClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SizePanes();
    void SetSliderEnabled(bool enabled);
    // The panes' texts, tips and names in the language of the moment.
    void ApplyTexts();

    QWidget* sliderBox_ = nullptr;
    QLabel* versionPane_ = nullptr;
    QLabel* zoomPane_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
    QToolButton* zoomResetButton_ = nullptr;
    QLabel* xPane_ = nullptr;
    QLabel* yPane_ = nullptr;
    QLabel* selectionPane_ = nullptr;
    int zoomShown_ = 100;
    int selectionShown_ = -1;
};

} // namespace halvo

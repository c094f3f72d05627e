// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

namespace halvo {

// A ribbon button drawn by the ribbon itself: a large button shows its 32 x 32
// icon over its text (and a drop-down arrow when it has a menu), a small one
// its 16 x 16 icon beside its text. Hover, pressed and checked states get the
// ribbon's warm highlight; a disabled button draws a greyed icon and text,
// and only the outline of the mark when it is checked.
class CRibbonButton : public QToolButton {
    Q_OBJECT

public:
    enum class Size {
        Small,
        Large
    };

    explicit CRibbonButton(Size size, QWidget* parent = nullptr);

    Size buttonSize() const { return size_; }
    // True while the button draws its hover highlight.
    bool isHovered() const { return hover_; }

    // Draws the drop-down arrow of a large button without a menu of its own
    // (a collapsed panel, which opens its panel instead).
    void setDropDownArrow(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Size size_;
    bool hover_ = false;
    bool arrow_ = false;
};

// Paints the ribbon's highlight behind a hovered, pressed or checked element.
void PaintRibbonHighlight(class QPainter& p, const QRectF& r, bool hover, bool down, bool checked);

} // namespace halvo

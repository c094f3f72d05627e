// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ribbon's and the status bar's surfaces, painted from the colours of
// the look in force on their frame (shell/rules/app_look.h) rather than by style
// sheets, which made every widget of the frame slow to polish at start-up.

#include "shell/rules/app_look.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

class QPainter;

namespace halvo {

// The colours of the look in force on the frame a widget belongs to (a
// popup's frame is its parent's).
const AppLookColours& LookColours(const QWidget* widget);

// A rounded box of the given fill and a one-pixel border inside r.
void PaintRoundedBox(QPainter& p, const QRectF& r, const QBrush& fill, const QColor& border,
                     qreal radius);
// A gradient from top to bottom of r.
QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom);

// The category behind the panels, a panel, or a separator line between a
// panel's columns.
class CRibbonSurface : public QFrame {
    Q_OBJECT
public:
    enum class Role {
        Category,
        Panel,
        Separator
    };
    CRibbonSurface(Role role, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Role role_;
};

// The "Home" tab, or the caption strip under a panel.
class CRibbonLabel : public QLabel {
    Q_OBJECT
public:
    enum class Role {
        Tab,
        PanelCaption
    };
    CRibbonLabel(Role role, const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Role role_;
};

// A ribbon check box: its box and mark drawn in the look's colours.
class CRibbonCheckBox : public QCheckBox {
    Q_OBJECT
public:
    CRibbonCheckBox(const QString& text, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A flat button that shows a highlighted face while hovered, pressed or
// focused: the "Style" button in the tab row, the status bar's zoom buttons.
class CFlatButton : public QToolButton {
    Q_OBJECT
public:
    enum class Role {
        TabRow,
        StatusBar
    };
    CFlatButton(Role role, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Role role_;
};

} // namespace halvo

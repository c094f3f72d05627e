// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_paint.h"

#include "shell/pictures/shell_pictures.h"
#include "shell/ribbon_bar.h"
#include "shell/ribbon_images.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace halvo {

namespace {

constexpr int kIndicator = 13; // the check box's box, border included
constexpr int kIndicatorGap = 4;

// A path around r with the given corners rounded.
QPainterPath RoundedPath(const QRectF& r, qreal radius, bool top, bool bottom)
{
    QPainterPath path;
    const qreal tr = top ? radius : 0, br = bottom ? radius : 0;
    path.moveTo(r.left(), r.top() + tr);
    if (tr > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tr, 2 * tr), 180, -90);
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + br, r.bottom());
    if (br > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * br, 2 * br, 2 * br), 270, -90);
    path.closeSubpath();
    return path;
}

// The check mark pictures, drawn once per ratio and state.
QPixmap CheckMark(bool enabled, qreal dpr)
{
    return ShellPicturePixmap(*FindShellPicture(enabled ? u"check" : u"check_disabled"), dpr);
}

} // namespace

const AppLookColours& LookColours(const QWidget* widget)
{
    return AppLookColoursOf(CurrentAppLook(widget));
}

QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void PaintRoundedBox(QPainter& p, const QRectF& r, const QBrush& fill, const QColor& border,
                     qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

// ---- surfaces -------------------------------------------------------------

CRibbonSurface::CRibbonSurface(Role role, QWidget* parent) : QFrame(parent), role_(role)
{
    if (role == Role::Separator)
        setFixedWidth(5);
    else
        setContentsMargins(1, 1, 1, 1); // the border
}

void CRibbonSurface::paintEvent(QPaintEvent*)
{
    const AppLookColours& c = LookColours(this);
    QPainter p(this);
    const QRectF r = rect();
    switch (role_) {
    case Role::Category:
        PaintRoundedBox(p, r, VerticalGradient(r, c.bodyTop, c.bodyBottom), c.panelBorder, 3);
        break;
    case Role::Panel:
        PaintRoundedBox(p, r, VerticalGradient(r, c.panelTop, c.panelBottom), c.panelBorder, 3);
        break;
    case Role::Separator:
        p.fillRect(QRect(2, 3, 1, height() - 6), c.panelBorder);
        break;
    }
}

CRibbonLabel::CRibbonLabel(Role role, const QString& text, QWidget* parent)
    : QLabel(text, parent), role_(role)
{
    setAlignment(Qt::AlignCenter);
    if (role == Role::Tab)
        setContentsMargins(15, 4, 15, 2);
}

void CRibbonLabel::paintEvent(QPaintEvent*)
{
    const AppLookColours& c = LookColours(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QColor text;
    if (role_ == Role::Tab) {
        // Open at the bottom, where it joins the category.
        const QRectF box = r.adjusted(0.5, 0.5, -0.5, 0.5);
        p.fillPath(RoundedPath(box, 3, true, false), c.tab);
        QPainterPath edge;
        edge.moveTo(box.left(), box.bottom() + 1);
        edge.lineTo(box.left(), box.top() + 3);
        edge.arcTo(QRectF(box.left(), box.top(), 6, 6), 180, -90);
        edge.lineTo(box.right() - 3, box.top());
        edge.arcTo(QRectF(box.right() - 6, box.top(), 6, 6), 90, -90);
        edge.lineTo(box.right(), box.bottom() + 1);
        p.setPen(QPen(c.panelBorder, 1));
        p.drawPath(edge);
        text = c.tabText;
    } else {
        p.fillPath(RoundedPath(r, 3, false, true), c.panelCaption);
        text = c.panelCaptionText;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(text);
    p.setFont(font());
    p.drawText(contentsRect(), int(alignment()), this->text());
}

// ---- check box -------------------------------------------------------------

CRibbonCheckBox::CRibbonCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setAttribute(Qt::WA_Hover);
}

QSize CRibbonCheckBox::sizeHint() const
{
    return QSize(kIndicator + kIndicatorGap + fontMetrics().horizontalAdvance(text()) + 1,
                 qMax(kIndicator, fontMetrics().height()) + 2);
}

QSize CRibbonCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool CRibbonCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CRibbonCheckBox::paintEvent(QPaintEvent*)
{
    const AppLookColours& c = LookColours(this);
    QPainter p(this);
    const bool enabled = isEnabled();
    if (hasFocus())
        PaintRoundedBox(p, rect(), c.highlight, c.highlight, 2);
    const QRectF box(0, (height() - kIndicator) / 2, kIndicator, kIndicator);
    const bool hover = enabled && underMouse();
    QBrush face = VerticalGradient(box, c.base, c.panelTop);
    QColor border = c.panelBorder.darker(115);
    if (!enabled) {
        face = c.panelBottom;
        border = c.disabledText;
    } else if (hover) {
        face = VerticalGradient(box, c.base, c.highlight);
        border = c.highlight.darker(150);
    }
    PaintRoundedBox(p, box, face, border, 2);
    if (isChecked())
        p.drawPixmap(QPointF(box.left() + 1, box.top() + 1), CheckMark(enabled, devicePixelRatioF()));
    p.setPen(enabled ? c.text : c.disabledText);
    p.setFont(font());
    const QRect textRect(kIndicator + kIndicatorGap, 0, width() - kIndicator - kIndicatorGap, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- flat button -------------------------------------------------------------

CFlatButton::CFlatButton(Role role, QWidget* parent) : QToolButton(parent), role_(role)
{
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
}

QSize CFlatButton::sizeHint() const
{
    if (role_ == Role::TabRow) {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text()) + 2 * 8 + 2 + 12, fm.height() + 2 * 1 + 2 + 3);
    }
    return QSize(iconSize().width() + 5, iconSize().height() + 5);
}

void CFlatButton::paintEvent(QPaintEvent*)
{
    const AppLookColours& c = LookColours(this);
    QPainter p(this);
    const bool lit = isEnabled() && (underMouse() || isDown() || hasFocus() ||
                                     (menu() && menu()->isVisible()));
    const bool styleButton = role_ == Role::TabRow;
    if (lit)
        PaintRoundedBox(p, rect(), c.highlight, c.panelBorder, 2);
    // The status bar's steps keep the bar's text colour, as they always had.
    QColor text = styleButton ? (lit ? c.highlightText : c.tabRowText) : c.statusText;
    if (styleButton && !isEnabled())
        text = c.disabledText;
    if (!icon().isNull()) {
        const QPixmap pm = icon().pixmap(iconSize(), devicePixelRatioF(),
                                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QSize s = iconSize();
        p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), pm);
        return;
    }
    p.setPen(text);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, this->text());
}

} // namespace halvo

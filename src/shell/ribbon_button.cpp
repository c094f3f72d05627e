// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_button.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace halvo {

namespace {

constexpr int kSmallHeight = 22;
constexpr int kLargeHeight = 68;
constexpr int kIconGap = 4;

} // namespace

void PaintRibbonHighlight(QPainter& p, const QRectF& r, bool hover, bool down, bool checked)
{
    if (!hover && !down && !checked)
        return;
    QColor top, bottom, border;
    if (down || (checked && hover)) {
        top = QColor(0xF8, 0xB5, 0x6A);
        bottom = QColor(0xFC, 0xD9, 0x93);
        border = QColor(0x9A, 0x80, 0x52);
    } else if (checked) {
        top = QColor(0xFF, 0xE3, 0xA6);
        bottom = QColor(0xFF, 0xC2, 0x66);
        border = QColor(0xC2, 0x98, 0x4F);
    } else {
        top = QColor(0xFF, 0xF9, 0xDD);
        bottom = QColor(0xFF, 0xDE, 0x7E);
        border = QColor(0xD9, 0xB9, 0x62);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(0.45, top.lighter(103));
    g.setColorAt(0.46, bottom.lighter(104));
    g.setColorAt(1.0, bottom);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(path, g);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    p.restore();
}

CRibbonButton::CRibbonButton(Size size, QWidget* parent)
    : QToolButton(parent), size_(size)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(size == Size::Large ? QSize(32, 32) : QSize(16, 16));
    setToolButtonStyle(size == Size::Large ? Qt::ToolButtonTextUnderIcon
                                           : Qt::ToolButtonTextBesideIcon);
    setSizePolicy(size == Size::Large ? QSizePolicy::Fixed : QSizePolicy::Minimum,
                  QSizePolicy::Fixed);
}

void CRibbonButton::setDropDownArrow(bool on)
{
    arrow_ = on;
    update();
}

QSize CRibbonButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    if (size_ == Size::Large)
        return QSize(qMax(44, qMax(32 + 12, textWidth + 12)), kLargeHeight);
    return QSize(4 + 16 + kIconGap + textWidth + 8, kSmallHeight);
}

QSize CRibbonButton::minimumSizeHint() const
{
    return sizeHint();
}

void CRibbonButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QToolButton::enterEvent(event);
}

void CRibbonButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QToolButton::leaveEvent(event);
}

namespace {

// How much of a greyed element's picture and of its text is drawn over the
// panel: the text stays readable (contrast 2 or more), the picture fades.
constexpr qreal kDisabledIconOpacity = 0.45;
constexpr qreal kDisabledTextOpacity = 0.85;

} // namespace

void CRibbonButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool enabled = isEnabled();
    const bool menuOpen = menu() && menu()->isVisible();
    if (enabled) {
        // The keyboard's focus shows as the pointer's hover does.
        PaintRibbonHighlight(p, rect(), hover_ || hasFocus(), isDown() || menuOpen, isChecked());
    } else if (isChecked()) {
        // A chosen element that cannot be used now keeps only the outline of
        // its mark: the warm fill would leave its greyed text unreadable.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.fillPath(path, QColor(0xFF, 0xE3, 0xA6, 0x38));
        p.setPen(QPen(QColor(0xC2, 0x98, 0x4F, 0xB0), 1));
        p.drawPath(path);
        p.restore();
    }

    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    QColor textColour =
        palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    if (!enabled) {
        // Greyed clearly: the dense strokes of kanji labels ("直線", "円弧")
        // in the plain disabled grey, and dark line icons, read as usable.
        textColour.setAlphaF(kDisabledTextOpacity);
    }
    p.setPen(textColour);
    p.setFont(font());
    const QFontMetrics fm(font());

    if (size_ == Size::Large) {
        const QPixmap pm = icon().pixmap(QSize(32, 32), devicePixelRatio(), mode);
        const QRect iconRect((width() - 32) / 2, 4, 32, 32);
        p.setOpacity(enabled ? 1.0 : kDisabledIconOpacity);
        p.drawPixmap(iconRect, pm);
        p.setOpacity(1.0);
        const QRect textRect(2, iconRect.bottom() + 4, width() - 4, fm.height());
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
        if (menu() || arrow_) {
            const int cx = width() / 2;
            const int ty = textRect.bottom() + 5;
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(textColour);
            const QPointF tri[3] = {QPointF(cx - 3.5, ty), QPointF(cx + 3.5, ty),
                                    QPointF(cx, ty + 3.5)};
            p.drawPolygon(tri, 3);
        }
        return;
    }
    const QPixmap pm = icon().pixmap(QSize(16, 16), devicePixelRatio(), mode);
    const QRect iconRect(4, (height() - 16) / 2, 16, 16);
    p.setOpacity(enabled ? 1.0 : kDisabledIconOpacity);
    p.drawPixmap(iconRect, pm);
    p.setOpacity(1.0);
    const QRect textRect(iconRect.right() + 1 + kIconGap, 0, width() - iconRect.right() - kIconGap,
                         height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace halvo

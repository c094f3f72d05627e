// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/shade_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace halvo {

namespace {

QPixmap Picture(int side, bool ok, bool disabled)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    const QColor main = disabled ? QColor(150, 150, 150) : ok ? QColor(34, 139, 34)
                                                              : QColor(200, 40, 40);
    const QColor edge = main.darker(150);
    QPainterPath path;
    if (ok) {
        path.moveTo(2.0, 8.5);
        path.lineTo(6.0, 12.5);
        path.lineTo(14.0, 3.5);
    } else {
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 12.5);
        path.moveTo(12.5, 3.5);
        path.lineTo(3.5, 12.5);
    }
    p.setPen(QPen(edge, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(main.lighter(115), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return pm;
}

QIcon MakeIcon(bool ok)
{
    QIcon icon;
    for (int side : {16, 24, 32}) {
        icon.addPixmap(Picture(side, ok, false), QIcon::Normal);
        icon.addPixmap(Picture(side, ok, true), QIcon::Disabled);
    }
    return icon;
}

} // namespace

CShadeButton::CShadeButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    const QPalette& pal = palette();
    m_top = pal.color(QPalette::Light);
    m_bottom = pal.color(QPalette::Button);
    m_border = pal.color(QPalette::Dark);
    m_text = pal.color(QPalette::ButtonText);
    setIconSize(QSize(16, 16));
    setAccessibleName(text);
}

QIcon CShadeButton::OkIcon()
{
    static const QIcon icon = MakeIcon(true);
    return icon;
}

QIcon CShadeButton::CancelIcon()
{
    static const QIcon icon = MakeIcon(false);
    return icon;
}

void CShadeButton::SetShade(const QColor& top, const QColor& bottom, const QColor& border,
                            const QColor& text)
{
    m_top = top;
    m_bottom = bottom;
    m_border = border;
    m_text = text;
    update();
}

QSize CShadeButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(std::max(93, fm.horizontalAdvance(text()) + iconSize().width() + 28),
                 std::max(29, fm.height() + 10));
}

void CShadeButton::enterEvent(QEnterEvent* e)
{
    m_hot = true;
    update();
    QPushButton::enterEvent(e);
}

void CShadeButton::leaveEvent(QEvent* e)
{
    m_hot = false;
    update();
    QPushButton::leaveEvent(e);
}

void CShadeButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const bool down = isDown() || isChecked();
    QColor top = m_top;
    QColor bottom = m_bottom;
    if (!enabled) {
        top = bottom = m_bottom;
    } else if (down) {
        std::swap(top, bottom);
        bottom = bottom.darker(108);
    } else if (m_hot) {
        top = top.lighter(106);
        bottom = bottom.lighter(110);
    }
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top);
    g.setColorAt(0.5, top.darker(102));
    g.setColorAt(0.51, bottom.lighter(104));
    g.setColorAt(1, bottom);
    p.setPen(QPen(enabled && (m_hot || hasFocus()) ? m_border.darker(130) : m_border, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, 3, 3);

    const QFontMetrics fm(font());
    const QSize is = iconSize();
    const int gap = 6;
    const int contentWidth = is.width() + gap + fm.horizontalAdvance(text());
    int x = (width() - contentWidth) / 2 + (down ? 1 : 0);
    const int y = (height() - is.height()) / 2 + (down ? 1 : 0);
    icon().paint(&p, QRect(QPoint(x, y), is), Qt::AlignCenter,
                 enabled ? QIcon::Normal : QIcon::Disabled);
    x += is.width() + gap;
    p.setPen(enabled ? m_text : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(x, down ? 1 : 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace halvo

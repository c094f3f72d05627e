// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/title_strip.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace halvo {

CTitleStrip::CTitleStrip(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("titleStrip"));
    const QPalette& pal = palette();
    m_start = pal.color(QPalette::Active, QPalette::Highlight);
    m_end = pal.color(QPalette::Button);
    m_text = pal.color(QPalette::Active, QPalette::HighlightedText);
    setFont(TitleFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetTitle(title);
}

QFont CTitleStrip::TitleFont(int cellHeight)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setUnderline(true);
    int size = cellHeight;
    f.setPixelSize(size);
    while (size > 6 && QFontMetrics(f).height() > cellHeight)
        f.setPixelSize(--size);
    return f;
}

void CTitleStrip::SetTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

void CTitleStrip::SetColours(const QColor& start, const QColor& end, const QColor& text)
{
    m_start = start;
    m_end = end;
    m_text = text;
    update();
}

QSize CTitleStrip::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_title) + 20, std::max(27, fm.height() + 8));
}

void CTitleStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, m_start);
    g.setColorAt(1, m_end);
    p.fillRect(rect(), g);
    p.setPen(m_text);
    p.setFont(font());
    p.drawText(rect().adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               m_title);
}

void CTitleStrip::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    e->accept();
    // The window manager moves the window when it can; otherwise the strip
    // follows the mouse itself.
    if (QWindow* w = window()->windowHandle(); w && w->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void CTitleStrip::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging && (e->buttons() & Qt::LeftButton))
        window()->move(e->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(e);
}

void CTitleStrip::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/sx_group_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace halvo {

namespace {

QFont DefaultCaptionFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

CSxGroupBox::CSxGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_captionFont(DefaultCaptionFont())
{
    const QPalette& pal = palette();
    lineColour = pal.color(QPalette::Dark);
    shadeColour = pal.color(QPalette::Light);
    disabledLineColour = lineColour;
    disabledShadeColour = shadeColour;
    ApplyMargins();
}

void CSxGroupBox::SetCaptionFont(const QFont* font)
{
    m_captionFont = font ? *font : DefaultCaptionFont();
    ApplyMargins();
    update();
}

void CSxGroupBox::ApplyDialogStyle()
{
    captionColour = QColor(80, 80, 80);
    lineColour = QColor(100, 0, 200);
    shadeColour = disabledShadeColour;
    QFont f(QStringLiteral("System"));
    f.setPointSize(10);
    f.setWeight(QFont::DemiBold);
    SetCaptionFont(&f);
}

CSxGroupBox* CSxGroupBox::DialogGroup(const QString& caption, QWidget* parent)
{
    auto* box = new CSxGroupBox(caption, parent);
    box->ApplyDialogStyle();
    return box;
}

CSxGroupBox::Align CSxGroupBox::captionAlign() const
{
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignRight)
        return Align::Right;
    if (a & Qt::AlignHCenter)
        return Align::Centre;
    return Align::Left;
}

QString CSxGroupBox::CaptionText() const
{
    return QStringLiteral(" %1 ").arg(title());
}

CSxGroupBox::Frame CSxGroupBox::CaptionFrame() const
{
    const QRect r = rect();
    const int left = r.left();
    const int right = r.left() + r.width();
    const QFontMetrics captionMetrics(m_captionFont);
    const int tw = title().isEmpty() ? 0 : captionMetrics.horizontalAdvance(CaptionText());
    const int th = QFontMetrics(font()).height();
    Frame f{};
    switch (captionAlign()) {
    case Align::Left:
        f.x0 = left + margin;
        f.x1 = f.x0 + tw;
        break;
    case Align::Right:
        f.x1 = right - margin;
        f.x0 = f.x1 - tw;
        break;
    case Align::Centre:
        f.x0 = (right - tw - left) / 2;
        f.x1 = f.x0 + tw;
        break;
    }
    // The line runs through the middle of the caption, which is no higher
    // than the frame's top leaves room for.
    f.y = r.top() + std::max(th, captionMetrics.height()) / 2 - 1;
    return f;
}

void CSxGroupBox::ApplyMargins()
{
    const int top = std::max(QFontMetrics(font()).height(), QFontMetrics(m_captionFont).height());
    setContentsMargins(8, top + 4, 8, 6);
}

void CSxGroupBox::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        ApplyMargins();
}

void CSxGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    const int w = lineWidth;
    const Frame f = CaptionFrame();
    const int y = f.y;
    const bool enabled = isEnabled();
    (void)top;

    QPen first(enabled ? lineColour : disabledLineColour, w, Qt::SolidLine, Qt::SquareCap);
    QPen second(enabled ? shadeColour : disabledShadeColour, w, Qt::SolidLine, Qt::SquareCap);
    p.setPen(first);
    const QPoint outline[] = {{f.x0, y}, {left, y}, {left, bottom - w}, {right - w, bottom - w}, {right - w, y}, {f.x1, y}};
    p.drawPolyline(outline, 6);
    p.setPen(second);
    const QPoint shadeLeft[] = {{f.x0, y + w}, {left + w, y + w}, {left + w, bottom - 2 * w}};
    p.drawPolyline(shadeLeft, 3);
    const QPoint shadeBottom[] = {{left + w, bottom}, {right, bottom}, {right, y + w}};
    p.drawPolyline(shadeBottom, 3);
    p.drawLine(right - 2 * w, y + w, f.x1, y + w);

    if (title().isEmpty())
        return;
    p.setFont(m_captionFont);
    const QFontMetrics fm(m_captionFont);
    const QRect text(f.x0, y - fm.height() / 2, f.x1 - f.x0, fm.height());
    if (enabled) {
        p.setPen(captionColour);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   CaptionText());
    } else {
        // Embossed: a light copy one pixel down and right under a shadow one.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   CaptionText());
        p.setPen(palette().color(QPalette::Dark));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, CaptionText());
    }
}

} // namespace halvo

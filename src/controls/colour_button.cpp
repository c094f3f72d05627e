// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/colour_button.h"

#include "controls/control_accessible.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvo {

namespace {

QString RgbText(const QColor& c)
{
    return QStringLiteral("RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QIcon Swatch(const QColor& c, QSize size)
{
    QPixmap pm(size);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pm);
}

QToolButton* MakeEntry(QWidget* parent, const QString& text, const QColor& swatch)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setAccessibleName(text);
    if (swatch.isValid()) {
        b->setIcon(Swatch(swatch, QSize(14, 14)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

// ---- CColourPopup -------------------------------------------------------

CColourPopup::CColourPopup(const QList<QColor>& colours, int columns, const QString& automaticText,
                           const QColor& automaticColour, const QString& otherText, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_columns(columns)
{
    setObjectName(QStringLiteral("colourPopup"));
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(4);

    m_automatic = MakeEntry(this, automaticText, automaticColour);
    connect(m_automatic, &QToolButton::clicked, this,
            [this, automaticColour] { emit colourPicked(automaticColour, true); });
    box->addWidget(m_automatic);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < colours.size(); ++i) {
        const QColor c = colours[i];
        auto* cell = new QToolButton(this);
        cell->setIcon(Swatch(c, QSize(14, 14)));
        cell->setIconSize(QSize(14, 14));
        cell->setAutoRaise(true);
        cell->setFocusPolicy(Qt::StrongFocus);
        cell->setAccessibleName(RgbText(c));
        cell->setToolTip(RgbText(c));
        connect(cell, &QToolButton::clicked, this, [this, c] { emit colourPicked(c, false); });
        grid->addWidget(cell, i / m_columns, i % m_columns);
        m_cells << cell;
    }
    box->addLayout(grid);

    m_other = MakeEntry(this, otherText, QColor());
    connect(m_other, &QToolButton::clicked, this, &CColourPopup::otherRequested);
    box->addWidget(m_other);
}

void CColourPopup::FocusColour(const QColor& colour, bool automatic)
{
    if (!automatic) {
        for (QToolButton* cell : m_cells) {
            if (cell->accessibleName() == RgbText(colour)) {
                cell->setFocus(Qt::PopupFocusReason);
                return;
            }
        }
    }
    m_automatic->setFocus(Qt::PopupFocusReason);
}

void CColourPopup::keyPressEvent(QKeyEvent* e)
{
    QWidget* focus = focusWidget();
    const int n = static_cast<int>(m_cells.size());
    int index = -1;
    for (int i = 0; i < n; ++i) {
        if (m_cells[i] == focus)
            index = i;
    }
    int next = -2;
    switch (e->key()) {
    case Qt::Key_Left:
        next = index > 0 ? index - 1 : index;
        break;
    case Qt::Key_Right:
        next = index >= 0 && index + 1 < n ? index + 1 : index;
        break;
    case Qt::Key_Up:
        next = index >= m_columns ? index - m_columns : -1;
        break;
    case Qt::Key_Down:
        next = focus == m_automatic ? 0 : index >= 0 && index + m_columns < n ? index + m_columns
                                                                              : n;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* b = qobject_cast<QToolButton*>(focus)) {
            b->click();
            return;
        }
        break;
    default:
        break;
    }
    if (next == -2) {
        QFrame::keyPressEvent(e);
        return;
    }
    if (next == -1)
        m_automatic->setFocus(Qt::TabFocusReason);
    else if (next >= n)
        m_other->setFocus(Qt::TabFocusReason);
    else if (next >= 0)
        m_cells[next]->setFocus(Qt::TabFocusReason);
}

// ---- CColourButton ------------------------------------------------------

CColourButton::CColourButton(QWidget* parent) : QPushButton(parent)
{
    InstallControlAccessibility();
    setObjectName(QStringLiteral("colourButton"));
    m_colours = StandardColours();
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CColourButton::ShowPalette);
}

QList<QColor> CColourButton::StandardColours()
{
    // A row of greys, then ten hues in a dark, a full and a light shade.
    QList<QColor> colours;
    for (int i = 0; i < 10; ++i)
        colours << QColor::fromRgb(i * 255 / 9, i * 255 / 9, i * 255 / 9);
    const float shades[3][2] = {{1.0f, 0.55f}, {1.0f, 0.95f}, {0.35f, 1.0f}};
    for (const auto& shade : shades) {
        for (int h = 0; h < 10; ++h)
            colours << QColor::fromHsvF(h / 10.0f, shade[0], shade[1]).toRgb();
    }
    return colours;
}

void CColourButton::SetColour(const QColor& colour)
{
    const QColor before = this->colour();
    m_colour = colour;
    m_automatic = false;
    update();
    if (this->colour() != before) {
        emit colourChanged(this->colour());
        NotifyAccessibleValueText(this);
    }
}

void CColourButton::SetAutomatic(const QString& text, const QColor& colour)
{
    m_automaticText = text;
    m_automaticColour = colour;
}

void CColourButton::SelectAutomatic()
{
    Pick(m_automaticColour, true);
}

QString CColourButton::colourText() const
{
    if (m_automatic && !m_automaticText.isEmpty())
        return m_automaticText + QStringLiteral(" ") + RgbText(m_automaticColour);
    return RgbText(colour());
}

void CColourButton::Pick(const QColor& colour, bool automatic)
{
    const QColor before = this->colour();
    const bool wasAutomatic = m_automatic;
    if (automatic) {
        m_automatic = true;
    } else {
        m_colour = colour;
        m_automatic = false;
    }
    if (m_popup)
        m_popup->close();
    update();
    if (this->colour() != before || wasAutomatic != m_automatic) {
        emit colourChanged(this->colour());
        NotifyAccessibleValueText(this);
    }
    setFocus(Qt::PopupFocusReason);
}

void CColourButton::PickOther()
{
    if (m_popup)
        m_popup->close();
    const QColor chosen = QColorDialog::getColor(colour(), window(), m_otherText);
    if (chosen.isValid())
        Pick(chosen, false);
}

void CColourButton::ShowPalette()
{
    if (m_popup)
        m_popup->close();
    m_popup = new CColourPopup(m_colours, m_columns, m_automaticText, m_automaticColour,
                               m_otherText, this);
    // A window of its own does not inherit the dialog's colours.
    m_popup->setPalette(palette());
    connect(m_popup, &CColourPopup::colourPicked, this, &CColourButton::Pick);
    connect(m_popup, &CColourPopup::otherRequested, this, &CColourButton::PickOther);
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - m_popup->width())));
        if (at.y() + m_popup->height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
    }
    m_popup->move(at);
    m_popup->show();
    m_popup->FocusColour(m_colour, m_automatic);
}

QSize CColourButton::sizeHint() const
{
    return QSize(150, std::max(24, fontMetrics().height() + 10));
}

void CColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    // The colour bar and the drop-down arrow.
    const QRect inner = rect().adjusted(6, 5, -6, -5);
    const int arrow = 12;
    const QRect bar = inner.adjusted(0, 0, -arrow - 6, 0);
    p.fillRect(bar, isEnabled() ? colour() : palette().color(QPalette::Disabled, QPalette::Button));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Dark));
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    QStyleOption arrowOption;
    arrowOption.initFrom(this);
    arrowOption.rect = QRect(inner.right() - arrow, inner.top(), arrow, inner.height());
    p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrowOption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/colour_list.h"

#include <QPainter>
#include <QPixmap>

namespace halvo {

namespace {

QIcon SwatchIcon(const QColor& c)
{
    QPixmap pm(28, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(1, 1, 26, 12), c);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(QRect(0, 0, 27, 13));
    return QIcon(pm);
}

} // namespace

CColourList::CColourList(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(28, 14));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit valueChosen(currentValue());
    });
}

void CColourList::SetEntries(const QList<Entry>& entries)
{
    const QSignalBlocker block(this);
    clear();
    for (const Entry& e : entries)
        addItem(SwatchIcon(e.swatch), e.name, QVariant::fromValue(e.value));
    if (count() > 0)
        setCurrentIndex(0);
}

uint32_t CColourList::currentValue() const
{
    const QVariant v = currentData();
    return v.isValid() ? v.value<uint32_t>() : 0;
}

bool CColourList::SelectValue(uint32_t value)
{
    const int index = findData(QVariant::fromValue(value));
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

} // namespace halvo

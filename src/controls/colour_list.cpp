#include "controls/colour_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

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
    view()->installEventFilter(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit valueChosen(currentValue());
    });
}

bool CColourList::TypeAhead(const QString& text)
{
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedAt.start();
    m_typed += text;
    for (const QString& wanted : {m_typed, text}) {
        for (int i = 0; i < count(); ++i) {
            if (itemText(i).trimmed().startsWith(wanted, Qt::CaseInsensitive)) {
                setCurrentIndex(i);
                if (view() && view()->isVisible())
                    view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
                if (wanted == text)
                    m_typed = text;
                return true;
            }
        }
    }
    return false;
}

namespace {

bool IsTypedText(const QKeyEvent* e)
{
    return !e->text().isEmpty() && e->text().front().isLetterOrNumber() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

void CColourList::keyPressEvent(QKeyEvent* event)
{
    if (IsTypedText(event) && TypeAhead(event->text())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool CColourList::eventFilter(QObject* watched, QEvent* event)
{
    // The open list answers to the typed letters as the closed one does.
    if (event->type() == QEvent::KeyPress && view() && watched == view()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsTypedText(key) && TypeAhead(key->text()))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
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

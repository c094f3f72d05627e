// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/control_accessible.h"

#include "controls/colour_button.h"
#include "controls/spin_edit.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace halvo {

namespace {

class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(CSpinEdit* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}

    CSpinEdit* spin() const { return static_cast<CSpinEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return spin()->shownText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant& value) override { spin()->SetValue(value.toDouble()); }
    QVariant maximumValue() const override { return spin()->model().maximum(); }
    QVariant minimumValue() const override { return spin()->model().minimum(); }
    QVariant minimumStepSize() const override { return spin()->model().step(); }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (spin()->isEnabled())
            names << increaseAction() << decreaseAction();
        return names;
    }

    void doAction(const QString& name) override
    {
        if (!spin()->isEnabled())
            return;
        if (name == increaseAction())
            spin()->StepUp();
        else if (name == decreaseAction())
            spin()->StepDown();
        else
            QAccessibleWidget::doAction(name);
    }
};

class ColourButtonAccessible : public QAccessibleWidget {
public:
    explicit ColourButtonAccessible(CColourButton* w)
        : QAccessibleWidget(w, QAccessible::ButtonDropDown)
    {
    }

    CColourButton* button() const { return static_cast<CColourButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return button()->colourText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList() << pressAction() << showMenuAction()
                             << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!button()->isEnabled())
            return;
        if (name == pressAction() || name == showMenuAction())
            button()->ShowPalette();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("halvo::CSpinEdit"))
        return new SpinEditAccessible(static_cast<CSpinEdit*>(object));
    if (className == QLatin1String("halvo::CColourButton"))
        return new ColourButtonAccessible(static_cast<CColourButton*>(object));
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void NotifyAccessibleValue(QWidget* control, double value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleValueText(QWidget* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::ValueChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace halvo

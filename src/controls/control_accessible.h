// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace halvo {

// Installs (once) the accessibility factory of the custom-painted controls:
// the spin edit exposes its value, range and step and the increase and
// decrease actions; the colour button exposes its colour as its value.
void InstallControlAccessibility();

// Tells assistive technology that a control's value changed.
void NotifyAccessibleValue(QWidget* control, double value);
void NotifyAccessibleValueText(QWidget* control);

} // namespace halvo

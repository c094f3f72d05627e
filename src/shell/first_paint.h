// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace halvo {

// Runs work once the window has been painted for the first time (or, should
// it not be painted, a second after the call): for what the user does not see
// and need not wait for at start-up.
void AfterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace halvo

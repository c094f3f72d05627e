// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>

namespace halvo {

// The one-line description under a ribbon element's or a status bar
// control's label in its tool tip, by command id (the status bar's panes by
// theirs); empty for an id without one.
QString CommandDescription(int id);

// A tool tip: the label in bold, the shortcut after it when there is one,
// and the description on the line below.
QString ToolTipText(const QString& label, const QString& description,
                    const QKeySequence& shortcut = {});

// A label without its mnemonic marker ("&Blue Style" gives "Blue Style").
QString PlainLabel(QString label);

} // namespace halvo

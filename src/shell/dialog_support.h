#pragma once

#include "controls/colour_list.h"

#include <QList>
#include <QString>

class QDoubleSpinBox;
class QWidget;

namespace halvo {

// Gives every dialog made from now on the colours of a look (the frame calls
// it whenever its look changes).
void ApplyDialogLook(int lookId);

// The sixteen named colours as the colour lists show them: the name, a
// swatch and the COLORREF value.
QList<CColourList::Entry> NamedColourEntries();
void FillNamedColourList(CColourList* list);

// A number field of the design-data dialogs: its name is both the accessible
// name and the object name, and it reports a value once typing is done.
QDoubleSpinBox* NumberField(QWidget* parent, const QString& name, int decimals, double min, double max, double step,
                            const QString& suffix);

} // namespace halvo

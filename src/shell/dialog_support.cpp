#include "shell/dialog_support.h"

#include "controls/header_dialog.h"
#include "shell/rules/dialog_look.h"
#include "tools/dialogs/named_colours.h"

#include <QDoubleSpinBox>

namespace halvo {

void ApplyDialogLook(int lookId)
{
    static AppLook current = AppLook::Blue;
    current = AppLookForId(lookId, current);
    const DialogLookColours d = DialogLookColoursOf(current);
    DialogColours c;
    c.palette = DialogLookPalette(current);
    c.captionStart = d.captionStart;
    c.captionEnd = d.captionEnd;
    c.captionText = d.captionText;
    c.border = d.border;
    c.buttonTop = d.buttonTop;
    c.buttonBottom = d.buttonBottom;
    c.buttonBorder = d.buttonBorder;
    c.buttonText = d.buttonText;
    CHeaderDialog::SetDialogColours(c);
}

QList<CColourList::Entry> NamedColourEntries()
{
    QList<CColourList::Entry> entries;
    for (const NamedColour& n : NamedColours()) {
        const uint32_t rgb = SwapRedBlue(n.colorRef);
        entries.push_back({QString::fromUtf16(n.name), QColor(QRgb(0xFF000000u | rgb)), n.colorRef});
    }
    return entries;
}

void FillNamedColourList(CColourList* list)
{
    list->SetEntries(NamedColourEntries());
}

QDoubleSpinBox* NumberField(QWidget* parent, const QString& name, int decimals, double min, double max, double step,
                            const QString& suffix)
{
    auto* f = new QDoubleSpinBox(parent);
    f->setDecimals(decimals);
    f->setRange(min, max);
    f->setSingleStep(step);
    f->setSuffix(suffix);
    f->setAccessibleName(name);
    f->setObjectName(name);
    f->setKeyboardTracking(false);
    return f;
}

} // namespace halvo

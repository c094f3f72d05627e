#include "tools/dialogs/symbol_count.h"

namespace halvo {

CountReading ReadCountField(const QString& text)
{
    CountReading r;
    if (text.isEmpty())
        return r;
    // The field takes digits only; should anything else get in, the
    // leading digits count. A run of digits too long for any integer is
    // above 100 all the same.
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return r;
    bool ok = false;
    const qlonglong v = text.left(digits).toLongLong(&ok);
    if (!ok || v > kMaxSymbolCount) {
        r.value = kMaxSymbolCount;
        r.replacement = QString::number(kMaxSymbolCount);
        return r;
    }
    r.value = int(v);
    return r;
}

QString CountWarningText()
{
    return QString::fromUtf16(u"1～100の数値を入力してください");
}

} // namespace halvo

#pragma once

#include <QString>

#include <optional>

namespace halvo {

// The rules of the count fields of the symbol count dialogs.
constexpr int kMaxSymbolCount = 100;

// A count field's text read after each change: empty gives 0, else the
// decimal value; a value above 100 becomes 100.
struct CountReading {
    int value = 0;
    // The text the field is to show instead (set when it was above 100).
    std::optional<QString> replacement;
};
CountReading ReadCountField(const QString& text);

// The warning of OK with a count of 0.
QString CountWarningText();

} // namespace halvo

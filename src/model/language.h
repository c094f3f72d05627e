// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace halvo {

// The languages of the user interface. Japanese is the language the texts
// are written in; English comes from the translation built into the
// programs (":/i18n/halvo_en.qm").
enum class UiLanguage {
    Japanese,
    English
};

// "ja" or "en".
QString UiLanguageCode(UiLanguage language);
// The language of a code such as "en", "en_GB", "ja-JP" or "ja_JP.UTF-8";
// nothing for any other.
std::optional<UiLanguage> UiLanguageFromCode(const QString& code);

// The language for a user's languages in order of preference (as
// QLocale::uiLanguages gives them): the first of them that is Japanese or
// English; with neither, English for any named language and Japanese for
// none or "C"/"POSIX" only.
UiLanguage UiLanguageOfLocale(const QStringList& preferred);
// The language of the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
UiLanguage SystemUiLanguage();

// Installs the texts of a language (the program's and Qt's own) in the
// running application, which tells every widget through a LanguageChange
// event. Needs an application object; false without one or when the
// translation cannot be loaded (the texts stay Japanese then).
bool ApplyUiLanguage(UiLanguage language);
// The language last applied; Japanese before any.
UiLanguage CurrentUiLanguage();

} // namespace halvo

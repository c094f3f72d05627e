// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace halvo {

namespace {

UiLanguage g_current = UiLanguage::Japanese;

// The program's texts and Qt's own (its standard buttons and dialogs). They
// live as long as the process; an application object that ends drops them.
QTranslator& ProgramTexts()
{
    static QTranslator texts;
    return texts;
}

QTranslator& QtTexts()
{
    static QTranslator texts;
    return texts;
}

} // namespace

QString UiLanguageCode(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<UiLanguage> UiLanguageFromCode(const QString& code)
{
    const QString lower = code.trimmed().toLower();
    const QString language = lower.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (language == u"ja")
        return UiLanguage::Japanese;
    if (language == u"en")
        return UiLanguage::English;
    return std::nullopt;
}

UiLanguage UiLanguageOfLocale(const QStringList& preferred)
{
    bool named = false;
    for (const QString& code : preferred) {
        if (const std::optional<UiLanguage> language = UiLanguageFromCode(code))
            return *language;
        const QString lower = code.toLower();
        if (!lower.isEmpty() && lower != u"c" && !lower.startsWith(u"c.") && !lower.startsWith(u"c-") &&
            lower != u"posix")
            named = true;
    }
    return named ? UiLanguage::English : UiLanguage::Japanese;
}

UiLanguage SystemUiLanguage()
{
    // LANGUAGE first, as gettext programs read it; then the locale
    // variables in the order the C library weighs them.
    QStringList preferred;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        if (qstrcmp(name, "LANGUAGE") == 0) {
            preferred << value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            continue;
        }
        preferred << value;
        break; // the first of LC_ALL, LC_MESSAGES, LANG that is set decides
    }
    return UiLanguageOfLocale(preferred);
}

bool ApplyUiLanguage(UiLanguage language)
{
    if (!QCoreApplication::instance())
        return false;
    QCoreApplication::removeTranslator(&ProgramTexts());
    QCoreApplication::removeTranslator(&QtTexts());
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool ok = true;
    if (language == UiLanguage::English) {
        ok = ProgramTexts().load(QStringLiteral(":/i18n/halvo_en.qm")) &&
             QCoreApplication::installTranslator(&ProgramTexts());
        // Qt's own texts are English already.
        if (!ok)
            language = UiLanguage::Japanese;
    }
    if (language == UiLanguage::Japanese && QtTexts().load(QStringLiteral("qtbase_ja"), qtFolder))
        QCoreApplication::installTranslator(&QtTexts());
    // Installing and removing translators tells the windows (LanguageChange).
    g_current = language;
    return ok;
}

UiLanguage CurrentUiLanguage()
{
    return g_current;
}

} // namespace halvo

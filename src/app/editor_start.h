#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace halvo {

// The editor speaks Japanese; Qt's own dialogs (file and folder choice)
// follow when the translations are installed. The translator must outlive
// the event loop.
inline void InstallQtTranslations(QTranslator& qtTexts)
{
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
}

} // namespace halvo

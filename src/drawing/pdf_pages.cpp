// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/pdf_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace halvo {

namespace {

using NewPages = CPdfPages* (*)();

// The folders the module is looked for in: where it is installed, relative
// to the program; and, for a program of the build tree only, the build
// tree's own (an installed program never loads from a build folder).
QStringList ModuleFolders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString programDir = QFileInfo(program).absolutePath();
    QStringList folders{QDir::cleanPath(programDir + QStringLiteral("/" HALVO_PDF_MODULE_FROM_BINDIR))};
    const QString buildTree = QStringLiteral(HALVO_BUILD_TREE);
    if (!program.isEmpty() && program.startsWith(buildTree + u'/'))
        folders.append(QStringLiteral(HALVO_PDF_MODULE_BUILD_DIR));
    return folders;
}

// Loads the module once; its entry, or null with the reason.
NewPages LoadModule(QString* error)
{
    static QMutex mutex;
    static NewPages entry = nullptr;
    static QString failure;
    const QMutexLocker lock(&mutex);
    if (!entry && failure.isEmpty()) {
        for (const QString& folder : ModuleFolders()) {
            const QString file = folder + QStringLiteral("/halvo_pdf.so");
            if (!QFileInfo(file).isFile())
                continue;
            // Kept loaded for the rest of the run.
            auto* library = new QLibrary(file);
            entry = reinterpret_cast<NewPages>(library->resolve(HALVO_PDF_MODULE_ENTRY));
            if (entry)
                break;
            failure = library->errorString();
            delete library;
        }
        if (!entry && failure.isEmpty())
            failure = QStringLiteral("halvo_pdf.so not found");
    }
    if (!entry && error)
        *error = failure;
    return entry;
}

} // namespace

std::unique_ptr<CPdfPages> NewPdfPages(QString* error)
{
    const NewPages entry = LoadModule(error);
    return entry ? std::unique_ptr<CPdfPages>(entry()) : nullptr;
}

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/lazy_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace halvo {

namespace {

QStringList ModuleFolders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString programDir = QFileInfo(program).absolutePath();
    QStringList folders{QDir::cleanPath(programDir + QStringLiteral("/" HALVO_MODULES_FROM_BINDIR))};
    const QString buildTree = QStringLiteral(HALVO_BUILD_TREE);
    if (!program.isEmpty() && program.startsWith(buildTree + u'/'))
        folders.append(QStringLiteral(HALVO_MODULES_BUILD_DIR));
    return folders;
}

struct Loaded {
    void* entry = nullptr;
    QString failure;
    // Its handle; QLibrary does not unload when it goes, so the module
    // stays loaded for the rest of the run.
    std::unique_ptr<QLibrary> library;
};

} // namespace

void* LazyModuleEntry(const char* file, const char* entry, QString* error)
{
    static QMutex mutex;
    static std::map<std::pair<std::string, std::string>, Loaded> loaded;
    const QMutexLocker lock(&mutex);
    Loaded& l = loaded[{file, entry}];
    if (!l.entry && l.failure.isEmpty()) {
        for (const QString& folder : ModuleFolders()) {
            const QString path = folder + u'/' + QLatin1StringView(file);
            if (!QFileInfo(path).isFile())
                continue;
            auto library = std::make_unique<QLibrary>(path);
            l.entry = reinterpret_cast<void*>(library->resolve(entry));
            if (l.entry) {
                l.library = std::move(library);
                break;
            }
            l.failure = library->errorString();
        }
        if (!l.entry && l.failure.isEmpty())
            l.failure = QStringLiteral("%1 not found").arg(QLatin1StringView(file));
    }
    if (!l.entry && error)
        *error = l.failure;
    return l.entry;
}

} // namespace halvo

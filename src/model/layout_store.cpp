// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_store.h"

#include "document.h"
#include "file_io.h"

#include <QFileInfo>

namespace halvo {

QString LayoutFolderPath(const QString& baseFolder)
{
    return baseFolder + QStringLiteral("/Layout");
}

QString LayoutFilePath(const QString& baseFolder, const QString& layoutName)
{
    return LayoutFolderPath(baseFolder) + u'/' + layoutName + QStringLiteral(".hed");
}

QString BackgroundCopyPath(const QString& baseFolder, const QString& layoutName)
{
    return LayoutFolderPath(baseFolder) + u'/' + layoutName + QStringLiteral(".heg");
}

bool IsUsableLayoutName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString FindBackgroundImage(const QString& storedPath, const QString& layoutFilePath)
{
    if (storedPath.isEmpty() || IsRegularFile(storedPath))
        return storedPath;
    // The stored path may come from a system that separates with '\\'.
    const qsizetype cut = std::max(storedPath.lastIndexOf(u'/'), storedPath.lastIndexOf(u'\\'));
    const QString baseName = storedPath.mid(cut + 1);
    if (baseName.isEmpty() || baseName == u"." || baseName == u".." || layoutFilePath.isEmpty())
        return storedPath;
    // Joined by hand: QDir::filePath takes a name beginning with ':' for a
    // resource path.
    const QString beside = QFileInfo(layoutFilePath).absolutePath() + u'/' + baseName;
    return IsRegularFile(beside) ? beside : storedPath;
}

QString FindBackgroundImage(const CItem_Layout& layout)
{
    return FindBackgroundImage(layout.imagePath, layout.filePath);
}

} // namespace halvo

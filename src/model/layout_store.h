// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout folder: where each layout's file (.hed) and background copy
// (.heg) live, which names can name them, and where a layout's background
// is found when the folder has moved.

#include <QString>

namespace halvo {

class CItem_Layout;

// "<baseFolder>/Layout".
QString LayoutFolderPath(const QString& baseFolder);
// "<baseFolder>/Layout/<layoutName>.hed" and ".heg".
QString LayoutFilePath(const QString& baseFolder, const QString& layoutName);
QString BackgroundCopyPath(const QString& baseFolder, const QString& layoutName);

// Whether a name typed for a layout can become a file name inside the
// layout folder: not empty, not "." or "..", and without '/', '\\', NUL or
// any other control character.
bool IsUsableLayoutName(const QString& name);

// The background image of a layout file. The stored path when a file exists
// there; otherwise, when the layout was moved (another directory or machine,
// or made where paths use '\\'), a file of the same base name beside the
// layout file; otherwise the stored path unchanged (it is then missing).
// The view, the export and `halvo render` all draw and copy this file.
QString FindBackgroundImage(const QString& storedPath, const QString& layoutFilePath);
QString FindBackgroundImage(const CItem_Layout& layout);

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace halvo {

class CHalvoEditorDoc;

// Why an export did not complete.
enum class ExportError {
    None,
    NoLayout,        // the document has no descriptor
    BadName,         // the layout name cannot name a file inside the folder
    NameTooLong,     // a name does not fit the 16-bit byte count
    FolderMissing,   // the target folder does not exist or is not a folder
    WriteFailed,     // the export file could not be written
    ImageCopyFailed, // the background image exists but could not be copied
};

const char* ExportErrorName(ExportError e);

// The outcome of an export. message says what went wrong, for the user
// (Japanese); empty on success.
struct ExportResult {
    ExportError error = ExportError::None;
    QString message;
    QString exportPath; // the .hve file, once it is written
    QString imagePath;  // the .hvi file, once it is written; empty when no image was copied
    // The layout's image path when it names no file or no image, so that no
    // image was copied; the caller reports it like a missing background.
    QString missingImage;
    bool ok() const { return error == ExportError::None; }
};

// Tells whether bytes are an image the editor can decode within its memory
// limit. The model cannot decode images itself; the drawing layer supplies it.
using ImageCheck = bool (*)(const QByteArray& bytes);

// The bytes of the export file of doc: big-endian integers, UTF-8 strings
// with a 16-bit byte count. Fails with NoLayout or NameTooLong and leaves
// bytes empty.
ExportResult BuildExportBytes(const CHalvoEditorDoc& doc, QByteArray& bytes);

// Exports doc into folder as "<name>.hve", and copies the descriptor's
// background image beside it as "<name>.hvi" when that path names a regular
// file that isImage accepts (anything else is reported in missingImage and
// not copied). The name, every string and the folder are checked before
// anything is written. Both files are written to temporary files first and
// then renamed over the old ones, the image first: a failure leaves the old
// pair, and a kill leaves the old pair, the new pair, or at worst the new
// image beside the old export file. The document itself is neither saved nor
// marked modified.
ExportResult ExportLayout(const CHalvoEditorDoc& doc, const QString& folder, ImageCheck isImage);

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design_data.h"
#include "photometry.h"
#include "symbol_types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace halvo {

// Photometric files attached to symbol types live beside the layout, in
// <dir>/<stem>.photometry/, so that the layout's folder stays whole; the
// fixture data names them by a path relative to <dir>.
QString PhotometryFolder(const QString& layoutPath);

struct AttachResult {
    QString error;        // Japanese; empty on success
    QStringList warnings; // of the file read (the flux check)
    QString relativePath; // as stored in the fixture data
    bool ok() const { return error.isEmpty(); }
};

// Reads sourceFile (it must be a photometric file this program reads),
// copies it atomically into the layout's photometry folder as
// "type<N>.ies" or "type<N>.ldt" and records it in the type's fixture data
// in data. The layout's own folder must exist.
AttachResult AttachPhotometry(const QString& layoutPath, int type, const QString& sourceFile, DesignData& data);

struct AttachedPhotometry {
    std::array<std::shared_ptr<const PhotometricData>, kSymbolTypeCount> byType{};
    QStringList messages; // files that could not be read, and the warnings of those read
};

// Reads the attached file of every type. A path that is absolute or climbs
// out of the layout's folder ("..") is refused: a design-data file names
// only files beside its layout.
AttachedPhotometry LoadAttachedPhotometry(const QString& layoutPath, const DesignData& data);

} // namespace halvo

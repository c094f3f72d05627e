// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The new-layout dialog's rules without its widgets: the size list, the
// fitting of a background image into 1920 x 1080, the checks of the OK
// button in their order with their messages, and the background copy.

#include "model/dxf_reader.h"
#include "model/geometry.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace halvo {

constexpr int kLayoutMaxWidth = 1920;
constexpr int kLayoutMaxHeight = 1080;
constexpr int kLayoutMinSide = 200;
// Decoding a background image in the dialog may use at most this much
// memory (the picture is decoded straight to its fitted size where the
// format allows).
constexpr int kNewLayoutImageLimitMB = 512;

// The size list in list order: "直接入力", then "[01] Layout 20M X 20M" to
// "[10] Layout 5M  X 5M".
QStringList LayoutSizeEntries();
// The layout size of a size-list entry; entry 0 takes the spin edits'
// values truncated; an index outside 0 to 9 gives 200 x 200.
QSize LayoutPresetSize(int index, double width = 0, double height = 0);

// The size a background image of this size gets: unchanged within
// 1920 x 1080, else scaled down to fit, keeping its proportions.
QSize FitImageSize(QSize image);

// What the OK button refuses, in the order it checks.
enum class NewLayoutError {
    None,
    BadName,      // number or name not valid
    NameInUse,    // a layout file of that name exists
    NoImagePath,  // image mode without an image
    ImageMissing, // no file at the image path
    BadImage,     // not decodable (or too large to decode)
    CopyFailed,   // the background copy could not be written
    CannotCreate, // the layout file could not be created
    BadPlan,      // a PDF or DXF plan that cannot be used (the plan's own message)
};

// The message of a refusal (the layout name and the copy path fill in
// where the message names them).
QString NewLayoutMessage(NewLayoutError error, const QString& layoutName = {},
                         const QString& copyPath = {});

// A PDF or DXF plan as the background (the image path names it).
struct PlanOptions {
    int page = 0;                       // PDF page, from 0
    int paperScale = 0;                 // PDF drawn at 1:paperScale; 0: no scale
    std::vector<bool> layers;           // DXF layers shown; empty: those on in the file
    DxfUnits units = DxfUnits::Unknown; // DXF units; Unknown: the file's $INSUNITS
    // The drawing already read (the dialog reads it to list its layers);
    // without it the file is read when OK is pressed.
    std::shared_ptr<const DxfDrawing> dxf;
    ImportProgress progress; // reading and drawing a DXF; false cancels
};

// What the dialog hands the OK handler.
struct NewLayoutRequest {
    QString baseFolder;
    QString name;   // the name field
    QString number; // the number field as shown: two characters, '?' where empty
    bool useImage = false;
    int sizeIndex = 0;
    double width = 1280; // spin edits
    double height = 1024;
    QString imagePath;
    PlanOptions plan;
};

// The layout that OK prepared: its name, files and extent.
struct NewLayoutPlan {
    NewLayoutError error = NewLayoutError::None;
    QString layoutName;
    QString filePath;
    QString imageCopyPath;
    LayoutRect extent;
    QString detail;        // why the background copy or the plan could not be used
    int unitsPerMetre = 0; // the scale a PDF or DXF plan gave; 0: none
    bool ok() const { return error == NewLayoutError::None; }
};

// The message of a refused plan, with the reason a copy failed.
QString NewLayoutMessage(const NewLayoutPlan& plan);

// Checks the number and the name (steps 1 and 2 of OK).
bool IsValidLayoutNumber(const QString& number);

// Reads a raster image, fitted (FitImageSize) as it is decoded, within
// kNewLayoutImageLimitMB; a null image when it cannot be decoded, is not a
// raster picture or would need more memory than the limit.
QImage DecodeBackgroundImage(const QString& path);

// Writes an image as PNG through a temporary file that replaces path only
// when complete. error receives the reason on failure, for users.
bool WritePngAtomically(const QImage& image, const QString& path, QString* error = nullptr);

// The background of a PDF or DXF plan with the scale it gives.
struct PlanImage;
PlanImage PreparePlanImage(const QString& path, const PlanOptions& options);

// Steps 1 to 7 of OK: checks, then writes the background copy (white, the
// image itself, or the image fitted into 1920 x 1080). Nothing is written
// when a check refuses.
NewLayoutPlan PrepareNewLayout(const NewLayoutRequest& request);

// Step 1 of creating the layout: an empty layout file; false when it
// cannot be made. An existing file is never replaced.
bool CreateEmptyLayoutFile(const QString& path);

} // namespace halvo

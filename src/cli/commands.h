#pragma once

#include <QStringList>

#include "model/archive.h"

class QImage;

// Each sub-command takes its own arguments (without the command name) and
// returns the process exit status: 0 success, 1 failure, 2 wrong usage.
namespace halvo::cli {

int RunInfo(const QStringList& args);
int RunResave(const QStringList& args);
int RunExport(const QStringList& args);
int RunRender(const QStringList& args);
int RunSample(const QStringList& args);
int RunSchedule(const QStringList& args);
int RunCalc(const QStringList& args);
int RunSheet(const QStringList& args);
int RunIlluminance(const QStringList& args);
int RunNew(const QStringList& args);

// Prints the usage to standard error and returns 2.
int UsageError();
// What the user is told when a layout file cannot be opened: the reading
// error, or the bad-format message with an English detail.
QString LoadFailureMessage(const LoadResult& r);
// Whether path names a regular file that begins as an export file does.
bool IsExportFile(const QString& path);
// What a command that reads layouts says when it is handed an export file.
QString ExportFileGivenMessage(const QString& path);
// Prints a message to standard error and returns 1.
int Fail(const QString& message);
// Whether an argument is an option: it starts with '-' and is not "-" alone,
// which names standard input.
bool IsOption(const QString& arg);
// Ends a command that wrote to standard output: 0 once the output is
// flushed, or a failure (a full disk, a closed pipe) when it was not written
// or cannot be flushed.
int FinishOutput(bool written = true);
// Writes image as a PNG at zlib level (0..9) to path, band by band as it is
// encoded; the file replaces path only once it is whole. 0, or the failure
// reported.
int WritePngFile(const QString& path, const QImage& image, int level);

} // namespace halvo::cli

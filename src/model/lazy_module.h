// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Modules of the programs' own (halvo_*.so) that carry a library the start
// does not need, loaded the first time their work is asked for. A module is
// looked for where it is installed, relative to the program (the library
// folder's halvo/), and in the build tree only by a program that runs from
// the build tree: an installed program never loads code from a build folder.

#include <QString>

namespace halvo {

// The entry of that name in the module file (e.g. "halvo_pdf.so"), the
// module loaded once and kept for the rest of the run; null, with the
// reason in *error, when it cannot be loaded. Thread safe.
void* LazyModuleEntry(const char* file, const char* entry, QString* error = nullptr);

} // namespace halvo

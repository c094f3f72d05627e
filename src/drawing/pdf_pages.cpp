// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/pdf_pages.h"

#include "model/lazy_module.h"

namespace halvo {

std::unique_ptr<CPdfPages> NewPdfPages(QString* error)
{
    using NewPages = CPdfPages* (*)();
    const auto entry = reinterpret_cast<NewPages>(LazyModuleEntry("halvo_pdf.so", HALVO_PDF_MODULE_ENTRY, error));
    return entry ? std::unique_ptr<CPdfPages>(entry()) : nullptr;
}

} // namespace halvo

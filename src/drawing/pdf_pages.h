// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pages of a PDF file, read with QtPdf. QtPdf and the libraries it needs
// (the network module among them) are not linked to the programs: they are
// in a module of their own (pdf_module/), loaded the first time a PDF is
// read, so that a start that reads none does not load them.

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

namespace halvo {

class CPdfPages {
public:
    enum class LoadError {
        None,
        Protected, // a password or a security scheme QtPdf cannot open
        NotFound,
        Damaged,
    };

    virtual ~CPdfPages() = default;
    virtual LoadError Load(const QString& path) = 0;
    virtual int PageCount() const = 0;
    virtual QSizeF PagePointSize(int page) const = 0;
    // The page (from 0) rendered at size; null when it cannot be.
    virtual QImage Render(int page, QSize size) = 0;
};

// A reader of one file's pages; null, with the reason in *error, when the
// PDF module cannot be loaded. The module is looked for where it is
// installed beside the programs, and in the build tree for programs that run
// from there.
std::unique_ptr<CPdfPages> NewPdfPages(QString* error = nullptr);

} // namespace halvo

// The one function of the module, by this name.
#define HALVO_PDF_MODULE_ENTRY "halvo_new_pdf_pages"

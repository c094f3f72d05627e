// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF module: CPdfPages over QPdfDocument, loaded by NewPdfPages.
#include "drawing/pdf_pages.h"

#include <QPdfDocument>

namespace halvo {

namespace {

class CQtPdfPages final : public CPdfPages {
public:
    LoadError Load(const QString& path) override
    {
        switch (m_doc.load(path)) {
        case QPdfDocument::Error::None:
            return LoadError::None;
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return LoadError::Protected;
        case QPdfDocument::Error::FileNotFound:
            return LoadError::NotFound;
        default:
            return LoadError::Damaged;
        }
    }
    int PageCount() const override { return m_doc.pageCount(); }
    QSizeF PagePointSize(int page) const override { return m_doc.pagePointSize(page); }
    QImage Render(int page, QSize size) override { return m_doc.render(page, size); }

private:
    QPdfDocument m_doc;
};

} // namespace

} // namespace halvo

extern "C" Q_DECL_EXPORT halvo::CPdfPages* halvo_new_pdf_pages()
{
    return new halvo::CQtPdfPages;
}

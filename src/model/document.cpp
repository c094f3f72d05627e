#include "document.h"

#include "layout_file.h"

#include <QFileInfo>

#include <algorithm>

namespace halvo {

CHalvoEditorDoc::CHalvoEditorDoc(QObject* parent) : QObject(parent) {}

CHalvoEditorDoc::~CHalvoEditorDoc() = default;

LoadResult CHalvoEditorDoc::OnOpenDocument(const QString& path, bool standardInput)
{
    QByteArray bytes;
    const FileResult read = standardInput && path == u"-" ? ReadStandardInput(bytes) : ReadRegularFile(path, bytes);
    if (!read)
        return {ArchiveError::FileOpen, read.reason};
    LoadResult result;
    if (!bytes.isEmpty()) {
        result = ReadLayout(bytes, *this);
        if (!result.ok())
            return result;
    }
    SetModifiedFlag(false);
    SetTitle(QFileInfo(path).fileName());
    return result;
}

bool CHalvoEditorDoc::OnSaveDocument(const QString& path, QString* error)
{
    if (!m_modified)
        return true;
    if (!WriteFileAtomically(path, WriteLayout(*this), error))
        return false;
    SetModifiedFlag(false);
    return true;
}

void CHalvoEditorDoc::OnCloseDocument()
{
    if (CItem_Layout* l = layout) {
        l->document = nullptr;
        layout = nullptr;
        emit aboutToClose(l);
    }
}

void CHalvoEditorDoc::MarkModified()
{
    if (!m_modified)
        SetTitle(QStringLiteral("%1.%2 *").arg(layout ? layout->name : QString(), u"hed"));
    SetModifiedFlag(true);
}

bool CHalvoEditorDoc::SaveLayout(QString* error)
{
    if (!layout) {
        if (error)
            *error = QStringLiteral("the document has no layout");
        return false;
    }
    if (!OnSaveDocument(layout->filePath, error))
        return false;
    SetTitle(QStringLiteral("%1.%2").arg(layout->name, u"hed"));
    return true;
}

void CHalvoEditorDoc::UpdateExtent()
{
    int32_t width = 10;
    int32_t height = 10;
    if (layout) {
        width = int32_t(layout->extent.width());
        height = int32_t(layout->extent.height());
    }
    if (width == extentWidth && height == extentHeight)
        return;
    SetExtent(width, height);
}

void CHalvoEditorDoc::SetExtent(int32_t width, int32_t height)
{
    extentWidth = width;
    extentHeight = height;
    if (m_hasView) {
        emit scrollSizesChanged(width + 1, height + 1);
        emit viewsUpdateRequested();
    }
}

CDrawObj* CHalvoEditorDoc::AddObject(std::unique_ptr<CDrawObj> obj)
{
    if (IsAreaKind(obj->kind)) {
        obj->name = QString::asprintf("Area_%04d", nextAreaNumber);
        ++nextAreaNumber;
        MarkModified();
    } else {
        obj->name.clear();
    }
    objects.push_back(std::move(obj));
    return objects.back().get();
}

bool CHalvoEditorDoc::RenameObject(CDrawObj* obj, const QString& newName)
{
    for (const auto& other : objects) {
        if (other.get() != obj && other->name == newName)
            return false;
    }
    obj->name = newName;
    return true;
}

void CHalvoEditorDoc::SelectOnly(CDrawObj* obj)
{
    if (!m_hasView)
        return;
    for (const auto& o : objects)
        o->selected = 0;
    obj->selected = 1;
    emit viewsUpdateRequested();
}

std::unique_ptr<CDrawObj> CHalvoEditorDoc::TakeObject(CDrawObj* obj)
{
    auto it = std::find_if(objects.begin(), objects.end(),
                           [obj](const auto& o) { return o.get() == obj; });
    if (it == objects.end())
        return nullptr;
    std::unique_ptr<CDrawObj> owned = std::move(*it);
    objects.erase(it);
    return owned;
}

void CHalvoEditorDoc::DiscardObject(CDrawObj* obj)
{
    std::unique_ptr<CDrawObj> owned = TakeObject(obj);
    if (owned && IsAreaKind(owned->kind))
        MarkModified();
}

void CHalvoEditorDoc::RemoveObject(CDrawObj* obj)
{
    DiscardObject(obj);
    if (m_hasView)
        emit viewsUpdateRequested();
}

void CHalvoEditorDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void CHalvoEditorDoc::SetTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

} // namespace halvo

#include "shell/rules/area_list.h"

#include "model/document.h"

#include <algorithm>

namespace halvo {

int CAreaList::InsertPosition(const std::vector<CDrawObj*>& sorted, const QString& name)
{
    const auto it = std::upper_bound(sorted.begin(), sorted.end(), name, [](const QString& n, const CDrawObj* e) {
        return QString::compare(n, e->name, Qt::CaseInsensitive) < 0;
    });
    return int(it - sorted.begin());
}

int CAreaList::Insert(CDrawObj* obj)
{
    const int at = InsertPosition(m_entries, obj->name);
    m_entries.insert(m_entries.begin() + at, obj);
    return at;
}

int CAreaList::Add(CDrawObj* obj)
{
    const int at = IndexOf(obj);
    return at >= 0 ? at : Insert(obj);
}

int CAreaList::IndexOf(const CDrawObj* obj) const
{
    const auto it = std::find(m_entries.begin(), m_entries.end(), obj);
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

std::vector<QString> CAreaList::Names() const
{
    std::vector<QString> names;
    names.reserve(m_entries.size());
    for (const CDrawObj* e : m_entries)
        names.push_back(e->name);
    return names;
}

void CAreaList::Fill(const CHalvoEditorDoc& doc, const PendingTest& pending)
{
    m_entries.clear();
    for (const auto& obj : doc.objects) {
        if (!pending || !pending(obj.get()))
            Insert(obj.get());
    }
}

CAreaList::Update CAreaList::Apply(const DocumentChange& change, const PendingTest& pending)
{
    CDrawObj* obj = change.object;
    if (!obj)
        return {};
    const int at = IndexOf(obj);
    switch (change.kind) {
    case DocumentChange::ObjectInserted:
        if (at >= 0 || !IsAreaKind(obj->kind) || (pending && pending(obj)))
            return {};
        return {Update::Inserted, obj, -1, Insert(obj)};
    case DocumentChange::ObjectRemoved:
        if (at < 0)
            return {};
        m_entries.erase(m_entries.begin() + at);
        return {Update::Removed, obj, at, -1};
    case DocumentChange::ObjectChanged: {
        if (at < 0)
            return {};
        m_entries.erase(m_entries.begin() + at);
        return {Update::Moved, obj, at, Insert(obj)};
    }
    default:
        return {};
    }
}

} // namespace halvo

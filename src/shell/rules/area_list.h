// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace halvo {

class CDrawObj;
class CHalvoEditorDoc;
struct DocumentChange;

// The entries of the area list pane under its root, without widgets: one per
// drawing object of the shown document, kept in the tree's alphabetical
// order (case-insensitive; an entry goes after the ones that sort equal).
// Pending objects (an area, guide or reference line still being drawn) are
// left out: they join the list when they are completed, and a half-drawn
// object is never offered for editing or deletion. The list follows the
// document's change signal and drops an object the moment it leaves the
// document, so it never holds an object that an undo took away.
class CAreaList {
public:
    using PendingTest = std::function<bool(const CDrawObj*)>;

    // What a change did to the entries, for the tree to do the same.
    struct Update {
        enum Kind {
            None,
            Inserted,
            Removed,
            Moved
        } kind = None;
        CDrawObj* object = nullptr;
        int from = -1; // entry index before (Removed, Moved)
        int to = -1;   // entry index after (Inserted, Moved)
    };

    // The entries of a document's objects, from head to tail.
    void Fill(const CHalvoEditorDoc& doc, const PendingTest& pending);
    void Clear() { m_entries.clear(); }

    // Follows one change of the shown document. A newly inserted object is
    // listed when it is an area and not pending; a changed one is put in
    // its sorted place again.
    Update Apply(const DocumentChange& change, const PendingTest& pending);

    // Lists an object in its sorted place (if not listed already); its index.
    int Add(CDrawObj* obj);

    const std::vector<CDrawObj*>& entries() const { return m_entries; }
    int IndexOf(const CDrawObj* obj) const;
    std::vector<QString> Names() const;

    // Where a name goes among sorted entries.
    static int InsertPosition(const std::vector<CDrawObj*>& sorted, const QString& name);

private:
    int Insert(CDrawObj* obj);

    std::vector<CDrawObj*> m_entries;
};

} // namespace halvo

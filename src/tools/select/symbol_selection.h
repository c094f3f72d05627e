// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
struct DocumentChange;

// The symbols selected in one view, by their head indices in the document's
// symbol list (ascending, no repeats). It belongs to the view's editing state, never to
// the document: selecting marks nothing modified. Every change of the
// symbols reaches OnDocumentChanged, which keeps the indices on the same
// records: removed symbols leave the selection, the others are renumbered.
class CSymbolSelection {
public:
    const std::vector<std::size_t>& indices() const { return m_indices; }
    std::size_t count() const { return m_indices.size(); }
    bool empty() const { return m_indices.empty(); }
    bool Contains(std::size_t index) const;
    // Counts every change of the selection and every change of the
    // document's symbols it was told of: what is gathered from the selected
    // records stays valid while it stays the same.
    uint64_t revision() const { return m_revision; }

    // Each returns true when the selection changed.
    bool Clear();
    bool Set(std::vector<std::size_t> indices); // sorted and made unique here
    bool Toggle(std::size_t index);
    // Adds the indices (any order).
    bool Add(const std::vector<std::size_t>& indices);

    // Follows the document: renumbers and drops removed symbols.
    void OnDocumentChanged(const CHalvoEditorDoc& doc, const DocumentChange& change);
    // Drops indices that no longer name a symbol (after a change that came
    // without its list of symbols).
    void Validate(const CHalvoEditorDoc& doc);

    // The drag of a move: the selection drawn this far off its place
    // (layout units) until the move is committed.
    bool moving = false;
    QPoint moveOffset;

private:
    std::vector<std::size_t> m_indices;
    uint64_t m_revision = 0;
};

} // namespace halvo

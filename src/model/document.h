#pragma once

#include "archive.h"
#include "design_data.h"
#include "draw_obj.h"
#include "symbol_list.h"
#include "geometry.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;

// Ties an open document to its layout file, name, background copy and extent.
// Owned by the main frame's list of open layouts.
class CItem_Layout {
public:
    explicit CItem_Layout(QString path) : filePath(std::move(path)) {}

    QString imagePath;
    QString filePath;
    QString name;
    LayoutRect extent;
    CHalvoEditorDoc* document = nullptr;
};

// One placed lighting symbol. y comes before x, as in both file formats.
struct CItem_Symbol {
    int32_t y = 0;
    int32_t x = 0;
    uint32_t colour = 0; // 0x00RRGGBB
    int32_t type = 0;
    int32_t angle = 0;
    friend bool operator==(const CItem_Symbol&, const CItem_Symbol&) = default;
};

// A placed symbol with its position in the document's list, counted from
// the head.
struct IndexedSymbol {
    std::size_t index = 0;
    CItem_Symbol symbol;
    friend bool operator==(const IndexedSymbol&, const IndexedSymbol&) = default;
};

// What changed in a document, as its changed() signal tells it. Objects are
// named by pointer and by their index in objects; a removed object is still
// alive while the signal is delivered (its new owner holds it).
struct DocumentChange {
    enum Kind {
        SymbolsInserted, // count symbols were inserted
        SymbolsRemoved,  // count symbols were removed
        SymbolsChanged,  // symbols were changed in place
        ObjectInserted,  // object now sits at index
        ObjectRemoved,   // object was taken from index
        ObjectChanged,   // object's name, colour or shape changed
        ScaleChanged,    // unitsPerMetre
        GridChanged,     // grid size, colour or line type
    };
    Kind kind;
    CDrawObj* object = nullptr;
    int index = -1;
    int count = 0;
    // Symbol changes: the symbols concerned with their head indices
    // (ascending; after an insertion, before a removal, the new records of a
    // change in place), when the sender gives them. Valid during the emission.
    std::span<const IndexedSymbol> symbols = {};
    // A change in place: the records before it, index for index with
    // symbols, when the sender gives them (a view repaints both places).
    std::span<const IndexedSymbol> before = {};
};

// The layout document: display settings, scale, drawing objects and symbols.
// It tells its view what to do through signals; hasView says whether a view
// is attached (operations that touch the view do nothing without one).
class CHalvoEditorDoc : public QObject {
    Q_OBJECT
public:
    explicit CHalvoEditorDoc(QObject* parent = nullptr);
    ~CHalvoEditorDoc() override;

    // Loads the layout file at path, read to its end; only a regular file is
    // read (standard input for "-" with standardInput). An empty file is a new
    // document with every default. On failure the document is left partly
    // loaded and must be discarded; see OpenLayoutFile.
    // The design data beside the file is loaded too; a damaged one is set
    // aside (or, for commands that only read, left alone) and the reason is
    // kept in designDataWarning().
    LoadResult OnOpenDocument(const QString& path, bool standardInput = false,
                              DamagedDesignData damagedDesignData = DamagedDesignData::SetAside);
    // Writes the layout file when modified (atomically, the old file survives a
    // failure); when not modified nothing is written and the result is success.
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    // The model's side of closing: detaches the descriptor and announces it
    // through aboutToClose, whose receiver removes and destroys it.
    void OnCloseDocument();

    virtual void MarkModified();
    // The saved state: not modified, titled "<layout name>.hed" as saving
    // titles it.
    void MarkUnmodified();
    bool SaveLayout(QString* error = nullptr);
    void UpdateExtent();
    void SetExtent(int32_t width, int32_t height);

    CDrawObj* AddObject(std::unique_ptr<CDrawObj> obj);
    // Renames an area unless another object has the name; its room data
    // follows it.
    bool RenameObject(CDrawObj* obj, const QString& newName);
    // Moves the room data of an area that is renamed; nothing when it has none.
    void RenameRoomData(const QString& from, const QString& to);
    void SelectOnly(CDrawObj* obj);
    void RemoveObject(CDrawObj* obj);
    void DiscardObject(CDrawObj* obj);
    // Takes an object out of the list without destroying it.
    std::unique_ptr<CDrawObj> TakeObject(CDrawObj* obj);

    // Objects by index in objects: the inverse pair that undo is built on.
    // Neither names an object nor marks the document modified.
    void InsertObject(std::size_t index, std::unique_ptr<CDrawObj> obj);
    std::unique_ptr<CDrawObj> TakeObjectAt(std::size_t index);
    // The index of an object in objects, or -1.
    int IndexOfObject(const CDrawObj* obj) const;

    // Symbols: the head of the list is drawn first; creators insert at the head.
    void InsertSymbolAtHead(const CItem_Symbol& s) { symbols.push_front(s); }
    // Inserts symbols so that each ends up at its index (counted from the
    // head, after the insertion); the indices ascend. Inserting at the head
    // costs only the new records.
    void InsertSymbols(std::span<const IndexedSymbol> items);
    // Takes the symbols at the given indices (ascending, counted from the
    // head) out of the list and returns them with their indices: the input of
    // InsertSymbols that puts them back.
    std::vector<IndexedSymbol> TakeSymbols(std::span<const std::size_t> indices);
    // Neither marks the document modified; both emit changed().
    // Writes records over the symbols at their head indices (ascending);
    // the list's order and length stay. before, when given: the records
    // they replace, index for index, told with the change.
    void WriteSymbols(std::span<const IndexedSymbol> records, std::span<const IndexedSymbol> before = {});

    // Setters of what the edit commands change. Each tells changed() and
    // leaves the modified state to its caller (the edit session's step).
    // An area's name and colour; its room data follows the name.
    void SetAreaLook(CDrawObj* area, const QString& name, uint32_t colour);
    // An area's stored shape: its position and, for an outline, its pieces
    // (a rectangle ignores them).
    void SetAreaShape(CDrawObj* area, const LayoutRect& position, std::span<const CDrawLineItem> items);
    void SetUnitsPerMetre(int32_t value);
    // The grid's spacing (mm), colour (COLORREF) and line type.
    void SetGridStyle(int32_t sizeX, int32_t sizeY, uint32_t colour, int32_t lineType);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified);
    const QString& title() const { return m_title; }
    void SetTitle(const QString& title);

    // The layout's design data (fixture, room, title-block data beside the
    // layout file): loaded by OnOpenDocument from the .design.json beside
    // the file, written by OnSaveDocument after the layout. The setter tells
    // designDataChanged() and leaves the modified state to its caller (the
    // edit session's step, or MarkModified).
    const DesignData& designData() const { return m_designData; }
    void setDesignData(const DesignData& data);
    // Why the design data of the last open was set aside, or empty.
    const QString& designDataWarning() const { return m_designDataWarning; }

    bool hasView() const { return m_hasView; }
    void SetHasView(bool v) { m_hasView = v; }

    // An object that a tool is still drawing (an outline, a rectangle, a
    // guide line or a reference line) is shown but never saved nor
    // exported; the document's view tells which objects those are. Without
    // a test no object is pending.
    void SetPendingTest(std::function<bool(const CDrawObj*)> test) { m_pendingTest = std::move(test); }
    bool IsPending(const CDrawObj* obj) const { return m_pendingTest && m_pendingTest(obj); }

    CItem_Layout* layout = nullptr;
    int32_t gridSizeX = 1000;
    int32_t gridSizeY = 1000;
    uint32_t gridColour = 0x00A0A0A0; // COLORREF, red in the low byte
    int32_t extentWidth = 10;
    int32_t extentHeight = 10;
    int32_t gridLineType = 3;
    int32_t unitsPerMetre = 40;
    int32_t nextAreaNumber = 1;
    CHeadList<CItem_Symbol> symbols;
    std::vector<std::unique_ptr<CDrawObj>> objects;
    int32_t showBackground = 1;
    int32_t gridVisible = 1;
    int32_t showSnapMarks = 0;
    int32_t showIlluminance = 0; // the illuminance plan under the symbols; never stored
    int32_t showAreaNames = 0;   // each area's name drawn at its middle; never stored
    QString storedImagePath;
    QString storedName;
    LayoutRect storedExtent;

signals:
    // Scroll sizes in logical pixels: the extent plus one in each direction.
    void scrollSizesChanged(int cx, int cy);
    // Repaint every view (no erase).
    void viewsUpdateRequested();
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // Emitted by every MarkModified, also when the document was modified already.
    void modificationMarked();
    // The document's one fine-grained change signal.
    void changed(const DocumentChange& change);
    void designDataChanged();
    // Areas became selected or not in a view (their selected flags).
    void areaSelectionChanged();
    // Emitted by OnCloseDocument with the detached descriptor.
    void aboutToClose(CItem_Layout* layout);

private:
    bool m_modified = false;
    bool m_hasView = false;
    QString m_title;
    std::function<bool(const CDrawObj*)> m_pendingTest;
    DesignData m_designData;
    QString m_designDataWarning;
};

} // namespace halvo

#include "layout_file.h"

#include "document.h"
#include "layout_store.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

namespace halvo {

namespace {

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kClassTag = 0x80000000u;
constexpr uint16_t kMaxClassNameLength = 64;
// Tag, empty name, rectangle, kind and colour.
constexpr qsizetype kMinObjectBytes = 2 + 1 + 16 + 2 + 4;
constexpr DrawClass kClasses[] = {DrawClass::Obj, DrawClass::Rect, DrawClass::Line,
                                  DrawClass::Symbol, DrawClass::Scale};

// A symbol record: y, x, colour, type and angle, 32-bit little-endian each.
constexpr qsizetype kSymbolRecordBytes = 20;

// Walks stored symbol records and yields each as a CItem_Symbol, so that the
// list's storage is filled in one pass, without being cleared first.
class SymbolRecordIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CItem_Symbol;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CItem_Symbol;

    explicit SymbolRecordIterator(const char* p) : m_p(p) {}

    CItem_Symbol operator*() const
    {
        return {qFromLittleEndian<int32_t>(m_p), qFromLittleEndian<int32_t>(m_p + 4),
                qFromLittleEndian<uint32_t>(m_p + 8), qFromLittleEndian<int32_t>(m_p + 12),
                qFromLittleEndian<int32_t>(m_p + 16)};
    }
    SymbolRecordIterator& operator++()
    {
        m_p += kSymbolRecordBytes;
        return *this;
    }
    SymbolRecordIterator operator++(int)
    {
        SymbolRecordIterator old = *this;
        ++*this;
        return old;
    }
    SymbolRecordIterator& operator--()
    {
        m_p -= kSymbolRecordBytes;
        return *this;
    }
    SymbolRecordIterator& operator+=(difference_type n)
    {
        m_p += n * kSymbolRecordBytes;
        return *this;
    }
    friend difference_type operator-(SymbolRecordIterator a, SymbolRecordIterator b)
    {
        return (a.m_p - b.m_p) / kSymbolRecordBytes;
    }
    friend bool operator==(SymbolRecordIterator, SymbolRecordIterator) = default;

private:
    const char* m_p;
};

[[noreturn]] void Fail(ArchiveError e, const char* what) { throw ArchiveException(e, what); }

void ReadObjects(ArchiveReader& ar, CHalvoEditorDoc& doc)
{
    uint32_t count = ar.ReadU16();
    if (count == 0xFFFF)
        count = ar.ReadU32();
    // The archive's index table numbers every class and object in the order
    // they come, from 1 (0 is no object). Only the few class entries are kept;
    // every other index below next is an object.
    struct ClassEntry {
        uint32_t index;
        DrawClass cls;
    };
    QVarLengthArray<ClassEntry, std::size(kClasses)> classes; // by ascending index
    uint32_t next = 1;
    const auto findClass = [&](uint32_t index) -> const ClassEntry* {
        const auto it = std::lower_bound(classes.begin(), classes.end(), index,
                                         [](const ClassEntry& e, uint32_t i) { return e.index < i; });
        return it != classes.end() && it->index == index ? &*it : nullptr;
    };
    // Room for as many objects as the remaining bytes can hold (an object takes
    // at least kMinObjectBytes), never for more than the count claims.
    const size_t room = size_t(std::min<qsizetype>(count, ar.remaining() / kMinObjectBytes));
    doc.objects.reserve(doc.objects.size() + room);
    for (uint32_t n = 0; n < count; ++n) {
        const uint16_t tag = ar.ReadU16();
        DrawClass cls;
        if (tag == kNewClassTag) {
            const uint16_t schema = ar.ReadU16();
            const uint16_t length = ar.ReadU16();
            if (length >= kMaxClassNameLength)
                Fail(ArchiveError::BadClass, "クラス名が長すぎます");
            const QByteArrayView name(ar.ReadBlock(length), length);
            const DrawClass* found = std::find_if(std::begin(kClasses), std::end(kClasses),
                                                  [&](DrawClass c) { return name == DrawClassName(c); });
            if (found == std::end(kClasses))
                Fail(ArchiveError::BadClass, "図形のクラスではありません");
            if (schema != 0)
                Fail(ArchiveError::BadSchema, "対応していない形式のクラスです");
            cls = *found;
            classes.push_back({next++, cls});
        } else {
            const uint32_t tag32 =
                tag == kBigObjectTag ? ar.ReadU32() : ((uint32_t(tag) & 0x8000u) << 16) | (tag & 0x7FFFu);
            const uint32_t index = tag32 & ~kClassTag;
            const ClassEntry* entry = findClass(index);
            if (!(tag32 & kClassTag)) {
                // A reference to an object already loaded, or to no object. This
                // program never writes one; such an entry is skipped so that no
                // object is listed twice and no empty entry remains.
                if (index < next && !entry)
                    continue;
                Fail(ArchiveError::BadIndex, "参照しているオブジェクトがありません");
            }
            if (!entry)
                Fail(ArchiveError::BadIndex, "参照しているクラスがありません");
            cls = entry->cls;
        }
        std::unique_ptr<CDrawObj> obj = CreateDrawObject(cls);
        ++next;
        obj->Load(ar);
        doc.objects.push_back(std::move(obj));
    }
}

// Objects still being drawn are left out: the list's readers take it
// without them.
void WriteObjects(ArchiveWriter& ar, const CHalvoEditorDoc& doc)
{
    const auto count = uint32_t(std::count_if(doc.objects.begin(), doc.objects.end(),
                                              [&](const auto& obj) { return !doc.IsPending(obj.get()); }));
    if (count < 0xFFFF) {
        ar.WriteU16(uint16_t(count));
    } else {
        ar.WriteU16(0xFFFF);
        ar.WriteU32(count);
    }
    uint32_t classIndex[std::size(kClasses)] = {};
    uint32_t counter = 1;
    for (const auto& obj : doc.objects) {
        if (doc.IsPending(obj.get()))
            continue;
        const DrawClass cls = obj->drawClass();
        uint32_t& index = classIndex[size_t(cls)];
        if (index == 0) {
            const char* name = DrawClassName(cls);
            const auto length = uint16_t(qstrlen(name));
            ar.WriteU16(kNewClassTag);
            ar.WriteU16(0);
            ar.WriteU16(length);
            ar.WriteBlock(name, length);
            index = counter++;
        } else if (index < kBigObjectTag) {
            ar.WriteU16(uint16_t(0x8000u | index));
        } else {
            ar.WriteU16(kBigObjectTag);
            ar.WriteU32(kClassTag | index);
        }
        ++counter; // the object takes the next index
        obj->Store(ar);
    }
}

void WriteRect(ArchiveWriter& ar, const LayoutRect& r)
{
    ar.WriteI32(r.left);
    ar.WriteI32(r.top);
    ar.WriteI32(r.right);
    ar.WriteI32(r.bottom);
}

} // namespace

LoadResult ReadLayout(QByteArrayView data, CHalvoEditorDoc& doc)
{
    ArchiveReader ar(data);
    try {
        ar.ReadString(); // version: any string is accepted
        doc.storedImagePath = ar.ReadString();
        doc.storedName = ar.ReadString();
        const char* p = ar.ReadBlock(16);
        doc.storedExtent = {qFromLittleEndian<int32_t>(p), qFromLittleEndian<int32_t>(p + 4),
                            qFromLittleEndian<int32_t>(p + 8), qFromLittleEndian<int32_t>(p + 12)};
        p = ar.ReadBlock(8);
        doc.gridSizeX = qFromLittleEndian<int32_t>(p);
        doc.gridSizeY = qFromLittleEndian<int32_t>(p + 4);
        doc.gridColour = ar.ReadU32();
        p = ar.ReadBlock(8);
        doc.extentWidth = qFromLittleEndian<int32_t>(p);
        doc.extentHeight = qFromLittleEndian<int32_t>(p + 4);
        doc.gridLineType = ar.ReadI32();
        doc.unitsPerMetre = ar.ReadI32();
        doc.nextAreaNumber = ar.ReadI32();
        doc.showBackground = ar.ReadI32();
        doc.gridVisible = ar.ReadI32();
        ReadObjects(ar, doc);
        const int32_t count = ar.ReadI32();
        if (count > 0) {
            // All records must be there before any is made. Each is inserted at
            // the head, so the list runs in the reverse order of the file; the
            // list keeps its records tail first, so they append in file order,
            // each made once from its bytes.
            p = ar.ReadBlock(qsizetype(count) * kSymbolRecordBytes);
            auto& records = doc.symbols.storage();
            const SymbolRecordIterator first(p);
            const SymbolRecordIterator last(p + qsizetype(count) * kSymbolRecordBytes);
            records.insert(records.end(), first, last);
        }
    } catch (const ArchiveException& e) {
        return {e.error, QStringLiteral("%1 バイト目: %2").arg(ar.position()).arg(QString::fromUtf8(e.what()))};
    }
    return {};
}

QByteArray WriteLayout(const CHalvoEditorDoc& doc)
{
    ArchiveWriter ar;
    // Room for the whole file up front: strings, records and pieces.
    qsizetype size = 512 + qsizetype(doc.symbols.size()) * 20;
    for (const auto& obj : doc.objects) {
        size += 48 + obj->name.size() * 2;
        if (obj->drawClass() == DrawClass::Line)
            size += 4 + qsizetype(static_cast<const CDrawLine&>(*obj).items.size()) * 28;
    }
    if (doc.layout)
        size += (doc.layout->imagePath.size() + doc.layout->name.size()) * 2;
    ar.Reserve(size);
    ar.WriteString(QStringLiteral("VERSION2"));
    const CItem_Layout* layout = doc.layout;
    ar.WriteString(layout ? layout->imagePath : QString());
    ar.WriteString(layout ? layout->name : QString());
    WriteRect(ar, layout ? layout->extent : LayoutRect{});
    ar.WriteI32(doc.gridSizeX);
    ar.WriteI32(doc.gridSizeY);
    ar.WriteU32(doc.gridColour);
    ar.WriteI32(doc.extentWidth);
    ar.WriteI32(doc.extentHeight);
    ar.WriteI32(doc.gridLineType);
    ar.WriteI32(doc.unitsPerMetre);
    ar.WriteI32(doc.nextAreaNumber);
    ar.WriteI32(doc.showBackground);
    ar.WriteI32(doc.gridVisible);
    WriteObjects(ar, doc);
    ar.WriteI32(int32_t(doc.symbols.size()));
    for (const CItem_Symbol& s : doc.symbols) {
        char* p = ar.Grow(20);
        qToLittleEndian(s.y, p);
        qToLittleEndian(s.x, p + 4);
        qToLittleEndian(s.colour, p + 8);
        qToLittleEndian(s.type, p + 12);
        qToLittleEndian(s.angle, p + 16);
    }
    return ar.take();
}

OpenedLayout OpenLayoutFile(const QString& path, bool standardInput, DamagedDesignData damagedDesignData)
{
    OpenedLayout opened;
    auto doc = std::make_unique<CHalvoEditorDoc>();
    opened.result = doc->OnOpenDocument(path, standardInput, damagedDesignData);
    if (!opened.result.ok())
        return opened;
    auto layout = std::make_unique<CItem_Layout>(path);
    layout->document = doc.get();
    layout->name = doc->storedName;
    layout->imagePath = FindBackgroundImage(doc->storedImagePath, path);
    layout->extent = doc->storedExtent;
    doc->layout = layout.get();
    doc->UpdateExtent();
    opened.layout = std::move(layout);
    opened.document = std::move(doc);
    return opened;
}

} // namespace halvo

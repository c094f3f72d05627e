// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <cstdint>
#include <stdexcept>

namespace halvo {

// Why a layout file could not be read. Each is a distinct failure the caller
// can tell apart; all of them are reported to users as a bad file format.
enum class ArchiveError {
    None,
    EndOfFile, // a field runs past the end of the file
    BadClass,  // a class name that is too long or not a drawing class
    BadSchema, // a stored schema other than 0
    BadIndex,  // a class reference that names no loaded class
    Generic,   // a string longer than the format allows
    FileOpen,  // the file could not be opened or read
};

const char* ArchiveErrorName(ArchiveError e);

// What users are told for any layout file that cannot be read as one.
inline constexpr const char* kBadFormatMessage = QT_TRANSLATE_NOOP("Archive", "予期しないファイル形式です。");
// kBadFormatMessage in the language of the moment.
inline QString BadFormatMessage() { return QCoreApplication::translate("Archive", kBadFormatMessage); }

struct LoadResult {
    ArchiveError error = ArchiveError::None;
    // For FileOpen the cause in Japanese, for users; otherwise an English
    // detail for logs and the command-line tool.
    QString detail;
    bool ok() const { return error == ArchiveError::None; }
};

class ArchiveException : public std::runtime_error {
public:
    ArchiveException(ArchiveError e, const char* what) : std::runtime_error(what), error(e) {}
    ArchiveError error;
};

// Little-endian reader over bytes already in memory.
class ArchiveReader {
public:
    explicit ArchiveReader(QByteArrayView data) : m_data(data) {}

    uint8_t ReadU8() { return uint8_t(*ReadBlock(1)); }
    uint16_t ReadU16() { return qFromLittleEndian<uint16_t>(ReadBlock(2)); }
    uint32_t ReadU32() { return qFromLittleEndian<uint32_t>(ReadBlock(4)); }
    int32_t ReadI32() { return int32_t(ReadU32()); }
    uint64_t ReadU64() { return qFromLittleEndian<uint64_t>(ReadBlock(8)); }
    // Reads n bytes; throws EndOfFile when fewer remain.
    const char* ReadBlock(qsizetype n)
    {
        if (n < 0 || n > remaining()) [[unlikely]]
            Fail(ArchiveError::EndOfFile, QT_TRANSLATE_NOOP("Archive", "ファイルが途中で終わっています"));
        const char* p = m_data.data() + m_pos;
        m_pos += n;
        return p;
    }
    QString ReadString();

    qsizetype remaining() const { return m_data.size() - m_pos; }
    qsizetype position() const { return m_pos; }

private:
    [[noreturn]] static void Fail(ArchiveError e, const char* what);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// Little-endian writer into a growing buffer.
class ArchiveWriter {
public:
    void WriteU8(uint8_t v) { *Grow(1) = char(v); }
    void WriteU16(uint16_t v) { qToLittleEndian(v, Grow(2)); }
    void WriteU32(uint32_t v) { qToLittleEndian(v, Grow(4)); }
    void WriteI32(int32_t v) { WriteU32(uint32_t(v)); }
    void WriteBlock(const void* p, qsizetype n) { memcpy(Grow(n), p, size_t(n)); }
    // Always the Unicode form.
    void WriteString(const QString& s);
    void Reserve(qsizetype n);

    // Returns room for n more bytes at the end of the data.
    char* Grow(qsizetype n)
    {
        if (m_size + n > m_out.size())
            Reserve(std::max(m_size + n, m_out.size() * 2));
        char* p = m_out.data() + m_size;
        m_size += n;
        return p;
    }

    QByteArray data() const { return m_out.left(m_size); }
    QByteArray take()
    {
        m_out.truncate(m_size);
        return std::move(m_out);
    }

private:
    QByteArray m_out; // size() is the capacity in use; m_size the bytes written
    qsizetype m_size = 0;
};

// Decodes bytes of the single-byte string form (Windows-1252).
QString DecodeWindows1252(QByteArrayView bytes);

} // namespace halvo

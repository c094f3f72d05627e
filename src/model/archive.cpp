// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive.h"

#include <QCoreApplication>
#include <QtEndian>

namespace halvo {

const char* ArchiveErrorName(ArchiveError e)
{
    switch (e) {
    case ArchiveError::None: return "no error";
    case ArchiveError::EndOfFile: return "unexpected end of file";
    case ArchiveError::BadClass: return "unknown or bad class name";
    case ArchiveError::BadSchema: return "unsupported class schema";
    case ArchiveError::BadIndex: return "bad class or object index";
    case ArchiveError::Generic: return "string length out of range";
    case ArchiveError::FileOpen: return "file cannot be read";
    }
    return "unknown error";
}

void ArchiveReader::Fail(ArchiveError e, const char* what) { throw ArchiveException(e, what); }

QString ArchiveReader::ReadString()
{
    bool unicode = false;
    uint64_t length = 0;
    uint8_t b = ReadU8();
    if (b < 0xFF) {
        length = b;
    } else {
        uint16_t w = ReadU16();
        if (w == 0xFFFE) {
            unicode = true;
            b = ReadU8();
            if (b < 0xFF) {
                length = b;
                goto haveLength;
            }
            w = ReadU16();
        }
        if (w < 0xFFFF) {
            length = w;
        } else {
            uint32_t d = ReadU32();
            if (d < 0xFFFFFFFFu) {
                length = d;
            } else {
                length = ReadU64();
                if (length >= (uint64_t(1) << 31))
                    Fail(ArchiveError::Generic, QT_TRANSLATE_NOOP("Archive", "文字列の長さが範囲外です"));
            }
        }
    }
haveLength:
    if (unicode) {
        // The data must be there before anything is allocated for it.
        const char* p = ReadBlock(qsizetype(length) * 2);
        if (length == 0)
            return {};
        QString s(qsizetype(length), Qt::Uninitialized);
        qFromLittleEndian<char16_t>(p, qsizetype(length), s.data());
        return s;
    }
    return DecodeWindows1252(QByteArrayView(ReadBlock(qsizetype(length)), qsizetype(length)));
}

void ArchiveWriter::Reserve(qsizetype n)
{
    if (n > m_out.size())
        m_out.resize(n);
}

void ArchiveWriter::WriteString(const QString& s)
{
    const uint32_t length = uint32_t(s.size());
    WriteU8(0xFF);
    WriteU16(0xFFFE);
    if (length < 0xFF) {
        WriteU8(uint8_t(length));
    } else if (length < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(uint16_t(length));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(length);
    }
    qToLittleEndian<char16_t>(s.constData(), qsizetype(length), Grow(qsizetype(length) * 2));
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    // 0x80-0x9F differ from Latin-1; the five unassigned bytes map to the C1
    // control of the same value, as Windows itself does.
    static constexpr char16_t high[32] = {
        0x20AC,
        0x0081,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0x008D,
        0x017D,
        0x008F,
        0x0090,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0x009D,
        0x017E,
        0x0178,
    };
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = uint8_t(bytes[i]);
        out[i] = (c >= 0x80 && c < 0xA0) ? QChar(high[c - 0x80]) : QChar(char16_t(c));
    }
    return s;
}

} // namespace halvo

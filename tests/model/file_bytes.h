// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole files in and out, for the tests that put a file in place or check
// what one holds.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace halvo::test {

// The file's bytes, or empty when it cannot be opened.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes as the whole file; a failure fails the test.
inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace halvo::test

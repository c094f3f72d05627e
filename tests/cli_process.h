// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built halvo tool as a separate process, for the end-to-end tests.
// The test target passes the tool's path as HALVO_CLI.

#include <QProcess>
#include <QString>
#include <QStringList>

#ifndef HALVO_CLI
#define HALVO_CLI ""
#endif

namespace halvo::test {

struct CliRun {
    int exitCode = -1; // -1 when the tool did not end normally
    QString out;
    QString err;
};

inline CliRun RunHalvo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(HALVO_CLI), args);
    CliRun r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace halvo::test

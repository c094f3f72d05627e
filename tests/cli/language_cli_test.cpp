// SPDX-License-Identifier: GPL-3.0-or-later
// halvo's messages in the language of the locale or of --lang; its files the
// same bytes in both.
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using halvo::test::CliRun;

CliRun RunIn(const QString& lang, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HALVO_CLI), args);
    CliRun r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HalvoLanguage, MessagesFollowTheLocaleAndLang)
{
    const QString ja = QStringLiteral("C.UTF-8"), en = QStringLiteral("en_GB.UTF-8");
    struct Case {
        QString lang;
        QStringList args;
        int exitCode;
        const char* out; // what standard output starts with
        const char* err; // what standard error contains
    } const cases[] = {
        {ja, {QStringLiteral("--help")}, 0, "使い方: halvo", ""},
        {en, {QStringLiteral("--help")}, 0, "Usage: halvo", ""},
        {ja, {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help")}, 0, "Usage: halvo", ""},
        {en, {QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("--help")}, 0, "使い方: halvo", ""},
        // A usage error found before any command starts, and one of a
        // command that reads its arguments first.
        {en, {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info")}, 2, "", "Usage: halvo"},
        {en, {QStringLiteral("render")}, 2, "", "Usage: halvo"},
        {ja, {QStringLiteral("render")}, 2, "", "使い方: halvo"},
        {en, {QStringLiteral("info"), QStringLiteral("/nonexistent/a.hed")}, 1, "", "Could not read the layout file."},
        {ja, {QStringLiteral("info"), QStringLiteral("/nonexistent/a.hed")}, 1, "", "レイアウトファイルを読み込めませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.lang + u' ' + c.args.join(u' ')).toStdString());
        const CliRun r = RunIn(c.lang, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (*c.out)
            EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(c.out))) << r.out.left(80).toStdString();
        else
            EXPECT_TRUE(r.out.isEmpty()) << r.out.left(80).toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.left(200).toStdString();
    }
}

// A sample layout, its export and its fixture list's CSV are the same bytes
// whichever language halvo speaks.
TEST(HalvoLanguage, FilesAreTheSameInBothLanguages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray first;
    for (const QString& lang : {QStringLiteral("ja"), QStringLiteral("en")}) {
        SCOPED_TRACE(lang.toStdString());
        const QString folder = dir.filePath(lang);
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/out")));
        const QString layout = folder + QStringLiteral("/Office_00.hed");
        const QStringList l{QStringLiteral("--lang"), lang};
        ASSERT_EQ(RunIn(QStringLiteral("C.UTF-8"), l + QStringList{QStringLiteral("sample"), QStringLiteral("office"), layout}).exitCode, 0);
        ASSERT_EQ(RunIn(QStringLiteral("C.UTF-8"), l + QStringList{QStringLiteral("export"), layout, folder + QStringLiteral("/out")}).exitCode, 0);
        const CliRun csv = RunIn(QStringLiteral("C.UTF-8"), l + QStringList{QStringLiteral("schedule"), layout, QStringLiteral("--csv")});
        ASSERT_EQ(csv.exitCode, 0);
        EXPECT_TRUE(csv.out.contains(QStringLiteral("エリア,タイプ,器具,個数"))) << "the header row is data";
        const QByteArray bytes = Bytes(layout) + Bytes(folder + QStringLiteral("/Office_00.heg")) +
                                 Bytes(folder + QStringLiteral("/out/Office_00.hve")) +
                                 Bytes(folder + QStringLiteral("/out/Office_00.hvi")) + csv.out.toUtf8();
        EXPECT_GT(bytes.size(), 1000);
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_EQ(bytes, first);
    }
}

} // namespace

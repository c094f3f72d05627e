// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include "drawing/png_writer.h"
#include "model/export_reader.h"
#include "model/file_io.h"
#include "model/language.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

namespace halvo::cli {

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP("Main",
                                             "使い方: halvo [--lang ja|en] info [--json] FILE.hed|FILE.hve\n"
                                             "        halvo resave IN.hed OUT.hed\n"
                                             "        halvo export IN.hed DIR\n"
                                             "        halvo render IN.hed OUT.png [--zoom Z] [--max-pixels N] [--compression N] [--snap-marks]"
                                             " [--no-grid] [--no-background]\n"
                                             "        halvo schedule IN.hed [--csv|--json]\n"
                                             "        halvo calc IN.hed [--area NAME] [--lux E] [--flux LM] [--uf UF] [--mf MF] [--json]\n"
                                             "        halvo sheet IN.hed OUT.pdf [--paper A4|A3|A2|A1|A0] [--landscape|--portrait] [--scale N|fit]"
                                             " [--grid|--no-grid] [--areas] [--illuminance]\n"
                                             "        halvo illuminance IN.hed [--photometry TYPE=FILE]... [--mounting-height M] [--work-plane M]"
                                             " [--at X_MM,Y_MM]... [--png OUT.png] [--json]\n"
                                             "        (IN.hed を - にすると標準入力から読みます)\n"
                                             "        halvo sample office|warehouse OUT.hed\n"
                                             "        halvo new NAME_NN [--preset N | --size WxH | --from FILE [--page P] [--paper-scale N]"
                                             " [--layers A,B] [--units mm|cm|m|in|ft]]\n"
                                             "        halvo --help | --version\n");

const char* const kCommands = QT_TRANSLATE_NOOP("Main",
                                                "\n"
                                                "  info     レイアウトファイルの概要を表示します (--json では文書全体を JSON で)。\n"
                                                "           出力ファイル (.hve) なら、その中身を表示します\n"
                                                "  resave   エディターと同じように開き、同じように保存し直します\n"
                                                "  export   DIR/<名前>.hve と DIR/<名前>.hvi を書き出します\n"
                                                "  render   エディターのビューと同じ絵を PNG に描きます\n"
                                                "  schedule エリアごと、タイプごとの器具の数 (--csv は器具リストの CSV、--json は JSON)\n"
                                                "  calc     エリアごとの光束法の数字: 面積、目標照度、配置数、必要数、平均照度、W、W/m²\n"
                                                "           (--lux --flux --uf --mf は設計データを変えずにその値で計算します)\n"
                                                "  sheet    縮尺どおりの図面 (表題欄、スケールバー、凡例、器具表つき) を PDF に書き出します\n"
                                                "  sample   サンプルのレイアウトと、その間取り図の画像を書き出します\n"
                                                "  illuminance エリアごとの照度 (直接光のみ) と指定した点の照度、--png で照度の色分け図\n"
                                                "  new      ./Layout に新しいレイアウトを作ります (画像、PDF、DXF の図面も背景に)\n"
                                                "\n"
                                                "  --lang   メッセージの言語 (既定は LANG / LC_MESSAGES に従います)\n"
                                                "\n"
                                                "終了コード: 0 成功、1 失敗、2 使い方の誤り。\n");

// The language of the messages, chosen once at the start.
UiLanguage g_language = UiLanguage::Japanese;

// Writes a text of this file in the language chosen; before any application
// object exists (a usage error found while reading the arguments) one is
// made for the moment, since translations need one.
void PutText(const char* text, std::FILE* to)
{
    std::unique_ptr<QCoreApplication> texts;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "halvo";
        static char* argv[] = {name, nullptr};
        texts = std::make_unique<QCoreApplication>(argc, argv);
        UseMessageLanguage();
    }
    std::fputs(QCoreApplication::translate("Main", text).toUtf8().constData(), to);
}

} // namespace

void UseMessageLanguage()
{
    ApplyUiLanguage(g_language);
}

int UsageError()
{
    PutText(kUsage, stderr);
    return 2;
}

QString LoadFailureMessage(const LoadResult& r)
{
    if (r.error == ArchiveError::FileOpen)
        return QCoreApplication::translate("Main", "レイアウトファイルを読み込めませんでした。%1").arg(r.detail);
    return BadFormatMessage() + QStringLiteral(" (%1)").arg(r.detail);
}

int Fail(const QString& message)
{
    // Control characters other than line breaks (a NUL from a layout name
    // would cut the text short) are shown as their pictures.
    QString shown = message;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != u'\n')
            c = QChar(char16_t(0x2400 + c.unicode()));
    }
    const QByteArray text = shown.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    return 1;
}

bool IsOption(const QString& arg) { return arg.startsWith(u'-') && arg != u"-"; }

bool IsExportFile(const QString& path)
{
    if (!IsRegularFile(path))
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && LooksLikeExportFile(f.read(3));
}

QString ExportFileGivenMessage(const QString& path)
{
    return QCoreApplication::translate("Main", "%1 は出力ファイル (.hve) です。このコマンドはレイアウトファイル (.hed) を読みます。"
                                               "出力ファイルの中身は halvo info で表示できます。")
        .arg(path);
}

int FinishOutput(bool written)
{
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    return Fail(QCoreApplication::translate("Main", "出力を書き込めませんでした。%1").arg(FileErrorReason(errno)));
}

int WritePngFile(const QString& path, const QImage& image, int level)
{
    AtomicFile file(path);
    if (const FileResult r = file.Open(); !r)
        return Fail(r.message);
    FileResult written;
    const bool encoded = WritePng(image, level, [&](QByteArrayView bytes) {
        written = file.Write(bytes);
        return written.ok();
    });
    if (!written)
        return Fail(written.message);
    if (!encoded)
        return Fail(QCoreApplication::translate("Main", "%1 × %2 ピクセルの画像を PNG にできませんでした。")
                        .arg(image.width())
                        .arg(image.height()));
    if (const FileResult r = file.Commit(); !r)
        return Fail(r.message);
    return 0;
}

} // namespace halvo::cli

namespace {

int Run(int argc, char** argv)
{
    using namespace halvo;
    using namespace halvo::cli;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // --lang before the command; without it the locale's language.
    g_language = SystemUiLanguage();
    if (args.size() >= 2 && args[0] == u"--lang") {
        const std::optional<UiLanguage> language = UiLanguageFromCode(args[1]);
        if (!language)
            return UsageError();
        g_language = *language;
        args.remove(0, 2);
    }
    if (args.isEmpty())
        return UsageError();
    const QString command = args.takeFirst();
    if (command == u"--help" || command == u"-h") {
        PutText(kUsage, stdout);
        PutText(kCommands, stdout);
        return 0;
    }
    if (command == u"--version") {
        std::printf("halvo %s\n", HALVO_VERSION);
        return 0;
    }
    // The commands that read a layout say so when they are handed an export
    // file, instead of calling it damaged; info shows what one holds.
    if (command != u"info" && command != u"sample") {
        for (const QString& arg : args) {
            if (!IsOption(arg) && arg != u"-") {
                if (IsExportFile(arg))
                    return Fail(ExportFileGivenMessage(arg));
                break;
            }
        }
    }
    if (command == u"render")
        return RunRender(args); // makes its own GUI application for fonts and images
    if (command == u"sheet")
        return RunSheet(args); // likewise
    if (command == u"illuminance")
        return RunIlluminance(args); // likewise, when it draws a picture
    if (command == u"new")
        return RunNew(args); // the same
    QCoreApplication app(argc, argv);
    UseMessageLanguage();
    if (command == u"info")
        return RunInfo(args);
    if (command == u"resave")
        return RunResave(args);
    if (command == u"export")
        return RunExport(args);
    if (command == u"sample")
        return RunSample(args);
    if (command == u"schedule")
        return RunSchedule(args);
    if (command == u"calc")
        return RunCalc(args);
    return UsageError();
}

} // namespace

int main(int argc, char** argv)
{
    // Memory that runs out ends the command with a message, never an abort.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        halvo::cli::PutText(QT_TRANSLATE_NOOP("Main", "メモリが足りません。\n"), stderr);
        return 1;
    }
}

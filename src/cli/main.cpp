#include "commands.h"

#include <QCoreApplication>

#include <cstdio>

namespace halvo::cli {

int UsageError()
{
    std::fputs("usage: halvo info [--json] FILE.hed\n"
               "       halvo resave IN.hed OUT.hed\n"
               "       halvo export IN.hed DIR\n"
               "       halvo render IN.hed OUT.png [--zoom Z] [--compression N] [--snap-marks] [--no-grid] [--no-background]\n",
               stderr);
    return 2;
}

QString LoadFailureMessage(const LoadResult& r)
{
    if (r.error == ArchiveError::FileOpen)
        return QStringLiteral("cannot read the layout file: %1").arg(r.detail);
    return QString::fromUtf16(kBadFormatMessage) + QStringLiteral(" (%1)").arg(r.detail);
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return 1;
}

} // namespace halvo::cli

int main(int argc, char** argv)
{
    using namespace halvo::cli;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return UsageError();
    const QString command = args.takeFirst();
    if (command == u"render")
        return RunRender(args); // makes its own GUI application for fonts and images
    QCoreApplication app(argc, argv);
    if (command == u"info")
        return RunInfo(args);
    if (command == u"resave")
        return RunResave(args);
    if (command == u"export")
        return RunExport(args);
    return UsageError();
}

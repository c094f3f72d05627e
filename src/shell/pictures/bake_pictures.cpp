// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: draws every picture of the shell from its SVG at the baked
// pixel ratios and writes them, in one bundle, for the shell's resources.
//
//   halvo_bake_pictures SVG_FOLDER OUT_FILE
#include "shell/pictures/svg_render.h"

#include <QDir>
#include <vector>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

using namespace halvo;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: halvo_bake_pictures SVG_FOLDER OUT_FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir in(QString::fromLocal8Bit(argv[1]));
    std::vector<BakedPicture> pictures;
    for (const ShellPicture& picture : ShellPictures()) {
        const QString svgPath = in.filePath(QLatin1StringView(picture.name) + QStringLiteral(".svg"));
        QSvgRenderer svg(svgPath);
        if (!svg.isValid()) {
            std::fprintf(stderr, "halvo_bake_pictures: cannot read %s\n", qPrintable(svgPath));
            return 1;
        }
        for (qreal ratio : kBakedPictureRatios)
            pictures.push_back({QLatin1StringView(picture.name), qRound(ratio * 100), RenderShellPicture(picture, svg, ratio)});
    }
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodePictureBundle(pictures)) < 0 || !file.commit()) {
        std::fprintf(stderr, "halvo_bake_pictures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

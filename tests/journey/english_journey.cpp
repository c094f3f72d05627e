// SPDX-License-Identifier: GPL-3.0-or-later
// A designer who reads no Japanese makes a first layout in English: a new
// layout from a preset, an area, a few symbols, save and export; then
// switches to Japanese and back with the layout open, which changes the
// texts and nothing in the files.

#include "journey/journey.h"

#include "model/language.h"
#include "shell/halvo_editor_view.h"
#include "controls/title_strip.h"
#include "shell/new_symbol.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"
#include "shell/rules/command_ids.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

namespace halvo::journey {
namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Journey, AFirstLayoutInEnglish)
{
    Journey j(QStringLiteral("english"));
    // The language kept in the settings, as the Style menu leaves it.
    QDir().mkpath(j.runtimeDir());
    {
        QSettings kept(j.runtimeDir() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        kept.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    }
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Office_00.hed");
    const QString exportDir = j.outsideDir() + QStringLiteral("/out");

    const int code = j.Run([&](Journey& j) {
        ASSERT_TRUE(QDir().mkpath(exportDir));
        EXPECT_EQ(j.Gui([] { return CurrentUiLanguage(); }), UiLanguage::English);

        // New: a preset size.
        j.Choose(QStringLiteral("Layout"), QStringLiteral("New"));
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the new-layout dialog"));
        j.Click(j.Find(QStringLiteral("Layout name")));
        j.Type(QStringLiteral("Office"));
        j.Click(j.Find(QStringLiteral("Layout name <00-31>")));
        j.Key(Qt::Key_Home);
        j.Type(QStringLiteral("00"));
        j.ChooseInList(QStringLiteral("Size"), QStringLiteral("[04] Layout 15M X 15M"));
        j.Shot(QStringLiteral("new-layout"));
        j.DocShot(QStringLiteral("new-layout-en.png"), dialog);
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the new layout"));
        EXPECT_TRUE(QFileInfo::exists(layoutFile));

        // An area: a rectangle, named in the area dialog.
        j.ClickRibbon(ID_MODE_AREA);
        j.ClickRibbon(ID_AREA_RECT);
        j.ClickLayout({60, 60});
        j.ClickLayout({500, 400});
        dialog = j.Modal(QStringLiteral("the area dialog"));
        j.Retype(QStringLiteral("Area name"), QStringLiteral("Open office"));
        j.ChooseInList(QStringLiteral("Colour"), QStringLiteral("Orange"));
        j.Shot(QStringLiteral("area-named"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the area dialog to close"));
        j.WaitFor([&] { return j.Gui([&] { return j.view()->document().objects.size(); }) == 1u; },
                  QStringLiteral("the area"));

        // Symbols, one at a time, with the palette's type in English.
        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> palette = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return palette && palette->isVisible(); }, QStringLiteral("the palette"));
        j.ChooseInList(QStringLiteral("Type"), QStringLiteral("40W 2-lamp (1.2M)"));
        j.ClickRibbon(ID_PLACE_SINGLE);
        for (const LayoutPoint p : {LayoutPoint{150, 150}, LayoutPoint{400, 150}, LayoutPoint{150, 320},
                                    LayoutPoint{400, 320}})
            j.ClickLayout(p);
        j.WaitFor([&] { return j.Gui([&] { return j.view()->document().symbols.size(); }) == 4u; },
                  QStringLiteral("four symbols"));
        // The palette goes aside, by its title strip, for the picture.
        QPointer<QWidget> strip = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()->titleStrip()); });
        const QPoint grip = j.Gui([&] { return QPoint(strip->width() / 3, strip->height() / 2); });
        const QPoint aside = j.Gui([&] {
            const QRect area = j.frame()->geometry();
            return grip + QPoint(area.right() - 40 - palette->frameGeometry().right(),
                                 area.bottom() - 60 - palette->frameGeometry().bottom());
        });
        j.Drag(strip, grip, aside);
        j.Shot(QStringLiteral("symbols-placed"));
        j.DocShot(QStringLiteral("first-layout-en.png"));

        // Save and export.
        j.Choose(QStringLiteral("Layout"), QStringLiteral("Save"));
        j.WaitFor([&] { return !j.Gui([&] { return j.view()->document().IsModified(); }); },
                  QStringLiteral("the save"));
        j.Choose(QStringLiteral("Layout"), QStringLiteral("Export"));
        j.AnswerFileDialog(exportDir);
        j.WaitFor([&] { return QFileInfo::exists(exportDir + QStringLiteral("/Office_00.hve")); },
                  QStringLiteral("the export"));
        const QByteArray saved = Bytes(layoutFile);
        const QByteArray exported = Bytes(exportDir + QStringLiteral("/Office_00.hve"));

        // To Japanese through the Style menu and back: the texts follow at
        // once; saving and exporting again writes the same bytes.
        const auto chooseLanguage = [&](const QString& name) {
            j.Click(j.Gui([&] { return QPointer<QWidget>(j.frame()->ribbon()->styleButton()); }));
            j.WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the Style menu"));
            j.Gui([&] {
                for (QAction* a : j.frame()->ribbon()->languageMenu()->actions()) {
                    if (a->text() == name)
                        a->trigger();
                }
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
        };
        chooseLanguage(QStringLiteral("日本語"));
        j.WaitFor([&] { return j.Gui([&] { return j.frame()->action(ID_LAYOUT_NEW)->text(); }) == QStringLiteral("新規作成"); },
                  QStringLiteral("the Japanese texts"));
        j.Shot(QStringLiteral("in-japanese"));
        EXPECT_EQ(j.Gui([&] { return palette->windowTitle(); }), QStringLiteral("シンボル"));
        chooseLanguage(QStringLiteral("English"));
        j.WaitFor([&] { return j.Gui([&] { return j.frame()->action(ID_LAYOUT_NEW)->text(); }) == QStringLiteral("New"); },
                  QStringLiteral("the English texts again"));
        j.Shot(QStringLiteral("in-english-again"));
        EXPECT_EQ(j.Gui([&] { return palette->windowTitle(); }), QStringLiteral("Symbol"));
        j.Gui([&] { j.view()->document().MarkModified(); });
        j.Choose(QStringLiteral("Layout"), QStringLiteral("Save"));
        j.WaitFor([&] { return !j.Gui([&] { return j.view()->document().IsModified(); }); },
                  QStringLiteral("the second save"));
        EXPECT_EQ(Bytes(layoutFile), saved);
        QFile::remove(exportDir + QStringLiteral("/Office_00.hve"));
        j.Choose(QStringLiteral("Layout"), QStringLiteral("Export"));
        j.AnswerFileDialog(exportDir);
        j.WaitFor([&] { return QFileInfo::exists(exportDir + QStringLiteral("/Office_00.hve")); },
                  QStringLiteral("the second export"));
        EXPECT_EQ(Bytes(exportDir + QStringLiteral("/Office_00.hve")), exported);
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
    QSettings kept(j.runtimeDir() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(kept.value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
}

} // namespace
} // namespace halvo::journey

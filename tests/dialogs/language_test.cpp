// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in English beside Japanese: the choice of language, every
// window's texts after a switch, and documents that never change with it.
#include "controls/shade_button.h"
#include "drawing/fixture_schedule.h"
#include "drawing/view_images.h"
#include "model/draw_obj.h"
#include "model/export_file.h"
#include "model/language.h"
#include "shell/area_dialogs.h"
#include "shell/area_fill_dlg.h"
#include "shell/fixture_data_dlg.h"
#include "shell/halvo_editor_view.h"
#include "shell/new_layout_dlg.h"
#include "shell/recovery_dlg.h"
#include "model/recovery_store.h"
#include "shell/ribbon_bar.h"
#include "shell/room_data_form.h"
#include "shell/room_types_dlg.h"
#include "shell/rules/command_ids.h"
#include "shell/set_grid.h"
#include "shell/sheet_setup_dlg.h"
#include "shell/status_bar.h"
#include "shell/symbol_count_dlg.h"

#include "shell/frame_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(UiLanguageChoice, FollowsTheLocaleAndNamedCodes)
{
    struct Case {
        QStringList preferred;
        UiLanguage want;
    } const cases[] = {
        {{}, UiLanguage::Japanese},
        {{QStringLiteral("C")}, UiLanguage::Japanese},
        {{QStringLiteral("C.UTF-8")}, UiLanguage::Japanese},
        {{QStringLiteral("POSIX")}, UiLanguage::Japanese},
        {{QStringLiteral("ja_JP.UTF-8")}, UiLanguage::Japanese},
        {{QStringLiteral("en_GB.UTF-8")}, UiLanguage::English},
        {{QStringLiteral("en-US")}, UiLanguage::English},
        {{QStringLiteral("de_DE.UTF-8")}, UiLanguage::English},               // no German: English reads better than Japanese
        {{QStringLiteral("de"), QStringLiteral("ja")}, UiLanguage::Japanese}, // the first known one
        {{QStringLiteral("fr"), QStringLiteral("en")}, UiLanguage::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiLanguageOfLocale(c.preferred), c.want) << c.preferred.join(u',').toStdString();
    EXPECT_EQ(UiLanguageFromCode(QStringLiteral("ja")), UiLanguage::Japanese);
    EXPECT_EQ(UiLanguageFromCode(QStringLiteral("EN")), UiLanguage::English);
    EXPECT_EQ(UiLanguageFromCode(QStringLiteral("fr")), std::nullopt);
    EXPECT_EQ(UiLanguageCode(UiLanguage::English), QStringLiteral("en"));
}

bool HasJapanese(const QString& text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return cjk.match(text).hasMatch();
}

// What stays Japanese on purpose: the language menu names each language in
// its own; data of the tests' layouts (area names) is left out by the tests
// using Latin names.
bool AllowedJapanese(const QString& text)
{
    return text == QStringLiteral("言語 / Language") || text == QStringLiteral("日本語");
}

// Every text a user sees or hears of a window: texts, tips, names, titles,
// items and headers.
QStringList VisibleTexts(QWidget* root)
{
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        texts << w->toolTip() << w->accessibleName() << w->windowTitle() << w->whatsThis();
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << g->title();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        }
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r) {
                for (int c = 0; c < t->columnCount(); ++c)
                    texts << (t->item(r, c) ? t->item(r, c)->text() : QString());
            }
            for (int c = 0; c < t->columnCount(); ++c)
                texts << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
        }
        if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int i = 0; i < t->columnCount(); ++i)
                texts << t->headerItem()->text(i) << t->headerItem()->toolTip(i);
        }
        for (QAction* a : w->actions())
            texts << a->text() << a->toolTip();
        if (auto* m = qobject_cast<QMenu*>(w))
            texts << m->title();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList JapaneseLeft(QWidget* root)
{
    QStringList left;
    for (const QString& t : VisibleTexts(root)) {
        if (HasJapanese(t) && !AllowedJapanese(t))
            left << t;
    }
    left.removeDuplicates();
    return left;
}

// Labels whose text does not fit their width in their font (cut off or
// elided); word-wrapped and rich-text labels are left out.
QStringList ClippedLabels(QWidget* root)
{
    QStringList clipped;
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(root) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) ||
            !l->pixmap().isNull())
            continue;
        const QFontMetrics fm(l->font());
        int width = 0;
        for (const QString& line : l->text().split(u'\n'))
            width = qMax(width, fm.horizontalAdvance(QString(line).remove(u'&')));
        if (width > l->contentsRect().width() + 1)
            clipped << QStringLiteral("%1 (%2 > %3)").arg(l->text()).arg(width).arg(l->contentsRect().width());
    }
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(root) || b->text().isEmpty())
            continue;
        // A check box or radio button needs its indicator too; another
        // button its text, and its picture when it shows one beside it.
        int needed = b->sizeHint().width();
        if (!qobject_cast<QCheckBox*>(b) && !b->inherits("QRadioButton")) {
            auto* tool = qobject_cast<QToolButton*>(b);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue; // the text is its name only
            needed = QFontMetrics(b->font()).horizontalAdvance(QString(b->text()).remove(u'&'));
            if (!b->icon().isNull() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly) &&
                !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon))
                needed += b->iconSize().width() + 2;
        }
        if (b->width() < needed)
            clipped << QStringLiteral("%1 (%2 < %3)").arg(b->text()).arg(b->width()).arg(needed);
    }
    return clipped;
}

void ExpectNone(const QStringList& found)
{
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

class LanguageTest : public test::FrameTest {
protected:
    void TearDown() override
    {
        ApplyUiLanguage(UiLanguage::Japanese);
        test::FrameTest::TearDown();
    }

    CHalvoEditorDoc* Open(const QString& name)
    {
        const QString path = start.layoutFolder() + QLatin1Char('/') + name + QStringLiteral(".hed");
        test::WriteLayoutFile(path, name, {0, 0, 900, 600}, {}, [](CHalvoEditorDoc& doc) {
            CDrawObj* hall = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{20, 20, 600, 400}, DrawShape::rect));
            hall->name = QStringLiteral("Hall");
            doc.symbols.push_front({100, 100, 0xFF0000, 5, 0}); // y, x, colour, type, angle
        });
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        QCoreApplication::processEvents();
        return frame->activeDocument();
    }

    // What the files of a document hold: the layout file, the export files
    // and the fixture list's CSV.
    QByteArray FileBytes(CHalvoEditorDoc& doc, const QString& tag)
    {
        const QString folder = start.path() + QLatin1Char('/') + tag;
        QDir().mkpath(folder);
        QByteArray bytes;
        const QString saved = folder + QStringLiteral("/copy.hed");
        EXPECT_TRUE(doc.OnSaveDocument(saved));
        EXPECT_TRUE(ExportLayout(doc, folder, DecodesAsImage).ok());
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            QFile f(folder + QLatin1Char('/') + file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            bytes += file.toUtf8() + '\n' + f.readAll();
        }
        bytes += FixtureScheduleCsv(BuildFixtureSchedule(doc));
        return bytes;
    }

    void Switch(UiLanguage language)
    {
        frame->SetLanguage(language);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(LanguageTest, SwitchingChangesTheTextsOfEveryWindowAndNothingInTheDocuments)
{
    CHalvoEditorDoc* first = Open(QStringLiteral("First_00"));
    CHalvoEditorDoc* second = Open(QStringLiteral("Second_01"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    const QByteArray firstBefore = FileBytes(*first, QStringLiteral("a-ja"));
    const QByteArray secondBefore = FileBytes(*second, QStringLiteral("b-ja"));
    EXPECT_EQ(frame->action(ID_LAYOUT_NEW)->text(), QStringLiteral("新規作成"));

    Switch(UiLanguage::English);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::English);
    EXPECT_EQ(settings->value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
    EXPECT_EQ(frame->action(ID_LAYOUT_NEW)->text(), QStringLiteral("New"));
    EXPECT_EQ(frame->action(ID_MODE_AREA)->text(), QStringLiteral("Area"));
    EXPECT_EQ(frame->action(ID_MODE_SYMBOL)->text(), QStringLiteral("Symbol"));
    EXPECT_TRUE(frame->ribbonStatusBar()->zoomPane()->text().startsWith(QStringLiteral(" Zoom:")));
    EXPECT_EQ(frame->areaPane()->windowTitle(), QStringLiteral("Area List <Second_01>"));
    ExpectNone(JapaneseLeft(frame.get()));
    EXPECT_EQ(FileBytes(*first, QStringLiteral("a-en")), firstBefore);
    EXPECT_EQ(FileBytes(*second, QStringLiteral("b-en")), secondBefore);

    Switch(UiLanguage::Japanese);
    EXPECT_EQ(frame->action(ID_LAYOUT_NEW)->text(), QStringLiteral("新規作成"));
    EXPECT_EQ(frame->areaPane()->windowTitle(), QStringLiteral("エリアリスト<Second_01>"));
    EXPECT_EQ(settings->value(QStringLiteral("Language")).toString(), QStringLiteral("ja"));
}

// The built-in room types are data: the interface shows them translated,
// and what it shows goes back to the settings as the built-in Japanese.
TEST_F(LanguageTest, BuiltInRoomTypesAreShownTranslatedAndKeptAsTheyAre)
{
    Switch(UiLanguage::English);
    const QVector<RoomType> builtIn = DefaultRoomTypes();
    const RoomType office = *FindRoomType(builtIn, QStringLiteral("office"));
    EXPECT_EQ(office.name, QStringLiteral("事務室"));
    EXPECT_EQ(office.source, QStringLiteral("EN 12464-1 事務所: 筆記・読書・データ処理"));
    EXPECT_EQ(RoomTypeShown(office).name, QStringLiteral("Office"));
    EXPECT_EQ(RoomTypeStored(RoomTypeShown(office)), office);
    RoomType renamed = office;
    renamed.name = QStringLiteral("Studio");
    EXPECT_EQ(RoomTypeShown(renamed).name, QStringLiteral("Studio"));
    // The table edited in English and accepted keeps the built-in texts.
    CRoomTypesDlg types(builtIn, frame.get());
    EXPECT_EQ(types.table()->item(0, 1)->text(), QStringLiteral("Office"));
    types.okButton()->click();
    EXPECT_EQ(types.types(), builtIn);
}

// The checks below find what they look for.
TEST_F(LanguageTest, TheChecksFindACutLabelAndJapaneseLeft)
{
    QWidget box;
    auto* cut = new QLabel(QStringLiteral("Fixture Schedule (continued)"), &box);
    cut->setFixedWidth(30);
    auto* left = new QLabel(QStringLiteral("器具表"), &box);
    left->move(0, 40);
    box.show();
    EXPECT_EQ(ClippedLabels(&box).size(), 1);
    EXPECT_EQ(JapaneseLeft(&box), QStringList{QStringLiteral("器具表")});
}

// Every dialog and the main window, in both languages and all four looks:
// no text cut off, and in English none left Japanese.
TEST_F(LanguageTest, EveryWindowFitsItsTextsInBothLanguagesAndEveryLook)
{
    CHalvoEditorDoc* doc = Open(QStringLiteral("Hall_00"));
    ASSERT_NE(doc, nullptr);
    for (UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
        Switch(language);
        for (int look : {ID_VIEW_APPLOOK_BLUE, ID_VIEW_APPLOOK_BLACK, ID_VIEW_APPLOOK_SILVER, ID_VIEW_APPLOOK_AQUA}) {
            frame->SetAppLook(look);
            SCOPED_TRACE(QStringLiteral("%1, look %2").arg(UiLanguageCode(language)).arg(look).toStdString());
            CNewLayoutDlg newLayout(frame->baseFolder(), nullptr, frame.get());
            CSetGrid grid(GridValues{}, frame.get());
            CFixtureDataDlg fixtures(doc->designData(), settings.get(), frame.get());
            CNewAreaDlg area(*doc, *doc->objects.front(), area_dialog::Edit, frame.get());
            CRoomDataDlg room(QStringLiteral("Hall"), std::nullopt, frame.get());
            AreaFillRequest request;
            request.target = [] { return TargetFillPreview{}; };
            CAreaFillDlg fill(request, frame.get());
            CRoomTypesDlg types(DefaultRoomTypes(), frame.get());
            CSymbolCount_Line line(frame.get());
            CSymbolCount_Rect rect(frame.get());
            CSetScale scale(frame.get());
            CSheetSetupDlg sheet(*doc, SheetOptions{}, frame.get());
            RecoveryEntry lost;
            lost.originalPath = start.layoutFolder() + QStringLiteral("/Lost_02.hed");
            lost.layoutName = QStringLiteral("Lost_02");
            const auto nothing = [](const RecoveryEntry&) { return QString(); };
            CRecoveryDlg recovery({lost}, nothing, nothing, frame.get());
            for (QWidget* w : std::initializer_list<QWidget*>{frame.get(), &newLayout, &grid, &fixtures, &area, &room,
                                                              &fill, &types, &line, &rect, &scale, &sheet,
                                                              &recovery}) {
                SCOPED_TRACE(w->metaObject()->className());
                w->show();
                QCoreApplication::processEvents();
                ExpectNone(ClippedLabels(w));
                if (language == UiLanguage::English) {
                    ExpectNone(JapaneseLeft(w));
                }
                if (w != frame.get())
                    w->hide();
            }
        }
    }
}

} // namespace
} // namespace halvo

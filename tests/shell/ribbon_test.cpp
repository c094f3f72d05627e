// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_test_support.h"

#include "shell/rules/command_ids.h"
#include "shell/ribbon_bar.h"
#include "shell/ribbon_button.h"
#include "shell/ribbon_images.h"
#include "shell/ribbon_table.h"
#include "shell/status_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDockWidget>
#include <QFrame>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace halvo {
namespace {

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ribbon_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

using K = RibbonElementKind;

struct Row {
    const char16_t* panel;
    K kind;
    int id;
    const char16_t* text;
    int small;
    int large;
};

// The Home tab as the product describes it, row by row.
const Row kHome[] = {
    {u"ファイル", K::DropDownButton, 32794, u"レイアウト", 45, 9},
    {u"モード", K::Button, 32807, u"デフォルト", 7, -1},
    {u"モード", K::Button, 32829, u"スケール", 4, -1},
    {u"モード", K::Separator, 0, u"", -1, -1},
    {u"モード", K::Button, 32808, u"シンボル", 4, -1},
    {u"モード", K::Button, 32809, u"エリア", 4, -1},
    {u"モード", K::Button, 32850, u"選択", 56, -1},
    {u"シンボル", K::Button, 32835, u"単体配置", 0, -1},
    {u"シンボル", K::Button, 32836, u"直線配置", 8, -1},
    {u"シンボル", K::Button, 32837, u"格子配置", 9, -1},
    {u"シンボル", K::Button, 32838, u"削除", 1, -1},
    {u"シンボル", K::Button, 32910, u"エリア配置", 10, -1}, // filling an area
    {u"エリア", K::Button, 32820, u"直線", 8, -1},
    {u"エリア", K::Button, 32821, u"垂直、水平線", 22, -1},
    {u"エリア", K::Button, 32822, u"円弧", 2, -1},
    {u"エリア", K::Separator, 0, u"", -1, -1},
    {u"エリア", K::Button, 32823, u"四角", 9, -1},
    {u"選択", K::CheckBox, 32946, u"シンボル選択", -1, -1}, // what the selection mode takes
    {u"選択", K::CheckBox, 32947, u"エリア選択", -1, -1},
    {u"選択", K::CheckBox, 32945, u"シンボルも移動", -1, -1},
    {u"表示", K::CheckBox, 32830, u"イメージ", -1, -1},
    {u"表示", K::CheckBox, 32769, u"グリッド", -1, -1},
    {u"表示", K::CheckBox, 32844, u"スナップ", -1, -1},
    {u"表示", K::CheckBox, 32925, u"照度", -1, -1},
    {u"表示", K::CheckBox, 32915, u"エリア名", -1, -1}, // an addition: the areas' names on the plan
    {u"セットアップ", K::Button, 32831, u"グリッド", 19, -1},
    {u"セットアップ", K::Button, 32912, u"器具データ", 10, -1}, // lighting data per type
    {u"セットアップ", K::Button, 32913, u"照度基準", 19, -1},   // the table of room types
    {u"ズーム", K::Button, 32797, u"拡大", 53, -1},
    {u"ズーム", K::Button, 32803, u"縮小", 54, -1},
    {u"ズーム", K::Button, 32800, u"標準", 55, -1},
    {u"ウィンドウ", K::CheckBox, 321, u"エリアリスト", -1, -1},
    {u"ウィンドウ", K::CheckBox, 32911, u"器具リスト", -1, -1}, // the fixture schedule pane
};

struct MenuRow {
    int id; // 0: separator
    const char16_t* text;
    int small;
};

const MenuRow kLayoutMenu[] = {
    {32791, u"新規作成", 45},
    {32783, u"開く", 46},
    {0, u"", -1},
    {32793, u"閉じる", 3},
    {0, u"", -1},
    {32792, u"保存", 49},
    {0, u"", -1},
    {32840, u"出力", 5},
    {0, u"", -1},
    {32930, u"印刷", 49},
    {32931, u"PDF出力", 5},
};

const MenuRow kLookMenu[] = {
    {215, u"&Blue Style", -1},
    {216, u"B&lack Style", -1},
    {217, u"&Silver Style", -1},
    {218, u"&Aqua Style", -1},
};

QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

std::vector<int> CommandIds()
{
    std::vector<int> ids;
    for (const Row& r : kHome)
        if (r.kind != K::Separator)
            ids.push_back(r.id);
    return ids;
}

TEST(RibbonTable, HomeTabPanelsAndElementsInOrder)
{
    EXPECT_EQ(RibbonCategoryName(), QStringLiteral("Home"));
    size_t row = 0;
    QStringList captions;
    for (const RibbonPanelDef& panel : RibbonHomePanels()) {
        captions << panel.caption;
        EXPECT_EQ(panel.image, 2) << panel.caption.toStdString();
        for (const RibbonElementDef& e : panel.elements) {
            ASSERT_LT(row, std::size(kHome));
            const Row& want = kHome[row++];
            SCOPED_TRACE(row);
            EXPECT_EQ(panel.caption, S(want.panel));
            EXPECT_EQ(e.kind, want.kind);
            EXPECT_EQ(e.id, want.id);
            EXPECT_EQ(e.text, S(want.text));
            EXPECT_EQ(e.smallImage, want.small);
            EXPECT_EQ(e.largeImage, want.large);
        }
    }
    EXPECT_EQ(row, std::size(kHome));
    EXPECT_EQ(captions, (QStringList{S(u"ファイル"), S(u"モード"), S(u"シンボル"), S(u"エリア"), S(u"選択"),
                                     S(u"表示"), S(u"セットアップ"), S(u"ズーム"),
                                     S(u"ウィンドウ")}));

    EXPECT_EQ(FindRibbonElement(ID_VIEW_SNAP)->text, S(u"スナップ"));
    EXPECT_EQ(FindRibbonElement(0), nullptr);     // separators are not elements
    EXPECT_EQ(FindRibbonElement(32791), nullptr); // drop-down entries are not on the tab
}

TEST(RibbonTable, DropDownsAndStyleButton)
{
    const auto check = [](const std::vector<RibbonMenuEntryDef>& got, const MenuRow* want,
                          size_t count) {
        ASSERT_EQ(got.size(), count);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].id, want[i].id);
            EXPECT_EQ(got[i].text, S(want[i].text));
            EXPECT_EQ(got[i].smallImage, want[i].small);
        }
    };
    check(RibbonLayoutMenu(), kLayoutMenu, std::size(kLayoutMenu));
    check(RibbonLookMenu(), kLookMenu, std::size(kLookMenu));
    EXPECT_EQ(RibbonStyleButtonText(), QStringLiteral("Style"));
    EXPECT_EQ(RibbonStyleButtonToolTip(), QStringLiteral("Modify Visual Style"));
    EXPECT_EQ(RibbonStyleButtonDescription(),
              QStringLiteral("Choose one of the Office 2007 themes"));
}

bool HasInk(const QPixmap& pm)
{
    const QImage img = pm.toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST(RibbonImages, EveryIndexInUseIsDrawnAndDistinct)
{
    EnsureApplication();
    std::set<int> small;
    for (const Row& r : kHome)
        if (r.small >= 0)
            small.insert(r.small);
    for (const MenuRow& r : kLayoutMenu)
        if (r.small >= 0)
            small.insert(r.small);

    std::map<QByteArray, int> seen; // pixels -> index, so two indices never share a picture
    for (int index : small) {
        SCOPED_TRACE(index);
        const QPixmap pm = RibbonStripImage(RibbonStrip::Small, index);
        ASSERT_EQ(pm.size(), QSize(16, 16));
        EXPECT_TRUE(HasInk(pm));
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_TRUE(seen.emplace(bytes, index).second) << "same picture as " << seen[bytes];
    }
    EXPECT_EQ(RibbonStripImage(RibbonStrip::Small, 2, 2.0).size(), QSize(32, 32));
    EXPECT_EQ(RibbonStripImage(RibbonStrip::Large, 9).size(), QSize(32, 32));
    EXPECT_TRUE(HasInk(RibbonStripImage(RibbonStrip::Large, 9)));
    EXPECT_TRUE(HasInk(RibbonStripImage(RibbonStrip::Panel, 2)));
    EXPECT_EQ(RibbonStripImage(RibbonStrip::StatusBar, 0).size(), QSize(15, 15));
    EXPECT_TRUE(HasInk(RibbonStripImage(RibbonStrip::StatusBar, 0)));
    EXPECT_EQ(ApplicationButtonImage().size(), QSize(45, 45));
    // Outside a strip: no picture.
    for (int index : {-1, RibbonStripCount(RibbonStrip::Small)})
        EXPECT_TRUE(RibbonStripImage(RibbonStrip::Small, index).isNull()) << index;
}

// Stands in for the frame: one action per command id, except the ids it is
// told to leave out.
class RibbonWidget : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void Build(std::set<int> missing = {})
    {
        missing_ = std::move(missing);
        ribbon_ = std::make_unique<CRibbonBar>([this](int id) -> QAction* {
            ++lookups_[id];
            if (missing_.count(id))
                return nullptr;
            auto* a = new QAction(&owner_);
            actions_[id] = a;
            return a;
        });
    }

    QObject owner_;
    std::set<int> missing_;
    std::map<int, QAction*> actions_;
    std::map<int, int> lookups_;
    std::unique_ptr<CRibbonBar> ribbon_;
};

TEST_F(RibbonWidget, BuildsEveryElementBoundToTheFramesAction)
{
    Build();
    EXPECT_EQ(ribbon_->categoryName(), QStringLiteral("Home"));
    const std::vector<int> ids = CommandIds();
    EXPECT_EQ(ribbon_->elementIds(), QList<int>(ids.begin(), ids.end()));

    for (const Row& r : kHome) {
        if (r.kind == K::Separator)
            continue;
        SCOPED_TRACE(r.id);
        QAction* a = actions_.at(r.id);
        EXPECT_EQ(lookups_[r.id], 1); // each id is asked for once
        EXPECT_EQ(ribbon_->boundAction(r.id), a);
        EXPECT_EQ(a->text(), S(r.text));
        QWidget* w = ribbon_->element(r.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("commandId").toInt(), r.id);
        if (r.kind == K::CheckBox) {
            auto* box = qobject_cast<QCheckBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), S(r.text));
            EXPECT_TRUE(a->isCheckable());
        } else {
            auto* b = qobject_cast<QToolButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->defaultAction(), a);
            EXPECT_FALSE(a->icon().isNull());
            EXPECT_EQ(b->iconSize(), r.large >= 0 ? QSize(32, 32) : QSize(16, 16));
        }
    }
    auto* layout = qobject_cast<QToolButton*>(ribbon_->element(ID_LAYOUT_MENU));
    EXPECT_EQ(layout->menu(), ribbon_->layoutMenu());
    EXPECT_EQ(layout->popupMode(), QToolButton::InstantPopup);

    // Panels with their captions in order, each a column of the category.
    QStringList captions;
    for (QFrame* panel : ribbon_->findChildren<QFrame*>(QStringLiteral("ribbonPanel"))) {
        captions << panel->property("caption").toString();
        EXPECT_EQ(panel->property("panelImage").toInt(), 2);
    }
    QStringList want;
    for (const RibbonPanelDef& p : RibbonHomePanels())
        want << p.caption;
    EXPECT_EQ(captions, want);
    EXPECT_EQ(ribbon_->findChildren<QFrame*>(QStringLiteral("ribbonSeparator")).size(), 2);

    // Application button: 45 x 45, picture only.
    QToolButton* app = ribbon_->applicationButton();
    EXPECT_EQ(app->size(), QSize(45, 45));
    EXPECT_TRUE(app->text().isEmpty());
    EXPECT_TRUE(app->toolTip().isEmpty());
    EXPECT_EQ(app->menu(), nullptr);
    QSignalSpy clicked(ribbon_.get(), &CRibbonBar::applicationButtonClicked);
    app->click();
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(RibbonWidget, DropDownsListTheirEntriesWithSeparators)
{
    Build();
    const auto check = [this](const QList<QAction*>& entries, const MenuRow* want, size_t count) {
        ASSERT_EQ(static_cast<size_t>(entries.size()), count);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            if (want[i].id == 0) {
                EXPECT_TRUE(entries[i]->isSeparator());
                continue;
            }
            EXPECT_EQ(entries[i], actions_.at(want[i].id));
            EXPECT_EQ(entries[i]->text(), S(want[i].text));
            EXPECT_EQ(entries[i]->icon().isNull(), want[i].small < 0);
        }
    };
    check(ribbon_->layoutMenu()->actions(), kLayoutMenu, std::size(kLayoutMenu));
    // The looks, then the language, each language named in its own.
    const QList<QAction*> look = ribbon_->lookMenu()->actions();
    ASSERT_EQ(look.size(), qsizetype(std::size(kLookMenu)) + 2);
    check(look.mid(0, qsizetype(std::size(kLookMenu))), kLookMenu, std::size(kLookMenu));
    EXPECT_TRUE(look[look.size() - 2]->isSeparator());
    EXPECT_EQ(look.back()->menu(), ribbon_->languageMenu());
    EXPECT_EQ(look.back()->text(), S(u"言語 / Language"));
    QStringList languages;
    for (QAction* a : ribbon_->languageMenu()->actions())
        languages << a->text();
    EXPECT_EQ(languages, (QStringList{S(u"日本語"), QStringLiteral("English")}));

    // The looks are radio entries: checking one unchecks the others.
    for (const MenuRow& r : kLookMenu) {
        QAction* a = actions_.at(r.id);
        EXPECT_TRUE(a->isCheckable());
        ASSERT_NE(a->actionGroup(), nullptr);
        EXPECT_TRUE(a->actionGroup()->isExclusive());
    }
    actions_.at(216)->setChecked(true);
    actions_.at(218)->setChecked(true);
    EXPECT_FALSE(actions_.at(216)->isChecked());

    QToolButton* style = ribbon_->styleButton();
    EXPECT_EQ(style->text(), QStringLiteral("Style"));
    EXPECT_TRUE(style->toolTip().contains(QStringLiteral("<b>Modify Visual Style</b>")));
    EXPECT_TRUE(style->toolTip().contains(RibbonStyleButtonDescription()));
    EXPECT_EQ(style->property("description").toString(), RibbonStyleButtonDescription());
    EXPECT_TRUE(style->icon().isNull());
    style->click();
    EXPECT_TRUE(ribbon_->lookMenu()->isVisible());
    ribbon_->lookMenu()->close();
}

TEST_F(RibbonWidget, KeepsALookGroupTheFrameAlreadyMade)
{
    QActionGroup group(&owner_);
    missing_.clear();
    ribbon_ = std::make_unique<CRibbonBar>([this, &group](int id) {
        auto* a = new QAction(&owner_);
        if (id >= 215 && id <= 218)
            group.addAction(a);
        actions_[id] = a;
        return a;
    });
    for (int id = 215; id <= 218; ++id)
        EXPECT_EQ(actions_.at(id)->actionGroup(), &group);
}

TEST_F(RibbonWidget, CheckBoxesFollowTheirActionsBothWays)
{
    Build();
    for (int id : {ID_VIEW_BACKGROUND, ID_VIEW_GRID, ID_VIEW_SNAP, ID_VIEW_AREA_LIST}) {
        SCOPED_TRACE(id);
        QAction* a = actions_.at(id);
        auto* box = qobject_cast<QCheckBox*>(ribbon_->element(id));
        QSignalSpy triggered(a, &QAction::triggered);

        // The frame's state shows in the box.
        a->setChecked(true);
        EXPECT_TRUE(box->isChecked());
        a->setChecked(false);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(triggered.count(), 0);

        // A click runs the command once and the box shows its outcome.
        box->click();
        EXPECT_EQ(triggered.count(), 1);
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(box->isChecked());

        // A handler that refuses the change wins over the click.
        const auto refuse = QObject::connect(a, &QAction::triggered, a, [a] { a->setChecked(false); });
        box->click();
        EXPECT_FALSE(box->isChecked());
        QObject::disconnect(refuse);

        // Disabled with its action: clicks do nothing.
        a->setEnabled(false);
        EXPECT_FALSE(box->isEnabled());
        box->click();
        EXPECT_EQ(triggered.count(), 2);
        a->setEnabled(true);
        EXPECT_TRUE(box->isEnabled());
    }
}

TEST_F(RibbonWidget, ButtonsFollowTheirActions)
{
    Build();
    QAction* a = actions_.at(ID_ZOOM_IN);
    auto* b = qobject_cast<QToolButton*>(ribbon_->element(ID_ZOOM_IN));
    QSignalSpy triggered(a, &QAction::triggered);
    b->click();
    EXPECT_EQ(triggered.count(), 1);
    a->setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    b->click();
    EXPECT_EQ(triggered.count(), 1);

    // The mode buttons show the frame's check mark.
    QAction* mode = actions_.at(ID_MODE_AREA);
    mode->setCheckable(true);
    mode->setChecked(true);
    EXPECT_TRUE(qobject_cast<QToolButton*>(ribbon_->element(ID_MODE_AREA))->isChecked());

    // "レイアウト" goes disabled with its action, its drop-down with it.
    actions_.at(ID_LAYOUT_MENU)->setEnabled(false);
    EXPECT_FALSE(ribbon_->element(ID_LAYOUT_MENU)->isEnabled());
}

TEST_F(RibbonWidget, MissingActionGetsADisabledPlaceholder)
{
    Build({ID_VIEW_SNAP, ID_ZOOM_OUT, ID_LAYOUT_SAVE});
    for (int id : {ID_VIEW_SNAP, ID_ZOOM_OUT, ID_LAYOUT_SAVE}) {
        SCOPED_TRACE(id);
        QAction* placeholder = ribbon_->boundAction(id);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(actions_.count(id), 0u);
        EXPECT_FALSE(placeholder->isEnabled());
        EXPECT_EQ(placeholder->parent(), ribbon_.get());
    }
    EXPECT_FALSE(ribbon_->element(ID_VIEW_SNAP)->isEnabled());
    EXPECT_FALSE(ribbon_->element(ID_ZOOM_OUT)->isEnabled());
    EXPECT_TRUE(ribbon_->element(ID_ZOOM_IN)->isEnabled());
    EXPECT_FALSE(ribbon_->layoutMenu()->actions().at(5)->isEnabled());
    EXPECT_EQ(ribbon_->layoutMenu()->actions().at(5)->text(), S(u"保存"));

    // A ribbon without any lookup still builds, all disabled.
    CRibbonBar bare(CRibbonBar::ActionLookup{});
    for (int id : CommandIds())
        EXPECT_FALSE(bare.element(id)->isEnabled()) << id;
}

TEST_F(RibbonWidget, NarrowRibbonCollapsesPanelsFromTheRight)
{
    Build();
    ribbon_->resize(ribbon_->sizeHint());
    ribbon_->show();
    QApplication::processEvents();
    const int count = ribbon_->panelCount();
    ASSERT_EQ(count, static_cast<int>(RibbonHomePanels().size()));
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(ribbon_->isPanelCollapsed(i)) << i;

    test::ResizeWindow(ribbon_.get(), {420, ribbon_->height()});
    EXPECT_FALSE(ribbon_->isPanelCollapsed(0));
    EXPECT_TRUE(ribbon_->isPanelCollapsed(count - 1));
    int firstCollapsed = count;
    for (int i = count - 1; i >= 0 && ribbon_->isPanelCollapsed(i); --i)
        firstCollapsed = i;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ribbon_->isPanelCollapsed(i), i >= firstCollapsed); // a run at the right
        EXPECT_EQ(ribbon_->panel(i)->isVisible(), !ribbon_->isPanelCollapsed(i));
        EXPECT_EQ(ribbon_->collapsedPanelButton(i)->isVisible(), ribbon_->isPanelCollapsed(i));
    }
    QToolButton* windowPanel = ribbon_->collapsedPanelButton(count - 1);
    EXPECT_EQ(windowPanel->text(), S(u"ウィンドウ"));
    EXPECT_FALSE(windowPanel->icon().isNull());
    EXPECT_LE(ribbon_->collapsedPanelButton(count - 1)->geometry().right(), ribbon_->width());

    // The collapsed button opens its panel, still bound to the frame's actions.
    windowPanel->click();
    QApplication::processEvents();
    ASSERT_TRUE(ribbon_->panelPopup()->isVisible());
    auto* areaList = qobject_cast<QCheckBox*>(ribbon_->element(ID_VIEW_AREA_LIST));
    EXPECT_TRUE(ribbon_->panelPopup()->isAncestorOf(areaList));
    EXPECT_TRUE(areaList->isVisible());
    areaList->click();
    EXPECT_TRUE(actions_.at(ID_VIEW_AREA_LIST)->isChecked());
    ribbon_->panelPopup()->hide();
    EXPECT_FALSE(ribbon_->panelPopup()->isAncestorOf(areaList));
    EXPECT_FALSE(ribbon_->panel(count - 1)->isVisible());

    // Room again: every panel comes back, in its place.
    test::ResizeWindow(ribbon_.get(), {ribbon_->sizeHint().width(), ribbon_->height()});
    int previousRight = -1;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ribbon_->isPanelCollapsed(i));
        EXPECT_TRUE(ribbon_->panel(i)->isVisible());
        EXPECT_GT(ribbon_->panel(i)->x(), previousRight);
        previousRight = ribbon_->panel(i)->geometry().right();
    }
}

TEST_F(RibbonWidget, HoverEndsWhenAPopupCloses)
{
    Build();
    ribbon_->resize(ribbon_->sizeHint());
    ribbon_->move(100, 100);
    ribbon_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ribbon_.get()));
    auto* layout = qobject_cast<CRibbonButton*>(ribbon_->element(ID_LAYOUT_MENU));
    ASSERT_NE(layout, nullptr);
    QToolButton* style = ribbon_->styleButton();
    // The pointer came over the button (as the window system tells it), the
    // popup opened and took the pointer, which left the button while the popup
    // had it, and the popup closed.
    auto enter = [](QWidget* w) {
        w->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &e);
    };
    struct Case {
        QWidget* owner;
        QWidget* popup;
    };
    for (const Case& c : {Case{layout, ribbon_->layoutMenu()}, Case{style, ribbon_->lookMenu()}}) {
        SCOPED_TRACE(c.owner->objectName().toStdString());
        QCursor::setPos(ribbon_->mapToGlobal(QPoint(ribbon_->width() - 5, ribbon_->height() - 5)));
        QApplication::processEvents();
        enter(c.owner);
        if (c.owner == layout) {
            ASSERT_TRUE(layout->isHovered());
        }
        c.popup->show();
        c.popup->hide();
        QTest::qWait(20);
        EXPECT_FALSE(c.owner->underMouse());
        if (c.owner == layout) {
            EXPECT_FALSE(layout->isHovered());
        }
    }
    // Closed while the pointer is still over the button: the highlight stays.
    QCursor::setPos(layout->mapToGlobal(layout->rect().center()));
    QApplication::processEvents();
    enter(layout);
    ribbon_->layoutMenu()->show();
    ribbon_->layoutMenu()->hide();
    QTest::qWait(20);
    EXPECT_TRUE(layout->isHovered());
}

TEST(AppLookApply, DressesTheFrameAndKeepsTheLookForUnknownIds)
{
    EnsureApplication();
    QMainWindow frame;
    auto* mdi = new QMdiArea(&frame);
    frame.setCentralWidget(mdi);
    EXPECT_EQ(CurrentAppLook(&frame), AppLook::Blue);

    struct Step {
        int id;
        AppLook drawn;
    };
    const Step steps[] = {
        {216, AppLook::Black},
        {999, AppLook::Black}, // unknown: look in force stays
        {212, AppLook::Blue},
        {218, AppLook::Aqua},
        {210, AppLook::Silver},
        {-1, AppLook::Silver},
        {215, AppLook::Blue},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        ApplyAppLook(&frame, s.id);
        EXPECT_EQ(CurrentAppLook(&frame), s.drawn);
        EXPECT_TRUE(frame.styleSheet().isEmpty()) << "no sheet over the whole frame";
        EXPECT_EQ(frame.palette().color(QPalette::Window), AppLookColoursOf(s.drawn).frame);
        EXPECT_EQ(mdi->background().color(), AppLookColoursOf(s.drawn).workspace);
    }
    // A workspace that comes after the look still gets its colour.
    QMainWindow late;
    ApplyAppLook(&late, 216);
    auto* lateArea = new QMdiArea;
    late.setCentralWidget(lateArea);
    late.show();
    QApplication::processEvents();
    EXPECT_EQ(lateArea->background().color(), AppLookColoursOf(AppLook::Black).workspace);

    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the wait cursor is gone again
    ApplyAppLook(nullptr, 216);                         // nothing to dress: no effect
}

TEST(AppLookApply, ShowsOnRibbonAndStatusBarWhateverTheirNames)
{
    EnsureApplication();
    QMainWindow frame;
    auto* ribbon = new CRibbonBar(CRibbonBar::ActionLookup{}, &frame);
    ribbon->setObjectName(QStringLiteral("Ribbon"));
    frame.setMenuWidget(ribbon);
    frame.setCentralWidget(new QMdiArea(&frame));
    auto* status = new CRibbonStatusBar(&frame);
    status->setObjectName(QStringLiteral("StatusBar"));
    frame.setStatusBar(status);
    frame.resize(1000, 400);
    frame.show();

    auto* tabRow = ribbon->findChild<QWidget*>(QStringLiteral("ribbonTabRow"));
    ASSERT_NE(tabRow, nullptr);
    for (AppLook look : {AppLook::Black, AppLook::Blue, AppLook::Aqua, AppLook::Silver}) {
        SCOPED_TRACE(static_cast<int>(look));
        ApplyAppLook(&frame, AppLookMenuId(look));
        QApplication::processEvents();
        const AppLookColours& c = AppLookColoursOf(look);
        const QImage row = tabRow->grab().toImage();
        EXPECT_EQ(QColor(row.pixel(row.width() / 2, 2)), c.tabRow);
        // The status bar's face lies between its gradient's ends.
        const QImage bar = status->grab().toImage();
        const int lightness = QColor(bar.pixel(bar.width() / 2, bar.height() / 2)).lightness();
        EXPECT_GE(lightness, std::min(c.statusTop.lightness(), c.statusBottom.lightness()) - 2);
        EXPECT_LE(lightness, std::max(c.statusTop.lightness(), c.statusBottom.lightness()) + 2);
    }
}

// Relative luminance and contrast ratio of two colours, as for readable text.
double Luminance(QColor c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The greyed text of a small ribbon button against the face behind it, as
// the panel shows them: the darkest pixel right of the icon is the text, the
// face is taken at the button's right end, above and below the middle.
double GreyedTextContrast(QWidget* button)
{
    const QImage panel = button->parentWidget()->grab().toImage();
    const QRect r = button->geometry();
    QColor text = Qt::white;
    for (int y = r.top() + 3; y < r.bottom() - 2; ++y) {
        for (int x = r.left() + 24; x < r.right() - 6; ++x) {
            const QColor c = panel.pixelColor(x, y);
            if (Luminance(c) < Luminance(text))
                text = c;
        }
    }
    const int x = r.right() - 3;
    const int mid = r.center().y();
    return std::min(Contrast(text, panel.pixelColor(x, mid - 4)),
                    Contrast(text, panel.pixelColor(x, mid + 4)));
}

// Disabled buttons show their text in the look's greyed colour, and a
// disabled button that is its group's chosen one stays as readable as the
// others (outside the symbol mode, "直線配置" is such a button).
TEST(AppLookApply, GreyedRibbonButtonsStayReadable)
{
    EnsureApplication();
    QObject owner;
    std::map<int, QAction*> actions;
    QMainWindow frame;
    auto* ribbon = new CRibbonBar(
        [&](int id) {
            auto* a = new QAction(&owner);
            actions[id] = a;
            return a;
        },
        &frame);
    frame.setMenuWidget(ribbon);
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.resize(1200, 400);
    frame.show();
    for (int id : {ID_PLACE_LINE, ID_PLACE_GRID}) {
        actions.at(id)->setCheckable(true);
        actions.at(id)->setChecked(id == ID_PLACE_LINE);
        actions.at(id)->setEnabled(false);
    }
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        SCOPED_TRACE(static_cast<int>(look));
        ApplyAppLook(&frame, AppLookMenuId(look));
        QApplication::processEvents();
        QWidget* chosen = ribbon->element(ID_PLACE_LINE);
        QWidget* other = ribbon->element(ID_PLACE_GRID);
        EXPECT_EQ(other->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  AppLookColoursOf(look).disabledText);
        EXPECT_EQ(chosen->palette().color(QPalette::Active, QPalette::ButtonText),
                  AppLookColoursOf(look).text);
        const double plain = GreyedTextContrast(other);
        const double marked = GreyedTextContrast(chosen);
        EXPECT_GE(plain, 2.0);
        EXPECT_GE(marked, 2.0);
        EXPECT_GE(marked, 0.9 * plain);
    }
}

// The area list pane's close and float buttons show in every look: their
// pictures stand out from what lies around them.
TEST(AppLookApply, PaneButtonsShowInEveryLook)
{
    EnsureApplication();
    QMainWindow frame;
    frame.setCentralWidget(new QMdiArea(&frame));
    auto* pane = new QDockWidget(QStringLiteral("Pane"), &frame);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    pane->setWidget(new QWidget(pane));
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    frame.resize(800, 400);
    frame.show();
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        SCOPED_TRACE(static_cast<int>(look));
        ApplyAppLook(&frame, AppLookMenuId(look));
        QApplication::processEvents();
        const QImage strip = pane->grab().toImage();
        for (const char* name : {"qt_dockwidget_closebutton", "qt_dockwidget_floatbutton"}) {
            SCOPED_TRACE(name);
            auto* button = pane->findChild<QAbstractButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            const QRect r = button->geometry();
            ASSERT_FALSE(r.isEmpty());
            QColor darkest = Qt::white, lightest = Qt::black;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = strip.pixelColor(x, y);
                    if (Luminance(c) < Luminance(darkest))
                        darkest = c;
                    if (Luminance(c) > Luminance(lightest))
                        lightest = c;
                }
            }
            EXPECT_GE(Contrast(darkest, lightest), 3.0);
        }
    }
}

} // namespace
} // namespace halvo

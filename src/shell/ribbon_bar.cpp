// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_bar.h"

#include "shell/rules/command_ids.h"
#include "shell/popup_hover.h"
#include "shell/ribbon_button.h"
#include "shell/ribbon_images.h"
#include "shell/ribbon_keys.h"
#include "shell/ribbon_paint.h"
#include "shell/status_bar.h"
#include "shell/ribbon_table.h"
#include "shell/ribbon_tips.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QChildEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QCheckBox>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <map>
#include <tuple>

namespace halvo {

namespace {

constexpr int kSmallRows = 3; // small elements stacked per column
constexpr int kAppColumnWidth = 53;
constexpr int kBodyRightMargin = 3;
constexpr int kCategoryMargin = 3;
constexpr int kPanelSpacing = 3;

// An icon of side x side pixels for every ratio of RibbonImageRatios:
// draw(painter, ratio) paints each on a transparent, anti-aliased ground.
template <class Draw>
QIcon DrawnIcon(int side, Draw draw)
{
    QIcon icon;
    for (qreal dpr : RibbonImageRatios()) {
        QPixmap pm(qRound(side * dpr), qRound(side * dpr));
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, dpr);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The 32 x 32 picture of a collapsed panel: its 16 x 16 panel image on a tile.
QIcon CollapsedPanelIcon(int panelImage)
{
    return DrawnIcon(32, [panelImage](QPainter& p, qreal dpr) {
        QLinearGradient g(0, 4, 0, 28);
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xD8, 0xE2, 0xEE));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x8A, 0x9B, 0xB3), 1));
        p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 3, 3);
        p.drawPixmap(QPoint(8, 8), RibbonStripImage(RibbonStrip::Panel, panelImage, dpr));
    });
}

// Keeps a check box and a checkable action in step both ways: a click on the
// box triggers the action; the action's checked, enabled and visible state is
// shown by the box.
void BindCheckBox(QCheckBox* box, QAction* action)
{
    auto sync = [box, action] {
        const QSignalBlocker block(box);
        box->setChecked(action->isChecked());
        box->setEnabled(action->isEnabled());
        box->setVisible(action->isVisible());
        box->setToolTip(action->toolTip());
    };
    QObject::connect(action, &QAction::changed, box, sync);
    QObject::connect(box, &QCheckBox::clicked, action, [action, sync] {
        action->trigger();
        sync();
    });
    sync();
}

// The 16 x 16 picture of undo (a hooked arrow turning left) or redo (its
// mirror image), drawn here.
QIcon QuickAccessIcon(bool redo)
{
    return DrawnIcon(16, [redo](QPainter& p, qreal) {
        if (redo) {
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        QPainterPath hook;
        hook.moveTo(4.5, 6.5);
        hook.lineTo(10, 6.5);
        hook.cubicTo(15, 6.5, 15, 13.5, 10, 13.5);
        hook.lineTo(7, 13.5);
        p.setPen(QPen(QColor(0x2A, 0x5C, 0xA8), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x5C, 0xA8));
        p.drawPolygon(QPolygonF({QPointF(0.8, 6.5), QPointF(6.2, 2.0), QPointF(6.2, 11.0)}));
    });
}

QFrame* MakeSeparator(QWidget* parent)
{
    auto* line = new CRibbonSurface(CRibbonSurface::Role::Separator, parent);
    line->setObjectName(QStringLiteral("ribbonSeparator"));
    return line;
}

} // namespace

struct CRibbonBar::Impl {
    struct Panel {
        QFrame* frame = nullptr;            // the panel with its elements
        CRibbonButton* collapsed = nullptr; // stands in for it when there is no room
        bool isCollapsed = false;
    };

    ActionLookup lookup;
    std::vector<Panel> panels;
    QFrame* category = nullptr;
    QHBoxLayout* panelRow = nullptr;
    QFrame* popup = nullptr; // shows a collapsed panel
    int popupPanel = -1;
    std::map<int, QWidget*> elements;
    std::map<int, QAction*> actions;
    QList<int> order;
    QMenu* layoutMenu = nullptr;
    QMenu* lookMenu = nullptr;
    QMenu* languageMenu = nullptr;
    std::map<UiLanguage, QAction*> languages;
    QToolButton* appButton = nullptr;
    QToolButton* styleButton = nullptr;
    std::map<int, QToolButton*> quickAccess;
    QBoxLayout* root = nullptr;
    CRibbonKeyboard* keyboard = nullptr;
};

CRibbonBar::CRibbonBar(ActionLookup action, QWidget* parent)
    : QWidget(parent), d_(new Impl)
{
    d_->lookup = std::move(action);
    setObjectName(QStringLiteral("ribbonBar"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto actionFor = [this](int id) {
        auto found = d_->actions.find(id);
        if (found != d_->actions.end())
            return found->second;
        QAction* a = d_->lookup ? d_->lookup(id) : nullptr;
        if (!a) {
            a = new QAction(this);
            a->setEnabled(false);
        }
        d_->actions[id] = a;
        return a;
    };

    // Drop-down of "レイアウト".
    d_->layoutMenu = new QMenu(this);
    d_->layoutMenu->setObjectName(QStringLiteral("ribbonLayoutMenu"));
    d_->layoutMenu->setToolTipsVisible(true);
    for (const RibbonMenuEntryDef& entry : RibbonLayoutMenu()) {
        if (entry.id == 0) {
            d_->layoutMenu->addSeparator();
            continue;
        }
        QAction* a = actionFor(entry.id);
        a->setText(RibbonText(entry.text));
        a->setIcon(RibbonIcon(entry.smallImage));
        a->setToolTip(ToolTipText(a->text(), CommandDescription(entry.id), a->shortcut()));
        d_->layoutMenu->addAction(a);
    }

    // Look menu behind "Style".
    d_->lookMenu = new QMenu(this);
    d_->lookMenu->setObjectName(QStringLiteral("ribbonLookMenu"));
    QActionGroup* group = nullptr;
    for (const RibbonMenuEntryDef& entry : RibbonLookMenu()) {
        QAction* a = actionFor(entry.id);
        a->setText(RibbonText(entry.text));
        a->setCheckable(true);
        if (!a->actionGroup()) {
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusive(true);
            }
            group->addAction(a);
        }
        d_->lookMenu->addAction(a);
    }

    // The language, in the look menu: each named in its own language, so
    // that a reader of either finds it.
    d_->lookMenu->addSeparator();
    d_->languageMenu = d_->lookMenu->addMenu(QStringLiteral("言語 / Language"));
    d_->languageMenu->setObjectName(QStringLiteral("ribbonLanguageMenu"));
    auto* languageGroup = new QActionGroup(this);
    languageGroup->setExclusive(true);
    for (const auto& [language, name] : {std::pair{UiLanguage::Japanese, QStringLiteral("日本語")},
                                         std::pair{UiLanguage::English, QStringLiteral("English")}}) {
        QAction* a = d_->languageMenu->addAction(name);
        a->setCheckable(true);
        a->setChecked(language == CurrentUiLanguage());
        languageGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, language = language] { emit languageChosen(language); });
        d_->languages[language] = a;
    }

    // Application column with the application button.
    d_->root = new QHBoxLayout(this);
    d_->root->setContentsMargins(0, 0, 0, 0);
    d_->root->setSpacing(0);
    d_->root->setSizeConstraint(QLayout::SetNoConstraint);

    auto* appColumn = new QWidget(this);
    appColumn->setObjectName(QStringLiteral("ribbonAppColumn"));
    appColumn->setFixedWidth(kAppColumnWidth);
    auto* appLayout = new QVBoxLayout(appColumn);
    appLayout->setContentsMargins(4, 3, 4, 3);
    d_->appButton = new QToolButton(appColumn);
    d_->appButton->setObjectName(QStringLiteral("ribbonAppButton"));
    d_->appButton->setFixedSize(45, 45);
    d_->appButton->setIconSize(QSize(45, 45));
    d_->appButton->setAutoRaise(true);
    d_->appButton->setFocusPolicy(Qt::NoFocus);
    {
        QIcon orb;
        for (qreal dpr : RibbonImageRatios())
            orb.addPixmap(ApplicationButtonImage(dpr));
        d_->appButton->setIcon(orb);
    }
    d_->appButton->setText(QString());
    d_->appButton->setToolTip(QString());
    d_->appButton->setAccessibleName(QCoreApplication::translate("RibbonBar", "アプリケーション ボタン"));
    connect(d_->appButton, &QToolButton::clicked, this, &CRibbonBar::applicationButtonClicked);
    appLayout->addWidget(d_->appButton, 0, Qt::AlignTop | Qt::AlignHCenter);
    appLayout->addStretch(1);
    d_->root->addWidget(appColumn);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, kBodyRightMargin, 3);
    body->setSpacing(0);
    d_->root->addLayout(body, 1);

    // Tab row: the "Home" tab and, at the right, the "Style" button.
    auto* tabRow = new QWidget(this);
    tabRow->setObjectName(QStringLiteral("ribbonTabRow"));
    tabRow->setFixedHeight(27);
    auto* tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(4, 4, 2, 0);
    tabLayout->setSpacing(4);
    // Quick-access strip beside the application button: undo and redo.
    auto* quick = new QWidget(tabRow);
    quick->setObjectName(QStringLiteral("ribbonQuickAccess"));
    auto* quickLayout = new QHBoxLayout(quick);
    quickLayout->setContentsMargins(0, 0, 6, 0);
    quickLayout->setSpacing(1);
    for (const auto& [id, text, redo] :
         {std::tuple{ID_EDIT_UNDO, QT_TRANSLATE_NOOP("RibbonBar", "元に戻す"), false},
          std::tuple{ID_EDIT_REDO, QT_TRANSLATE_NOOP("RibbonBar", "やり直し"), true}}) {
        QAction* a = actionFor(id);
        a->setText(QCoreApplication::translate("RibbonBar", text));
        a->setIcon(QuickAccessIcon(redo));
        a->setToolTip(ToolTipText(a->text(), CommandDescription(id), a->shortcut()));
        auto* b = new QToolButton(quick);
        b->setObjectName(QStringLiteral("ribbonQuickAccessButton"));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(22, 22);
        b->setAccessibleName(a->text());
        b->setProperty("commandId", id);
        quickLayout->addWidget(b);
        d_->quickAccess[id] = b;
    }
    tabLayout->addWidget(quick, 0, Qt::AlignVCenter);

    auto* tab = new CRibbonLabel(CRibbonLabel::Role::Tab, RibbonCategoryName(), tabRow);
    tab->setObjectName(QStringLiteral("ribbonTab"));
    tab->setMinimumWidth(64);
    tabLayout->addWidget(tab, 0, Qt::AlignBottom);
    tabLayout->addStretch(1);
    d_->styleButton = new CFlatButton(CFlatButton::Role::TabRow, tabRow);
    d_->styleButton->setObjectName(QStringLiteral("ribbonStyleButton"));
    d_->styleButton->setText(RibbonStyleButtonText());
    d_->styleButton->setToolTip(
        ToolTipText(RibbonStyleButtonToolTip(), RibbonStyleButtonDescription()));
    d_->styleButton->setWhatsThis(RibbonStyleButtonDescription());
    d_->styleButton->setProperty("description", RibbonStyleButtonDescription());
    d_->styleButton->setAutoRaise(true);
    d_->styleButton->setFocusPolicy(Qt::NoFocus);
    d_->styleButton->setArrowType(Qt::NoArrow);
    connect(d_->styleButton, &QToolButton::clicked, this, [this] {
        // The look menu opens below the button, aligned to its right edge.
        QToolButton* b = d_->styleButton;
        const QSize menuSize = d_->lookMenu->sizeHint();
        d_->lookMenu->popup(b->mapToGlobal(QPoint(b->width() - menuSize.width(), b->height())));
    });
    EndHoverWhenPopupCloses(d_->lookMenu, d_->styleButton);
    tabLayout->addWidget(d_->styleButton, 0, Qt::AlignVCenter);
    body->addWidget(tabRow);

    // The category with its panels.
    auto* category = new CRibbonSurface(CRibbonSurface::Role::Category, this);
    category->setObjectName(QStringLiteral("ribbonCategory"));
    // Never wider than the ribbon: what does not fit even collapsed is cut
    // off at the right, and the tab row keeps its "Style" button in view.
    category->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* panels = new QHBoxLayout(category);
    panels->setContentsMargins(kCategoryMargin, kCategoryMargin, kCategoryMargin, kCategoryMargin);
    panels->setSpacing(kPanelSpacing);
    panels->setSizeConstraint(QLayout::SetNoConstraint);
    body->addWidget(category);
    d_->category = category;
    d_->panelRow = panels;

    d_->popup = new QFrame(this, Qt::Popup);
    d_->popup->setObjectName(QStringLiteral("ribbonPanelPopup"));
    d_->popup->setFrameShape(QFrame::StyledPanel);
    auto* popupLayout = new QVBoxLayout(d_->popup);
    popupLayout->setContentsMargins(2, 2, 2, 2);
    d_->popup->installEventFilter(this);

    for (const RibbonPanelDef& def : RibbonHomePanels()) {
        const QString caption = RibbonText(def.caption);
        auto* panel = new CRibbonSurface(CRibbonSurface::Role::Panel, category);
        panel->setObjectName(QStringLiteral("ribbonPanel"));
        panel->setProperty("caption", caption);
        panel->setProperty("panelImage", def.image);
        panel->setWindowIcon(QIcon(RibbonStripImage(RibbonStrip::Panel, def.image)));
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(3, 3, 3, 0);
        panelLayout->setSpacing(1);
        auto* content = new QHBoxLayout;
        content->setSpacing(2);
        panelLayout->addLayout(content);

        QVBoxLayout* column = nullptr;
        int rows = 0;
        auto closeColumn = [&] {
            if (column)
                column->addStretch(1);
            column = nullptr;
            rows = 0;
        };
        for (const RibbonElementDef& e : def.elements) {
            if (e.kind == RibbonElementKind::Separator) {
                closeColumn();
                content->addWidget(MakeSeparator(panel));
                continue;
            }
            QAction* a = actionFor(e.id);
            a->setText(RibbonText(e.text));
            a->setToolTip(ToolTipText(a->text(), CommandDescription(e.id), a->shortcut()));
            QWidget* w = nullptr;
            if (e.kind == RibbonElementKind::DropDownButton) {
                closeColumn();
                a->setIcon(RibbonIcon(e.smallImage, e.largeImage));
                auto* b = new CRibbonButton(CRibbonButton::Size::Large, panel);
                b->setDefaultAction(a);
                b->setMenu(d_->layoutMenu);
                b->setPopupMode(QToolButton::InstantPopup);
                EndHoverWhenPopupCloses(d_->layoutMenu, b);
                content->addWidget(b, 0, Qt::AlignTop);
                w = b;
            } else {
                if (!column || rows == kSmallRows) {
                    closeColumn();
                    column = new QVBoxLayout;
                    column->setSpacing(1);
                    content->addLayout(column);
                }
                if (e.kind == RibbonElementKind::CheckBox) {
                    a->setCheckable(true);
                    auto* box = new CRibbonCheckBox(RibbonText(e.text), panel);
                    box->setObjectName(QStringLiteral("ribbonCheckBox"));
                    box->setFocusPolicy(Qt::NoFocus);
                    box->setFixedHeight(22);
                    BindCheckBox(box, a);
                    w = box;
                } else {
                    a->setIcon(RibbonIcon(e.smallImage, e.largeImage));
                    auto* b = new CRibbonButton(CRibbonButton::Size::Small, panel);
                    b->setDefaultAction(a);
                    w = b;
                }
                column->addWidget(w);
                ++rows;
            }
            w->setProperty("commandId", e.id);
            d_->elements[e.id] = w;
            d_->order.append(e.id);
        }
        closeColumn();

        auto* captionLabel = new CRibbonLabel(CRibbonLabel::Role::PanelCaption, caption, panel);
        captionLabel->setObjectName(QStringLiteral("ribbonPanelCaption"));
        captionLabel->setFixedHeight(17);
        panelLayout->addWidget(captionLabel);
        panels->addWidget(panel);

        // The collapsed form: the panel image and caption on a large button.
        auto* collapsed = new CRibbonButton(CRibbonButton::Size::Large, category);
        collapsed->setObjectName(QStringLiteral("ribbonCollapsedPanel"));
        collapsed->setText(caption);
        // Its picture is drawn when the panel first collapses (FitPanels).
        collapsed->setDropDownArrow(true);
        collapsed->setProperty("caption", caption);
        collapsed->setToolTip(
            ToolTipText(caption, QCoreApplication::translate("RibbonBar", "「%1」パネルを開きます。").arg(caption)));
        collapsed->hide();
        EndHoverWhenPopupCloses(d_->popup, collapsed);
        const int index = static_cast<int>(d_->panels.size());
        connect(collapsed, &QToolButton::clicked, this, [this, index] { ShowPanelPopup(index); });
        panels->addWidget(collapsed, 0, Qt::AlignTop);
        d_->panels.push_back({panel, collapsed, false});
    }
    panels->addStretch(1);

    d_->keyboard = new CRibbonKeyboard(this);
    DressForLook();
}

void CRibbonBar::DressForLook()
{
    const AppLook look = CurrentAppLook(this);
    QPalette pal;
    pal.setColor(QPalette::Window, AppLookColoursOf(look).tabRow);
    setPalette(pal);
    setAutoFillBackground(true);
    // The drop-downs are the only part still dressed by a style sheet: they
    // are polished when they first open, not at start-up.
    const QString sheet = AppLookStyleSheet(look);
    for (QMenu* menu : {d_->layoutMenu, d_->lookMenu}) {
        if (menu->styleSheet() != sheet)
            menu->setStyleSheet(sheet);
    }
    update();
}

int CRibbonBar::panelCount() const
{
    return static_cast<int>(d_->panels.size());
}

bool CRibbonBar::isPanelCollapsed(int index) const
{
    return index >= 0 && index < panelCount() && d_->panels[index].isCollapsed;
}

QFrame* CRibbonBar::panel(int index) const
{
    return index >= 0 && index < panelCount() ? d_->panels[index].frame : nullptr;
}

QToolButton* CRibbonBar::collapsedPanelButton(int index) const
{
    return index >= 0 && index < panelCount() ? d_->panels[index].collapsed : nullptr;
}

QWidget* CRibbonBar::panelPopup() const
{
    return d_->popup;
}

void CRibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitPanels();
}

void CRibbonBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitPanels();
}

void CRibbonBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d_->popup && event->type() == QEvent::Hide)
        ReturnPopupPanel();
    return QWidget::eventFilter(watched, event);
}

QMenu* CRibbonBar::languageMenu() const
{
    return d_->languageMenu;
}

void CRibbonBar::ShowLanguage(UiLanguage language)
{
    if (QAction* a = d_->languages[language])
        a->setChecked(true);
}

void CRibbonBar::Retranslate()
{
    const auto label = [this](int id, const QString& text) {
        QAction* a = d_->actions[id];
        a->setText(text);
        a->setToolTip(ToolTipText(a->text(), CommandDescription(id), a->shortcut()));
        return a;
    };
    for (const RibbonMenuEntryDef& entry : RibbonLayoutMenu()) {
        if (entry.id != 0)
            label(entry.id, RibbonText(entry.text));
    }
    for (const auto& [id, text] : {std::pair{ID_EDIT_UNDO, QT_TRANSLATE_NOOP("RibbonBar", "元に戻す")},
                                   std::pair{ID_EDIT_REDO, QT_TRANSLATE_NOOP("RibbonBar", "やり直し")}}) {
        QAction* a = label(id, QCoreApplication::translate("RibbonBar", text));
        if (QToolButton* b = d_->quickAccess[id])
            b->setAccessibleName(a->text());
    }
    d_->appButton->setAccessibleName(QCoreApplication::translate("RibbonBar", "アプリケーション ボタン"));
    const std::vector<RibbonPanelDef>& defs = RibbonHomePanels();
    for (size_t i = 0; i < defs.size() && i < d_->panels.size(); ++i) {
        const RibbonPanelDef& def = defs[i];
        const Impl::Panel& p = d_->panels[i];
        const QString caption = RibbonText(def.caption);
        p.frame->setProperty("caption", caption);
        if (auto* captionLabel = p.frame->findChild<QLabel*>(QStringLiteral("ribbonPanelCaption")))
            captionLabel->setText(caption);
        p.collapsed->setText(caption);
        p.collapsed->setProperty("caption", caption);
        p.collapsed->setToolTip(ToolTipText(
            caption, QCoreApplication::translate("RibbonBar", "「%1」パネルを開きます。").arg(caption)));
        for (const RibbonElementDef& e : def.elements) {
            if (e.kind == RibbonElementKind::Separator)
                continue;
            QAction* a = label(e.id, RibbonText(e.text));
            if (auto* box = qobject_cast<QCheckBox*>(d_->elements[e.id]))
                box->setText(a->text());
        }
    }
    // The panels are as wide as their new texts once their layouts have
    // taken them: fitted then, as after a resize.
    for (QWidget* w : findChildren<QWidget*>())
        w->updateGeometry();
    QMetaObject::invokeMethod(
        this, [this] {
            for (const Impl::Panel& p : d_->panels) {
                if (QLayout* l = p.frame->layout())
                    l->activate();
            }
            FitPanels();
        },
        Qt::QueuedConnection);
}

void CRibbonBar::FitPanels()
{
    if (d_->popupPanel >= 0)
        return; // never pull a panel away from under the user
    // Room for the panels: the ribbon less the application column, the
    // category's frame and margins.
    const int room = width() - kAppColumnWidth - kBodyRightMargin - 2 * kCategoryMargin - 2;
    const int count = panelCount();
    std::vector<int> full(count), small(count);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        full[i] = d_->panels[i].frame->sizeHint().width();
        small[i] = d_->panels[i].collapsed->sizeHint().width();
        total += full[i] + (i ? kPanelSpacing : 0);
    }
    // Collapse from the right until the rest fits; the first panel stays.
    std::vector<bool> collapse(count, false);
    for (int i = count - 1; i > 0 && total > room; --i) {
        collapse[i] = true;
        total -= full[i] - small[i];
    }
    for (int i = 0; i < count; ++i) {
        Impl::Panel& p = d_->panels[i];
        if (p.isCollapsed == collapse[i])
            continue;
        p.isCollapsed = collapse[i];
        if (p.isCollapsed && p.collapsed->icon().isNull())
            p.collapsed->setIcon(CollapsedPanelIcon(p.frame->property("panelImage").toInt()));
        p.frame->setVisible(!p.isCollapsed);
        p.collapsed->setVisible(p.isCollapsed);
    }
}

void CRibbonBar::ShowPanelPopup(int index)
{
    if (!isPanelCollapsed(index) || d_->popupPanel >= 0)
        return;
    Impl::Panel& p = d_->panels[index];
    d_->popupPanel = index;
    d_->popup->layout()->addWidget(p.frame);
    p.frame->show();
    d_->popup->adjustSize();
    d_->popup->move(p.collapsed->mapToGlobal(QPoint(0, p.collapsed->height())));
    d_->popup->show();
}

void CRibbonBar::ReturnPopupPanel()
{
    const int index = d_->popupPanel;
    if (index < 0)
        return;
    d_->popupPanel = -1;
    Impl::Panel& p = d_->panels[index];
    p.frame->hide();
    d_->panelRow->insertWidget(2 * index, p.frame);
    p.frame->setVisible(!p.isCollapsed);
    FitPanels();
}

CRibbonBar::~CRibbonBar()
{
    delete d_;
}

QSize CRibbonBar::sizeHint() const
{
    // As wide as all panels expanded, whatever is collapsed now.
    int panels = 0;
    for (const Impl::Panel& p : d_->panels)
        panels += p.frame->sizeHint().width() + (panels ? kPanelSpacing : 0);
    const int width = kAppColumnWidth + kBodyRightMargin + 2 * kCategoryMargin + 2 + panels;
    return QSize(width, d_->root->sizeHint().height());
}

QSize CRibbonBar::minimumSizeHint() const
{
    return QSize(kAppColumnWidth + 100, d_->root->sizeHint().height());
}

QWidget* CRibbonBar::element(int id) const
{
    auto it = d_->elements.find(id);
    return it == d_->elements.end() ? nullptr : it->second;
}

QList<int> CRibbonBar::elementIds() const
{
    return d_->order;
}

QAction* CRibbonBar::boundAction(int id) const
{
    auto it = d_->actions.find(id);
    return it == d_->actions.end() ? nullptr : it->second;
}

QMenu* CRibbonBar::layoutMenu() const
{
    return d_->layoutMenu;
}

QMenu* CRibbonBar::lookMenu() const
{
    return d_->lookMenu;
}

QToolButton* CRibbonBar::quickAccessButton(int id) const
{
    auto it = d_->quickAccess.find(id);
    return it == d_->quickAccess.end() ? nullptr : it->second;
}

QToolButton* CRibbonBar::applicationButton() const
{
    return d_->appButton;
}

QToolButton* CRibbonBar::styleButton() const
{
    return d_->styleButton;
}

CRibbonKeyboard* CRibbonBar::keyboard() const
{
    return d_->keyboard;
}

QString CRibbonBar::categoryName() const
{
    return RibbonCategoryName();
}

namespace {

constexpr const char* kLookProperty = "halvoAppLook";

void DressWorkspaces(QWidget* root, const QBrush& workspace)
{
    if (auto* area = qobject_cast<QMdiArea*>(root))
        area->setBackground(workspace);
    for (QMdiArea* area : root->findChildren<QMdiArea*>())
        area->setBackground(workspace);
}

// The panes keep a style sheet of their own (their title strips and
// buttons are the style's); only they are polished by it.
void DressPanes(QWidget* root, AppLook look)
{
    QList<QDockWidget*> panes = root->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly);
    if (auto* pane = qobject_cast<QDockWidget*>(root))
        panes.append(pane);
    // Most widgets polished under the frame are no pane: the sheet is built
    // only for those that are.
    if (panes.isEmpty())
        return;
    const QString sheet = AppLookStyleSheet(look);
    for (QDockWidget* pane : panes) {
        if (pane->styleSheet() != sheet)
            pane->setStyleSheet(sheet);
    }
}

// A tabbed workspace fills itself with its own brush, out of reach of the
// style sheet, so one that joins the frame after the look was applied gets
// the look's workspace colour when it is polished.
class WorkspaceDresser : public QObject {
public:
    explicit WorkspaceDresser(QWidget* frame) : QObject(frame), frame_(frame)
    {
        setObjectName(QStringLiteral("halvoWorkspaceDresser"));
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == frame_ && event->type() == QEvent::ChildPolished) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                DressWorkspaces(child, QBrush(AppLookColoursOf(CurrentAppLook(frame_)).workspace));
                DressPanes(child, CurrentAppLook(frame_));
            }
        }
        return false;
    }

private:
    QWidget* frame_;
};

} // namespace

AppLook CurrentAppLook(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kLookProperty);
        if (v.isValid())
            return static_cast<AppLook>(v.toInt());
    }
    return AppLook::Blue;
}

void ApplyAppLook(QWidget* frame, int lookId)
{
    if (!frame)
        return;
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    EnsureShellResources();
    const AppLook look = AppLookForId(lookId, CurrentAppLook(frame));
    frame->setProperty(kLookProperty, static_cast<int>(look));
    // The ribbon and the status bar paint themselves from the palette and the
    // look's colours; a style sheet over the whole frame made every widget of
    // it slow to polish.
    frame->setPalette(AppLookPalette(look));
    DressWorkspaces(frame, QBrush(AppLookColoursOf(look).workspace));
    DressPanes(frame, look);
    for (CRibbonBar* ribbon : frame->findChildren<CRibbonBar*>())
        ribbon->DressForLook();
    for (CRibbonStatusBar* bar : frame->findChildren<CRibbonStatusBar*>())
        bar->DressForLook();
    if (!frame->findChild<QObject*>(QStringLiteral("halvoWorkspaceDresser"),
                                    Qt::FindDirectChildrenOnly))
        new WorkspaceDresser(frame);
    frame->update();

    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace halvo

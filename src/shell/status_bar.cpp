// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "shell/rules/command_ids.h"
#include "shell/ribbon_images.h"
#include "shell/ribbon_paint.h"
#include "shell/ribbon_tips.h"
#include "shell/rules/zoom_slider.h"

namespace halvo {

namespace {

constexpr int kPaneMargin = 4; // left and right margin of a pane's text

// The texts a pane is sized for: the extended area's panes keep one width
// whatever they show.
QString ZoomSizeText() { return QCoreApplication::translate("StatusBar", " ズーム:               "); }
const QString kXSizeText = QStringLiteral(" X Pos:         ");
const QString kYSizeText = QStringLiteral(" Y Pos:         ");

QLabel* MakePane(QWidget* parent, int id)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QStringLiteral("statusPane"));
    pane->setProperty("commandId", id);
    pane->setContentsMargins(kPaneMargin, 0, kPaneMargin, 0);
    return pane;
}

// The digit drawn widest in a font, so that a number of it is as wide as any
// other of as many digits.
QChar WidestDigit(const QFontMetrics& fm)
{
    QChar widest = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d) {
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    }
    return widest;
}

QToolButton* MakeStep(QWidget* parent, const QString& text)
{
    auto* b = new CFlatButton(CFlatButton::Role::StatusBar, parent);
    b->setObjectName(QStringLiteral("statusZoomStep"));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 16);
    return b;
}

} // namespace

CRibbonStatusBar::CRibbonStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("ribbonStatusBar"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    // Main area.
    versionPane_ = MakePane(this, ID_STATUSBAR_PANE_VERSION);
    addWidget(versionPane_, 1);
    // The count of selected symbols, shown in the selection mode.
    selectionPane_ = MakePane(this, 0);
    selectionPane_->setObjectName(QStringLiteral("statusSelection"));
    selectionPane_->hide();
    addPermanentWidget(selectionPane_);

    // Extended area.
    zoomPane_ = MakePane(this, ID_STATUSBAR_PANE_ZOOM);

    auto* sliderBox = new QWidget(this);
    sliderBox_ = sliderBox;
    sliderBox->setObjectName(QStringLiteral("statusZoomSlider"));
    sliderBox->setProperty("commandId", ID_STATUSBAR_ZOOM_SLIDER);
    auto* sliderLayout = new QHBoxLayout(sliderBox);
    sliderLayout->setContentsMargins(2, 0, 2, 0);
    sliderLayout->setSpacing(1);
    zoomOut_ = MakeStep(sliderBox, QStringLiteral("\u2212"));
    zoomSlider_ = new QSlider(Qt::Horizontal, sliderBox);
    zoomSlider_->setProperty("commandId", ID_STATUSBAR_ZOOM_SLIDER);
    zoomSlider_->setRange(kZoomSliderMin, kZoomSliderMax);
    zoomSlider_->setValue(kZoomSliderMiddle);
    zoomSlider_->setSingleStep(1);
    zoomSlider_->setPageStep(kSliderStep);
    zoomSlider_->setFixedWidth(kSliderWidth);
    zoomSlider_->setFocusPolicy(Qt::NoFocus);
    zoomIn_ = MakeStep(sliderBox, QStringLiteral("+"));
    sliderLayout->addWidget(zoomOut_);
    sliderLayout->addWidget(zoomSlider_);
    sliderLayout->addWidget(zoomIn_);

    // The reset button sits alone in its group, showing only its image.
    zoomResetButton_ = new CFlatButton(CFlatButton::Role::StatusBar, this);
    zoomResetButton_->setObjectName(QStringLiteral("statusZoomReset"));
    zoomResetButton_->setProperty("commandId", ID_ZOOM_100);
    zoomResetButton_->setAutoRaise(true);
    zoomResetButton_->setFocusPolicy(Qt::NoFocus);
    zoomResetButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    zoomResetButton_->setIconSize(QSize(15, 15));
    {
        QIcon icon;
        for (qreal dpr : RibbonImageRatios()) {
            const QPixmap pm = RibbonStripImage(RibbonStrip::StatusBar, 0, dpr);
            if (!pm.isNull())
                icon.addPixmap(pm);
        }
        zoomResetButton_->setIcon(icon);
    }

    xPane_ = MakePane(this, ID_STATUSBAR_PANE_X);
    yPane_ = MakePane(this, ID_STATUSBAR_PANE_Y);
    SizePanes();

    addPermanentWidget(zoomPane_);
    addPermanentWidget(sliderBox);
    addPermanentWidget(zoomResetButton_);
    addPermanentWidget(xPane_);
    addPermanentWidget(yPane_);

    zoomSlider_->installEventFilter(this);
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int position) {
        emit zoomSliderMoved(static_cast<double>(ZoomFromSliderPosition(position)));
    });
    connect(zoomOut_, &QToolButton::clicked, this,
            [this] { zoomSlider_->triggerAction(QAbstractSlider::SliderPageStepSub); });
    connect(zoomIn_, &QToolButton::clicked, this,
            [this] { zoomSlider_->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    connect(zoomResetButton_, &QToolButton::clicked, this, &CRibbonStatusBar::zoomResetClicked);

    ApplyTexts();
    ShowCursorPosition(0, 0);
    ShowZoom(100);
    DressForLook();
}

void CRibbonStatusBar::ApplyTexts()
{
    versionPane_->setText(QCoreApplication::translate("StatusBar", "< バージョン 1.2.2 >"));
    selectionPane_->setAccessibleName(QCoreApplication::translate("StatusBar", "選択数"));
    const auto tip = [](int id, const char* label) {
        return ToolTipText(QCoreApplication::translate("StatusBar", label), CommandDescription(id));
    };
    versionPane_->setToolTip(tip(ID_STATUSBAR_PANE_VERSION, QT_TRANSLATE_NOOP("StatusBar", "バージョン")));
    zoomPane_->setToolTip(tip(ID_STATUSBAR_PANE_ZOOM, QT_TRANSLATE_NOOP("StatusBar", "ズーム")));
    zoomSlider_->setToolTip(tip(ID_STATUSBAR_ZOOM_SLIDER, QT_TRANSLATE_NOOP("StatusBar", "ズーム")));
    zoomOut_->setToolTip(ToolTipText(QCoreApplication::translate("StatusBar", "縮小"),
                                     QCoreApplication::translate("StatusBar", "スライダーを一目盛り縮小側へ動かします。")));
    zoomIn_->setToolTip(ToolTipText(QCoreApplication::translate("StatusBar", "拡大"),
                                    QCoreApplication::translate("StatusBar", "スライダーを一目盛り拡大側へ動かします。")));
    zoomResetButton_->setToolTip(tip(ID_ZOOM_100, QT_TRANSLATE_NOOP("StatusBar", "標準")));
    xPane_->setToolTip(tip(ID_STATUSBAR_PANE_X, QT_TRANSLATE_NOOP("StatusBar", "X 座標")));
    yPane_->setToolTip(tip(ID_STATUSBAR_PANE_Y, QT_TRANSLATE_NOOP("StatusBar", "Y 座標")));
    // The controls are named for assistive technology as their tips are: the
    // steps show only "−" and "+", the reset button only its picture.
    zoomSlider_->setAccessibleName(QCoreApplication::translate("StatusBar", "ズーム"));
    zoomOut_->setAccessibleName(QCoreApplication::translate("StatusBar", "縮小"));
    zoomIn_->setAccessibleName(QCoreApplication::translate("StatusBar", "拡大"));
    zoomResetButton_->setAccessibleName(QCoreApplication::translate("StatusBar", "標準"));

    SizePanes();
    zoomPane_->setText(ZoomText(zoomShown_));
    if (selectionShown_ >= 0)
        selectionPane_->setText(SelectionText(selectionShown_));
}

void CRibbonStatusBar::DressForLook()
{
    const AppLookColours& c = LookColours(this);
    QPalette pal;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(role, c.statusText);
    setPalette(pal);
    // The slider keeps the desktop's own colours, as it always had.
    const QPalette desktop = QApplication::palette(zoomSlider_);
    QPalette own;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            own.setColor(group, role, desktop.color(group, role));
        }
    }
    zoomSlider_->setPalette(own);
    update();
}

void CRibbonStatusBar::paintEvent(QPaintEvent*)
{
    // The look's gradient with a line along the top and one left of each pane.
    const AppLookColours& c = LookColours(this);
    QPainter p(this);
    p.fillRect(rect(), VerticalGradient(rect(), c.statusTop, c.statusBottom));
    p.fillRect(QRect(0, 0, width(), 1), c.panelBorder);
    for (QWidget* w : {static_cast<QWidget*>(versionPane_), static_cast<QWidget*>(zoomPane_), sliderBox_,
                       static_cast<QWidget*>(zoomResetButton_), static_cast<QWidget*>(xPane_),
                       static_cast<QWidget*>(yPane_)}) {
        if (!w || !w->isVisible())
            continue;
        const QRect r = w->geometry().adjusted(-2, -1, 2, 1);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c.statusSeparator);
    }
    if (!currentMessage().isEmpty()) {
        p.setPen(c.statusText);
        p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, currentMessage());
    }
}

int CRibbonStatusBar::PaneWidth(const QFont& font, int pane)
{
    const QFontMetrics fm(font);
    // Every value that fills the six-character field, or a minus sign and
    // six digits, is at most as wide as these.
    const QString digits(6, WidestDigit(fm));
    QStringList texts;
    switch (pane) {
    case ID_STATUSBAR_PANE_ZOOM:
        texts = {ZoomSizeText(), QCoreApplication::translate("StatusBar", " ズーム:") + digits + QStringLiteral(" %")};
        break;
    case ID_STATUSBAR_PANE_X:
        texts = {kXSizeText, QStringLiteral(" X Pos:-") + digits};
        break;
    case ID_STATUSBAR_PANE_Y:
        texts = {kYSizeText, QStringLiteral(" Y Pos:-") + digits};
        break;
    default:
        return 0;
    }
    int width = 0;
    for (const QString& t : texts)
        width = qMax(width, fm.horizontalAdvance(t));
    return width + 2 * kPaneMargin + 2;
}

void CRibbonStatusBar::SizePanes()
{
    for (QLabel* pane : {zoomPane_, xPane_, yPane_})
        pane->setFixedWidth(PaneWidth(font(), pane->property("commandId").toInt()));
    // The selection count keeps one width for up to six digits, like the others.
    const QFontMetrics fm(font());
    selectionPane_->setFixedWidth(
        fm.horizontalAdvance(SelectionText(0).replace(QLatin1Char('0'), QString(6, WidestDigit(fm)))) + 2 * kPaneMargin + 2);
}

void CRibbonStatusBar::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange && zoomPane_)
        SizePanes();
    if (event->type() == QEvent::LanguageChange && zoomPane_)
        ApplyTexts();
}

QString CRibbonStatusBar::ZoomText(int percent)
{
    return QCoreApplication::translate("StatusBar", " ズーム:%1 %").arg(QString::asprintf("% 6d", percent));
}

QString CRibbonStatusBar::XPosText(int x)
{
    return QString::asprintf(" X Pos:% 6d", x);
}

QString CRibbonStatusBar::YPosText(int y)
{
    return QString::asprintf(" Y Pos:% 6d", y);
}

void CRibbonStatusBar::ShowZoom(int percent)
{
    zoomShown_ = percent;
    zoomPane_->setText(ZoomText(percent));
    const QSignalBlocker block(zoomSlider_);
    zoomSlider_->setValue(SliderPositionFromZoom(static_cast<float>(percent)));
}

void CRibbonStatusBar::ShowCursorPosition(int x, int y)
{
    xPane_->setText(XPosText(x));
    yPane_->setText(YPosText(y));
}

void CRibbonStatusBar::SetSliderEnabled(bool enabled)
{
    zoomSlider_->setEnabled(enabled); // the steps follow through eventFilter
}

bool CRibbonStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == zoomSlider_ && event->type() == QEvent::EnabledChange) {
        const bool enabled = zoomSlider_->isEnabled();
        zoomOut_->setEnabled(enabled);
        zoomIn_->setEnabled(enabled);
    }
    return QStatusBar::eventFilter(watched, event);
}

void CRibbonStatusBar::BindActions(QAction* zoomReset, QAction* zoomSlider)
{
    if (zoomReset) {
        connect(zoomResetButton_, &QToolButton::clicked, zoomReset, &QAction::trigger);
        auto sync = [this, zoomReset] { zoomResetButton_->setEnabled(zoomReset->isEnabled()); };
        connect(zoomReset, &QAction::changed, zoomResetButton_, sync);
        sync();
    }
    if (zoomSlider) {
        auto sync = [this, zoomSlider] { SetSliderEnabled(zoomSlider->isEnabled()); };
        connect(zoomSlider, &QAction::changed, zoomSlider_, sync);
        sync();
    }
}

QLabel* CRibbonStatusBar::versionPane() const { return versionPane_; }
QLabel* CRibbonStatusBar::zoomPane() const { return zoomPane_; }
QLabel* CRibbonStatusBar::xPane() const { return xPane_; }
QLabel* CRibbonStatusBar::yPane() const { return yPane_; }
QSlider* CRibbonStatusBar::zoomSlider() const { return zoomSlider_; }
QAbstractButton* CRibbonStatusBar::zoomResetButton() const { return zoomResetButton_; }
QToolButton* CRibbonStatusBar::zoomOutStep() const { return zoomOut_; }
QToolButton* CRibbonStatusBar::zoomInStep() const { return zoomIn_; }

QString CRibbonStatusBar::SelectionText(int count)
{
    return QCoreApplication::translate("StatusBar", " 選択: %1 個 ").arg(count);
}

void CRibbonStatusBar::ShowSelectionCount(int count)
{
    selectionShown_ = count;
    if (count < 0) {
        selectionPane_->hide();
        return;
    }
    selectionPane_->setText(SelectionText(count));
    selectionPane_->show();
}

} // namespace halvo

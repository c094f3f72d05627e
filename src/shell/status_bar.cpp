#include "shell/status_bar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "shell/command_ids.h"
#include "shell/ribbon_images.h"
#include "tools/zoom_slider.h"

namespace halvo {

namespace {

constexpr int kPanePadding = 8;  // left and right padding of a pane's text

QLabel* MakePane(QWidget* parent, int id, const QString& sizeText)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QStringLiteral("statusPane"));
    pane->setProperty("commandId", id);
    if (!sizeText.isEmpty())
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sizeText) + kPanePadding);
    return pane;
}

QToolButton* MakeStep(QWidget* parent, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("statusZoomStep"));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 16);
    return b;
}

}  // namespace

CRibbonStatusBar::CRibbonStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("ribbonStatusBar"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    // Main area.
    versionPane_ = MakePane(this, ID_STATUSBAR_PANE_VERSION, QString());
    versionPane_->setText(QStringLiteral("< バージョン 1.2.2 >"));
    addWidget(versionPane_, 1);
    // The count of selected symbols, shown in the selection mode.
    selectionPane_ = MakePane(this, 0, QStringLiteral(" 選択:       個 "));
    selectionPane_->setObjectName(QStringLiteral("statusSelection"));
    selectionPane_->setAccessibleName(QStringLiteral("選択数"));
    selectionPane_->hide();
    addPermanentWidget(selectionPane_);

    // Extended area.
    zoomPane_ = MakePane(this, ID_STATUSBAR_PANE_ZOOM, QStringLiteral(" ズーム:               "));

    auto* sliderBox = new QWidget(this);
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
    zoomResetButton_ = new QToolButton(this);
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

    xPane_ = MakePane(this, ID_STATUSBAR_PANE_X, QStringLiteral(" X Pos:         "));
    yPane_ = MakePane(this, ID_STATUSBAR_PANE_Y, QStringLiteral(" Y Pos:         "));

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

    ShowCursorPosition(0, 0);
    ShowZoom(100);
}

QString CRibbonStatusBar::ZoomText(int percent)
{
    return QString::asprintf(" ズーム:% 6d %%", percent);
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
    zoomSlider_->setEnabled(enabled);  // the steps follow through eventFilter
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
    return QStringLiteral(" 選択: %1 個 ").arg(count);
}

void CRibbonStatusBar::ShowSelectionCount(int count)
{
    if (count < 0) {
        selectionPane_->hide();
        return;
    }
    selectionPane_->setText(SelectionText(count));
    selectionPane_->show();
}

}  // namespace halvo

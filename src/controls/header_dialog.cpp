// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/header_dialog.h"

#include "controls/shade_button.h"
#include "controls/title_strip.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace halvo {

namespace {

// The scroll bars a body that needs `need` takes in `room`; a bar takes its
// width from the other direction, which may then need a bar too.
struct Overflow {
    bool vertical = false;
    bool horizontal = false;
    bool any() const { return vertical || horizontal; }
};

Overflow OverflowOf(QSize need, QSize room, int bar)
{
    Overflow o;
    if (!room.isValid())
        return o;
    o.vertical = need.height() > room.height();
    o.horizontal = need.width() + (o.vertical ? bar : 0) > room.width();
    if (o.horizontal && !o.vertical)
        o.vertical = need.height() + bar > room.height();
    return o;
}

// How far the keyboard focus keeps from the edge it is scrolled to.
constexpr int kFocusMargin = 16;

// The offset along one direction that shows [start, start + length) in a
// port of `port` scrolled to `offset`; the start of what is longer than the
// port.
int OffsetShowing(int start, int length, int offset, int port)
{
    const int margin = std::clamp((port - length) / 2, 0, kFocusMargin);
    if (start - margin < offset)
        return start - margin;
    if (start + length + margin > offset + port)
        return std::min(start - margin, start + length + margin - port);
    return offset;
}

DialogColours& StoredColours()
{
    static DialogColours colours = [] {
        DialogColours c;
        c.palette = QApplication::palette();
        c.captionStart = c.palette.color(QPalette::Active, QPalette::Highlight);
        c.captionEnd = c.palette.color(QPalette::Button);
        c.captionText = c.palette.color(QPalette::Active, QPalette::HighlightedText);
        c.border = c.palette.color(QPalette::Dark);
        c.buttonTop = c.palette.color(QPalette::Light);
        c.buttonBottom = c.palette.color(QPalette::Button);
        c.buttonBorder = c.palette.color(QPalette::Dark);
        c.buttonText = c.palette.color(QPalette::ButtonText);
        return c;
    }();
    return colours;
}

} // namespace

// The place of the body in the dialog. Its layout is a plain one-item layout
// while the body has the room it needs; once the body needs more than the
// screen gives, the layout asks for that room only and the body scrolls in
// it. The layout is an ordinary child layout, so that a body that grows (a
// group shown, then adjustSize) reaches the dialog's size at once.
class CDialogScroller : public QWidget {
public:
    CDialogScroller(std::function<QSize()> room, QWidget* parent);

    QWidget* body() const { return m_body; }
    QSize room() const { return m_room ? m_room() : QSize(); }
    // The dialog going away asks no more for its room.
    void Forget() { m_room = nullptr; }
    int barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

    // The body's place in `r`: plain when it fits, else scrolled in a port
    // beside the bars.
    void Lay(const QRect& r);
    // Scrolls `w`, a control in the body, into view.
    void Show(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class Layout;

    void Follow(bool on);
    void LayOnce(const QRect& r);
    QScrollBar* Bar(Qt::Orientation orientation);
    void SetBar(Qt::Orientation orientation, bool shown, const QRect& at, int range, int page);
    QPoint offset() const;

    std::function<QSize()> m_room;
    Layout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QWidget* m_corner = nullptr;
    QRect m_port;
    QRect m_place;
    bool m_scrolling = false;
    bool m_laying = false;
    bool m_askedAgain = false;
    bool m_following = false;
};

class CDialogScroller::Layout : public QVBoxLayout {
public:
    explicit Layout(CDialogScroller* scroller) : QVBoxLayout(scroller), m_scroller(scroller)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }

    QSize plainMinimum() const { return QVBoxLayout::minimumSize(); }
    void LayPlain(const QRect& r) { QVBoxLayout::setGeometry(r); }
    bool plainHeightForWidth() const { return QVBoxLayout::hasHeightForWidth(); }
    int plainHeightForWidth(int w) const { return QVBoxLayout::heightForWidth(w); }

    QSize minimumSize() const override
    {
        const QSize need = plainMinimum();
        const QSize room = m_scroller->room();
        const int bar = m_scroller->barExtent();
        const Overflow o = OverflowOf(need, room, bar);
        if (!o.any())
            return need;
        return {o.horizontal ? room.width() : need.width() + (o.vertical ? bar : 0),
                o.vertical ? room.height() : need.height() + (o.horizontal ? bar : 0)};
    }

    QSize sizeHint() const override
    {
        const QSize need = plainMinimum();
        const QSize room = m_scroller->room();
        const int bar = m_scroller->barExtent();
        const Overflow o = OverflowOf(need, room, bar);
        if (!o.any())
            return QVBoxLayout::sizeHint();
        // The room in the direction that scrolls; the wish, with the bar
        // beside it, in the other.
        const QSize wish = QVBoxLayout::sizeHint().expandedTo(need);
        return QSize(wish.width() + (o.vertical ? bar : 0), wish.height() + (o.horizontal ? bar : 0))
            .boundedTo(room)
            .expandedTo(minimumSize());
    }

    bool hasHeightForWidth() const override
    {
        return plainHeightForWidth() && !OverflowOf(plainMinimum(), m_scroller->room(), m_scroller->barExtent()).any();
    }

    void setGeometry(const QRect& r) override { m_scroller->Lay(r); }

private:
    CDialogScroller* m_scroller;
};

CDialogScroller::CDialogScroller(std::function<QSize()> room, QWidget* parent)
    : QWidget(parent), m_room(std::move(room))
{
    setObjectName(QStringLiteral("dialogScroller"));
    m_layout = new Layout(this);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("dialogBody"));
    m_layout->addWidget(m_body);
}

bool CDialogScroller::eventFilter(QObject* watched, QEvent* e)
{
    // The keyboard's way through a scrolled body: what Tab, a mnemonic or the
    // dialog itself gives the focus is brought into view. Not what a click
    // gives it (the control would move away under the pointer), nor the
    // focus that comes back with the window or from a popup.
    if (e->type() == QEvent::FocusIn && watched->isWidgetType()) {
        switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            Show(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void CDialogScroller::Follow(bool on)
{
    // Only while the body scrolls does the scroller look at every focus
    // change of the application.
    if (on == m_following)
        return;
    m_following = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QScrollBar* CDialogScroller::Bar(Qt::Orientation orientation)
{
    QScrollBar*& bar = orientation == Qt::Vertical ? m_vertical : m_horizontal;
    if (!bar) {
        bar = new QScrollBar(orientation, this);
        bar->setObjectName(orientation == Qt::Vertical ? QStringLiteral("dialogVerticalBar") : QStringLiteral("dialogHorizontalBar"));
        bar->setAccessibleName(orientation == Qt::Vertical
                                   ? QCoreApplication::translate("HeaderDialog", "縦スクロール")
                                   : QCoreApplication::translate("HeaderDialog", "横スクロール"));
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(fontMetrics().height());
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_scrolling)
                m_body->move(m_port.topLeft() - offset());
        });
    }
    return bar;
}

void CDialogScroller::SetBar(Qt::Orientation orientation, bool shown, const QRect& at, int range, int page)
{
    QScrollBar* bar = orientation == Qt::Vertical ? m_vertical : m_horizontal;
    if (!shown) {
        if (bar && !bar->isHidden())
            bar->hide();
        return;
    }
    bar = Bar(orientation);
    bar->setRange(0, range);
    bar->setPageStep(page);
    bar->setGeometry(at);
    if (bar->isHidden())
        bar->show();
    bar->raise();
}

QPoint CDialogScroller::offset() const
{
    return {m_horizontal && !m_horizontal->isHidden() ? m_horizontal->value() : 0,
            m_vertical && !m_vertical->isHidden() ? m_vertical->value() : 0};
}

void CDialogScroller::Lay(const QRect& r)
{
    // Showing or hiding a bar asks this layout again, from within, and may
    // resize the dialog on the way (its least size changes): the outer call
    // lays out again for the latest place asked.
    m_place = r;
    if (m_laying) {
        m_askedAgain = true;
        return;
    }
    m_laying = true;
    for (int round = 0; round < 4; ++round) {
        m_askedAgain = false;
        LayOnce(m_place);
        if (!m_askedAgain)
            break;
    }
    m_laying = false;
}

void CDialogScroller::LayOnce(const QRect& r)
{
    const QSize need = m_layout->plainMinimum();
    const int bar = barExtent();
    const Overflow o = OverflowOf(need, r.size(), bar);
    // Only a body that needs more than the screen gives scrolls; one that
    // fits is laid out plainly even in a place too small for it, as before
    // the dialog takes its size.
    m_scrolling = o.any() && OverflowOf(need, room(), bar).any();
    Follow(m_scrolling);
    if (!m_scrolling) {
        SetBar(Qt::Vertical, false, {}, 0, 0);
        SetBar(Qt::Horizontal, false, {}, 0, 0);
        if (m_corner)
            m_corner->hide();
        m_port = r;
        m_layout->LayPlain(r);
        return;
    }
    m_port = QRect(r.topLeft(), r.size() - QSize(o.vertical ? bar : 0, o.horizontal ? bar : 0));
    QSize size = m_port.size().expandedTo(need);
    if (m_layout->plainHeightForWidth())
        size.setHeight(std::max(size.height(), m_layout->plainHeightForWidth(size.width())));
    SetBar(Qt::Vertical, o.vertical, QRect(m_port.right() + 1, r.top(), bar, m_port.height()),
           size.height() - m_port.height(), m_port.height());
    SetBar(Qt::Horizontal, o.horizontal, QRect(r.left(), m_port.bottom() + 1, m_port.width(), bar),
           size.width() - m_port.width(), m_port.width());
    if (o.vertical && o.horizontal) {
        if (!m_corner) {
            m_corner = new QWidget(this);
            m_corner->setAutoFillBackground(true);
        }
        m_corner->setGeometry(m_port.right() + 1, m_port.bottom() + 1, bar, bar);
        m_corner->show();
        m_corner->raise();
    } else if (m_corner) {
        m_corner->hide();
    }
    m_layout->LayPlain(QRect(m_port.topLeft() - offset(), size));
}

void CDialogScroller::Show(QWidget* w)
{
    if (!m_scrolling || !w || !m_body->isAncestorOf(w))
        return;
    const QRect at(w->mapTo(m_body, QPoint(0, 0)), w->size());
    const QPoint now = offset();
    if (m_horizontal && !m_horizontal->isHidden())
        m_horizontal->setValue(OffsetShowing(at.left(), at.width(), now.x(), m_port.width()));
    if (m_vertical && !m_vertical->isHidden())
        m_vertical->setValue(OffsetShowing(at.top(), at.height(), now.y(), m_port.height()));
}

void CDialogScroller::wheelEvent(QWheelEvent* e)
{
    // What the controls leave of the wheel scrolls the body.
    const QPoint delta = e->angleDelta();
    QScrollBar* across = m_horizontal && !m_horizontal->isHidden() ? m_horizontal : nullptr;
    QScrollBar* down = m_vertical && !m_vertical->isHidden() ? m_vertical : nullptr;
    QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) && across ? across : (down ? down : across);
    if (!m_scrolling || !bar) {
        e->ignore();
        return;
    }
    QCoreApplication::sendEvent(bar, e);
}

void CHeaderDialog::SetDialogColours(const DialogColours& colours)
{
    StoredColours() = colours;
}

const DialogColours& CHeaderDialog::dialogColours()
{
    return StoredColours();
}

CHeaderDialog::CHeaderDialog(const QString& title, QWidget* parent, Buttons buttons)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(title);
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(1);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("dialogIcon"));
    const QIcon appIcon = parent && !parent->window()->windowIcon().isNull()
                              ? parent->window()->windowIcon()
                              : QApplication::windowIcon();
    m_icon->setPixmap(appIcon.pixmap(24, 24));
    m_icon->setAccessibleName(title);
    m_icon->setFixedSize(30, 30);
    m_icon->setAlignment(Qt::AlignCenter);
    header->addWidget(m_icon);
    m_strip = new CTitleStrip(title, this);
    m_strip->setMinimumWidth(175);
    header->addWidget(m_strip, 1);
    if (buttons == Buttons::OkCancel) {
        m_ok = new CShadeButton(CShadeButton::OkIcon(), QStringLiteral("OK"), this);
        m_ok->setObjectName(QStringLiteral("okButton"));
        m_cancel = new CShadeButton(CShadeButton::CancelIcon(), QStringLiteral("Cancel"), this);
        m_cancel->setObjectName(QStringLiteral("cancelButton"));
        m_ok->setDefault(true);
        connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        header->addWidget(m_ok);
        header->addWidget(m_cancel);
    } else {
        m_ok = new CShadeButton(CShadeButton::CancelIcon(), QStringLiteral("Close"), this);
        m_ok->setObjectName(QStringLiteral("closeButton"));
        connect(m_ok, &QPushButton::clicked, this, [this] { OnClose(); });
        header->addWidget(m_ok);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_strip), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_cancel)}) {
        if (w)
            w->setFixedHeight(30);
    }
    outer->addLayout(header);

    m_scroller = new CDialogScroller([this] { return BodyRoom(); }, this);
    m_body = m_scroller->body();
    outer->addWidget(m_scroller, 1);
    ApplyColours(dialogColours());
}

CHeaderDialog::~CHeaderDialog()
{
    m_scroller->Forget();
}

void CHeaderDialog::ApplyColours(const DialogColours& c)
{
    setPalette(c.palette);
    setAutoFillBackground(true);
    m_strip->SetColours(c.captionStart, c.captionEnd, c.captionText);
    for (CShadeButton* b : {m_ok, m_cancel}) {
        if (b)
            b->SetShade(c.buttonTop, c.buttonBottom, c.buttonBorder, c.buttonText);
    }
    m_border = c.border;
    update();
}

void CHeaderDialog::OnOK()
{
    accept();
}

void CHeaderDialog::OnClose()
{
    reject();
}

void CHeaderDialog::PutButtonsLast()
{
    // The dialog's own controls first, in the order they were made; the
    // icon buttons after them.
    QList<QWidget*> chain;
    QWidget* w = nextInFocusChain();
    while (w && w != this) {
        if (w != m_ok && w != m_cancel && w->focusPolicy() & Qt::TabFocus && isAncestorOf(w))
            chain << w;
        w = w->nextInFocusChain();
    }
    for (CShadeButton* b : {m_ok, m_cancel}) {
        if (b)
            chain << b;
    }
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

QScreen* CHeaderDialog::screenForRoom() const
{
    QScreen* s = nullptr;
    if (isVisible())
        s = screen();
    else if (QWidget* p = parentWidget())
        s = p->window()->screen();
    else
        s = screen();
    return s ? s : QGuiApplication::primaryScreen();
}

QSize CHeaderDialog::BodyRoom() const
{
    QScreen* s = screenForRoom();
    QLayout* outer = layout();
    if (!s || !outer || outer->count() < 2)
        return {};
    const QMargins m = outer->contentsMargins();
    const int top = outer->itemAt(0)->minimumSize().height() + std::max(0, outer->spacing());
    return s->availableGeometry().size() - QSize(m.left() + m.right(), m.top() + m.bottom() + top);
}

void CHeaderDialog::showEvent(QShowEvent* e)
{
    if (!m_orderFixed) {
        m_orderFixed = true;
        PutButtonsLast();
        // Moved to a screen of another size, the body asks for its room again.
        if (QWindow* window = windowHandle())
            connect(window, &QWindow::screenChanged, m_scroller, [this] { m_scroller->updateGeometry(); });
    }
    // The parent's screen may have changed since the sizes were last asked.
    m_scroller->updateGeometry();
    QDialog::showEvent(e);
}

void CHeaderDialog::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Grown while shown (a group that appears), the dialog stays on the
    // screen: it is never larger than the available area, so it fits there.
    if (!isVisible())
        return;
    QScreen* s = screen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        move(at);
}

void CHeaderDialog::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(m_border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace halvo

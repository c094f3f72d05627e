#include "controls/spin_edit.h"

#include "controls/control_accessible.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QWheelEvent>
#include <qdrawutil.h>

namespace halvo {

// ---- CSEEdit ------------------------------------------------------------

CSEEdit::CSEEdit(CSpinEdit* owner) : QLineEdit(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("spinEditEditor"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setGeometry(0, 0, 10, 10);
    hide();
}

void CSEEdit::Open(const QString& text, int code)
{
    setText(text);
    m_startText = text;
    m_endKey = 0;
    m_endModifiers = {};
    show();
    setFocus(Qt::OtherFocusReason);
    switch (code) {
    case 1:
    case 13:
    case 32:
    case 35:
        selectAll();
        break;
    case 8:
        end(false);
        backspace();
        break;
    default: {
        selectAll();
        const QChar c(code);
        if (CSpinEditModel::IsCharAllowed(c))
            insert(QString(c));
        break;
    }
    }
}

bool CSEEdit::event(QEvent* e)
{
    // Tab, Enter and Esc end the edit here, before the dialog sees them.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (k->key() == Qt::Key_Escape)
                setText(m_startText);
            End(k->key(), k->modifiers());
            return true;
        default:
            break;
        }
    }
    return QLineEdit::event(e);
}

void CSEEdit::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (ctrl) {
            End(e->key(), e->modifiers());
            return;
        }
        break;
    default:
        break;
    }
    // Letters and the punctuation that cannot be part of a number are dropped.
    const QString t = e->text();
    if (!t.isEmpty() && !ctrl && t.front().isPrint() && !CSpinEditModel::IsCharAllowed(t.front()))
        return;
    // System characters (Alt with a key) are swallowed.
    if (e->modifiers() & Qt::AltModifier)
        return;
    QLineEdit::keyPressEvent(e);
}

void CSEEdit::End(int key, Qt::KeyboardModifiers modifiers)
{
    m_endKey = key;
    m_endModifiers = modifiers;
    m_owner->setFocus(Qt::OtherFocusReason);
    // The focus could not move (the owner is hidden): close all the same.
    if (isVisible())
        clearFocus();
}

void CSEEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!isVisible())
        return;
    hide();
    const int key = m_endKey;
    const Qt::KeyboardModifiers modifiers = m_endModifiers;
    m_endKey = 0;
    m_endModifiers = {};
    emit editEnded(text(), key, modifiers);
}

// ---- CSpinEdit ----------------------------------------------------------

CSpinEdit::CSpinEdit(QWidget* parent) : QWidget(parent)
{
    InstallControlAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::ArrowCursor);
    m_wheelLines = QApplication::wheelScrollLines();
    m_repeat.setInterval(500);
    connect(&m_repeat, &QTimer::timeout, this, &CSpinEdit::OnRepeat);
    m_editor = new CSEEdit(this);
    m_editor->setFont(font());
    connect(m_editor, &CSEEdit::editEnded, this, &CSpinEdit::OnEditEnded);
}

bool CSpinEdit::Setup(int decimals, const QString& units, int kind, bool showUnits, double value,
                      double minimum, double maximum, double step)
{
    const double before = m_model.value();
    if (!m_model.Setup(decimals, units, kind, showUnits, value, minimum, maximum, step))
        return false;
    Changed(before);
    update();
    return true;
}

void CSpinEdit::SetValue(double value)
{
    const double before = m_model.value();
    if (m_model.SetValue(value))
        Changed(before);
    update();
}

void CSpinEdit::SetBlank(bool blank)
{
    if (m_blank == blank)
        return;
    m_blank = blank;
    update();
}

void CSpinEdit::Changed(double before)
{
    if (m_model.value() == before && !m_blank)
        return;
    m_blank = false;
    emit valueChanged(m_model.value());
    NotifyAccessibleValue(this, m_model.value());
}

void CSpinEdit::StepUp(int k)
{
    const double before = m_model.value();
    if (m_blank) {
        // From a blank field the first step shows the value held under it.
        Changed(before);
        update();
        return;
    }
    m_model.StepUp(k);
    Changed(before);
    update();
}

void CSpinEdit::StepDown(int k)
{
    const double before = m_model.value();
    if (m_blank) {
        Changed(before);
        update();
        return;
    }
    m_model.StepDown(k);
    Changed(before);
    update();
}

void CSpinEdit::OnRepeat()
{
    if (m_upPressed)
        StepUp();
    if (m_downPressed)
        StepDown();
}

QSize CSpinEdit::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(std::max(fm.horizontalAdvance(m_model.ShownText()) + 34, 90), fm.height() + 10);
}

QSize CSpinEdit::minimumSizeHint() const
{
    return QSize(40, QFontMetrics(font()).height() + 8);
}

void CSpinEdit::PlaceEditor()
{
    const QRect text = CSpinEditModel::TextRect(rect());
    m_editor->setGeometry(text.isEmpty() ? QRect(0, 0, 10, 10) : text);
}

void CSpinEdit::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceEditor();
}

void CSpinEdit::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        m_editor->setFont(font());
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        m_repeat.stop();
        m_upPressed = m_downPressed = false;
        if (m_editing)
            m_editor->clearFocus();
    }
}

void CSpinEdit::OpenEditor(int code)
{
    if (m_editing || !CSpinEditModel::HasParts(rect()))
        return;
    PlaceEditor();
    m_editing = true;
    // The editor has the focus while it is open: it answers to the field's name.
    m_editor->setAccessibleName(accessibleName());
    m_editor->Open(m_blank ? QString() : m_model.EditText(), code);
    update();
}

void CSpinEdit::OnEditEnded(const QString& text, int key, Qt::KeyboardModifiers modifiers)
{
    m_editing = false;
    const double number = CSpinEditModel::LeadingNumber(text);
    if (m_blank && text.trimmed().isEmpty()) {
        // Nothing typed into a blank field: it stays blank.
    } else if (m_blank) {
        const double before = m_model.value();
        m_model.SetValue(number);
        Changed(before);
    } else if (number != m_model.value()) {
        SetValue(number);
    }
    update();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(modifiers & Qt::ControlModifier))
        focusNextPrevChild(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
}

bool CSpinEdit::Press(QMouseEvent* e, bool repeat)
{
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return false;
    e->accept();
    const QPoint pos = e->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    const QRect client = rect();
    if (CSpinEditModel::UpHitRect(client).contains(pos)) {
        if (repeat) {
            m_upPressed = true;
            m_repeat.start();
        }
        StepUp();
    } else if (CSpinEditModel::DownHitRect(client).contains(pos)) {
        if (repeat) {
            m_downPressed = true;
            m_repeat.start();
        }
        StepDown();
    } else if (CSpinEditModel::TextRect(client).contains(pos)) {
        OpenEditor(1);
    }
    update();
    return true;
}

void CSpinEdit::mousePressEvent(QMouseEvent* e)
{
    if (!Press(e, true))
        QWidget::mousePressEvent(e);
}

void CSpinEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!Press(e, false))
        QWidget::mouseDoubleClickEvent(e);
}

void CSpinEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    m_repeat.stop();
    m_upPressed = m_downPressed = false;
    update();
    emit released();
}

void CSpinEdit::wheelEvent(QWheelEvent* e)
{
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    const int count = CSpinEditModel::WheelSteps(m_wheelLines, e->angleDelta().y());
    if (count > 0)
        StepUp(count);
    else if (count < 0)
        StepDown(-count);
    e->accept();
}

void CSpinEdit::keyPressEvent(QKeyEvent* e)
{
    // A character typed without Ctrl opens the editor with it; letters and
    // the other characters the editor drops do nothing.
    const QString t = e->text();
    if (isEnabled() && !t.isEmpty() && !(e->modifiers() & Qt::ControlModifier)) {
        const QChar c = t.front();
        if (c == u'\b') {
            OpenEditor(8);
            return;
        }
        if (c.isPrint() && CSpinEditModel::IsCharAllowed(c)) {
            OpenEditor(c.unicode());
            return;
        }
        if (c.isPrint()) {
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void CSpinEdit::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void CSpinEdit::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    m_repeat.stop();
    update();
}

namespace {

void DrawButton(QPainter& p, const QRect& r, bool pressed, bool up, const QPalette& pal)
{
    qDrawWinButton(&p, r, pal, pressed, &pal.brush(QPalette::Button));
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    QPolygon tri;
    if (up)
        tri << QPoint(cx, cy - 2) << QPoint(cx - 3, cy + 2) << QPoint(cx + 3, cy + 2);
    else
        tri << QPoint(cx, cy + 1) << QPoint(cx - 2, cy - 2) << QPoint(cx + 3, cy - 2);
    if (pressed)
        tri.translate(1, 1);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(tri);
}

} // namespace

void CSpinEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect client = rect();
    const bool enabled = isEnabled();
    const QColor face = pal.color(QPalette::Button);
    const QColor inside = enabled ? QColor(Qt::white) : face;
    qDrawWinPanel(&p, client, pal, true, nullptr);
    p.fillRect(client.adjusted(2, 2, -2, -2), inside);
    if (!CSpinEditModel::HasParts(client))
        return;
    if (enabled) {
        DrawButton(p, CSpinEditModel::UpDrawnRect(client), m_upPressed, true, pal);
        DrawButton(p, CSpinEditModel::DownDrawnRect(client), m_downPressed, false, pal);
    }
    if (!m_editing) {
        const QRect text = CSpinEditModel::TextRect(client).adjusted(2, 0, -2, 0);
        p.fillRect(text, inside);
        p.setPen(enabled ? QColor(Qt::black) : pal.color(QPalette::Disabled, QPalette::Dark));
        const QString shown =
            fontMetrics().elidedText(shownText(), Qt::ElideRight, text.width());
        p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    if (hasFocus() && !m_editing) {
        // Where the keyboard is: a dotted frame inside the box.
        QPen pen(pal.color(QPalette::Highlight).darker(150), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(CSpinEditModel::TextRect(client).adjusted(0, 0, -1, -1));
    }
}

} // namespace halvo

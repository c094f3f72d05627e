// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_keys.h"

#include "shell/rules/command_ids.h"
#include "shell/ribbon_bar.h"
#include "shell/ribbon_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace halvo {

namespace {

// Tips that read as what the element does; the rest take the next free key.
QString PreferredTip(int id)
{
    static const std::map<int, const char*> tips = {
        {ID_LAYOUT_MENU, "L"},
        {ID_LAYOUT_NEW, "N"},
        {ID_LAYOUT_OPEN, "O"},
        {ID_LAYOUT_CLOSE, "C"},
        {ID_LAYOUT_SAVE, "S"},
        {ID_LAYOUT_EXPORT, "E"},
        {ID_LAYOUT_PRINT, "P"},
        {ID_LAYOUT_PDF, "D"},
    };
    const auto it = tips.find(id);
    return it == tips.end() ? QString() : QString::fromLatin1(it->second);
}

// The mnemonic letter of a menu text ("B&lack Style" gives "L").
QString Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text.mid(i + 1, 1).toUpper();
            ++i;
        }
    }
    return QString();
}

bool IsNavigationKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

CRibbonKeyboard::CRibbonKeyboard(CRibbonBar* ribbon) : QObject(ribbon), ribbon_(ribbon)
{
    qApp->installEventFilter(this);
    for (QMenu* menu : {ribbon->layoutMenu(), ribbon->lookMenu()}) {
        connect(menu, &QMenu::aboutToHide, this, [this, menu] {
            // Closed by the user (a click, or an entry chosen with the arrows).
            if (level_ == Level::Menu && menu_ == menu)
                Stop();
        });
    }
}

CRibbonKeyboard::~CRibbonKeyboard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString CRibbonKeyboard::tipOf(const QObject* target) const
{
    for (const Target& t : targets_) {
        if (t.object == target)
            return t.tip;
    }
    return QString();
}

QWidget* CRibbonKeyboard::focused() const
{
    return level_ == Level::Focus && focusIndex_ >= 0 && focusIndex_ < focusOrder_.size()
               ? focusOrder_[focusIndex_].data()
               : nullptr;
}

void CRibbonKeyboard::Start()
{
    focusBefore_ = QApplication::focusWidget();
    ShowLevel(Level::Top);
}

void CRibbonKeyboard::Stop()
{
    const bool focusInRibbon = QApplication::focusWidget() &&
                               (ribbon_->isAncestorOf(QApplication::focusWidget()) ||
                                ribbon_->panelPopup()->isAncestorOf(QApplication::focusWidget()));
    level_ = Level::Off;
    ClearBadges();
    targets_.clear();
    typed_.clear();
    focusOrder_.clear();
    focusIndex_ = -1;
    if (ribbon_->panelPopup()->isVisible() && focusInRibbon)
        ribbon_->panelPopup()->hide();
    if (focusInRibbon) {
        if (focusBefore_)
            focusBefore_->setFocus(Qt::OtherFocusReason);
        else
            QApplication::focusWidget()->clearFocus();
    }
}

QList<QWidget*> CRibbonKeyboard::HomeTargets() const
{
    QList<QWidget*> list;
    const QList<int> ids = ribbon_->elementIds();
    for (int i = 0; i < ribbon_->panelCount(); ++i) {
        if (ribbon_->isPanelCollapsed(i)) {
            list << ribbon_->collapsedPanelButton(i);
            continue;
        }
        for (int id : ids) {
            QWidget* w = ribbon_->element(id);
            if (w && ribbon_->panel(i)->isAncestorOf(w))
                list << w;
        }
    }
    return list;
}

void CRibbonKeyboard::ShowLevel(Level level)
{
    ClearBadges();
    targets_.clear();
    typed_.clear();
    level_ = level;
    QStringList preferred;
    QList<QObject*> objects;
    switch (level) {
    case Level::Top: {
        objects = {ribbon_->applicationButton(), ribbon_->quickAccessButton(ID_EDIT_UNDO),
                   ribbon_->quickAccessButton(ID_EDIT_REDO),
                   ribbon_->findChild<QLabel*>(QStringLiteral("ribbonTab")), ribbon_->styleButton()};
        preferred = {QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("H"),
                     QStringLiteral("S")};
        break;
    }
    case Level::Home:
        for (QWidget* w : HomeTargets()) {
            objects << w;
            preferred << PreferredTip(w->property("commandId").toInt());
        }
        break;
    case Level::Menu:
        for (QAction* a : menu_->actions()) {
            if (a->isSeparator())
                continue;
            objects << a;
            const QString m = Mnemonic(a->text());
            preferred << (m.isEmpty() ? PreferredTip(a->data().toInt()) : m);
        }
        break;
    case Level::Off:
    case Level::Focus:
        return;
    }
    const QStringList tips = AssignKeyTips(preferred);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QObject* o = objects[i];
        if (!o)
            continue;
        targets_.append({o, tips[i]});
        if (auto* a = qobject_cast<QAction*>(o)) {
            AddBadge(menu_, menu_->actionGeometry(a), tips[i], false);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            AddBadge(ribbon_, QRect(w->mapTo(ribbon_, QPoint(0, 0)), w->size()), tips[i],
                     level != Level::Top || o != ribbon_->applicationButton());
        }
    }
}

void CRibbonKeyboard::AddBadge(QWidget* parent, const QRect& around, const QString& tip, bool below)
{
    auto* badge = new QLabel(tip, parent);
    badge->setObjectName(QStringLiteral("ribbonKeyTip"));
    badge->setAlignment(Qt::AlignCenter);
    QFont f = badge->font();
    f.setBold(true);
    badge->setFont(f);
    badge->setAutoFillBackground(true);
    QPalette pal = badge->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    badge->setPalette(pal);
    badge->setFrameShape(QFrame::Box);
    badge->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: #202020;"
                                        " border: 1px solid #767676; border-radius: 2px;"
                                        " padding: 0px 3px; }"));
    badge->adjustSize();
    const QSize s = badge->size().expandedTo(QSize(16, 0));
    QPoint at;
    if (!below)
        at = QPoint(around.left() + 3, around.center().y() - s.height() / 2);
    else if (around.width() >= 40 && around.height() >= 40)
        at = QPoint(around.center().x() - s.width() / 2, around.bottom() - s.height() / 2);
    else
        at = QPoint(around.left() + 6, around.bottom() - s.height() + 4);
    at.setX(qBound(0, at.x(), parent->width() - s.width()));
    at.setY(qBound(0, at.y(), parent->height() - s.height()));
    badge->setGeometry(QRect(at, s));
    badge->show();
    badge->raise();
    badges_ << badge;
}

void CRibbonKeyboard::ClearBadges()
{
    for (QLabel* b : badges_)
        delete b;
    badges_.clear();
}

void CRibbonKeyboard::OpenMenu(QMenu* menu, QWidget* button)
{
    ClearBadges();
    menu_ = menu;
    level_ = Level::Menu; // before the popup shows, so its hide is told apart
    if (button == ribbon_->styleButton()) {
        const QSize size = menu->sizeHint();
        menu->popup(button->mapToGlobal(QPoint(button->width() - size.width(), button->height())));
    } else {
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    }
    button->update();
    // The button shows its menu open while it is: once the menu goes (an
    // entry chosen, a dialog opened), the button is drawn again without it.
    connect(menu, &QMenu::aboutToHide, button, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    ShowLevel(Level::Menu);
}

void CRibbonKeyboard::Activate(QObject* target)
{
    if (!target)
        return;
    if (auto* a = qobject_cast<QAction*>(target)) {
        if (!a->isEnabled())
            return;
        QMenu* menu = menu_;
        Stop();
        if (menu)
            menu->hide();
        a->trigger();
        return;
    }
    auto* w = qobject_cast<QWidget*>(target);
    if (!w || !w->isEnabled())
        return;
    if (w->objectName() == QStringLiteral("ribbonTab")) {
        ShowLevel(Level::Home);
        return;
    }
    if (w == ribbon_->styleButton()) {
        OpenMenu(ribbon_->lookMenu(), w);
        return;
    }
    auto* button = qobject_cast<QToolButton*>(w);
    if (button && button->menu()) {
        OpenMenu(button->menu(), button);
        return;
    }
    if (button && button->objectName() == QStringLiteral("ribbonCollapsedPanel")) {
        // The panel opens in its popup, with the focus on its first element.
        Stop();
        button->click();
        QList<QWidget*> inside;
        for (int id : ribbon_->elementIds()) {
            QWidget* e = ribbon_->element(id);
            if (e && ribbon_->panelPopup()->isAncestorOf(e))
                inside << e;
        }
        if (!inside.isEmpty()) {
            focusBefore_ = QApplication::focusWidget();
            level_ = Level::Focus;
            focusOrder_.clear();
            for (QWidget* e : inside)
                focusOrder_ << e;
            focusIndex_ = -1;
            MoveFocus(1);
        }
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        Stop();
        b->click();
    }
}

void CRibbonKeyboard::StartFocus(int step)
{
    ClearBadges();
    targets_.clear();
    level_ = Level::Focus;
    focusOrder_.clear();
    for (int id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        if (QWidget* quick = ribbon_->quickAccessButton(id))
            focusOrder_ << quick;
    }
    for (QWidget* w : HomeTargets())
        focusOrder_ << w;
    focusOrder_ << ribbon_->styleButton();
    // Forwards from the first element, backwards from the last.
    focusIndex_ = step > 0 ? -1 : 0;
    MoveFocus(step);
}

void CRibbonKeyboard::MoveFocus(int step)
{
    const int n = static_cast<int>(focusOrder_.size());
    for (int tried = 0; tried < n; ++tried) {
        focusIndex_ = ((focusIndex_ + step) % n + n) % n;
        QWidget* w = focusOrder_[focusIndex_];
        if (w && w->isEnabled() && w->isVisible()) {
            w->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool CRibbonKeyboard::OwnsWindow(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    QWidget* window = w->window();
    return window == ribbon_->window() || window == ribbon_->panelPopup() ||
           (menu_ && window == menu_.data());
}

bool CRibbonKeyboard::HandleKey(QKeyEvent* key)
{
    const int k = key->key();
    if (k == Qt::Key_Alt || k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Meta)
        return false;
    if (level_ == Level::Menu) {
        if (k == Qt::Key_Escape) {
            // Back to the level the menu was opened from.
            QMenu* menu = menu_;
            const Level back = menu == ribbon_->lookMenu() ? Level::Top : Level::Home;
            level_ = back;
            if (menu)
                menu->hide();
            ShowLevel(back);
            return true;
        }
        // The arrows and Enter stay the menu's own.
        const QString t = key->text().trimmed().toUpper();
        if (t.size() != 1 || !t[0].isLetterOrNumber())
            return false;
    }
    if (level_ == Level::Focus) {
        switch (k) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Backtab:
            MoveFocus(-1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            MoveFocus(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Activate(focused());
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F10:
            Stop();
            return true;
        default:
            return true;
        }
    }
    if (k == Qt::Key_Escape) {
        if (level_ == Level::Home)
            ShowLevel(Level::Top);
        else
            Stop();
        return true;
    }
    if (k == Qt::Key_F10) {
        Stop();
        return true;
    }
    if (IsNavigationKey(k)) {
        StartFocus(k == Qt::Key_Left || k == Qt::Key_Up || k == Qt::Key_Backtab ? -1 : 1);
        return true;
    }
    const QString t = key->text().trimmed().toUpper();
    if (t.size() == 1 && t[0].isLetterOrNumber()) {
        typed_ += t;
        QStringList tips;
        for (const Target& target : targets_)
            tips << target.tip;
        const KeyTipMatch m = MatchKeyTip(tips, typed_);
        if (m.index >= 0) {
            typed_.clear();
            Activate(targets_[m.index].object);
        } else if (!m.partial) {
            typed_.clear();
        }
    }
    return true;
}

bool CRibbonKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Esc, Enter and the letters belong to the ribbon while it has the
        // keyboard, not to the frame's shortcuts.
        if (level_ != Level::Off && OwnsWindow(watched)) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!OwnsWindow(watched))
            return false;
        if (key->key() == Qt::Key_Alt) {
            alt_.Feed(AltTapDetector::Input::AltPress);
            return false;
        }
        if (!key->isAutoRepeat() || level_ == Level::Off)
            alt_.Feed(AltTapDetector::Input::OtherKey);
        if (level_ == Level::Off) {
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
                Start();
                return true;
            }
            return false;
        }
        return HandleKey(key);
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || !OwnsWindow(watched) ||
            !alt_.Feed(AltTapDetector::Input::AltRelease))
            return false;
        if (level_ == Level::Off)
            Start();
        else
            Stop();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        alt_.Feed(AltTapDetector::Input::Click);
        if (level_ != Level::Off && level_ != Level::Menu)
            Stop();
        return false;
    case QEvent::WindowDeactivate:
        if (watched == ribbon_->window() && (level_ == Level::Top || level_ == Level::Home))
            Stop();
        return false;
    default:
        return false;
    }
}

} // namespace halvo

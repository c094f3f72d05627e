// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/rules/key_tips.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QMenu;
class QWidget;

namespace halvo {

class CRibbonBar;

// Keyboard access to a ribbon, as ribbons have it. A lone tap of Alt, or F10,
// shows key tips for the application button, the "Home" tab and the "Style"
// button; the tab's tip shows those of its elements (a collapsed panel has
// one for its button), a drop-down's those of its menu entries. Typing a tip
// uses its element as a click would. An arrow key (or Tab) instead puts the
// focus on the first element and moves it through the ribbon; Enter or Space
// uses the focused element. Esc goes back one level, and from the first
// level back to where the focus was; a click, or another window, ends it all.
class CRibbonKeyboard : public QObject {
    Q_OBJECT
public:
    enum class Level {
        Off,
        Top,
        Home,
        Menu,
        Focus
    };

    explicit CRibbonKeyboard(CRibbonBar* ribbon);
    ~CRibbonKeyboard() override;

    Level level() const { return level_; }
    // The tip shown for a widget (or, at the menu level, a menu entry), or an
    // empty string.
    QString tipOf(const QObject* target) const;
    // The widget that has the ribbon's focus at the focus level.
    QWidget* focused() const;

    void Start();
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        QObject* object; // a widget, or a menu entry's action
        QString tip;
    };
    void ShowLevel(Level level);
    void ClearBadges();
    void AddBadge(QWidget* parent, const QRect& around, const QString& tip, bool below);
    void Activate(QObject* target);
    void OpenMenu(QMenu* menu, QWidget* button);
    void StartFocus(int step);
    void MoveFocus(int step);
    QList<QWidget*> HomeTargets() const;
    bool HandleKey(QKeyEvent* key);
    bool OwnsWindow(QObject* watched) const;

    CRibbonBar* ribbon_;
    Level level_ = Level::Off;
    AltTapDetector alt_;
    QList<Target> targets_;
    QList<QLabel*> badges_;
    QString typed_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> focusBefore_;
    QList<QPointer<QWidget>> focusOrder_;
    int focusIndex_ = -1;
};

} // namespace halvo

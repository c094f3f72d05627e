// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include "model/language.h"

#include <QWidget>

#include <functional>

#include "shell/rules/app_look.h"

class QAction;
class QMenu;
class QToolButton;
class QActionGroup;
class QFrame;

namespace halvo {

// The editor's ribbon: an application button, one "Home" tab with the
// panels of ribbon_table.h, and the "Style" button with the look menu.
//
// Every element is bound to the frame's QAction of its command id: buttons
// use it as their default action, check boxes follow its checked and enabled
// state both ways. The ribbon keeps no enable or check logic of its own; the
// frame's evaluation of its actions drives what the ribbon shows. When binding,
// the ribbon gives each action its ribbon text and icon; check box and look
// actions are made checkable, and the look actions (215 to 218) are put in
// one exclusive group unless they already have one, so that the look menu
// shows radio marks. The lookup is asked once per id while the ribbon is
// built; an id for which it returns nullptr gets a disabled placeholder
// action owned by the ribbon.
//
// The "Style" button carries its description line in the dynamic property
// "description"; every element carries its command id in "commandId".
class CRibbonBar : public QWidget {
    Q_OBJECT

public:
    using ActionLookup = std::function<QAction*(int id)>;

    explicit CRibbonBar(ActionLookup action, QWidget* parent = nullptr);
    ~CRibbonBar() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Takes the colours of the look in force on its frame (ApplyAppLook
    // calls it; a new ribbon does it itself).
    void DressForLook();

    // The widget that shows the element of a command id on the Home tab
    // (a QToolButton or a QCheckBox), or nullptr. Separators have no id.
    QWidget* element(int id) const;
    // Ids of the Home tab's elements in display order (separators excluded).
    QList<int> elementIds() const;
    // The action an element is bound to (the frame's, or a placeholder).
    QAction* boundAction(int id) const;

    QMenu* layoutMenu() const; // drop-down of "レイアウト"
    QMenu* lookMenu() const;   // drop-down of the "Style" button
    QToolButton* applicationButton() const;
    // The undo (57643) and redo (57644) buttons of the quick-access strip
    // beside the application button, or nullptr.
    QToolButton* quickAccessButton(int id) const;
    QToolButton* styleButton() const;
    QString categoryName() const; // "Home"
    // Key tips and focus through the ribbon (Alt, F10).
    class CRibbonKeyboard* keyboard() const;

    // Panels in table order. When the ribbon is too narrow for all of them,
    // panels collapse from the right (the first one never does) into a large
    // button with the panel image and caption, which opens the panel in a
    // popup; they come back as soon as there is room.
    int panelCount() const;
    QFrame* panel(int index) const;
    bool isPanelCollapsed(int index) const;
    QToolButton* collapsedPanelButton(int index) const;
    QWidget* panelPopup() const;

    // Shows every text again in the language of the moment (the frame calls
    // it on LanguageChange); panels are fitted again to their new widths.
    void Retranslate();
    // The language menu in the look menu ("言語 / Language"): its entry of
    // language is checked; choosing one emits languageChosen.
    QMenu* languageMenu() const;
    void ShowLanguage(UiLanguage language);

signals:
    void applicationButtonClicked();
    void languageChosen(halvo::UiLanguage language);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitPanels();
    void ShowPanelPopup(int index);
    void ReturnPopupPanel();

    struct Impl;
    Impl* d_;
};

// Dresses a frame and all its children in the look of a look id (210 to 218,
// see shell/rules/app_look.h): the look's palette and style sheet go on the frame,
// its workspace colour on every QMdiArea below it, also on one added later
// as a direct child (a central widget); a wait cursor shows meanwhile. An id outside 210 to 218 keeps the look in force on that frame
// (blue when it has none yet). Storing the id and marking it in the look
// menu are the caller's: this only draws.
void ApplyAppLook(QWidget* frame, int lookId);

// The look that ApplyAppLook last put on a widget's frame, found through its
// parents (blue when none).
AppLook CurrentAppLook(const QWidget* widget);

} // namespace halvo

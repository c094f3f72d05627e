// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <QPalette>

class QLabel;
class QScreen;

namespace halvo {

class CDialogScroller;
class CShadeButton;
class CTitleStrip;

// The colours that dress every dialog; the application sets them for its
// look (SetDialogColours) and each dialog takes them when it is made.
struct DialogColours {
    QPalette palette;    // face, texts, fields and buttons of the body
    QColor captionStart; // title strip gradient: active caption ...
    QColor captionEnd;   // ... to button face
    QColor captionText;
    QColor border;    // the one-pixel frame around the dialog
    QColor buttonTop; // shaded OK and Cancel buttons
    QColor buttonBottom;
    QColor buttonBorder;
    QColor buttonText;
};

// The frame that every dialog of the editor shares: a borderless window
// with, in its top row, the application icon, the title strip (which drags
// the dialog) and the icon buttons OK and Cancel (or a single Close) at the
// right; the dialog's own controls go into body(). OK runs OnOK (which
// accepts unless overridden), Cancel and Esc reject. The icon buttons come
// last in the tab order.
//
// A body that needs more room than the screen gives (a large text scale, a
// small laptop screen) scrolls: the dialog is then as large as the screen's
// available area, the body scrolls inside it and follows the keyboard focus.
// A body that fits is laid out exactly as in a plain layout.
class CHeaderDialog : public QDialog {
    Q_OBJECT
public:
    enum class Buttons {
        OkCancel,
        CloseOnly
    };

    explicit CHeaderDialog(const QString& title, QWidget* parent = nullptr,
                           Buttons buttons = Buttons::OkCancel);
    ~CHeaderDialog() override;

    CTitleStrip* titleStrip() const { return m_strip; }
    // OK, or Close for a CloseOnly dialog.
    CShadeButton* okButton() const { return m_ok; }
    // Null for a CloseOnly dialog.
    CShadeButton* cancelButton() const { return m_cancel; }
    QWidget* body() const { return m_body; }

    // Dresses the dialog with colours (the ones SetDialogColours gave by
    // default).
    void ApplyColours(const DialogColours& colours);

    static void SetDialogColours(const DialogColours& colours);
    static const DialogColours& dialogColours();

protected:
    // OK pressed: accepts. Dialogs that check their fields override it.
    virtual void OnOK();
    // Close of a CloseOnly dialog: rejects. The symbol palette overrides it.
    virtual void OnClose();
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PutButtonsLast();
    // The screen the dialog is on, or, before it shows, the one its parent
    // window is on.
    QScreen* screenForRoom() const;
    // The largest size the body may take: the screen's available area less
    // the frame and the top row.
    QSize BodyRoom() const;

    CTitleStrip* m_strip = nullptr;
    CShadeButton* m_ok = nullptr;
    CShadeButton* m_cancel = nullptr;
    QLabel* m_icon = nullptr;
    QWidget* m_body = nullptr;
    CDialogScroller* m_scroller = nullptr;
    QColor m_border;
    bool m_orderFixed = false;
};

} // namespace halvo

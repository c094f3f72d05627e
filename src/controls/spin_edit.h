#pragma once

#include "controls/spin_edit_model.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace halvo {

class CSpinEdit;

// The in-place editor of a spin edit: opens over the number, drops letters
// and the punctuation that cannot be part of a number, and ends on Enter,
// Tab, Esc (which restores the text it opened with), Ctrl with an arrow or
// page key, or when it loses the focus.
class CSEEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CSEEdit(CSpinEdit* owner);

    // Shows the editor with text; code says how it was opened: 1 mouse,
    // 13 Enter, 32 space, 35 End (all selected), 8 Backspace (passed on),
    // any other character code (replaces the text).
    void Open(const QString& text, int code);
    const QString& startText() const { return m_startText; }
    int endKey() const { return m_endKey; }

signals:
    // The editor closed with text; key is the key that ended it (0 when the
    // focus went elsewhere).
    void editEnded(const QString& text, int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void End(int key, Qt::KeyboardModifiers modifiers);

    CSpinEdit* m_owner;
    QString m_startText;
    int m_endKey = 0;
    Qt::KeyboardModifiers m_endModifiers;
};

// The numeric field of the dialogs: a sunken box showing the number with its
// units, centred, with up and down buttons at its right edge. The buttons
// step once per click and then every repeatInterval while held; the wheel
// steps; a typed character opens the in-place editor. Stepping past an end
// wraps around; a typed value is clamped.
class CSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE SetValue NOTIFY valueChanged)
public:
    static constexpr int kRepeatTimerId = 513;
    static constexpr int kEditNotifyCode = 0xBD0;

    explicit CSpinEdit(QWidget* parent = nullptr);

    bool Setup(int decimals, const QString& units, int kind, bool showUnits, double value,
               double minimum, double maximum, double step);
    void SetValue(double value);
    double value() const { return m_model.value(); }
    const CSpinEditModel& model() const { return m_model; }
    QString shownText() const { return m_blank ? QString() : m_model.ShownText(); }
    // A blank field shows no number (several values are meant at once); the
    // next step or entry of the user fills it and always notifies
    // valueChanged. SetValue leaves the blank as it is.
    void SetBlank(bool blank);
    bool isBlank() const { return m_blank; }

    bool isEditing() const { return m_editing; }
    CSEEdit* editor() const { return m_editor; }
    bool upPressed() const { return m_upPressed; }
    bool downPressed() const { return m_downPressed; }
    bool isRepeating() const { return m_repeat.isActive(); }
    int repeatInterval() const { return m_repeat.interval(); }
    int wheelLines() const { return m_wheelLines; }

    // Steps as the buttons do (repaints, notifies valueChanged).
    void StepUp(int k = 1);
    void StepDown(int k = 1);
    // Opens the in-place editor as a key or the mouse does.
    void OpenEditor(int code);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double value);
    // After every left-button release on the control.
    void released();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // A left press or double click on the enabled control: steps, or opens
    // the editor, and accepts the event. False for any other press.
    bool Press(QMouseEvent* e, bool repeat);
    void OnEditEnded(const QString& text, int key, Qt::KeyboardModifiers modifiers);
    void OnRepeat();
    void Changed(double before);
    void PlaceEditor();

    CSpinEditModel m_model;
    CSEEdit* m_editor = nullptr;
    QTimer m_repeat;
    int m_wheelLines = 3;
    bool m_editing = false;
    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_blank = false;
};

} // namespace halvo

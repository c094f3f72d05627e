// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

namespace halvo {

// A group box drawn as two offset lines in two colours of its own, with its
// caption in a font and colour of its own, left, right or centred on the top
// line (from the box's alignment).
class CSxGroupBox : public QGroupBox {
    Q_OBJECT
public:
    enum class Align {
        Left,
        Right,
        Centre
    };

    explicit CSxGroupBox(const QString& caption = {}, QWidget* parent = nullptr);

    // Null restores the default caption font.
    void SetCaptionFont(const QFont* font);
    const QFont& captionFont() const { return m_captionFont; }
    Align captionAlign() const;
    // The caption's horizontal extent [x0, x1] and the top line's height y
    // for the current size (what painting uses).
    struct Frame {
        int x0, x1, y;
    };
    Frame CaptionFrame() const;

    QColor lineColour;
    QColor shadeColour;
    QColor disabledLineColour;
    QColor disabledShadeColour;
    QColor captionColour = QColor(0, 0, 0);
    int margin = 8;
    int lineWidth = 1;

    // The caption colours and font that the dialogs give their boxes.
    void ApplyDialogStyle();
    // A new box in that style.
    static CSxGroupBox* DialogGroup(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ApplyMargins();
    QString CaptionText() const;

    QFont m_captionFont;
};

} // namespace halvo

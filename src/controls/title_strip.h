// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace halvo {

// The strip at the top of every dialog: a horizontal gradient from the
// active-caption colour to the button-face colour, the title left-aligned
// with a 10-pixel margin and vertically centred, in the title font. Pressing
// the left button on it drags its window as a caption would.
class CTitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit CTitleStrip(const QString& title = {}, QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    const QString& title() const { return m_title; }
    void SetColours(const QColor& start, const QColor& end, const QColor& text);
    QColor startColour() const { return m_start; }
    QColor endColour() const { return m_end; }
    QColor textColour() const { return m_text; }

    // Bold, underlined "Tahoma" (or the nearest font there is) whose cell
    // height (ascent plus descent) is at most cellHeight pixels, as a font
    // height of 19 means on the platform the dialogs come from.
    static QFont TitleFont(int cellHeight = 19);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_title;
    QColor m_start;
    QColor m_end;
    QColor m_text;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace halvo

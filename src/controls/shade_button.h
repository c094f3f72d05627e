// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>

namespace halvo {

// A push button with a shaded face (a vertical gradient that lightens under
// the mouse and darkens while pressed), an icon and its text.
class CShadeButton : public QPushButton {
    Q_OBJECT
public:
    explicit CShadeButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    void SetShade(const QColor& top, const QColor& bottom, const QColor& border,
                  const QColor& text);

    // The editor's own pictures of the two dialog buttons: a tick for OK
    // and a cross for Cancel or Close.
    static QIcon OkIcon();
    static QIcon CancelIcon();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QColor m_top;
    QColor m_bottom;
    QColor m_border;
    QColor m_text;
    bool m_hot = false;
};

} // namespace halvo

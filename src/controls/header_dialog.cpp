// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/header_dialog.h"

#include "controls/shade_button.h"
#include "controls/title_strip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace halvo {

namespace {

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

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("dialogBody"));
    outer->addWidget(m_body, 1);
    ApplyColours(dialogColours());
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

void CHeaderDialog::showEvent(QShowEvent* e)
{
    if (!m_orderFixed) {
        m_orderFixed = true;
        PutButtonsLast();
    }
    QDialog::showEvent(e);
}

void CHeaderDialog::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(m_border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace halvo

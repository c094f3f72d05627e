// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/filename_edit.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace halvo {

QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& width)
{
    if (width(path) <= maxWidth)
        return path;
    auto isSep = [](QChar c) { return c == u'/' || c == u'\\'; };
    // The root: "C:\" or "C:", or the leading separators ("/", "\\server").
    qsizetype rootEnd = 0;
    if (path.size() >= 2 && path[1] == u':')
        rootEnd = path.size() >= 3 && isSep(path[2]) ? 3 : 2;
    else
        while (rootEnd < path.size() && isSep(path[rootEnd]))
            ++rootEnd;
    const QString root = path.left(rootEnd);
    const QString ellipsis = QStringLiteral("...");

    // Whole components from the end while they fit, the file name at least.
    QString best;
    for (qsizetype i = path.size() - 1; i >= rootEnd; --i) {
        if (!isSep(path[i]))
            continue;
        const QString candidate = root + ellipsis + path.mid(i);
        if (width(candidate) > maxWidth)
            break;
        best = candidate;
    }
    if (!best.isEmpty())
        return best;
    // Not even the file name fits: as many of its last characters as fit.
    QString tail;
    for (qsizetype i = path.size() - 1; i >= rootEnd; --i) {
        const QString candidate = ellipsis + path.mid(i);
        if (width(candidate) > maxWidth)
            break;
        tail = candidate;
    }
    return tail.isEmpty() ? ellipsis : tail;
}

CFilenameEdit::CFilenameEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void CFilenameEdit::SetPath(const QString& path)
{
    m_path = path;
    setToolTip(path);
    setAccessibleDescription(path);
    Shorten();
}

int CFilenameEdit::TextWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins m = textMargins();
    // The line edit keeps a small margin of its own on both sides.
    return std::max(0, r.width() - m.left() - m.right() - 4);
}

void CFilenameEdit::Shorten()
{
    const QFontMetrics fm(font());
    setText(ShortenPath(m_path, TextWidth(),
                        [&fm](const QString& s) { return fm.horizontalAdvance(s); }));
    setCursorPosition(0);
}

void CFilenameEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    Shorten();
}

void CFilenameEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        Shorten();
}

} // namespace halvo

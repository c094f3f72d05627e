// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <functional>

namespace halvo {

// A path shortened to fit a width: unchanged when it fits, else its root
// (the drive, or the leading separators), an ellipsis and as much of its end
// as fits, whole trailing components first. width measures a text.
QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& width);

// A read-only field that shows a path shortened with an ellipsis to fit its
// width, with the full path as its tool tip; GetPath gives the full path.
class CFilenameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilenameEdit(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    const QString& GetPath() const { return m_path; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Shorten();
    int TextWidth() const;

    QString m_path;
};

} // namespace halvo

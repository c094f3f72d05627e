// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>

class QToolButton;

namespace halvo {

// The drop-down palette of a colour button: an automatic entry, a grid of
// colours and an entry that opens the full colour dialog. Arrow keys move
// between the colours, Enter or Space picks, Esc closes.
class CColourPopup : public QFrame {
    Q_OBJECT
public:
    CColourPopup(const QList<QColor>& colours, int columns, const QString& automaticText,
                 const QColor& automaticColour, const QString& otherText, QWidget* parent);

    QToolButton* automaticButton() const { return m_automatic; }
    QToolButton* otherButton() const { return m_other; }
    const QList<QToolButton*>& cells() const { return m_cells; }
    // Gives the keyboard focus to the cell of a colour, else the automatic entry.
    void FocusColour(const QColor& colour, bool automatic);

signals:
    void colourPicked(const QColor& colour, bool automatic);
    void otherRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QToolButton* m_automatic = nullptr;
    QToolButton* m_other = nullptr;
    QList<QToolButton*> m_cells;
    int m_columns;
};

// A button showing a colour; pressing it drops down a palette of `columns`
// columns with an automatic entry (its own colour) and "other colours",
// which opens QColorDialog.
class CColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColourButton(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    // The chosen colour; the automatic colour when the automatic entry is chosen.
    QColor colour() const { return m_automatic ? m_automaticColour : m_colour; }
    bool isAutomatic() const { return m_automatic; }
    void SetAutomatic(const QString& text, const QColor& colour);
    void SelectAutomatic();
    void SetOtherText(const QString& text) { m_otherText = text; }
    void SetColumns(int columns) { m_columns = std::max(1, columns); }
    int columns() const { return m_columns; }
    const QList<QColor>& paletteColours() const { return m_colours; }
    // The colour as assistive technology reads it.
    QString colourText() const;

    // Drops the palette down under the button (what a click does).
    void ShowPalette();
    CColourPopup* popup() const { return m_popup; }

    // The grid of standard colours (4 rows of 10).
    static QList<QColor> StandardColours();

    QSize sizeHint() const override;

signals:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Pick(const QColor& colour, bool automatic);
    void PickOther();

    QColor m_colour = Qt::black;
    QColor m_automaticColour = Qt::black;
    QString m_automaticText;
    QString m_otherText;
    bool m_automatic = false;
    int m_columns = 10;
    QList<QColor> m_colours;
    // Deletes itself when it closes.
    QPointer<CColourPopup> m_popup;
};

} // namespace halvo

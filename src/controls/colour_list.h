#pragma once

#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QList>

#include <cstdint>

namespace halvo {

// A drop-down list of named colours, each drawn with a swatch beside its
// name. Each entry carries the value its owner stores for it.
class CColourList : public QComboBox {
    Q_OBJECT
public:
    struct Entry {
        QString name;
        QColor swatch;
        uint32_t value = 0;
    };

    explicit CColourList(QWidget* parent = nullptr);

    void SetEntries(const QList<Entry>& entries);
    // The value of the selected entry (0 when none is selected).
    uint32_t currentValue() const;
    // Selects the first entry with this value; false when there is none.
    bool SelectValue(uint32_t value);

    // Type-ahead: the typed letters (within the keyboard's input interval)
    // choose the first entry whose name, its leading blanks left out,
    // begins with them, in either case. True when one was found.
    bool TypeAhead(const QString& text);

signals:
    void valueChosen(uint32_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_typed;
    QElapsedTimer m_typedAt;
};

} // namespace halvo

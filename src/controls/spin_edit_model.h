// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

namespace halvo {

// The arithmetic of the spin edit, without a window: range, step, the kind
// (integer or real), the shown text, stepping with wrap-around at the ends,
// clamping of values that are set, and the filter of typed characters.
class CSpinEditModel {
public:
    enum Kind : uint8_t {
        Integer = 0,
        Real = 1,
        Real2 = 2
    };

    // Sets every parameter at once: the integer kind truncates the range,
    // the step and the value; a reversed range is exchanged, the step made
    // non-negative and no larger than the range, the value clamped into it.
    // False, and nothing changed, for a kind above 2.
    bool Setup(int decimals, const QString& units, int kind, bool showUnits, double value,
               double minimum, double maximum, double step);
    // Runs Setup again with the current parameters and a new value (clamped,
    // and truncated for the integer kind). False when the value is equal.
    bool SetValue(double value);

    // k steps up or down; past either end the value wraps to the other.
    void StepUp(int k = 1);
    void StepDown(int k = 1);

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double step() const { return m_step; }
    int kind() const { return m_kind; }
    int decimals() const { return m_decimals; }
    const QString& units() const { return m_units; }
    bool showUnits() const { return m_showUnits; }

    // The painted text (with the units when they are shown) and the text
    // the in-place editor opens with (without units).
    QString ShownText() const;
    QString EditText() const;

    // wrap(x, r) at the model's decimals: both scaled by 10^decimals and
    // truncated, the remainder taken with the sign of x, scaled back.
    double Wrap(double x, double r) const;

    // Whether the in-place editor accepts a typed character: ASCII letters
    // and the punctuation that cannot be part of a number are dropped.
    static bool IsCharAllowed(QChar c);
    // The number a text begins with (leading blanks, sign, digits, point,
    // exponent); 0 when it begins with none.
    static double LeadingNumber(const QString& text);
    // Steps of a wheel turn: wheelLines × delta / 120 (integer division);
    // a wheelLines of -1 (one screen per notch) gives a page of 10 steps.
    static int WheelSteps(int wheelLines, int delta);

    // Geometry of the control's parts for a client rectangle; all empty when
    // the client is no wider than 15 pixels.
    static bool HasParts(const QRect& client) { return client.width() > 15; }
    static QRect UpHitRect(const QRect& client);
    static QRect DownHitRect(const QRect& client);
    static QRect TextRect(const QRect& client);
    static QRect UpDrawnRect(const QRect& client);
    static QRect DownDrawnRect(const QRect& client);

private:
    QString Format(bool withUnits) const;
    // Takes d as the value. Past either end: a value that stood at edge goes
    // to restart (the other end), any other to restart plus the wrapped d.
    void StepTo(double d, double edge, double restart);

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    uint8_t m_kind = Integer;
    uint8_t m_decimals = 0;
    QString m_units;
    bool m_showUnits = true;
};

} // namespace halvo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spin_edit_model.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace halvo {

bool CSpinEditModel::Setup(int decimals, const QString& units, int kind, bool showUnits,
                           double value, double minimum, double maximum, double step)
{
    if (kind < 0 || kind > 2)
        return false;
    m_kind = static_cast<uint8_t>(kind);
    m_minimum = minimum;
    m_decimals = static_cast<uint8_t>(std::clamp(decimals, 0, 15));
    m_maximum = maximum;
    m_step = step;
    m_value = value;
    m_units = units;
    m_showUnits = showUnits;
    if (m_kind == Integer) {
        m_decimals = 0;
        m_minimum = std::trunc(m_minimum);
        m_maximum = std::trunc(m_maximum);
        m_step = std::trunc(m_step);
        m_value = std::trunc(m_value);
    }
    if (m_maximum < m_minimum)
        std::swap(m_minimum, m_maximum);
    m_step = std::fabs(m_step);
    if (m_step > m_maximum - m_minimum)
        m_step = m_maximum - m_minimum;
    // A value that is no number at all is taken as the lower end.
    if (std::isnan(m_value) || m_value < m_minimum)
        m_value = m_minimum;
    else if (m_value > m_maximum)
        m_value = m_maximum;
    return true;
}

bool CSpinEditModel::SetValue(double value)
{
    if (value == m_value)
        return false;
    const double before = m_value;
    Setup(m_decimals, m_units, m_kind, m_showUnits, value, m_minimum, m_maximum, m_step);
    return m_value != before;
}

double CSpinEditModel::Wrap(double x, double r) const
{
    const double scale = std::pow(10.0, m_decimals);
    const auto xi = static_cast<long long>(std::trunc(x * scale));
    const auto ri = static_cast<long long>(std::trunc(r * scale));
    if (ri == 0)
        return 0;
    return static_cast<double>(xi % ri) / scale;
}

void CSpinEditModel::StepTo(double d, double edge, double restart)
{
    if (d < m_minimum || d > m_maximum) {
        if (m_value == edge)
            d = restart;
        else
            d = restart + Wrap(d - m_minimum, m_maximum - m_minimum);
    }
    m_value = d;
}

void CSpinEditModel::StepUp(int k)
{
    StepTo(m_value + m_step * k, m_maximum, m_minimum);
}

void CSpinEditModel::StepDown(int k)
{
    StepTo(m_value - m_step * k, m_minimum, m_maximum);
}

QString CSpinEditModel::Format(bool withUnits) const
{
    QString text = m_kind == Integer ? QString::number(static_cast<long long>(std::trunc(m_value)))
                                     : QString::number(m_value, 'f', m_decimals);
    if (withUnits)
        text += m_units;
    return text;
}

QString CSpinEditModel::ShownText() const
{
    return Format(m_showUnits);
}

QString CSpinEditModel::EditText() const
{
    return Format(false);
}

bool CSpinEditModel::IsCharAllowed(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return true;
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
        return false;
    static constexpr QStringView kDropped = u"[]=\\;',/~!@#$%^&*()_|{}:\"?><";
    return !kDropped.contains(c);
}

double CSpinEditModel::LeadingNumber(const QString& text)
{
    // The longest prefix of the form [blanks][sign]digits[.digits][e[sign]digits].
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 0x80)
            ++i;
        return i - start;
    };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype mantissa = digits();
    if (i < n && t[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    // Out of range: the largest number of its sign, which the range clamps.
    return t.startsWith(u'-') ? -std::numeric_limits<double>::max()
                              : std::numeric_limits<double>::max();
}

int CSpinEditModel::WheelSteps(int wheelLines, int delta)
{
    if (wheelLines == -1)
        return delta > 0 ? 10 : delta < 0 ? -10
                                          : 0;
    return static_cast<int>(static_cast<long long>(wheelLines) * delta / 120);
}

QRect CSpinEditModel::UpHitRect(const QRect& c)
{
    if (!HasParts(c))
        return {};
    const int r = c.left() + c.width();
    const int b = c.top() + c.height();
    return QRect(QPoint(r - 15, c.top()), QPoint(r - 1, c.top() + (b - c.top()) / 2 - 1));
}

QRect CSpinEditModel::DownHitRect(const QRect& c)
{
    if (!HasParts(c))
        return {};
    const int r = c.left() + c.width();
    const int b = c.top() + c.height();
    return QRect(QPoint(r - 15, c.top() + (b - c.top()) / 2), QPoint(r - 1, b - 1));
}

QRect CSpinEditModel::TextRect(const QRect& c)
{
    if (!HasParts(c))
        return {};
    const int r = c.left() + c.width();
    const int b = c.top() + c.height();
    return QRect(QPoint(c.left() + 3, c.top() + 3), QPoint(r - 18 - 1, b - 3 - 1));
}

QRect CSpinEditModel::UpDrawnRect(const QRect& c)
{
    if (!HasParts(c))
        return {};
    const int r = c.left() + c.width();
    const int b = c.top() + c.height();
    return QRect(QPoint(r - 16, c.top() + 2), QPoint(r - 1 - 1, c.top() + (b - c.top()) / 2 - 1));
}

QRect CSpinEditModel::DownDrawnRect(const QRect& c)
{
    if (!HasParts(c))
        return {};
    const int r = c.left() + c.width();
    const int b = c.top() + c.height();
    return QRect(QPoint(r - 16, c.top() + (b - c.top()) / 2), QPoint(r - 1 - 1, b - 2 - 1));
}

} // namespace halvo

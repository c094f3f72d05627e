// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/key_tips.h"

namespace halvo {

namespace {

const QString kSingles = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");

} // namespace

QStringList AssignKeyTips(const QStringList& preferred)
{
    const qsizetype count = preferred.size();
    QStringList tips;
    if (count > kSingles.size()) {
        for (qsizetype i = 0; i < count; ++i)
            tips << QString(QChar(char16_t(u'A' + (i / 26) % 26))) + QChar(char16_t(u'A' + i % 26));
        return tips;
    }
    tips.resize(count);
    QStringList used;
    for (qsizetype i = 0; i < count; ++i) {
        const QString p = preferred[i].toUpper();
        if (p.size() == 1 && kSingles.contains(p) && !used.contains(p)) {
            tips[i] = p;
            used << p;
        }
    }
    qsizetype next = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (!tips[i].isEmpty())
            continue;
        while (used.contains(kSingles.mid(next, 1)))
            ++next;
        tips[i] = kSingles.mid(next, 1);
        used << tips[i];
    }
    return tips;
}

KeyTipMatch MatchKeyTip(const QStringList& tips, const QString& typed)
{
    KeyTipMatch m;
    const QString t = typed.toUpper();
    if (t.isEmpty())
        return m;
    for (qsizetype i = 0; i < tips.size(); ++i) {
        if (tips[i] == t)
            m.index = static_cast<int>(i);
        else if (tips[i].startsWith(t))
            m.partial = true;
    }
    return m;
}

bool AltTapDetector::Feed(Input input)
{
    switch (input) {
    case Input::AltPress:
        if (!altDown_) {
            altDown_ = true;
            spoiled_ = false;
        }
        return false;
    case Input::AltRelease: {
        const bool tap = altDown_ && !spoiled_;
        altDown_ = false;
        return tap;
    }
    case Input::OtherKey:
    case Input::Click:
        spoiled_ = true;
        return false;
    }
    return false;
}

} // namespace halvo

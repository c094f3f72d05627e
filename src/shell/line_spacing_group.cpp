#include "shell/line_spacing_group.h"

#include "controls/spin_edit.h"
#include "model/spacing_placement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace halvo {

namespace {

// The spacing last confirmed, offered again by the next dialog.
int& LastSpacing()
{
    static int mm = 1200;
    return mm;
}

} // namespace

CLineSpacingGroup::CLineSpacingGroup(std::function<int64_t(int)> countAt, bool scaleUsable, QWidget* parent)
    : CSxGroupBox(QStringLiteral("間隔入力"), parent), m_countAt(std::move(countAt)), m_scaleUsable(scaleUsable)
{
    ApplyDialogStyle();
    auto* grid = new QGridLayout(this);
    m_choice = new QCheckBox(QStringLiteral("間隔で配置"), this);
    m_choice->setAccessibleName(m_choice->text());
    m_spacing = new CSpinEdit(this);
    m_spacing->Setup(0, QStringLiteral(" mm"), 0, true, LastSpacing(), kMinSpacingMm, kMaxSpacingMm, kSpacingStepMm);
    m_spacing->setAccessibleName(QStringLiteral("間隔"));
    m_spacing->setMinimumWidth(120);
    m_count = new QLabel(this);
    m_count->setAccessibleName(QStringLiteral("配置数"));
    auto* spacingLabel = new QLabel(QStringLiteral("間隔"), this);
    spacingLabel->setBuddy(m_spacing);
    grid->addWidget(m_choice, 0, 0, 1, 2);
    grid->addWidget(spacingLabel, 1, 0);
    grid->addWidget(m_spacing, 1, 1);
    grid->addWidget(m_count, 2, 0, 1, 2);
    connect(m_choice, &QCheckBox::toggled, this, [this](bool on) {
        Update();
        emit chosenChanged(on);
    });
    connect(m_spacing, &CSpinEdit::valueChanged, this, [this] { Update(); });
    Update();
}

bool CLineSpacingGroup::chosen() const { return m_choice->isChecked(); }

int CLineSpacingGroup::spacingMm() const { return int(m_spacing->value()); }

int64_t CLineSpacingGroup::count() const { return m_countAt ? m_countAt(spacingMm()) : 0; }

bool CLineSpacingGroup::acceptable() const
{
    const int64_t n = count();
    return m_scaleUsable && n >= 1 && n <= kMaxPlacedAtOnce;
}

void CLineSpacingGroup::Remember() const { LastSpacing() = spacingMm(); }

QString CLineSpacingGroup::TooManyText()
{
    return QStringLiteral("配置数が多すぎます。%1個までにしてください").arg(kMaxPlacedAtOnce);
}

QString CLineSpacingGroup::NoScaleText()
{
    return QStringLiteral("レイアウトのスケールが正しくないため、間隔では配置できません。スケールを設定してください");
}

void CLineSpacingGroup::Update()
{
    m_spacing->setEnabled(chosen());
    const int64_t n = count();
    if (!m_scaleUsable)
        m_count->setText(QStringLiteral("配置数: - (スケールが正しくありません)"));
    else
        m_count->setText(n > kMaxPlacedAtOnce ? QStringLiteral("配置数: %1 (多すぎます)").arg(n)
                                              : QStringLiteral("配置数: %1").arg(n));
    m_count->setEnabled(chosen());
}

} // namespace halvo

#include "shell/room_data_form.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialog_support.h"
#include "shell/message_service.h"
#include "tools/undo/edit_session.h"

namespace halvo {

namespace {

QVector<RoomType>& Table()
{
    static QVector<RoomType> table = DefaultRoomTypes();
    return table;
}

} // namespace

const QVector<RoomType>& CRoomDataForm::roomTypes()
{
    return Table();
}

void CRoomDataForm::SetRoomTypes(const QVector<RoomType>& types)
{
    Table() = types.isEmpty() ? DefaultRoomTypes() : types;
}

CRoomDataForm::CRoomDataForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RoomDataForm"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("RoomType"));
    m_type->setAccessibleName(QStringLiteral("部屋の種類"));
    m_type->addItem(QStringLiteral("(指定なし)"), QString());
    for (const RoomType& t : roomTypes())
        m_type->addItem(QStringLiteral("%1 (%2 lx)").arg(t.name).arg(t.lux), t.key);
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("RoomTypeSource"));
    m_source->setAccessibleName(QStringLiteral("出典"));
    m_source->setWordWrap(true);
    m_target = NumberField(this, QStringLiteral("目標照度"), 0, 0, 10000, 50, QStringLiteral(" lx"));
    m_ceiling = NumberField(this, QStringLiteral("天井高"), 2, 0, 50, 0.1, QStringLiteral(" m"));
    m_workPlane = NumberField(this, QStringLiteral("作業面の高さ"), 2, 0, 10, 0.05, QStringLiteral(" m"));
    const QString surfaces[3] = {QStringLiteral("天井の反射率"), QStringLiteral("壁の反射率"),
                                 QStringLiteral("床の反射率")};
    auto* reflRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_refl[i] = NumberField(this, surfaces[i], 2, 0, 0.95, 0.05, QString());
        reflRow->addWidget(m_refl[i]);
    }
    m_mf = NumberField(this, QStringLiteral("保守率"), 2, 0.01, 1.0, 0.01, QString());

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("部屋の種類"), m_type);
    form->addRow(QStringLiteral("出典"), m_source);
    form->addRow(QStringLiteral("目標照度"), m_target);
    form->addRow(QStringLiteral("天井高"), m_ceiling);
    form->addRow(QStringLiteral("作業面の高さ"), m_workPlane);
    form->addRow(QStringLiteral("反射率 天井/壁/床"), reflRow);
    form->addRow(QStringLiteral("保守率"), m_mf);
    setTabOrder(m_type, m_target);
    setTabOrder(m_target, m_ceiling);
    setTabOrder(m_ceiling, m_workPlane);
    setTabOrder(m_workPlane, m_refl[0]);
    setTabOrder(m_refl[0], m_refl[1]);
    setTabOrder(m_refl[1], m_refl[2]);
    setTabOrder(m_refl[2], m_mf);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CRoomDataForm::TypeChosen);
    SetRoom(std::nullopt);
}

void CRoomDataForm::SetRoom(const std::optional<RoomData>& room)
{
    m_had = room.has_value();
    const RoomData r = room ? *room : DefaultRoom();
    m_filling = true;
    const int index = m_type->findData(r.roomType);
    m_type->setCurrentIndex(index < 0 ? 0 : index);
    m_target->setValue(r.targetLux);
    m_ceiling->setValue(r.ceilingHeightM);
    m_workPlane->setValue(r.workPlaneM);
    for (int i = 0; i < 3; ++i)
        m_refl[i]->setValue(r.reflectances[i]);
    m_mf->setValue(r.mf);
    m_filling = false;
    const std::optional<RoomType> type = FindRoomType(roomTypes(), r.roomType);
    m_source->setText(type ? type->source : QString());
    m_shown = this->room(); // as the fields round it
}

void CRoomDataForm::TypeChosen()
{
    const std::optional<RoomType> type = FindRoomType(roomTypes(), m_type->currentData().toString());
    m_source->setText(type ? type->source : QString());
    if (type && !m_filling)
        m_target->setValue(type->lux);
}

RoomData CRoomDataForm::room() const
{
    RoomData r;
    r.roomType = m_type->currentData().toString();
    r.targetLux = m_target->value();
    r.ceilingHeightM = m_ceiling->value();
    r.workPlaneM = m_workPlane->value();
    for (int i = 0; i < 3; ++i)
        r.reflectances[i] = m_refl[i]->value();
    r.mf = m_mf->value();
    return r;
}

std::optional<RoomData> CRoomDataForm::result() const
{
    const RoomData r = room();
    if (!m_had && r == m_shown)
        return std::nullopt;
    return r;
}

QString CRoomDataForm::problem() const
{
    return RoomDataProblem(room());
}

CRoomDataDlg::CRoomDataDlg(const QString& areaName, const std::optional<RoomData>& room, QWidget* parent)
    : CHeaderDialog(QStringLiteral("部屋データ"), parent)
{
    setObjectName(QStringLiteral("RoomDataDlg"));
    auto* area = new QLabel(QStringLiteral("エリア: %1").arg(areaName), body());
    area->setAccessibleName(QStringLiteral("エリア"));
    m_form = new CRoomDataForm(body());
    m_form->SetRoom(room);
    auto* outer = new QVBoxLayout(body());
    outer->addWidget(area);
    outer->addWidget(m_form);
    m_form->typeField()->setFocus();
}

void CRoomDataDlg::OnOK()
{
    if (const QString problem = m_form->problem(); !problem.isEmpty()) {
        CMessageService::Show(this, QMessageBox::Warning, problem);
        return;
    }
    accept();
}

bool CRoomDataDlg::Run(CEditSession& session, const QString& areaName, QWidget* parent)
{
    const DesignData& data = session.document().designData();
    CRoomDataDlg dlg(areaName, data.room(areaName), parent);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return false;
    const std::optional<RoomData> room = dlg.form()->result();
    if (!room)
        return false;
    DesignData changed = data;
    changed.setRoom(areaName, *room);
    session.SetDesignData(changed, QStringLiteral("部屋データ"));
    return true;
}

} // namespace halvo

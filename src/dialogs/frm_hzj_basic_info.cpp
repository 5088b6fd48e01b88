#include "dialogs/frm_hzj_basic_info.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/part_profile.h"
#include "dialogs/profile_dates.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/text_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm {

TFrmHZJBasicInfo::TFrmHZJBasicInfo(QWidget* owner) : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmHZJBasicInfo"));
  setWindowTitle(QStringLiteral("国际科学技术合作奖基本情况"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);

  // The group boxes are named so that the controls inside them take part in
  // the exchange with the document.
  auto* required = NewControl<QGroupBox>(this, "GroupBox1");
  required->setTitle(QStringLiteral("必填信息"));
  FieldGrid must(new QGridLayout(required), 2);
  must.Add(QStringLiteral("被推荐人姓名或者组织名称："),
           edthzjPersonBasicInfoName = NewControl<QLineEdit>(required, "edthzjPersonBasicInfoName"),
           2);
  must.Add(QStringLiteral("通讯地址："),
           edthzjPersonBasicInfoAddress =
               NewControl<QLineEdit>(required, "edthzjPersonBasicInfoAddress"),
           2);
  must.Add(QStringLiteral("邮政编码："), edthzjPersonBasicInfoZipCode = NewControl<QLineEdit>(
                                             required, "edthzjPersonBasicInfoZipCode"));
  must.Add(QStringLiteral("联系电话："), edthzjPersonBasicInfoPhone = NewControl<QLineEdit>(
                                             required, "edthzjPersonBasicInfoPhone"));
  must.Add(QStringLiteral("与国内合作的有关单位："),
           edthzjPersonBasicInfoCooperationUnit =
               NewControl<QLineEdit>(required, "edthzjPersonBasicInfoCooperationUnit"),
           2);
  must.Add(QStringLiteral("推荐单位："),
           cbbhzjPersonBasicInfoRecommendUnit =
               NewSearchableList(required, "cbbhzjPersonBasicInfoRecommendUnit"),
           2);
  layout->addWidget(required);

  auto* optional = NewControl<QGroupBox>(this, "GroupBox2");
  optional->setTitle(QStringLiteral("选填信息"));
  auto* optionalGrid = new QGridLayout(optional);
  FieldGrid may(optionalGrid, 2);
  may.Add(QStringLiteral("出生日期："), DTPhzjPersonBasicInfoBirthDate = NewDatePicker(
                                            optional, "DTPhzjPersonBasicInfoBirthDate"));
  may.Add(QStringLiteral("性别："), NewControl<QComboBox>(optional, "cbbhzjPersonBasicInfoSex"));
  may.Add(QStringLiteral("国籍："),
          NewControl<QLineEdit>(optional, "edthzjPersonBasicInfoNationality"));
  may.Add(QStringLiteral("职称："),
          NewControl<QComboBox>(optional, "cbbhzjPersonBasicInfoTechnicalTitle"));
  may.Add(QStringLiteral("学位："),
          NewControl<QComboBox>(optional, "cbbhzjPersonBasicInfoHighestDegree"));
  const std::pair<const char*, const char*> optionalEdits[] = {
      {"行政职务：", "edthzjPersonBasicInfoAdministrativeJob"},
      {"专业专长：", "edthzjPersonBasicInfoMajor"},
      {"工作单位：", "edthzjPersonBasicInfoUnit"},
      {"电子信箱：", "edthzjPersonBasicInfoEmail"},
      {"传真：", "edthzjPersonBasicInfoFax"},
      {"合作方向：", "edthzjPersonBasicInfoCooperationDirection"},
  };
  for (const auto& [label, name] : optionalEdits)
    may.Add(QString::fromUtf8(label), NewControl<QLineEdit>(optional, name));
  may.Add(QStringLiteral("与国内合作的起始时间："),
          DTPhzjPersonBasicInfoCooperationStartDate =
              NewDatePicker(optional, "DTPhzjPersonBasicInfoCooperationStartDate"));
  may.Add(QStringLiteral("与国内合作的结束时间："),
          DTPhzjPersonBasicInfoCooperationEndDate =
              NewDatePicker(optional, "DTPhzjPersonBasicInfoCooperationEndDate"));
  auto* note =
      NewNote(optional, QStringLiteral("（如果不存在国内合作，则“与国内合作的起始时间”以及“与国内"
                                       "合作的结束时间”保持默认，不用填写）"));
  note->setWordWrap(true);
  optionalGrid->addWidget(note, optionalGrid->rowCount(), 0, 1, 4);
  edthzjPersonBasicInfoCooperationStartDate =
      NewControl<QLineEdit>(optional, "edthzjPersonBasicInfoCooperationStartDate");
  edthzjPersonBasicInfoCooperationEndDate =
      NewControl<QLineEdit>(optional, "edthzjPersonBasicInfoCooperationEndDate");
  edthzjPersonBasicInfoCooperationStartDate->hide();
  edthzjPersonBasicInfoCooperationEndDate->hide();
  layout->addWidget(optional);

  btnOk = NewButton(this, "btnOk", QStringLiteral("确定"));
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("取消"));
  AddButtonRow(layout, {btnOk, btnCancel});
  connect(btnOk, &QPushButton::clicked, this, &TFrmHZJBasicInfo::AcceptAndSave);
  connect(btnCancel, &QPushButton::clicked, this, &TFrmHZJBasicInfo::CancelEntry);
}

void TFrmHZJBasicInfo::SetAfterWindowShow() {
  const QString start = edthzjPersonBasicInfoCooperationStartDate->text();
  const QString end = edthzjPersonBasicInfoCooperationEndDate->text();
  if (IsBlank(start) || IsBlank(end)) return;
  try {
    DTPhzjPersonBasicInfoCooperationStartDate->setDate(GetDateInfo(start));
    DTPhzjPersonBasicInfoCooperationEndDate->setDate(GetDateInfo(end));
  } catch (const DateConversionError& e) {
    WriteLog(lcDialogs(), QStringLiteral("TFrmHZJBasicInfo: ") + QString::fromUtf8(e.what()));
  }
}

int TFrmHZJBasicInfo::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  const QDate start = DTPhzjPersonBasicInfoCooperationStartDate->date();
  const QDate end = DTPhzjPersonBasicInfoCooperationEndDate->date();
  const bool noCooperation = start == QDate::currentDate() && end == start;
  const int result = RefuseFirstFailure({
      {IsEmpty(edthzjPersonBasicInfoName), "请填写被推荐人姓名或者组织名称"},
      {IsEmpty(edthzjPersonBasicInfoAddress), "请填写通讯地址"},
      {IsEmpty(edthzjPersonBasicInfoZipCode), "请填写邮政编码"},
      {IsEmpty(edthzjPersonBasicInfoPhone), "请填写联系电话"},
      {!IsListEntry(cbbhzjPersonBasicInfoRecommendUnit), "请填写推荐单位信息",
       cbbhzjPersonBasicInfoRecommendUnit},
      {IsEmpty(edthzjPersonBasicInfoCooperationUnit), "请填写“与国内合作的有关单位”信息"},
      {!noCooperation && !CheckDateRange(start, end), "与国内合作的起止时间填写有明显错误，请检查",
       DTPhzjPersonBasicInfoCooperationStartDate},
  });
  if (result != 0) return result;
  edthzjPersonBasicInfoCooperationStartDate->setText(noCooperation ? QString()
                                                                   : FormatProfileDate(start));
  edthzjPersonBasicInfoCooperationEndDate->setText(noCooperation ? QString()
                                                                 : FormatProfileDate(end));
  return 0;
}

int TFrmHZJBasicInfo::GetStringListFromFrm(PartList& list, const QString& partName) {
  const int result = TKVXSingleFrmInfo::GetStringListFromFrm(list, partName);
  if (DTPhzjPersonBasicInfoBirthDate->date() == QDate::currentDate()) {
    const QString key = PartProfile(Ctx().ProfileInfoStr, partName)
                            .ControlKey(DTPhzjPersonBasicInfoBirthDate->objectName());
    list.setValue(key, QString());
  }
  return result;
}

}  // namespace qelm

#include "dialogs/frm_person_basic_info.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "profile/id_verify.h"
#include "profile/text_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm {

TFrmPersonBasicInfo::TFrmPersonBasicInfo(QWidget* owner) : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmPersonBasicInfo"));
  setWindowTitle(QStringLiteral("被推荐人基本情况"));
  resize(720, 640);
  auto* layout = new QVBoxLayout(this);

  // The group boxes are named so that the controls inside them take part in
  // the exchange with the document.
  auto* required = NewControl<QGroupBox>(this, "GroupBox1");
  required->setTitle(QStringLiteral("必填信息"));
  auto* requiredGrid = new QGridLayout(required);
  FieldGrid must(requiredGrid, 2);
  must.Add(QStringLiteral("姓名："),
           edtPersonBasicInfoName = NewControl<QLineEdit>(required, "edtPersonBasicInfoName"));
  must.Add(QStringLiteral("性别："),
           cbbPersonBasicInfoSex = NewControl<QComboBox>(required, "cbbPersonBasicInfoSex"));
  must.Add(QStringLiteral("出生日期："),
           DTPPersonBasicInfoBirthDate = NewDatePicker(required, "DTPPersonBasicInfoBirthDate"));
  must.Add(QStringLiteral("身份证号："), edtPersonBasicInfoIdentifier = NewControl<QLineEdit>(
                                             required, "edtPersonBasicInfoIdentifier"));
  must.Add(QStringLiteral("出生地："), edtPersonBasicInfoBirthPlace = NewControl<QLineEdit>(
                                           required, "edtPersonBasicInfoBirthPlace"));
  must.Add(QStringLiteral("民族："),
           cbbPersonBasicInfoNation = NewControl<QComboBox>(required, "cbbPersonBasicInfoNation"));
  must.Add(QStringLiteral("党派："),
           cbbPersonBasicInfoParty = NewControl<QComboBox>(required, "cbbPersonBasicInfoParty"));
  must.Add(QStringLiteral("技术职称："), cbbPersonBasicInfoTechnicalTitle = NewControl<QComboBox>(
                                             required, "cbbPersonBasicInfoTechnicalTitle"));
  must.Add(QStringLiteral("文化程度："), cbbPersonBasicInfoEducationalLevel = NewControl<QComboBox>(
                                             required, "cbbPersonBasicInfoEducationalLevel"));
  must.Add(QStringLiteral("最高学位："), cbbPersonBasicInfoHighestDegree = NewControl<QComboBox>(
                                             required, "cbbPersonBasicInfoHighestDegree"));
  must.Add(QStringLiteral("从事专业："),
           edtPersonBasicInfoMajor = NewControl<QLineEdit>(required, "edtPersonBasicInfoMajor"));
  must.Add(
      QStringLiteral("单位名称："),
      edtPersonBasicInfoUnitName = NewControl<QLineEdit>(required, "edtPersonBasicInfoUnitName"),
      2);
  must.Add(QStringLiteral("单位通讯地址："),
           edtPersonBasicInfoUnitAddress =
               NewControl<QLineEdit>(required, "edtPersonBasicInfoUnitAddress"),
           2);
  must.Add(QStringLiteral("单位邮政编码："), edtPersonBasicInfoUnitZipCode = NewControl<QLineEdit>(
                                                 required, "edtPersonBasicInfoUnitZipCode"));
  must.Add(QStringLiteral("单位联系电话："), edtPersonBasicInfoUnitPhone = NewControl<QLineEdit>(
                                                 required, "edtPersonBasicInfoUnitPhone"));
  auto* education = NewControl<QGroupBox>(required, "GroupBox3");
  education->setTitle(QStringLiteral("受教育情况"));
  mmoPersonBasicInfoEducationInfo =
      NewControl<QPlainTextEdit>(education, "mmoPersonBasicInfoEducationInfo");
  (new QVBoxLayout(education))->addWidget(mmoPersonBasicInfoEducationInfo);
  requiredGrid->addWidget(education, requiredGrid->rowCount(), 0, 1, 4);
  layout->addWidget(required);

  auto* optional = NewControl<QGroupBox>(this, "GroupBox2");
  optional->setTitle(QStringLiteral("选填信息"));
  FieldGrid may(new QGridLayout(optional), 2);
  const std::pair<const char*, const char*> optionalEdits[] = {
      {"职务：", "edtPersonBasicInfoAdministrativeJob"},
      {"个人电子信箱：", "edtPersonBasicInfoEmail"},
      {"单位传真：", "edtPersonBasicInfoUnitFax"},
      {"住宅通讯地址：", "edtPersonBasicInfoHomeAddress"},
      {"住宅邮政编码：", "edtPersonBasicInfoHomeZipCode"},
      {"单位电子信箱：", "edtPersonBasicInfoUnitEmail"},
      {"住宅传真：", "edtPersonBasicInfoHomeFax"},
      {"住宅电话：", "edtPersonBasicInfoHomePhone"},
  };
  for (const auto& [label, name] : optionalEdits)
    may.Add(QString::fromUtf8(label), NewControl<QLineEdit>(optional, name));
  may.Add(QStringLiteral("最高学位授予时间："),
          NewDatePicker(optional, "DTPPersonBasicInfoDegreeDate"));
  layout->addWidget(optional);

  btnOk = NewButton(this, "btnOk", QStringLiteral("确定"));
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("取消"));
  AddButtonRow(layout, {btnOk, btnCancel});

  WatchMemoLimits(mmoPersonBasicInfoEducationInfo);
  connect(btnOk, &QPushButton::clicked, this, &TFrmPersonBasicInfo::AcceptAndSave);
  connect(btnCancel, &QPushButton::clicked, this, &TFrmPersonBasicInfo::CancelEntry);
}

int TFrmPersonBasicInfo::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  return RefuseFirstFailure({
      {IsEmpty(edtPersonBasicInfoName), "请填写被推荐人姓名"},
      {IsEmpty(edtPersonBasicInfoIdentifier), "请填写被推荐人身份证号"},
      {IsEmpty(edtPersonBasicInfoBirthPlace), "请填写出生地"},
      {IsEmpty(edtPersonBasicInfoMajor), "请填写从事专业"},
      {IsEmpty(edtPersonBasicInfoUnitName), "请填写单位名称"},
      {IsEmpty(edtPersonBasicInfoUnitAddress), "请填写单位地址信息"},
      {IsEmpty(edtPersonBasicInfoUnitZipCode), "请填写单位邮政编码信息"},
      {IsEmpty(edtPersonBasicInfoUnitPhone), "请填写单位联系电话信息"},
      {IsEmpty(mmoPersonBasicInfoEducationInfo), "请填写受教育情况信息"},
      {IsAfterAwardYear(DTPPersonBasicInfoBirthDate->date()), "出生时间填写有明显错误，请重新填写",
       DTPPersonBasicInfoBirthDate},
      {!IsValidIdentityNumber(TrimBlank(edtPersonBasicInfoIdentifier->text())),
       "身份证号无效，请重新填写", edtPersonBasicInfoIdentifier},
      {IsUnchosen(cbbPersonBasicInfoSex), "请填写性别信息"},
      {IsUnchosen(cbbPersonBasicInfoNation), "请填写民族信息"},
      {IsUnchosen(cbbPersonBasicInfoParty), "请填写党派信息"},
      {IsUnchosen(cbbPersonBasicInfoTechnicalTitle), "请填写技术职称信息"},
      {IsUnchosen(cbbPersonBasicInfoEducationalLevel), "请填写文化程度信息"},
      {IsUnchosen(cbbPersonBasicInfoHighestDegree), "请填写最高学位信息"},
  });
}

}  // namespace qelm

/*
 * Builds the nominee's personal-data dialog: two date pickers, an education memo whose limits are
 * checked as it is typed, and OK and Cancel wired to the base class's save and cancel paths. On OK
 * the base AcceptAndSave calls SetBeforeWindowClose, which checks the values in a fixed order, so
 * the first unmet one is the only message the user sees.
 */
#include "dialogs/frm_person_basic_info.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "profile/id_verify.h"
#include "profile/text_rules.h"
#include "ui_frm_person_basic_info.h"

namespace qelm {

TFrmPersonBasicInfo::TFrmPersonBasicInfo(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmPersonBasicInfo>()) {
  ui_->setupUi(this);
  MakeDatePicker(ui_->DTPPersonBasicInfoBirthDate);
  MakeDatePicker(ui_->DTPPersonBasicInfoDegreeDate);
  WatchMemoLimits(ui_->mmoPersonBasicInfoEducationInfo);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmPersonBasicInfo::AcceptAndSave);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TFrmPersonBasicInfo::CancelEntry);
}

TFrmPersonBasicInfo::~TFrmPersonBasicInfo() = default;

// The base step releases the open-dialog marker before anything else; a close marked as cancelled
// then skips every check and returns 0, so the window can always be left.
int TFrmPersonBasicInfo::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  const ::Ui::FrmPersonBasicInfo& ui = *ui_;
  // The list order is the order of the messages: the required texts first, then the birth date,
  // then the identity number, then the code-table choices. The identity number is trimmed before
  // it is checked, so surrounding blanks do not make it invalid.
  return RefuseFirstFailure({
      {IsEmpty(ui.edtPersonBasicInfoName), "请填写被推荐人姓名"},
      {IsEmpty(ui.edtPersonBasicInfoIdentifier), "请填写被推荐人身份证号"},
      {IsEmpty(ui.edtPersonBasicInfoBirthPlace), "请填写出生地"},
      {IsEmpty(ui.edtPersonBasicInfoMajor), "请填写从事专业"},
      {IsEmpty(ui.edtPersonBasicInfoUnitName), "请填写单位名称"},
      {IsEmpty(ui.edtPersonBasicInfoUnitAddress), "请填写单位地址信息"},
      {IsEmpty(ui.edtPersonBasicInfoUnitZipCode), "请填写单位邮政编码信息"},
      {IsEmpty(ui.edtPersonBasicInfoUnitPhone), "请填写单位联系电话信息"},
      {IsEmpty(ui.mmoPersonBasicInfoEducationInfo), "请填写受教育情况信息"},
      {IsAfterAwardYear(ui.DTPPersonBasicInfoBirthDate->date()),
       "出生时间填写有明显错误，请重新填写", ui.DTPPersonBasicInfoBirthDate},
      {!IsValidIdentityNumber(TrimBlank(ui.edtPersonBasicInfoIdentifier->text())),
       "身份证号无效，请重新填写", ui.edtPersonBasicInfoIdentifier},
      {IsUnchosen(ui.cbbPersonBasicInfoSex), "请填写性别信息"},
      {IsUnchosen(ui.cbbPersonBasicInfoNation), "请填写民族信息"},
      {IsUnchosen(ui.cbbPersonBasicInfoParty), "请填写党派信息"},
      {IsUnchosen(ui.cbbPersonBasicInfoTechnicalTitle), "请填写技术职称信息"},
      {IsUnchosen(ui.cbbPersonBasicInfoEducationalLevel), "请填写文化程度信息"},
      {IsUnchosen(ui.cbbPersonBasicInfoHighestDegree), "请填写最高学位信息"},
  });
}

}  // namespace qelm

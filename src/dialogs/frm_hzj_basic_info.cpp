/*
 * Builds the nominee form, with a searchable recommending-unit combo and three date pickers. The
 * cooperation period lives in two text fields: SetAfterWindowShow copies them into the pickers,
 * and SetBeforeWindowClose checks the pickers and writes them back. GetStringListFromFrm stores a
 * birth date left at today as empty.
 */
#include "dialogs/frm_hzj_basic_info.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/part_profile.h"
#include "dialogs/profile_dates.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/text_rules.h"
#include "ui_frm_hzj_basic_info.h"

namespace qelm {

TFrmHZJBasicInfo::TFrmHZJBasicInfo(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmHZJBasicInfo>()) {
  ui_->setupUi(this);
  MakeSearchable(ui_->cbbhzjPersonBasicInfoRecommendUnit);
  for (QDateEdit* date :
       {ui_->DTPhzjPersonBasicInfoBirthDate, ui_->DTPhzjPersonBasicInfoCooperationStartDate,
        ui_->DTPhzjPersonBasicInfoCooperationEndDate})
    MakeDatePicker(date);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmHZJBasicInfo::AcceptAndSave);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TFrmHZJBasicInfo::CancelEntry);
}

TFrmHZJBasicInfo::~TFrmHZJBasicInfo() = default;

void TFrmHZJBasicInfo::SetAfterWindowShow() {
  const QString start = ui_->edthzjPersonBasicInfoCooperationStartDate->text();
  const QString end = ui_->edthzjPersonBasicInfoCooperationEndDate->text();
  // If either text is blank, both pickers keep the date they started with.
  if (IsBlank(start) || IsBlank(end)) return;
  try {
    ui_->DTPhzjPersonBasicInfoCooperationStartDate->setDate(GetDateInfo(start));
    ui_->DTPhzjPersonBasicInfoCooperationEndDate->setDate(GetDateInfo(end));
  } catch (const DateConversionError& e) {
    WriteLog(QStringLiteral("TFrmHZJBasicInfo: ") + QString::fromUtf8(e.what()));
  }
}

int TFrmHZJBasicInfo::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  const QDate start = ui_->DTPhzjPersonBasicInfoCooperationStartDate->date();
  const QDate end = ui_->DTPhzjPersonBasicInfoCooperationEndDate->date();
  // Both pickers at today mean no cooperation: the range check is skipped and both texts are
  // stored empty.
  const bool noCooperation = start == QDate::currentDate() && end == start;
  const int result = RefuseFirstFailure({
      {IsEmpty(ui_->edthzjPersonBasicInfoName), "请填写被推荐人姓名或者组织名称"},
      {IsEmpty(ui_->edthzjPersonBasicInfoAddress), "请填写通讯地址"},
      {IsEmpty(ui_->edthzjPersonBasicInfoZipCode), "请填写邮政编码"},
      {IsEmpty(ui_->edthzjPersonBasicInfoPhone), "请填写联系电话"},
      {!IsListEntry(ui_->cbbhzjPersonBasicInfoRecommendUnit), "请填写推荐单位信息",
       ui_->cbbhzjPersonBasicInfoRecommendUnit},
      {IsEmpty(ui_->edthzjPersonBasicInfoCooperationUnit), "请填写“与国内合作的有关单位”信息"},
      {!noCooperation && !CheckDateRange(start, end), "与国内合作的起止时间填写有明显错误，请检查",
       ui_->DTPhzjPersonBasicInfoCooperationStartDate},
  });
  if (result != 0) return result;
  // The texts are written back only after every check passes.
  ui_->edthzjPersonBasicInfoCooperationStartDate->setText(noCooperation ? QString()
                                                                        : FormatProfileDate(start));
  ui_->edthzjPersonBasicInfoCooperationEndDate->setText(noCooperation ? QString()
                                                                      : FormatProfileDate(end));
  return 0;
}

int TFrmHZJBasicInfo::GetStringListFromFrm(PartList& list, const QString& partName) {
  // The base fills the list first; the birth-date key is then overwritten.
  const int result = TKVXSingleFrmInfo::GetStringListFromFrm(list, partName);
  if (ui_->DTPhzjPersonBasicInfoBirthDate->date() == QDate::currentDate()) {
    // The key comes from the current profile string and the part name, so it names the entry the
    // base just stored for this picker.
    const QString key = PartProfile(Ctx().ProfileInfoStr, partName)
                            .ControlKey(ui_->DTPhzjPersonBasicInfoBirthDate->objectName());
    list.setValue(key, QString());
  }
  return result;
}

}  // namespace qelm

/*
 * Sets up the list of completing units and the editor for one unit. The list gets a row-limit
 * message whose %1 placeholder takes the count. The editor refuses OK while any field is empty or
 * unchosen, checking in the listed order and showing only the first gap.
 */
#include "dialogs/frm_complete_unit_info.h"

#include "dialogs/dialog_checks.h"
#include "ui_frm_complete_unit_info.h"
#include "ui_frm_complete_unit_info_modify.h"

#include <QPushButton>

namespace qelm {

// ---- list ----

TFrmCompleteUnitInfo::TFrmCompleteUnitInfo(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmCompleteUnitInfo ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvCompleteUnitInfo);
  // The %1 placeholder is left in the text for the limit.
  SetRowLimitMessage(QStringLiteral("完成单位数不能超过 %1 个"));
}

TFrmCustomLVModify* TFrmCompleteUnitInfo::Editor() {
  return EditorInstance<TFrmCompleteUnitInfoModify>();
}

// ---- record editor ----

TFrmCompleteUnitInfoModify::TFrmCompleteUnitInfoModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmCompleteUnitInfoModify>()) {
  ui_->setupUi(this);
  WatchMemoLimits(ui_->mmocompleteUnitContribution);
  connect(ui_->Button1, &QPushButton::clicked, this, &TFrmCompleteUnitInfoModify::AcceptRecord);
  connect(ui_->Button2, &QPushButton::clicked, this, &TFrmCompleteUnitInfoModify::CancelEntry);
}

TFrmCompleteUnitInfoModify::~TFrmCompleteUnitInfoModify() = default;

// The result is returned directly from RefuseFirstFailure and is nonzero when a field fails.
int TFrmCompleteUnitInfoModify::SetBeforeWindowClose() {
  return RefuseFirstFailure({
      {IsEmpty(ui_->edtcompleteUnitName), "请填写单位名称"},
      {IsUnchosen(ui_->cbbcompleteUnitLocation), "请填写单位所在地"},
      {IsUnchosen(ui_->cbbcompleteUnitNature), "请填写单位性质"},
      {IsEmpty(ui_->edtcompleteUnitContactPerson), "请填写联系人"},
      {IsEmpty(ui_->edtcompleteUnitContactPhone), "请填写联系电话"},
      {IsEmpty(ui_->edtcompleteUnitMobilePhone), "请填写移动电话"},
      {IsEmpty(ui_->edtcompleteUnitOrganizationCode), "请填写组织机构代码"},
      {IsEmpty(ui_->edtcompleteUnitAddress), "请填写通讯地址"},
      {IsEmpty(ui_->edtcompleteUnitEmail), "请填写Email地址"},
      {IsEmpty(ui_->edtcompleteUnitFax), "请填写传真信息"},
      {IsEmpty(ui_->edtcompleteUnitZipCode), "请填写邮政编码"},
      {IsEmpty(ui_->mmocompleteUnitContribution), "请填写本项目对技术创新以及推广应用情况的贡献"},
  });
}

QString TFrmCompleteUnitInfoModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个完成单位信息，请重新填写");
}

}  // namespace qelm

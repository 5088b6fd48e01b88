/*
 * Builds the intellectual-property list and its record editor. The editor runs the base close
 * step, then refuses an empty name, an unchosen type or country, or an empty authorisation number,
 * showing only the first failure.
 */
#include "dialogs/frm_intellectual_property.h"

#include "dialogs/dialog_checks.h"
#include "ui_frm_intellectual_property.h"
#include "ui_frm_intellectual_property_modify.h"

#include <QPushButton>

namespace qelm {

// ---- list ----

TFrmIntellectualProperty::TFrmIntellectualProperty(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmIntellectualProperty ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvIntellectualProperty);
}

TFrmCustomLVModify* TFrmIntellectualProperty::Editor() {
  return EditorInstance<TFrmIntellectualPropertyModify>();
}

// ---- record editor ----

TFrmIntellectualPropertyModify::TFrmIntellectualPropertyModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmIntellectualPropertyModify>()) {
  ui_->setupUi(this);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmIntellectualPropertyModify::AcceptRecord);
  connect(ui_->btnCancel, &QPushButton::clicked, this,
          &TFrmIntellectualPropertyModify::CancelEntry);
}

TFrmIntellectualPropertyModify::~TFrmIntellectualPropertyModify() = default;

int TFrmIntellectualPropertyModify::SetBeforeWindowClose() {
  // The base step's result is not used; only the field checks decide the result.
  TFrmCustomLVModify::SetBeforeWindowClose();
  return RefuseFirstFailure({
      {IsEmpty(ui_->edtintellectualPropertyName), "请填写项目名称"},
      {IsUnchosen(ui_->cbbintellectualPropertyType), "请填写知识产权类别信息"},
      {IsUnchosen(ui_->cbbintellectualPropertyCountry), "请填写国别信息"},
      {IsEmpty(ui_->edtintellectualPropertyCode), "请填写授权号信息"},
  });
}

QString TFrmIntellectualPropertyModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm

#include "dialogs/frm_intellectual_property.h"

#include "dialogs/dialog_checks.h"
#include "ui_frm_intellectual_property.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

// ---- list ----

TFrmIntellectualProperty::TFrmIntellectualProperty(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmIntellectualProperty ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvIntellectualProperty);
}

TFrmCustomLVModify* TFrmIntellectualProperty::Editor() { return EditorInstance<TFrmIntellectualPropertyModify>(); }

// ---- record editor ----

TFrmIntellectualPropertyModify::TFrmIntellectualPropertyModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("FrmIntellectualPropertyModify"));
  setWindowTitle(QStringLiteral("知识产权信息"));
  resize(480, 250);

  auto* note = new QLabel(QStringLiteral("以下内容均为必填内容，请您认真填写，谢谢  "), this);
  note->setStyleSheet(QStringLiteral("color: red;"));
  edtintellectualPropertyName = new QLineEdit(this);
  edtintellectualPropertyName->setObjectName(QStringLiteral("edtintellectualPropertyName"));
  cbbintellectualPropertyType = new QComboBox(this);
  cbbintellectualPropertyType->setObjectName(QStringLiteral("cbbintellectualPropertyType"));
  cbbintellectualPropertyCountry = new QComboBox(this);
  cbbintellectualPropertyCountry->setObjectName(QStringLiteral("cbbintellectualPropertyCountry"));
  edtintellectualPropertyCode = new QLineEdit(this);
  edtintellectualPropertyCode->setObjectName(QStringLiteral("edtintellectualPropertyCode"));
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("项目名称："), edtintellectualPropertyName);
  form->addRow(QStringLiteral("类别："), cbbintellectualPropertyType);
  form->addRow(QStringLiteral("国（区）别："), cbbintellectualPropertyCountry);
  form->addRow(QStringLiteral("授权号："), edtintellectualPropertyCode);
  layout->addLayout(form);
  layout->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(btnOk, &QPushButton::clicked, this, &TFrmIntellectualPropertyModify::AcceptRecord);
  connect(btnCancel, &QPushButton::clicked, this, &TFrmIntellectualPropertyModify::CancelEntry);
}

int TFrmIntellectualPropertyModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  return RefuseFirstFailure({
      {IsEmpty(edtintellectualPropertyName), "请填写项目名称"},
      {IsUnchosen(cbbintellectualPropertyType), "请填写知识产权类别信息"},
      {IsUnchosen(cbbintellectualPropertyCountry), "请填写国别信息"},
      {IsEmpty(edtintellectualPropertyCode), "请填写授权号信息"},
  });
}

QString TFrmIntellectualPropertyModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm

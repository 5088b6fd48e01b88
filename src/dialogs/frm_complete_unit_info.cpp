#include "dialogs/frm_complete_unit_info.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "ui_frm_complete_unit_info.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

// ---- list ----

TFrmCompleteUnitInfo::TFrmCompleteUnitInfo(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmCompleteUnitInfo ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvCompleteUnitInfo);
  SetRowLimitMessage(QStringLiteral("完成单位数不能超过 %1 个"));
}

TFrmCustomLVModify* TFrmCompleteUnitInfo::Editor() {
  return EditorInstance<TFrmCompleteUnitInfoModify>();
}

// ---- record editor ----

TFrmCompleteUnitInfoModify::TFrmCompleteUnitInfoModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("FrmCompleteUnitInfoModify"));
  setWindowTitle(QStringLiteral("完成单位信息"));
  resize(680, 520);

  auto* required = NewControl<QGroupBox>(this, "GroupBox1");
  required->setTitle(QStringLiteral("必填信息"));
  required->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
  auto* grid = new QGridLayout;
  FieldGrid fields(grid, 2);
  edtcompleteUnitName = NewControl<QLineEdit>(required, "edtcompleteUnitName");
  fields.Add(QStringLiteral("单位名称："), edtcompleteUnitName, 2);
  cbbcompleteUnitLocation = NewControl<QComboBox>(required, "cbbcompleteUnitLocation");
  fields.Add(QStringLiteral("所在地："), cbbcompleteUnitLocation);
  cbbcompleteUnitNature = NewControl<QComboBox>(required, "cbbcompleteUnitNature");
  fields.Add(QStringLiteral("单位性质："), cbbcompleteUnitNature);
  edtcompleteUnitContactPerson = NewControl<QLineEdit>(required, "edtcompleteUnitContactPerson");
  fields.Add(QStringLiteral("联系人："), edtcompleteUnitContactPerson);
  edtcompleteUnitContactPhone = NewControl<QLineEdit>(required, "edtcompleteUnitContactPhone");
  fields.Add(QStringLiteral("联系电话："), edtcompleteUnitContactPhone);
  edtcompleteUnitMobilePhone = NewControl<QLineEdit>(required, "edtcompleteUnitMobilePhone");
  fields.Add(QStringLiteral("移动电话："), edtcompleteUnitMobilePhone);
  edtcompleteUnitOrganizationCode =
      NewControl<QLineEdit>(required, "edtcompleteUnitOrganizationCode");
  fields.Add(QStringLiteral("组织机构代码："), edtcompleteUnitOrganizationCode);
  edtcompleteUnitAddress = NewControl<QLineEdit>(required, "edtcompleteUnitAddress");
  fields.Add(QStringLiteral("通讯地址："), edtcompleteUnitAddress, 2);
  edtcompleteUnitEmail = NewControl<QLineEdit>(required, "edtcompleteUnitEmail");
  fields.Add(QStringLiteral("电子信箱："), edtcompleteUnitEmail);
  edtcompleteUnitFax = NewControl<QLineEdit>(required, "edtcompleteUnitFax");
  fields.Add(QStringLiteral("传真："), edtcompleteUnitFax);
  edtcompleteUnitZipCode = NewControl<QLineEdit>(required, "edtcompleteUnitZipCode");
  fields.Add(QStringLiteral("邮政编码："), edtcompleteUnitZipCode);
  mmocompleteUnitContribution = NewControl<QPlainTextEdit>(required, "mmocompleteUnitContribution");
  auto* requiredLayout = new QVBoxLayout(required);
  requiredLayout->addLayout(grid);
  requiredLayout->addWidget(
      NewMemoGroup(required, "GroupBox2",
                   QStringLiteral("对本项目技术创新和推广应用情况的贡献（限600字）"),
                   mmocompleteUnitContribution),
      1);

  Button1 = NewButton(this, "Button1", QStringLiteral("确定"));
  Button2 = NewButton(this, "Button2", QStringLiteral("取消"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(required, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  WatchMemoLimits(mmocompleteUnitContribution);
  connect(Button1, &QPushButton::clicked, this, &TFrmCompleteUnitInfoModify::AcceptRecord);
  connect(Button2, &QPushButton::clicked, this, &TFrmCompleteUnitInfoModify::CancelEntry);
}

int TFrmCompleteUnitInfoModify::SetBeforeWindowClose() {
  return RefuseFirstFailure({
      {IsEmpty(edtcompleteUnitName), "请填写单位名称"},
      {IsUnchosen(cbbcompleteUnitLocation), "请填写单位所在地"},
      {IsUnchosen(cbbcompleteUnitNature), "请填写单位性质"},
      {IsEmpty(edtcompleteUnitContactPerson), "请填写联系人"},
      {IsEmpty(edtcompleteUnitContactPhone), "请填写联系电话"},
      {IsEmpty(edtcompleteUnitMobilePhone), "请填写移动电话"},
      {IsEmpty(edtcompleteUnitOrganizationCode), "请填写组织机构代码"},
      {IsEmpty(edtcompleteUnitAddress), "请填写通讯地址"},
      {IsEmpty(edtcompleteUnitEmail), "请填写Email地址"},
      {IsEmpty(edtcompleteUnitFax), "请填写传真信息"},
      {IsEmpty(edtcompleteUnitZipCode), "请填写邮政编码"},
      {IsEmpty(mmocompleteUnitContribution), "请填写本项目对技术创新以及推广应用情况的贡献"},
  });
}

QString TFrmCompleteUnitInfoModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个完成单位信息，请重新填写");
}

}  // namespace qelm

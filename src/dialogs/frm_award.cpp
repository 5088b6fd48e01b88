#include "dialogs/frm_award.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/part_profile.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/code_tables.h"
#include "profile/text_rules.h"
#include "ui_frm_award.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

namespace {

const QString kOther = QStringLiteral("其它");
const QString kOtherMark = QStringLiteral("（其它）");

}  // namespace

// ---- list ----

TFrmAward::TFrmAward(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmAward ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvAward);
}

TFrmCustomLVModify* TFrmAward::Editor() { return EditorInstance<TfrmAwardModify>(); }

// ---- record editor ----

TfrmAwardModify::TfrmAwardModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("frmAwardModify"));
  setWindowTitle(QStringLiteral("添加/修改获奖情况"));
  resize(520, 330);

  auto* note = NewNote(this, QStringLiteral("以下内容均为必填内容，请您认真填写，谢谢  "));
  edtawardInfoItemName = NewControl<QLineEdit>(this, "edtawardInfoItemName");
  cbbawardInfoTypeName = NewControl<QComboBox>(this, "cbbawardInfoTypeName");
  cbbawardInfoTypeName->setMaxVisibleItems(35);
  edtawardInfoTypeNameExtra = NewControl<QLineEdit>(this, "edtawardInfoTypeNameExtra");
  edtawardInfoUnit = NewControl<QLineEdit>(this, "edtawardInfoUnit");
  edtawardInfoUnit->setReadOnly(true);
  edtawardInfoUnitExtra = NewControl<QLineEdit>(this, "edtawardInfoUnitExtra");
  edtawardInfoRank = NewControl<QLineEdit>(this, "edtawardInfoRank");
  DTPawardInfoItemDate = NewDatePicker(this, "DTPawardInfoItemDate");
  btnOk = NewButton(this, "btnOk", QStringLiteral("确定"));
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("取消"));
  LockExtras(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("获奖项目名称："), edtawardInfoItemName);
  form->addRow(QStringLiteral("奖项名称："), cbbawardInfoTypeName);
  form->addRow(QStringLiteral("奖项名称（补充）："), edtawardInfoTypeNameExtra);
  form->addRow(QStringLiteral("授奖部门："), edtawardInfoUnit);
  form->addRow(QStringLiteral("授奖部门（补充）："), edtawardInfoUnitExtra);
  form->addRow(QStringLiteral("奖励等级："), edtawardInfoRank);
  form->addRow(QStringLiteral("获奖时间："), DTPawardInfoItemDate);
  layout->addLayout(form);
  layout->addStretch();
  AddButtonRow(layout, {btnOk, btnCancel});

  connect(cbbawardInfoTypeName, &QComboBox::activated, this, &TfrmAwardModify::OnAwardChosen);
  connect(btnOk, &QPushButton::clicked, this, &TfrmAwardModify::AcceptRecord);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmAwardModify::CancelEntry);
}

void TfrmAwardModify::LockExtras(bool locked) {
  for (QLineEdit* extra : {edtawardInfoTypeNameExtra, edtawardInfoUnitExtra}) {
    extra->setReadOnly(locked);
    SetInfoTipLook(extra, locked);
  }
  if (FProfileStr.isEmpty()) return;
  // Typed texts get the mark appended, so they may use the limit less its length.
  try {
    const PartProfile profile(FProfileStr, FPartName);
    for (QLineEdit* extra : {edtawardInfoTypeNameExtra, edtawardInfoUnitExtra}) {
      const int limit = profile.CharLimitation(profile.ControlKey(extra->objectName()));
      if (limit > kOtherMark.size())
        extra->setToolTip(
            QStringLiteral("限填%1字").arg(locked ? limit : limit - kOtherMark.size()));
    }
  } catch (const std::exception& e) {
    WriteLog(lcDialogs(), QStringLiteral("TfrmAwardModify: ") + QString::fromUtf8(e.what()));
  }
}

void TfrmAwardModify::SetBeforeSetWindowData() {
  TFrmCustomLVModify::SetBeforeSetWindowData();
  LockExtras(true);
}

void TfrmAwardModify::OnAwardChosen(int index) {
  if (index < 0) return;
  const QString award = cbbawardInfoTypeName->itemText(index);
  const QString body =
      CodeTablesInForce().GetNameFromName(QStringLiteral("tTechAwardTypeAndUnit"), award);
  edtawardInfoUnit->setText(body);
  if (award == kOther) {
    LockExtras(false);
    edtawardInfoTypeNameExtra->clear();
    edtawardInfoUnitExtra->clear();
  } else {
    LockExtras(true);
    edtawardInfoUnitExtra->setText(body);
    edtawardInfoTypeNameExtra->setText(award);
  }
}

void TfrmAwardModify::SetAfterWindowShow() {
  if (edtawardInfoTypeNameExtra->text().contains(kOtherMark) &&
      edtawardInfoUnitExtra->text().contains(kOtherMark)) {
    SetCBBWithStr(cbbawardInfoTypeName, kOther);
    edtawardInfoUnit->setText(kOther);
    // The typed texts are the user's to change; OK marks them again.
    LockExtras(false);
    for (QLineEdit* extra : {edtawardInfoTypeNameExtra, edtawardInfoUnitExtra})
      extra->setText(QString(extra->text()).remove(kOtherMark));
    return;
  }
  cbbawardInfoTypeName->setCurrentIndex(cbbawardInfoTypeName->findText(
      TrimBlank(edtawardInfoTypeNameExtra->text()), Qt::MatchExactly | Qt::MatchCaseSensitive));
  edtawardInfoUnit->setText(edtawardInfoUnitExtra->text());
}

int TfrmAwardModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const int result = RefuseFirstFailure({
      {IsEmpty(edtawardInfoItemName), "请填写获奖项目名称"},
      {IsUnchosen(cbbawardInfoTypeName), "请选择奖项名称"},
      {IsEmpty(edtawardInfoTypeNameExtra), "请填写奖项名称（补充）信息"},
      {IsEmpty(edtawardInfoUnit), "请填写授奖部门名称"},
      {IsEmpty(edtawardInfoUnitExtra), "请选择授奖部门（补充）信息"},
      {IsEmpty(edtawardInfoRank), "请填写奖励级别信息"},
      {DTPawardInfoItemDate->date().year() > Ctx().AwardYear, "获奖时间不能超过当前年",
       DTPawardInfoItemDate},
  });
  if (result != 0) return result;
  if (cbbawardInfoTypeName->currentText() == kOther) {
    for (QLineEdit* extra : {edtawardInfoTypeNameExtra, edtawardInfoUnitExtra})
      if (!extra->text().contains(kOtherMark)) extra->setText(extra->text() + kOtherMark);
  }
  return 0;
}

QString TfrmAwardModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm

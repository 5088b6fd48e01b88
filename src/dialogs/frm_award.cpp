/*
 * Builds the award list dialog and its record editor, which pairs a code-table award with free
 * text. Choosing an award looks up its awarding body in the tTechAwardTypeAndUnit table and copies
 * the award and body into the two extra fields, which stay read-only; choosing 其它 clears and
 * unlocks them for typing. On OK the checks run in order and, for 其它, the mark is appended to both
 * extras. On reopening, SetAfterWindowShow finds the mark in both extras, selects 其它 again and
 * strips the mark so the user edits plain text.
 */
#include "dialogs/frm_award.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/part_profile.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/code_tables.h"
#include "profile/text_rules.h"
#include "ui_frm_award.h"
#include "ui_frm_award_modify.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qelm {

namespace {

// Compared exactly with the chosen combo text and with the current text on OK; only this entry
// unlocks the extra fields.
const QString kOther = QStringLiteral("其它");
// Appended to both extras on OK and searched for on reopening; a record counts as 其它 only when
// both extras contain it.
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

TfrmAwardModify::TfrmAwardModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmAwardModify>()) {
  ui_->setupUi(this);
  MakeDatePicker(ui_->DTPawardInfoItemDate);
  // The editor starts locked, so the extras follow the code table until 其它 is chosen.
  LockExtras(true);
  connect(ui_->cbbawardInfoTypeName, &QComboBox::activated, this, &TfrmAwardModify::OnAwardChosen);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TfrmAwardModify::AcceptRecord);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TfrmAwardModify::CancelEntry);
}

TfrmAwardModify::~TfrmAwardModify() = default;

void TfrmAwardModify::LockExtras(bool locked) {
  for (QLineEdit* extra : {ui_->edtawardInfoTypeNameExtra, ui_->edtawardInfoUnitExtra}) {
    extra->setReadOnly(locked);
    SetInfoTipLook(extra, locked);
  }
  // With no profile string no limits are known, and the tooltips are left as they are.
  if (FProfileStr.isEmpty()) return;
  // Typed texts get the mark appended, so they may use the limit less its length.
  try {
    const PartProfile profile(FProfileStr, FPartName);
    for (QLineEdit* extra : {ui_->edtawardInfoTypeNameExtra, ui_->edtawardInfoUnitExtra}) {
      // Example: the mark is four characters, so a limit of 20 shows 限填20字 when locked and 限填16字
      // when unlocked; a limit of 4 or less leaves the tooltip unchanged.
      const int limit = profile.CharLimitation(profile.ControlKey(extra->objectName()));
      if (limit > kOtherMark.size())
        extra->setToolTip(
            QStringLiteral("限填%1字").arg(locked ? limit : limit - kOtherMark.size()));
    }
  } catch (const std::exception& e) {
    // A profile that cannot be read is only logged; the read-only state set above still holds.
    WriteLog(lcDialogs(), QStringLiteral("TfrmAwardModify: ") + QString::fromUtf8(e.what()));
  }
}

void TfrmAwardModify::SetBeforeSetWindowData() {
  TFrmCustomLVModify::SetBeforeSetWindowData();
  // Relocking after the base step keeps an earlier 其它 record from leaving the extras editable.
  LockExtras(true);
}

void TfrmAwardModify::OnAwardChosen(int index) {
  // A negative index means no item, so nothing is filled.
  if (index < 0) return;
  const QString award = ui_->cbbawardInfoTypeName->itemText(index);
  const QString body =
      CodeTablesInForce().GetNameFromName(QStringLiteral("tTechAwardTypeAndUnit"), award);
  ui_->edtawardInfoUnit->setText(body);
  // For 其它 the extras are emptied for typing; otherwise they mirror the award and its table body,
  // so a table award is stored exactly as the table gives it.
  if (award == kOther) {
    LockExtras(false);
    ui_->edtawardInfoTypeNameExtra->clear();
    ui_->edtawardInfoUnitExtra->clear();
  } else {
    LockExtras(true);
    ui_->edtawardInfoUnitExtra->setText(body);
    ui_->edtawardInfoTypeNameExtra->setText(award);
  }
}

void TfrmAwardModify::SetAfterWindowShow() {
  // Both extras must carry the mark; a record with only one marked is treated as a table award.
  if (ui_->edtawardInfoTypeNameExtra->text().contains(kOtherMark) &&
      ui_->edtawardInfoUnitExtra->text().contains(kOtherMark)) {
    SetCBBWithStr(ui_->cbbawardInfoTypeName, kOther);
    ui_->edtawardInfoUnit->setText(kOther);
    // The typed texts are the user's to change; OK marks them again.
    LockExtras(false);
    for (QLineEdit* extra : {ui_->edtawardInfoTypeNameExtra, ui_->edtawardInfoUnitExtra})
      extra->setText(QString(extra->text()).remove(kOtherMark));
    return;
  }
  // A stored name not in the list gives findText -1, which leaves the combo with no current item.
  ui_->cbbawardInfoTypeName->setCurrentIndex(
      ui_->cbbawardInfoTypeName->findText(TrimBlank(ui_->edtawardInfoTypeNameExtra->text()),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive));
  // The visible body comes from the stored extra, not from a new table lookup.
  ui_->edtawardInfoUnit->setText(ui_->edtawardInfoUnitExtra->text());
}

int TfrmAwardModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const int result = RefuseFirstFailure({
      {IsEmpty(ui_->edtawardInfoItemName), "请填写获奖项目名称"},
      {IsUnchosen(ui_->cbbawardInfoTypeName), "请选择奖项名称"},
      {IsEmpty(ui_->edtawardInfoTypeNameExtra), "请填写奖项名称（补充）信息"},
      {IsEmpty(ui_->edtawardInfoUnit), "请填写授奖部门名称"},
      {IsEmpty(ui_->edtawardInfoUnitExtra), "请选择授奖部门（补充）信息"},
      {IsEmpty(ui_->edtawardInfoRank), "请填写奖励级别信息"},
      {ui_->DTPawardInfoItemDate->date().year() > Ctx().AwardYear, "获奖时间不能超过当前年",
       ui_->DTPawardInfoItemDate},
  });
  if (result != 0) return result;
  // The mark is added only after every check passes, and only to text that does not already carry
  // it, so a second OK does not add it twice.
  if (ui_->cbbawardInfoTypeName->currentText() == kOther) {
    for (QLineEdit* extra : {ui_->edtawardInfoTypeNameExtra, ui_->edtawardInfoUnitExtra})
      if (!extra->text().contains(kOtherMark)) extra->setText(extra->text() + kOtherMark);
  }
  return 0;
}

QString TfrmAwardModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm

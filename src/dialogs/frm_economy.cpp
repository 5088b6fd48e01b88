/*
 * Builds the economic benefit form: four year fields, and four money columns of four values each
 * with a total. Every change to a value recomputes its column's total, and the first real year
 * sets the label of the period before. On OK the two texts are checked first, then CheckYears, and
 * only then is every money value rewritten. The totals are derived, refreshed on show and after
 * each change.
 */
#include "dialogs/frm_economy.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "host/host_context.h"
#include "profile/text_rules.h"
#include "profile/value_rules.h"
#include "ui_frm_economy.h"

#include <QRegularExpressionValidator>

namespace qelm {

TFrmEconomy::TFrmEconomy(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmEconomy>()) {
  ui_->setupUi(this);
  const ::Ui::FrmEconomy& ui = *ui_;
  years_ = {ui.edteconomyBenefitInvestYear1Before, ui.edteconomyBenefitInvestYear1,
            ui.edteconomyBenefitInvestYear2, ui.edteconomyBenefitInvestYear3};
  columns_ = {{
      {{ui.edteconomyBenefitNewProfitBefore1, ui.edteconomyBenefitNewProfit1,
        ui.edteconomyBenefitNewProfit2, ui.edteconomyBenefitNewProfit3},
       ui.edteconomyBenefitTotalProfit},
      {{ui.edteconomyBenefitNewTaxBefore1, ui.edteconomyBenefitNewTax1, ui.edteconomyBenefitNewTax2,
        ui.edteconomyBenefitNewTax3},
       ui.edteconomyBenefitTotalTax},
      {{ui.edteconomyBenefitNewForexBefore1, ui.edteconomyBenefitNewForex1,
        ui.edteconomyBenefitNewForex2, ui.edteconomyBenefitNewForex3},
       ui.edteconomyBenefitTotalForex},
      {{ui.edteconomyBenefitTotalUnderrunBefore1, ui.edteconomyBenefitTotalUnderrun1,
        ui.edteconomyBenefitTotalUnderrun2, ui.edteconomyBenefitTotalUnderrun3},
       ui.edteconomyBenefitTotalUnderrun},
  }};

  // All four year fields and each total get the info-tip look; only the three real years get the
  // digits-only validator.
  for (QLineEdit* year : years_) SetInfoTipLook(year, true);
  for (std::size_t i = 1; i < years_.size(); ++i)
    years_[i]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), years_[i]));
  // Only the first real year drives the label; e.g. 2019 gives 2018年及以前.
  connect(years_[1], &QLineEdit::textChanged, this, &TFrmEconomy::ShowPeriodBefore);

  for (std::size_t c = 0; c < columns_.size(); ++c) {
    for (QLineEdit* value : columns_[c].values) {
      // c is captured by value, so each lambda keeps its own column index after the loop ends.
      connect(value, &QLineEdit::textChanged, this, [this, c] { CalTotal(columns_[c]); });
      // The total is computed again after MyOnEditExit, because the exit step may rewrite the
      // value's text.
      connect(value, &QLineEdit::editingFinished, this, [this, c, value] {
        MyOnEditExit(value);
        CalTotal(columns_[c]);
      });
    }
    SetInfoTipLook(columns_[c].total, true);
  }

  WatchMemoLimits(ui.mmoeconomyBenefitCalulationPrinciple);
  WatchMemoLimits(ui.mmoeconomyBenefitSocialBenefit);
  connect(ui.Button1, &QPushButton::clicked, this, &TFrmEconomy::AcceptAndSave);
  connect(ui.Button2, &QPushButton::clicked, this, &TFrmEconomy::CancelEntry);
}

TFrmEconomy::~TFrmEconomy() = default;

void TFrmEconomy::CalTotal(const Column& column) {
  QStringList amounts;
  for (const QLineEdit* value : column.values) amounts << value->text();
  column.total->setText(rules::SumOfAmounts(amounts));
}

void TFrmEconomy::ShowPeriodBefore() {
  const QString first = years_[1]->text();
  // Only a four-character year yields a label; shorter or longer text blanks it. The digits-only
  // validator lets toInt read a four-character text.
  years_[0]->setText(first.size() == 4
                         ? QString::number(first.toInt() - 1) + QStringLiteral("年及以前")
                         : QString());
}

void TFrmEconomy::SetAfterWindowShow() {
  // Totals are not stored with the record, so they are rebuilt from the values read.
  for (const Column& column : columns_) CalTotal(column);
}

// MyOnEditKeyPress can set the key to 0 to reject it; only keys it lets through reach the base
// length limit.
void TFrmEconomy::MyEditKeyPressLimitation(QLineEdit* sender, char16_t& key) {
  MyOnEditKeyPress(sender, key);
  if (key != 0) TKVXSingleFrmInfo::MyEditKeyPressLimitation(sender, key);
}

int TFrmEconomy::CheckYears() const {
  // previous 0 marks the first year, which has no predecessor to follow.
  int previous = 0;
  bool consecutive = true;
  for (std::size_t i = 1; i < years_.size(); ++i) {
    const QString text = TrimBlank(years_[i]->text());
    bool ok = false;
    const int year = text.toInt(&ok);
    // E.g. 2019, 2020, 2021 stays true; 2019, 2021 or a three-digit year makes it false, and since
    // the flag is only ANDed it stays false afterwards.
    consecutive = consecutive && ok && text.size() == 4 && (previous == 0 || year == previous + 1);
    // After the loop previous holds the third year, which the award-year check uses.
    previous = year;
  }
  // Empty years are reported before the sequence, so a missing year is not shown as a broken
  // sequence.
  return RefuseFirstFailure({
      {IsEmpty(years_[1]), "请填写年份信息"},
      {IsEmpty(years_[2]), "请填写年份信息"},
      {IsEmpty(years_[3]), "请填写年份信息"},
      {!consecutive, "年份填写有明显错误，请填写连续的三个年份", years_[1]},
      {previous > Ctx().AwardYear, "年份不能超过当前年", years_[3]},
  });
}

int TFrmEconomy::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  const int result = RefuseFirstFailure({
      {IsEmpty(ui_->mmoeconomyBenefitCalulationPrinciple), "请填写计算依据信息"},
      {IsEmpty(ui_->mmoeconomyBenefitSocialBenefit), "请填写社会效益"},
  });
  // Because of the short-circuit, CheckYears runs only when both texts pass, so only one message
  // is shown; either failure returns -1.
  if (result != 0 || CheckYears() != 0) return -1;
  for (const Column& column : columns_)
    for (QLineEdit* value : column.values)
      // An empty amount is 0; any other is written in the general number
      // format with all its digits (12.50 gives 12.5), or left for the
      // rulebook to refuse.
      if (IsBlank(value->text()))
        value->setText(QStringLiteral("0"));
      else if (const auto literal = rules::NumberLiteral(value->text(), true, 2))
        value->setText(rules::GeneralNumberText(*literal));
  return 0;
}

}  // namespace qelm

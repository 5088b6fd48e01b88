#include "dialogs/frm_economy.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "host/host_context.h"
#include "profile/text_rules.h"
#include "profile/value_rules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qelm {

namespace {

struct ColumnNames {
  const char* caption;
  std::array<const char*, 4> values;
  const char* total;
};

const ColumnNames kColumns[] = {
    {"新增利润",
     {"edteconomyBenefitNewProfitBefore1", "edteconomyBenefitNewProfit1",
      "edteconomyBenefitNewProfit2", "edteconomyBenefitNewProfit3"},
     "edteconomyBenefitTotalProfit"},
    {"新增税收",
     {"edteconomyBenefitNewTaxBefore1", "edteconomyBenefitNewTax1", "edteconomyBenefitNewTax2",
      "edteconomyBenefitNewTax3"},
     "edteconomyBenefitTotalTax"},
    {"创收外汇（美元）",
     {"edteconomyBenefitNewForexBefore1", "edteconomyBenefitNewForex1",
      "edteconomyBenefitNewForex2", "edteconomyBenefitNewForex3"},
     "edteconomyBenefitTotalForex"},
    {"节支总额",
     {"edteconomyBenefitTotalUnderrunBefore1", "edteconomyBenefitTotalUnderrun1",
      "edteconomyBenefitTotalUnderrun2", "edteconomyBenefitTotalUnderrun3"},
     "edteconomyBenefitTotalUnderrun"},
};

const std::array<const char*, 4> kYears = {
    "edteconomyBenefitInvestYear1Before", "edteconomyBenefitInvestYear1",
    "edteconomyBenefitInvestYear2", "edteconomyBenefitInvestYear3"};

QPlainTextEdit* NewMemo(QWidget* form, QBoxLayout* layout, const char* boxName, const char* name,
                        const QString& caption) {
  auto* box = new QGroupBox(caption, form);
  box->setObjectName(QLatin1String(boxName));
  auto* memo = NewControl<QPlainTextEdit>(box, name);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  (new QVBoxLayout(box))->addWidget(memo);
  layout->addWidget(box);
  return memo;
}

}  // namespace

TFrmEconomy::TFrmEconomy(QWidget* owner) : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmEconomy"));
  setWindowTitle(QStringLiteral("经济效益填写"));
  resize(760, 560);

  auto* layout = new QVBoxLayout(this);
  auto* notes = new QHBoxLayout;
  notes->addWidget(NewNote(this, QStringLiteral("单位：万元 "), true));
  notes->addStretch();
  notes->addWidget(NewNote(this, QStringLiteral("请注意：小数位数为两位"), true));
  layout->addLayout(notes);

  auto* grid = new QHBoxLayout;
  layout->addLayout(grid);
  // The group boxes are named so that the controls inside them take part in
  // the exchange with the document.
  auto* yearBox = new QGroupBox(QStringLiteral("年份"), this);
  yearBox->setObjectName(QStringLiteral("GroupBox1"));
  auto* yearLayout = new QVBoxLayout(yearBox);
  for (std::size_t i = 0; i < years_.size(); ++i) {
    years_[i] = NewControl<QLineEdit>(yearBox, kYears[i]);
    SetInfoTipLook(years_[i], true);
    yearLayout->addWidget(years_[i]);
  }
  years_[0]->setReadOnly(true);
  for (std::size_t i = 1; i < years_.size(); ++i)
    years_[i]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), years_[i]));
  yearLayout->addWidget(new QLabel(QStringLiteral("累计："), yearBox));
  grid->addWidget(yearBox);
  connect(years_[1], &QLineEdit::textChanged, this, &TFrmEconomy::ShowPeriodBefore);

  for (std::size_t c = 0; c < columns_.size(); ++c) {
    auto* box = new QGroupBox(QString::fromUtf8(kColumns[c].caption), this);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(c + 2));
    auto* boxLayout = new QVBoxLayout(box);
    Column& column = columns_[c];
    for (std::size_t i = 0; i < column.values.size(); ++i) {
      QLineEdit* value = NewControl<QLineEdit>(box, kColumns[c].values[i]);
      column.values[i] = value;
      boxLayout->addWidget(value);
      connect(value, &QLineEdit::textChanged, this, [this, c] { CalTotal(columns_[c]); });
      connect(value, &QLineEdit::editingFinished, this, [this, c, value] {
        MyOnEditExit(value);
        CalTotal(columns_[c]);
      });
    }
    column.total = NewControl<QLineEdit>(box, kColumns[c].total);
    column.total->setReadOnly(true);
    SetInfoTipLook(column.total, true);
    boxLayout->addWidget(column.total);
    grid->addWidget(box);
  }

  auto* texts = new QHBoxLayout;
  layout->addLayout(texts);
  mmoeconomyBenefitCalulationPrinciple =
      NewMemo(this, texts, "GroupBox6", "mmoeconomyBenefitCalulationPrinciple",
              QStringLiteral("各栏目计算依据（限200字）"));
  mmoeconomyBenefitSocialBenefit =
      NewMemo(this, texts, "GroupBox7", "mmoeconomyBenefitSocialBenefit",
              QStringLiteral("社会效益（限200字）"));

  Button1 = NewButton(this, "Button1", QStringLiteral("确定"));
  Button2 = NewButton(this, "Button2", QStringLiteral("取消"));
  btnHelp = NewButton(this, "btnHelp", QStringLiteral("帮助"));
  btnHelp->hide();
  AddButtonRow(layout, {Button1, Button2, btnHelp});

  WatchMemoLimits(mmoeconomyBenefitCalulationPrinciple);
  WatchMemoLimits(mmoeconomyBenefitSocialBenefit);
  connect(Button1, &QPushButton::clicked, this, &TFrmEconomy::AcceptAndSave);
  connect(Button2, &QPushButton::clicked, this, &TFrmEconomy::CancelEntry);
}

void TFrmEconomy::CalTotal(const Column& column) {
  QStringList amounts;
  for (const QLineEdit* value : column.values) amounts << value->text();
  column.total->setText(rules::SumOfAmounts(amounts));
}

void TFrmEconomy::ShowPeriodBefore() {
  const QString first = years_[1]->text();
  years_[0]->setText(first.size() == 4
                         ? QString::number(first.toInt() - 1) + QStringLiteral("年及以前")
                         : QString());
}

void TFrmEconomy::SetAfterWindowShow() {
  for (const Column& column : columns_) CalTotal(column);
}

void TFrmEconomy::MyEditKeyPressLimitation(QLineEdit* sender, char16_t& key) {
  MyOnEditKeyPress(sender, key);
  if (key != 0) TKVXSingleFrmInfo::MyEditKeyPressLimitation(sender, key);
}

int TFrmEconomy::CheckYears() const {
  int previous = 0;
  bool consecutive = true;
  for (std::size_t i = 1; i < years_.size(); ++i) {
    const QString text = TrimBlank(years_[i]->text());
    bool ok = false;
    const int year = text.toInt(&ok);
    consecutive = consecutive && ok && text.size() == 4 && (previous == 0 || year == previous + 1);
    previous = year;
  }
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
      {IsEmpty(mmoeconomyBenefitCalulationPrinciple), "请填写计算依据信息"},
      {IsEmpty(mmoeconomyBenefitSocialBenefit), "请填写社会效益"},
  });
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

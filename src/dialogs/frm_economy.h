// TFrmEconomy: the economic benefits, a small spreadsheet of new profit, new
// tax, foreign exchange earned and total savings for the period before the
// first year and for three years, each column with its total, and the two
// texts behind the figures. Money fields admit digits, one "." and a leading
// "-" (a loss), keep two decimals when left, and are written in the general
// number format on OK. Its layout is frm_economy.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class FrmEconomy;
}

namespace qelm {

class TFrmEconomy : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmEconomy(QWidget* owner = nullptr);
  ~TFrmEconomy() override;

  // The totals recomputed from the values read.
  void SetAfterWindowShow() override;
  // Base step; unless cancelling: both texts required, the three years
  // consecutive and not after the award year, then every money field
  // rewritten in the general number format (an empty one as 0).
  int SetBeforeWindowClose() override;
  // Every limited field of this dialog gets the money filter before the
  // length limit.
  void MyEditKeyPressLimitation(QLineEdit* sender, char16_t& key) override;

 private:
  // One money column: the period before, the three years, and the total.
  struct Column {
    std::array<QLineEdit*, 4> values{};
    QLineEdit* total = nullptr;
  };
  // total := before + year 1 + year 2 + year 3, each read leniently.
  static void CalTotal(const Column& column);
  // The period before the first year, named after it.
  void ShowPeriodBefore();
  int CheckYears() const;

  std::array<QLineEdit*, 4> years_{};  // the period before, then the three years
  std::array<Column, 4> columns_{};    // profit, tax, foreign exchange, savings
  std::unique_ptr<::Ui::FrmEconomy> ui_;
};

}  // namespace qelm

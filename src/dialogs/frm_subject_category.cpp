/*
 * Two dialogs work together here. TFrmSubjectCategory keeps the list of at most kMostCategories
 * rows; its Add button opens TFrmSCSelection modally, passes it the codes already listed, and
 * appends whatever the picker accepted. The picker is a cascade: activating level one refills
 * level two from the code table and empties level three, and activating level two refills level
 * three. Save writes the list to the document through the base SaveFrmInfoToWord and closes only
 * on success.
 */
#include "dialogs/frm_subject_category.h"

#include "dialogs/custom_lv.h"
#include "dialogs/form_exchange.h"
#include "host/ui_service.h"
#include "profile/code_tables.h"
#include "profile/text_rules.h"
#include "ui_frm_sc_selection.h"
#include "ui_frm_subject_category.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace qelm {

namespace {

const QString kTable = QStringLiteral("tSubjectCategory");
// The row limit is enforced in OnAdd before the picker opens, so the picker itself never has to
// check it.
const int kMostCategories = 3;

// The code of a "code-name" text.
QString CodeOf(const QString& text) { return text.section(u'-', 0, 0); }

}  // namespace

// ---- picker ----

TFrmSCSelection::TFrmSCSelection(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmSCSelection>()) {
  ui_->setupUi(this);
  // Level three is emptied because its entries belong to the previous level-two choice.
  connect(ui_->cbbSCOne, &QComboBox::activated, this, [this] {
    FillSubjectCategoryLevel(ui_->cbbSCTwo, CodeOf(ui_->cbbSCOne->currentText()));
    ui_->cbbSCThree->clear();
  });
  connect(ui_->cbbSCTwo, &QComboBox::activated, this, [this] {
    FillSubjectCategoryLevel(ui_->cbbSCThree, CodeOf(ui_->cbbSCTwo->currentText()));
  });
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmSCSelection::OnOk);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TFrmSCSelection::reject);

  // The top level is read with the parent code "0".
  FillSubjectCategoryLevel(ui_->cbbSCOne, QStringLiteral("0"));
}

TFrmSCSelection::~TFrmSCSelection() = default;

void TFrmSCSelection::setSCSelected(const QStringList& tmpLstSCSlected) {
  lstSCSelected = tmpLstSCSlected;
}

void TFrmSCSelection::FillSubjectCategoryLevel(QComboBox* combo, const QString& parentCode) {
  QStringList items;
  CodeTablesInForce().GetMultiLevelLstResult(kTable, parentCode, items);
  items.sort();
  combo->clear();
  combo->addItems(items);
  // Nothing is preselected, so an untouched level reads as empty in GetLevelSelection and the user
  // has to choose.
  combo->setCurrentIndex(-1);
}

QString TFrmSCSelection::GetLevelSelection(const QComboBox* combo) const {
  // "-1" marks a level with no entries, as opposed to an empty string for a level that has entries
  // but no choice.
  if (combo->count() == 0) return QStringLiteral("-1");
  return combo->currentIndex() < 0 ? QString() : combo->currentText();
}

QString TFrmSCSelection::GetMostPreciseSelection() const {
  // Level three is asked first, then level two, then level one. For example, if level three offers
  // entries but none is chosen, the empty string is returned and OnOk refuses; if level three is
  // empty, it answers "-1" and level two decides.
  for (const QComboBox* level : {ui_->cbbSCThree, ui_->cbbSCTwo}) {
    const QString choice = GetLevelSelection(level);
    if (choice != QLatin1String("-1")) return choice;
  }
  return GetLevelSelection(ui_->cbbSCOne);
}

bool TFrmSCSelection::IsSubjectCategorySelected(const QString& text,
                                                const QStringList& list) const {
  // Only the code is compared, so "110-数学" is refused when "110" is already listed; the list
  // passes codes taken from column 0.
  return list.contains(CodeOf(text));
}

void TFrmSCSelection::OnOk() {
  const QString choice = TrimBlank(GetMostPreciseSelection());
  if (choice.isEmpty()) {
    Ui().Message(QStringLiteral("请选择最精确的学科分类，谢谢"));
    return;
  }
  if (IsSubjectCategorySelected(choice, lstSCSelected)) {
    Ui().Message(QStringLiteral("本学科分类已经选过，请重新选择"));
    return;
  }
  // The choice is stored only on acceptance, so a cancelled picker leaves GetSCSelected empty,
  // which AddSubjectCategoryRow ignores.
  strSCSelection = choice;
  accept();
}

// ---- list ----

TFrmSubjectCategory::TFrmSubjectCategory(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmSubjectCategory>()) {
  ui_->setupUi(this);
  PrepareReportListView(ui_->LvvSubjectCategoryInfo);
  connect(ui_->btnAdd, &QPushButton::clicked, this, &TFrmSubjectCategory::OnAdd);
  connect(ui_->btnDelete, &QPushButton::clicked, this, &TFrmSubjectCategory::OnDelete);
  connect(ui_->btnMoveUp, &QPushButton::clicked, this,
          [this] { MoveListViewItem(ui_->LvvSubjectCategoryInfo, -1); });
  connect(ui_->Button1, &QPushButton::clicked, this,
          [this] { MoveListViewItem(ui_->LvvSubjectCategoryInfo, 1); });
  connect(ui_->btnSave, &QPushButton::clicked, this, [this] {
    // The dialog closes only when saving returns 0; on -1 it stays open with its rows.
    if (SaveFrmInfoToWord(FnTag) == 0) accept();
  });
}

TFrmSubjectCategory::~TFrmSubjectCategory() = default;

void TFrmSubjectCategory::SetAfterWindowShow() {
  // The offer is made only when the list is empty.
  if (ui_->LvvSubjectCategoryInfo->topLevelItemCount() == 0 &&
      Ui().Question(QStringLiteral("当前没有填写学科代码，希望现在填么？"),
                    QStringLiteral("快捷填写提示")))
    OnAdd();
}

void TFrmSubjectCategory::OnAdd() {
  if (ui_->LvvSubjectCategoryInfo->topLevelItemCount() >= kMostCategories) {
    Ui().Message(QStringLiteral("现在已经有三个学科代码了，您不需要再增加了"));
    return;
  }
  // The picker lives until the end of OnAdd, so its choice can still be read after RunModal
  // returns.
  auto picker = std::make_unique<TFrmSCSelection>(this);
  QStringList codes;
  for (int i = 0; i < ui_->LvvSubjectCategoryInfo->topLevelItemCount(); ++i)
    codes << ui_->LvvSubjectCategoryInfo->topLevelItem(i)->text(0);
  picker->setSCSelected(codes);
  Ui().RunModal(picker.get());
  AddSubjectCategoryRow(picker->GetSCSelected());
}

void TFrmSubjectCategory::AddSubjectCategoryRow(const QString& text) {
  if (IsBlank(text)) return;
  // The name follows the first "-": a name may hold one of its own (Kac-Moody代数).
  const int dash = text.indexOf(u'-');
  // Example: "110-数学" gives the row "110" and "数学". Without a dash, left(-1) keeps the whole text
  // as the code and the name is empty.
  new QTreeWidgetItem(ui_->LvvSubjectCategoryInfo,
                      {text.left(dash), dash < 0 ? QString() : text.mid(dash + 1)});
}

void TFrmSubjectCategory::OnDelete() {
  QTreeWidgetItem* row = SelectedRow(ui_->LvvSubjectCategoryInfo);
  if (!row) {
    Ui().Message(QStringLiteral("请先选中要删除的学科代码"));
    return;
  }
  // Deleting the item also removes it from the tree widget.
  delete row;
}

}  // namespace qelm

/*
 * Implements a list dialog that keeps a part's entries as the rows of a tree widget, and a record
 * editor that adds or changes one row. TFrmCustomLVInfo connects the layout's named buttons to
 * add, modify, delete, delete all, move and save. Add and modify go through AddOrModifyLVInfo,
 * which binds a TFrmCustomLVModify to the list and the row. While the editor is open, the list's
 * other buttons are disabled. The editor checks its fields and duplicates when accepted, then
 * writes the values into a new or the remembered row on close, renumbers, and enables the list's
 * buttons again.
 */
#include "dialogs/custom_lv.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/form_exchange.h"
#include "dialogs/part_profile.h"
#include "dialogs/profile_dates.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/text_rules.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <stdexcept>
#include <string>

namespace qelm {

namespace {

const QString kSelectFirst = QStringLiteral("请首先选择要修改的信息");

// A standard button of a list dialog's layout, found by its name.
QPushButton* LayoutButton(QWidget* form, const char* name) {
  // findChild searches all descendants by object name. A layout without one of the expected
  // buttons fails here, at set-up, with std::logic_error.
  auto* button = form->findChild<QPushButton*>(QLatin1String(name));
  if (!button)
    throw std::logic_error(std::string("the list dialog's layout has no button ") + name);
  return button;
}

}  // namespace

void PrepareReportListView(QTreeWidget* listView) {
  listView->setRootIsDecorated(false);
  listView->setSelectionMode(QAbstractItemView::SingleSelection);
  listView->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView->setAllColumnsShowFocus(true);
  listView->setUniformRowHeights(true);
  // A style sheet for the items also decides how a selected row is painted:
  // dark text on a clear blue, in an active and an inactive window alike.
  listView->setStyleSheet(
      QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"
                     "QTreeView::item:selected { background-color: #9cc3ee; color: #000000; }"));
  // The layout gives the columns' widths in order; 0 leaves a column as it comes.
  const QStringList widths =
      listView->property("columnWidths").toString().split(u',', Qt::SkipEmptyParts);
  for (int c = 0; c < widths.size(); ++c)
    if (const int width = widths[c].trimmed().toInt(); width > 0)
      listView->header()->resizeSection(c, width);
}

// ---- list dialog ----

TFrmCustomLVInfo::TFrmCustomLVInfo(QWidget* owner) : TKVXSingleFrmInfo(owner) {}

void TFrmCustomLVInfo::SetUpListDialog(QTreeWidget* listView) {
  // listView_ must be set before the handlers below run, because the lambdas read it rather than
  // the parameter.
  listView_ = listView;
  PrepareReportListView(listView);

  connect(LayoutButton(this, "btnAdd"), &QPushButton::clicked, this, &TFrmCustomLVInfo::OnAdd);
  connect(LayoutButton(this, "btnModify"), &QPushButton::clicked, this,
          &TFrmCustomLVInfo::OnModify);
  connect(listView, &QTreeWidget::itemDoubleClicked, this, &TFrmCustomLVInfo::OnModify);
  // Deleting and moving renumber afterwards, so the order column reads 1..n in row order; deleting
  // all leaves no rows to number.
  connect(LayoutButton(this, "btnDelete"), &QPushButton::clicked, this, [this] {
    LVItemDelete(listView_);
    Renumber();
  });
  connect(LayoutButton(this, "btnDeleteAll"), &QPushButton::clicked, this,
          [this] { LVDelete(listView_); });
  connect(LayoutButton(this, "btnMoveUp"), &QPushButton::clicked, this, [this] {
    MoveLVItem(listView_, -1);
    Renumber();
  });
  connect(LayoutButton(this, "btnMoveDown"), &QPushButton::clicked, this, [this] {
    MoveLVItem(listView_, 1);
    Renumber();
  });
  connect(LayoutButton(this, "btnSave"), &QPushButton::clicked, this, [this] {
    // The dialog closes only when saving returns 0; any other result keeps it open.
    if (SaveFrmInfoToWord(FnTag) == 0) accept();
  });
}

void TFrmCustomLVInfo::Renumber() {
  // OrderColumn is 1-based, and 0 means the list has no order column.
  if (OrderColumn() > 0) AdjustOrderInfoInLV(listView_, OrderColumn());
}

bool TFrmCustomLVInfo::CanAddEntry() {
  int nMax = 0;
  // The maxLines check runs only when rowLimitMessage_ is set; its %1 receives nMax.
  if (!rowLimitMessage_.isEmpty() && !CheckMultiLimted(listView_, nMax)) {
    Ui().Message(rowLimitMessage_.arg(nMax));
    return false;
  }
  // The part's table in the nomination holds one or two pages of rows, so
  // only 2 x RowNumPerPage - 1 entries can be written; more would be lost.
  const rules::PartModel* part = PartProfile(FProfileStr, FPartName).Model();
  const int perPage = part ? part->rowNumPerPage : 0;
  // The page capacity counts only for a part with maxRows below 1 and a positive rowNumPerPage.
  // Example: with rowNumPerPage 10 the capacity is 19, so the 20th entry is refused.
  if (!part || part->maxRows >= 1 || perPage <= 0) return true;
  const int capacity = 2 * perPage - 1;
  if (listView_->topLevelItemCount() < capacity) return true;
  Ui().Message(QStringLiteral("推荐书中的这个表格最多只能填写%1项，现在已经填满，不能再新增了")
                   .arg(capacity));
  return false;
}

void TFrmCustomLVInfo::OnAdd() {
  if (!CanAddEntry()) return;
  AddOrModifyLVInfo(Editor(), this, listView_, 0);
  // Every button but btnAdd and btnHelp is disabled while the editor is open; OnWindowClose
  // enables them again.
  EnableBtns(this, false, QStringLiteral("btnAdd"));
}

void TFrmCustomLVInfo::OnModify() {
  if (!SelectedRow(listView_)) {
    Ui().Message(kSelectFirst);
    return;
  }
  TFrmCustomLVModify* editor = Editor();
  AddOrModifyLVInfo(editor, this, listView_, 1);
  // Runs after the editor has been filled with the selected row's values.
  editor->SetAfterWindowShow();
  EnableBtns(this, false, QStringLiteral("btnModify"));
}

int TFrmCustomLVInfo::AddOrModifyLVInfo(TFrmCustomLVModify* aFrm, TFrmCustomLVInfo* aFrmSelf,
                                        QTreeWidget* LVInfo, int nTag) {
  // The editor belongs to the list dialog that opens it, so it stays above it.
  if (aFrm->parentWidget() != aFrmSelf) aFrm->setParent(aFrmSelf, aFrm->windowFlags());
  aFrm->SetFrmToSet(aFrmSelf, LVInfo, nTag, FPartName);
  aFrm->SetBeforeSetWindowData();
  // -1 marks an addition. A modification stores the selected row's index, which OnWindowClose
  // writes back to.
  aFrm->row_ = -1;
  if (nTag == 1) {
    QTreeWidgetItem* row = SelectedRow(LVInfo);
    aFrm->row_ = LVInfo->indexOfTopLevelItem(row);
    PartList list;
    GetStringListFromLVRow(list, row, FPartName, LVInfo);
    // A DateConversionError is logged and the editor still opens with the values it could show.
    try {
      aFrm->SetFrmWithStringList(list, FPartName, -1);
    } catch (const DateConversionError& e) {
      // A value the editor cannot show (a date that is none) is left out;
      // the person sees the rest and can mend it.
      WriteLog(lcDialogs(), QStringLiteral("in AddOrModifyLVInfo: ") + QString::fromUtf8(e.what()));
    }
  }
  // FbCancel stays true until AcceptRecord clears it, so closing the editor any other way leaves
  // the list unchanged.
  aFrm->FbCancel = true;
  aFrm->show();
  aFrm->raise();
  aFrm->activateWindow();
  return 0;
}

// Writes 1..n into column nColumn-1; both paths return -1. Example: nColumn 1 and three rows put
// 1, 2 and 3 in column 0.
int TFrmCustomLVInfo::AdjustOrderInfoInLV(QTreeWidget* LVInfo, int nColumn) {
  if (nColumn <= 0) return -1;
  for (int i = 0; i < LVInfo->topLevelItemCount(); ++i)
    LVInfo->topLevelItem(i)->setText(nColumn - 1, QString::number(i + 1));
  return -1;
}

void TFrmCustomLVInfo::EnableBtns(TFrmCustomLVInfo* aFrm, bool bEnabled,
                                  const QString& strSelfName) {
  if (!aFrm) return;
  for (QPushButton* button : aFrm->findChildren<QPushButton*>()) {
    // findChildren also finds the record editor's buttons, because the editor is a child widget;
    // the window() test skips them.
    if (button->window() != aFrm) continue;  // the record editor's own
    const QString name = button->objectName();
    if (name == QLatin1String("btnHelp") || (!strSelfName.isEmpty() && name == strSelfName))
      continue;
    button->setEnabled(bEnabled);
  }
}

// Returns 1 and selects the first matching row, 0 when no row matches, and -1 when a unique key's
// caption has no column. With unique keys, only those keys are compared, against the trimmed cell
// text. Without them, every column is compared by its header's stem against the untrimmed text.
int TFrmCustomLVInfo::IsExistLVInfo(QTreeWidget* lvToJudge, const PartList& lstToJudge) {
  const PartProfile profile(Ctx().ProfileInfoStr, FPartName);
  const auto mapping = profile.UniqueMapping();
  for (int r = 0; r < lvToJudge->topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = lvToJudge->topLevelItem(r);
    bool same = true;
    if (!mapping.empty()) {
      for (const auto& [caption, key] : mapping) {
        const int c = GetLVColumnIndex(lvToJudge, caption);
        if (c < 0) {
          WriteLog(lcDialogs(), QStringLiteral("in IsExistLVInfo,can not find ") + caption);
          return -1;
        }
        if (lstToJudge.value(key) != TrimBlank(row->text(c))) {
          same = false;
          break;
        }
      }
    } else {
      const int columns = lvToJudge->columnCount();
      for (int c = 0; c < columns && same; ++c) {
        const QString stem = profile.ColumnStem(lvToJudge->headerItem()->text(c));
        same = lstToJudge.value(stem) == row->text(c);
      }
      // A list with fewer than two columns never counts as a match.
      same = same && columns >= 2;
    }
    if (same) {
      SelectRow(lvToJudge, row);
      return 1;
    }
  }
  return 0;
}

int TFrmCustomLVInfo::LVDelete(QTreeWidget* LVInfo) {
  LVInfo->clear();
  return 0;
}

int TFrmCustomLVInfo::LVItemDelete(QTreeWidget* LVInfo) {
  QTreeWidgetItem* row = SelectedRow(LVInfo);
  if (!row) {
    Ui().Message(kSelectFirst);
    return 0;
  }
  // Deleting the item also takes it out of the tree widget.
  delete row;
  return 0;
}

void TFrmCustomLVInfo::MoveLVItem(QTreeWidget* lvToMove, int nDirection) {
  MoveListViewItem(lvToMove, nDirection);
}

// An nMax of 0, for an unknown part or a maxLines of 0, means no limit. Example: with maxLines 5
// and 5 rows the check fails and nMax is 5.
bool TFrmCustomLVInfo::CheckMultiLimted(QTreeWidget* LVInfo, int& nMax) {
  const rules::PartModel* part = PartProfile(Ctx().ProfileInfoStr, FPartName).Model();
  nMax = part ? part->maxLines : 0;
  return nMax == 0 || LVInfo->topLevelItemCount() < nMax;
}

// ---- record editor ----

TFrmCustomLVModify::TFrmCustomLVModify(QWidget* owner) : TKVXSingleFrmInfo(owner) {}

int TFrmCustomLVModify::SetFrmToSet(TFrmCustomLVInfo* aFrm, QTreeWidget* aLVInfo, int nTag,
                                    const QString& strPartName) {
  FFrm = aFrm;
  FLvInfo = aLVInfo;
  FnTag = nTag;
  FPartName = strPartName;
  // The editor uses the list dialog's profile text, and the host context's only without a list
  // dialog.
  FProfileStr = aFrm ? aFrm->FProfileStr : Ctx().ProfileInfoStr;
  return 0;
}

void TFrmCustomLVModify::AcceptRecord() {
  // The checks run in this order: unstorable text, then SetBeforeWindowClose returning -1, then a
  // duplicate. The first refusal returns with FbCancel still true and the editor open.
  if (RefuseUnstorableText() || SetBeforeWindowClose() == -1 || RefuseDuplicate()) return;
  FbCancel = false;
  accept();
}

bool TFrmCustomLVModify::RefuseDuplicate() {
  // Only additions (FnTag 0) are checked, so a modified row is not refused for matching itself.
  if (FnTag != 0 || !FFrm || !FLvInfo) return false;
  PartList list;
  GetStringListFromFrm(list, FPartName);
  if (FFrm->IsExistLVInfo(FLvInfo, list) != 1) return false;
  Ui().Message(DuplicateMessage());
  if (QWidget* field = UniqueField())
    FocusFieldAtFault(field);
  else
    FocusFirstField();
  return true;
}

QWidget* TFrmCustomLVModify::UniqueField() {
  const PartProfile profile(FProfileStr, FPartName);
  const auto mapping = profile.UniqueMapping();
  if (mapping.empty()) return nullptr;
  // Focus goes to the field whose control key is the first unique key; without unique keys,
  // nullptr sends focus to the first field.
  for (QWidget* w : FormComponents(this))
    if (profile.ControlKey(w->objectName()) == mapping.front().second) return w;
  return nullptr;
}

void TFrmCustomLVModify::OnWindowClose() {
  const auto enableList = [this] {
    if (FFrm) FFrm->EnableBtns(FFrm, true, QString());
  };
  // A cancelled or unbound editor writes nothing, but still enables the list's buttons.
  if (FbCancel || !FFrm || !FLvInfo) {
    enableList();
    return;
  }
  PartList list;
  GetStringListFromFrm(list, FPartName);
  QTreeWidgetItem* row = nullptr;
  // An addition appends a new row. A modification rewrites the remembered index only while it is
  // still in range; otherwise nothing is written.
  if (FnTag == 0)
    row = new QTreeWidgetItem(FLvInfo.data());
  else if (row_ >= 0 && row_ < FLvInfo->topLevelItemCount())
    row = FLvInfo->topLevelItem(row_);
  if (row) SetLVRowWithStringList(row, list, FLvInfo, FPartName);
  // Renumbering after the write keeps a new row's order number in line with its position.
  if (FFrm->OrderColumn() > 0) FFrm->AdjustOrderInfoInLV(FLvInfo, FFrm->OrderColumn());
  enableList();
}

}  // namespace qelm

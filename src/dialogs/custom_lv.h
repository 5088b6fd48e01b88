// The two bases of the list parts: TFrmCustomLVInfo, the list dialog that the
// dispatcher opens, which shows the entries as rows of a list view with the
// standard buttons (新增 修改 删除 全部删除 上移 下移 保存, laid out in its
// .ui), and
// TFrmCustomLVModify, the record editor that adds one row or modifies the
// selected one. The editor never touches the document; the list dialog
// writes all rows on 保存.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <QPointer>

class QPushButton;
class QTreeWidget;

namespace qelm {

class TFrmCustomLVModify;

class TFrmCustomLVInfo : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmCustomLVInfo(QWidget* owner = nullptr);

  // Opens the editor for adding (nTag 0) or for the selected row (nTag 1). 0.
  virtual int AddOrModifyLVInfo(TFrmCustomLVModify* aFrm, TFrmCustomLVInfo* aFrmSelf,
                                QTreeWidget* LVInfo, int nTag);
  // Writes 1, 2, ... into a column of every row: the caption for nColumn 1,
  // column nColumn - 1 for nColumn >= 2; nothing for nColumn <= 0. Always -1.
  virtual int AdjustOrderInfoInLV(QTreeWidget* LVInfo, int nColumn);
  // Enables or disables every button of aFrm but strSelfName and btnHelp.
  virtual void EnableBtns(TFrmCustomLVInfo* aFrm, bool bEnabled, const QString& strSelfName);
  // 1 when the record (name=value by profile keys) duplicates a row, which
  // is then selected; 0 when not; -1 on an error. The part's UniqueMapping
  // names the columns compared; an empty one means all columns.
  virtual int IsExistLVInfo(QTreeWidget* lvToJudge, const PartList& lstToJudge);
  // Removes all rows, without confirmation. 0.
  virtual int LVDelete(QTreeWidget* LVInfo);
  // Removes the selected row. 0.
  virtual int LVItemDelete(QTreeWidget* LVInfo);
  // Moves the selected row up (-1) or down (+1).
  virtual void MoveLVItem(QTreeWidget* lvToMove, int nDirection);
  // nMax := the part's MaxLines; true when it is 0 or the list is shorter.
  bool CheckMultiLimted(QTreeWidget* LVInfo, int& nMax);

  QTreeWidget* ListView() const { return listView_; }
  // The list's order column (as for AdjustOrderInfoInLV), 0 when it has none.
  virtual int OrderColumn() const { return 0; }

 protected:
  // Connects the standard buttons of the dialog's layout (btnAdd, btnModify,
  // btnDelete, btnDeleteAll, btnMoveUp, btnMoveDown, btnSave; found by name)
  // and prepares its list view; a derived dialog calls it after setupUi.
  void SetUpListDialog(QTreeWidget* listView);
  // The record editor of this dialog, one per editor class for the process.
  virtual TFrmCustomLVModify* Editor() = 0;
  // Whether one more entry may be added; shows the reason when not. The base
  // refuses an entry beyond the part's MaxLines (in a dialog with a row limit)
  // and one that the part's table in the nomination cannot hold.
  virtual bool CanAddEntry();
  // Gives the dialog a row limit: the part's MaxLines, with this message
  // (%1 the limit) when the list is full.
  void SetRowLimitMessage(const QString& format) { rowLimitMessage_ = format; }

 private:
  void OnAdd();
  void OnModify();
  void Renumber();

  QTreeWidget* listView_ = nullptr;
  QString rowLimitMessage_;
};

class TFrmCustomLVModify : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmCustomLVModify(QWidget* owner = nullptr);

  // The editor's own tag: 0 adds a new row, 1 modifies the selected row.
  int FnTag = 0;
  QPointer<TFrmCustomLVInfo> FFrm;
  QPointer<QTreeWidget> FLvInfo;

  // Stores the list dialog, its list view, the editor's tag and the part
  // (whose tables also describe the editor's controls). 0.
  int SetFrmToSet(TFrmCustomLVInfo* aFrm, QTreeWidget* aLVInfo, int nTag,
                  const QString& strPartName);

 protected:
  // The message shown when a new record duplicates a row.
  virtual QString DuplicateMessage() const = 0;
  // OK: validate and refuse a new record that duplicates a row; the editor
  // stays open with what was typed, else it closes as accepted.
  void AcceptRecord();
  // Stores the record into the list dialog's row unless cancelled.
  void OnWindowClose() override;

 private:
  // A new record that duplicates a row: the message, the row selected and
  // the cursor in the field that identifies a record. True when refused.
  bool RefuseDuplicate();
  // The control of the first column that identifies a record (UniqueMapping);
  // null when every column does.
  QWidget* UniqueField();

  friend class TFrmCustomLVInfo;
  int row_ = -1;  // the row being modified
};

// A report-style list view: whole rows selected one at a time, grid lines,
// and a selected row that stays readable whether or not the list has focus.
// The column widths come from the layout's "columnWidths" property, a list
// such as "220,100,0" (0 leaves a column as it comes).
void PrepareReportListView(QTreeWidget* listView);

// The record editor of a class, created on first use and reused; it belongs
// to the list dialog that last opened it and goes with that dialog.
template <class Editor>
Editor* EditorInstance() {
  static QPointer<Editor> instance;
  if (!instance) instance = new Editor();
  return instance;
}

}  // namespace qelm

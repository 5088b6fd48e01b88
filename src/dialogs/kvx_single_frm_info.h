// TKVXSingleFrmInfo: the base of every entry dialog. It owns what all dialogs
// share: the start-up steps the form dispatcher invokes by name, the binding
// of controls to profile keys, drop-down lists filled from the code tables,
// the character and line limits of edits and memos, the money-field filters,
// the open-window marker of its class, and the read from and write back to
// the nomination through the recommendation document.
//
// Controls keep the system's names as object names; the name after the kind
// prefix is, as a rule, the profile key, but the binding always goes through
// the part's ControlMappingTable.
#pragma once

#include "document/part_form.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qelm {

class TKVXSingleFrmInfo : public QDialog, public PartForm {
  Q_OBJECT
 public:
  explicit TKVXSingleFrmInfo(QWidget* owner = nullptr);
  ~TKVXSingleFrmInfo() override;

  bool FbCancel = false;  // closing without accepting: validations are skipped
  QString FProfileStr;    // the award profile text
  QString FPartName;      // the profile part the dialog edits
  QString FFrmClass;      // the form class name given by the dispatcher
  int FnTag = 0;          // the FormsToShowIndex key that opened the dialog

  // The class name the system knows the dialog by ("TFrmTextArea"); its
  // open-window marker is this name followed by "Mutex".
  QString ClassName() const;

  // Start-up, in the dispatcher's order.
  virtual int InitialParams(const QString& profileInfoStr, int nTag,
                            const QString& strFrmClassName);
  // Clears and prepares the controls (code tables, limits) and takes the
  // open-window marker. A failure ends the preparation quietly.
  virtual void SetBeforeSetWindowData();
  // Reads the part from the nomination into the controls; -1 when the
  // document could not be opened (the dialog is then not shown).
  virtual int InitialWordInfoToFrm(const QString& profileInfoStr, int nTag);
  // Restores the window when it is minimised.
  virtual void SetNormalState();
  virtual void SetAfterWindowShow() {}

  // Closing: releases the marker; derived dialogs validate (unless FbCancel)
  // and answer -1 after showing the first failing message.
  virtual int SetBeforeWindowClose();
  // Writes the controls' values into the nomination. 0.
  virtual int SaveFrmInfoToWord(int nTag);

  // Services for the dialogs.
  QDate GetDateInfo(const QString& strDate) const;
  // Selects the item whose text is strToSet exactly; nothing changes without one.
  int SetCBBWithStr(QComboBox* CBBToSet, const QString& strToSet);
  // The key filter of limited edits: discards every key but backspace (8)
  // when the text is exactly as long as the hint's limit and none of it is
  // selected (a key typed over a selection replaces it). key 0 = discarded.
  virtual void MyEditKeyPressLimitation(QLineEdit* sender, char16_t& key);
  // Money fields: only digits, backspace, one "." after the first digit and
  // one "-" in front (a loss); Ctrl+V (22) refused.
  void MyOnEditKeyPress(QLineEdit* sender, char16_t& key);
  // Money fields on leaving: two decimals after a "." (cut, never rounded, or padded).
  void MyOnEditExit(QLineEdit* sender);
  // The character and line limits of a memo, checked on every change. 0.
  int JudgeMmoInputRealTime(QPlainTextEdit* mmoTest);

  // The form value exchange with the part engine.
  int SetFrmWithStringList(const PartList& list, const QString& partName, int count) override;
  int GetStringListFromFrm(PartList& list, const QString& partName) override;

  // Puts the cursor in the first field a person can type into or choose in.
  void FocusFirstField();

  // A dialog (a reused one too) opens with the cursor in its first field.
  void setVisible(bool visible) override;

 protected:
  // The OK action of a single-record dialog: validate, save, close.
  void AcceptAndSave();
  // Before any other validation of OK: a text no document can hold (a pasted
  // U+FFFF or control character) is refused with a message. True when refused.
  bool RefuseUnstorableText();
  // After the dialog's own validations: every value of the part list passes
  // the rulebook (profile/value_rules.h) as `qelm write` and the check judge
  // it, or the first refusal is shown in Chinese. True when refused.
  bool RefuseByRulebook();
  // Cancel: close without accepting.
  void CancelEntry();
  // Runs for every way of closing the window (close button, Escape, OK,
  // Cancel). The base marks the close as a cancel and runs SetBeforeWindowClose.
  virtual void OnWindowClose();
  // Checks the memo's limits on every change of its text.
  void WatchMemoLimits(QPlainTextEdit* memo);

  void done(int result) override;
  // Closing without saving: asks before the rows of a list that were changed
  // since they were read from or written to the nomination are dropped.
  void reject() override;
  // Memos pass a Tab on to the next field.
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeMarker();
  void ReleaseMarker();
  std::int32_t* MarkerField() const;
  // The rows of every list view, as they stand in the nomination.
  QStringList ListRows() const;
  QStringList savedRows_;
  bool closing_ = false;
  bool judgingMemo_ = false;
};

}  // namespace qelm

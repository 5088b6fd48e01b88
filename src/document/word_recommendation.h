// The recommendation document: the system's handle on the open nomination.
// Every operation that touches the nomination creates one, works through it
// and releases it: creating it attaches to the running Word and the document
// and lifts the form-field protection; releasing it saves the document and
// puts the protection back.
//
// The class of an award type is "T" + award code + "Recommendation"
// (award_recommendations.h); callers create it through the class registry as
// "uWord_file.T<AWARD>Recommendation" and invoke its operations by name
// (recommendation_operations.h).
#pragma once

#include "document/part_form.h"
#include "document/part_list.h"
#include "document/submission_look.h"
#include "profile/award_model.h"
#include "profile/value_rules.h"
#include "word/application.h"
#include "word/document.h"
#include "word/handler/table_handler.h"
#include "word/write_lock.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qelm {

class TWordRecommendation {
 public:
  // Attaches to the document file: takes its write lock (word/write_lock.h)
  // and opens it; on success FResult and the host's WordReady are true and
  // the form-field protection is lifted. A missing file, a missing document
  // service and a file another process keeps locked are reported to the
  // user; a file the service cannot open is not. Either way FResult and
  // WordReady are false.
  TWordRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
  // Saves nothing: only Release saves. An object dropped without Release (an
  // operation that raised) leaves its changes in the open document, unsaved,
  // puts back the form-field protection it lifted there, so that no later
  // save writes the document unprotected, and gives up the lock.
  virtual ~TWordRecommendation();
  TWordRecommendation(const TWordRecommendation&) = delete;
  TWordRecommendation& operator=(const TWordRecommendation&) = delete;

  // Puts the form-field protection back (a read-only document stays so) and
  // saves the document, once more after half a second when the first save
  // fails; a second failure raises. Does nothing when no document was opened,
  // it was released already, or a save of the part operations failed (the
  // failure was raised then; the file keeps what it had). Gives up the lock.
  void Release();

  bool FResult = false;  // the document was reached
  int FnTag = 0;         // the tag of the part being edited; 0 for the check and the submission
  // Why the last generating operation failed its part (empty when it did not).
  std::vector<rules::Refusal> FFailureReasons;

  // Pages.
  // The pages on which the two bookmarks end; a missing bookmark raises.
  virtual void GetPagesOfBookmarks(const QString& firstName, const QString& secondName,
                                   int& firstPage, int& secondPage);
  // The page on which the bookmark ends; 0 when the document has no such bookmark.
  virtual int GetBookmarkPageNumber(const QString& name);
  // Moves the selection to the page of the bookmark of this tag's part.
  virtual int GoToCorrespondingPage();
  // Replaces the footers' text by a single footer with the next version stamp.
  virtual int AddPageFooter();

  // Protection and the user's password (word/protection/document_protection.h).
  virtual void SetFormFieldProtection(int flag);
  virtual void Word_CheckProtect(int nTag);
  virtual int SetUserPasswd(const QString& strPassWd);
  virtual QString GetUserPasswd();
  virtual int DeleteUserPasswd();
  virtual bool IsProtectedWord();
  virtual int ComparePasswd(const QString& strPassWdInput);

  // The submitted look of the document; the award classes add their labels.
  virtual int SetSubmitWordFile();
  virtual int RecoverSubmitWordFile();
  virtual int RecoverPartSubmitWordFile();

  // Value readers and writers. `value` is the value's descriptor, `part` the
  // part's model (profile/award_model.h), nLine the row or table being
  // processed. Readers give kMissingValue (missing_value.h) for a missing
  // required value.
  virtual QString GetTextResult(const rules::ValueDescriptor& value, const rules::PartModel& part,
                                int nLine);
  virtual QString SetTextInfo(const rules::ValueDescriptor& value, const rules::PartModel& part,
                              const QString& strResult, int nLine);
  virtual QString GetMidResultResult(const rules::ValueDescriptor& value,
                                     const rules::PartModel& part, int nLine);
  virtual QString GetAutoAddResult(const rules::ValueDescriptor& value,
                                   const rules::PartModel& part, int nLine);
  virtual QString GetLabelResult(const rules::ValueDescriptor& value, const rules::PartModel& part,
                                 int nLine);
  virtual QString SetLabelInfo(const rules::ValueDescriptor& value, const rules::PartModel& part,
                               const QString& strResult, int nLine);
  virtual QString GetFieldResult(const rules::ValueDescriptor& value, const rules::PartModel& part,
                                 int nLine);
  virtual QString GetCheckBoxResult(const rules::ValueDescriptor& value,
                                    const rules::PartModel& part, int nLine);
  virtual QString GetFlashPaperResult(const rules::ValueDescriptor& value,
                                      const rules::PartModel& part, int nLine);
  // Writers for the values no dialog saves, used when a part list is written
  // from outside: a form field's text, set as a user types it; the award
  // level ("同意评审结果", "一等奖" or "二等奖") ticking its check box and
  // clearing the other two (a blank value clears all three; any other value raises).
  virtual QString SetFieldInfo(const rules::ValueDescriptor& value, const rules::PartModel& part,
                               const QString& strResult, int nLine);
  virtual QString SetCheckBoxInfo(const rules::ValueDescriptor& value, const rules::PartModel& part,
                                  const QString& strResult, int nLine);

  // The part engine: reading a part into a form, saving a form into the
  // document, generating the part's data (compact JSON text in JSResult;
  // -1 when the part is incomplete).
  virtual int InitialSingleTableFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                      PartList& lstMap, const QString& strPartName,
                                                      PartForm& aFrm,
                                                      const QString& RecommendationName);
  virtual int SaveSingleTableFixedRowsInfoToWord(const QString& profileInfoStr, PartList& lstMap,
                                                 const QString& strPartName, PartForm& aFrm,
                                                 const QString& RecommendationName, int nCount);
  virtual int GenerateSingleTableFixedRowsJSon(const QString& profileInfoStr,
                                               const QString& strPartName,
                                               const QString& RecommendationName,
                                               QString& JSResult);
  virtual int GenerateSingleTableFixedRowsPageLimitationJSon(const QString& profileInfoStr,
                                                             const QString& strPartName,
                                                             const QString& RecommendationName,
                                                             QString& JSResult);

  virtual int InitialSingleTableUnFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                        PartList& lstMap,
                                                        const QString& strPartName, PartForm& aFrm,
                                                        const QString& RecommendationName);
  virtual int SaveSingleTableUnFixedRowsInfoToWord(const QString& profileInfoStr, PartList& lstMap,
                                                   const QString& strPartName, PartForm& aFrm,
                                                   const QString& RecommendationName, int nCount);
  virtual int GenerateSingleTableUnFixedRowsJSon(const QString& profileInfoStr,
                                                 const QString& strPartName,
                                                 const QString& RecommendationName,
                                                 QString& JSResult);

  virtual int InitialMultiTableFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                     PartList& lstMap, const QString& strPartName,
                                                     PartForm& aFrm,
                                                     const QString& RecommendationName);
  virtual int SaveMultiTableFixedRowsInfoToWord(const QString& profileInfoStr, PartList& lstMap,
                                                const QString& strPartName, PartForm& aFrm,
                                                const QString& RecommendationName, int nCount);
  virtual int GenerateMultiTableFixedRowsJSon(const QString& profileInfoStr,
                                              const QString& strPartName,
                                              const QString& RecommendationName, QString& JSResult);

  // The text with every private-use character replaced by a blank.
  static QString GetRealUnicodeStr(const QString& strtmp);

  // The document, for the callers that work on it directly (the command line's
  // form fields); null when it was not reached.
  word::DocumentPtr Document() const { return FWordDoc; }

 protected:
  // The embedded control of that name; a missing one raises.
  std::shared_ptr<word::Control> ControlNamed(const QString& name);
  // The value of a descriptor read or written by the reader or writer of its
  // type (selected by name). A type without a writer raises.
  QString ReadValue(const QString& type, const rules::ValueDescriptor& value,
                    const rules::PartModel& part, int nLine);
  void WriteValue(const QString& type, const rules::ValueDescriptor& value,
                  const rules::PartModel& part, const QString& text, int nLine);

  // The award classes' halves of SetSubmitWordFile and RecoverSubmitWordFile:
  // placeholders emptied and backgrounds white, ticked boxes disabled; and back.
  void ApplySubmittedLook(const SubmissionLook& look);
  void RestoreEditingLook(const SubmissionLook& look);

  // The number of rows of a single-table part's table.
  int PartTableRowCount(const rules::PartModel& part);

  // A table handler over the document, for one operation.
  std::unique_ptr<word::TTableHandler> NewTableHandler();

  // The brackets of the part operations. A saving body runs with the
  // form-field protection lifted and the screen updating off; afterwards,
  // also when it raises (the error is raised again), the document is saved,
  // the screen updating switched on and the protection restored.
  void RunSaving(const std::function<void()>& body);
  // A generating body runs with the protection on and the screen updating off
  // (on again at every exit). A body that finds its part incomplete
  // (engine::PartIncomplete) fails the part: -1, the reasons in
  // FFailureReasons and in the log.
  int RunGenerating(const std::function<int()>& body);

 private:
  // The table of a part: by its table index, or between its range's bookmarks.
  word::TablePtr LocateTable(const rules::PartModel& part, int nLine);
  word::RangePtr BookmarkRange(const QString& name);

  word::Application* FWordApp = nullptr;
  word::DocumentPtr FWordDoc;
  QString FProfileStr;
  std::unique_ptr<word::WriteLock> FLock;  // held from creation to release
  bool FReleased = false;
};

}  // namespace qelm

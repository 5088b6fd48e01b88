/*
 * Wraps one nomination document opened through the Word document service. The constructor checks
 * the file, takes a write lock, opens the document and opens its form fields for editing. Release
 * puts the protection back, saves once and drops the lock. In between, value readers and writers
 * reach labels, form fields, check boxes, bookmarks and table cells by the names in a part's
 * descriptors. RunSaving and RunGenerating bracket every part operation with protection and
 * screen-updating changes, so the document is always left protected.
 */
#include "document/word_recommendation.h"

#include "document/document_service.h"
#include "document/footer_version.h"
#include "document/label_table.h"
#include "document/missing_value.h"
#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/json/json_reader.h"
#include "profile/text_rules.h"
#include "word/automation_error.h"
#include "word/handler/table_handler.h"
#include "word/protection/document_protection.h"
#include "word/selection.h"
#include "word/wd_constants.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace qelm {

namespace {

// Shown when DocumentService returns no application object.
const QString kNoWordMessage = QStringLiteral(
    "对不起，您的word可能并未成功安装或者使用了某些特殊定制版本的office程序，部分功能不能使用，建议"
    "重新安装完整版的office程序，谢谢");

}  // namespace

// Failures are reported through FResult and the host-wide Ctx().WordReady flag, not by throwing.
// Both are set true first, and fail() clears both on any early return.
TWordRecommendation::TWordRecommendation(const QString& strFile, const QString& profileInfoStr,
                                         int nTag)
    : FnTag(nTag), FProfileStr(profileInfoStr) {
  HostContext& ctx = Ctx();
  ctx.WordReady = true;
  FResult = true;
  auto fail = [&] {
    FResult = false;
    ctx.WordReady = false;
  };
  if (!QFileInfo(strFile).isFile()) {
    Ui().Message(QStringLiteral("未找到科技进步奖推荐书，请检查 :") + strFile);
    fail();
    return;
  }
  FWordApp = DocumentService();
  if (!FWordApp) {
    Ui().Message(kNoWordMessage);
    fail();
    return;
  }
  try {
    // The lock is taken before the document is opened, so a second window cannot edit the same
    // file. FLock keeps it until Release, or until the object is destroyed.
    FLock = std::make_unique<word::WriteLock>(strFile);
  } catch (const word::DocumentLocked& e) {
    WriteLog(lcWord(), QStringLiteral("推荐书不能锁定：") + e.message());
    Ui().Message(QStringLiteral("推荐书正在另一个窗口或程序中修改，请等它完成后再试"));
    // FWordDoc is still null on every failure path, so Release and the destructor do nothing for
    // this object.
    FWordApp = nullptr;
    fail();
    return;
  } catch (const word::LockUnavailable& e) {
    WriteLog(lcWord(), QStringLiteral("推荐书不能锁定：") + e.message());
    Ui().Message(QStringLiteral("推荐书所在的文件夹不能写入，无法修改推荐书：") + e.message());
    FWordApp = nullptr;
    fail();
    return;
  }
  try {
    FWordDoc = FWordApp->Documents()->Open(QFileInfo(strFile).absoluteFilePath());
  } catch (const word::AutomationError& e) {
    // Opening a file the service refuses fails without a message of its own.
    WriteLog(lcWord(), QStringLiteral("打开推荐书失败：") + e.message());
    FWordApp = nullptr;
    fail();
    return;
  }
  // The form fields stay unprotected while the object lives; Release and the destructor pass 1 to
  // put the protection back.
  SetFormFieldProtection(-1);
}

TWordRecommendation::~TWordRecommendation() {
  // Without a prior Release, the protection is restored but nothing is saved. FLock is freed when
  // the member is destroyed.
  if (FReleased || !FWordDoc) return;
  try {
    SetFormFieldProtection(1);
  } catch (const word::AutomationError& e) {
    // Nothing can be raised from here, and the error that dropped this object
    // is on its way to the user already.
    qCWarning(lcDocument) << "the form-field protection cannot be put back:" << e.message();
  }
}

void TWordRecommendation::Release() {
  if (FReleased || !FWordDoc) return;
  // FReleased is set before the save, so a save that throws is not tried again by a second Release
  // call or by the destructor.
  FReleased = true;
  // The file keeps the protection it rests in: restore it, then save once.
  // A failed save leaves the file as it was and is reported, never made again
  // behind the caller's back.
  SetFormFieldProtection(1);
  try {
    FWordDoc->Save();
  } catch (...) {
    // The lock is dropped on both paths, so the file can be opened again after a failed save.
    FLock.reset();
    throw;
  }
  FLock.reset();
}

// --- pages -------------------------------------------------------------------

word::RangePtr TWordRecommendation::BookmarkRange(const QString& name) {
  return FWordDoc->Bookmarks()->Item(name)->Range();
}

// A missing bookmark propagates from BookmarkRange here, whereas GetBookmarkPageNumber turns it
// into page 0.
void TWordRecommendation::GetPagesOfBookmarks(const QString& firstName, const QString& secondName,
                                              int& firstPage, int& secondPage) {
  firstPage = BookmarkRange(firstName)->Information(word::wdActiveEndPageNumber);
  secondPage = BookmarkRange(secondName)->Information(word::wdActiveEndPageNumber);
}

int TWordRecommendation::GetBookmarkPageNumber(const QString& name) {
  try {
    return BookmarkRange(name)->Information(word::wdActiveEndPageNumber);
  } catch (const word::MissingBookmark&) {
    return 0;
  }
}

int TWordRecommendation::GoToCorrespondingPage() {
  // nTag selects the form shown. If that form has no bookmark, or only a blank one, nothing moves.
  const rules::ShownForm* form = rules::ModelOf(Ctx().ProfileInfoStr).Shown(FnTag);
  const QString name = form ? form->bookmark : QString();
  if (IsBlank(name)) return 0;
  const int page = BookmarkRange(TrimBlank(name))->Information(word::wdActiveEndPageNumber);
  FWordDoc->Selection()->GoTo(word::wdGoToPage, word::wdGoToAbsolute, page);
  return 0;
}

// Collects every existing footer, takes the text of the last non-blank one as the version to
// raise, deletes all footers, writes the new stamp into the current page's footer, then writes it
// into each footer that exists, and finally restores the user's selection.
int TWordRecommendation::AddPageFooter() {
  QString footerText;
  std::vector<word::RangePtr> footers;
  const auto sections = FWordDoc->Sections();
  for (int s = 1; s <= sections->Count(); ++s) {
    const auto sectionFooters = sections->Item(s)->Footers();
    for (int f = 1; f <= sectionFooters->Count(); ++f) {
      const auto footer = sectionFooters->Item(f);
      if (!footer->Exists()) continue;
      word::RangePtr range = footer->Range();
      // Later sections overwrite footerText, so the last non-blank footer, taken in section and
      // footer order, sets the base version.
      if (!IsBlank(range->Text())) footerText = TrimBlank(range->Text());
      footers.push_back(std::move(range));
    }
  }
  // The new stamp is made before anything changes, so that a footer whose
  // stamp cannot be raised is left as it was.
  const QString stamped = NextFooterVersionText(footerText);
  for (const word::RangePtr& range : footers) range->Delete();
  const auto selection = FWordDoc->Selection();
  const int selectionStart = selection->Start();
  const int selectionEnd = selection->End();
  FWordDoc->SetSeekView(word::wdSeekCurrentPageFooter);
  selection->SetText(stamped);
  selection->ParagraphFormat()->SetAlignment(word::wdAlignParagraphCenter);
  FWordDoc->SetSeekView(word::wdSeekMainDocument);
  // Every page shows the stamp: a section with footers of its own (the free
  // texts that follow the forms) gets it in each of them, not an empty footer.
  for (int s = 1; s <= sections->Count(); ++s) {
    const auto sectionFooters = sections->Item(s)->Footers();
    for (int f = 1; f <= sectionFooters->Count(); ++f) {
      const auto footer = sectionFooters->Item(f);
      if (!footer->Exists()) continue;
      footer->Range()->Select();
      selection->SetText(stamped);
      selection->ParagraphFormat()->SetAlignment(word::wdAlignParagraphCenter);
    }
  }
  FWordDoc->Range(selectionStart, selectionEnd)->Select();
  return 0;
}

// --- protection ------------------------------------------------------------------

void TWordRecommendation::SetFormFieldProtection(int flag) {
  // A DocumentProtection is built on each call. The constructor passes -1 to open the fields for
  // editing, and Release and the brackets pass 1 to put protection back.
  word::DocumentProtection(FWordDoc).SetFormFieldProtection(flag);
}
void TWordRecommendation::Word_CheckProtect(int nTag) {
  word::DocumentProtection(FWordDoc).Word_CheckProtect(nTag);
}
int TWordRecommendation::SetUserPasswd(const QString& strPassWd) {
  return word::DocumentProtection(FWordDoc).SetUserPasswd(strPassWd);
}
QString TWordRecommendation::GetUserPasswd() {
  return word::DocumentProtection(FWordDoc).GetUserPasswd();
}
int TWordRecommendation::DeleteUserPasswd() {
  return word::DocumentProtection(FWordDoc).DeleteUserPasswd();
}
bool TWordRecommendation::IsProtectedWord() {
  return word::DocumentProtection(FWordDoc).IsProtectedWord();
}
int TWordRecommendation::ComparePasswd(const QString& strPassWdInput) {
  return word::DocumentProtection(FWordDoc).ComparePasswd(strPassWdInput);
}

// --- the submitted look ----------------------------------------------------------

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Word colour values are in BGR order, so 0x0000FF is red.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kSilver = 0xC0C0C0;
}  // namespace

// A label whose trimmed caption equals the entry tip gets an empty caption, and every listed label
// turns white. Ticked check boxes are disabled, while unticked boxes stay as they are.
void TWordRecommendation::ApplySubmittedLook(const SubmissionLook& look) {
  const QString& tip = Ctx().GlobalRecord.KVXEnterTip;
  for (const QString& name : look.labels) {
    const auto label = ControlNamed(name);
    if (TrimBlank(label->Caption()) == tip) label->SetCaption(QString());
    label->SetBackColor(kWhite);
  }
  for (const QString& name : look.checkBoxes) {
    const auto box = ControlNamed(name);
    if (box->Value()) box->SetEnabled(false);
  }
}

// This mirrors ApplySubmittedLook. A blank caption gets the entry tip back, so a label the user
// left empty shows the placeholder again. Only ticked boxes are re-enabled.
void TWordRecommendation::RestoreEditingLook(const SubmissionLook& look) {
  const QString& tip = Ctx().GlobalRecord.KVXEnterTip;
  QStringList labels = look.labels;
  if (look.restoreInReverse) std::reverse(labels.begin(), labels.end());
  for (const QString& name : labels) {
    const auto label = ControlNamed(name);
    if (IsBlank(label->Caption())) label->SetCaption(tip);
    label->SetBackColor(kSilver);
  }
  for (const QString& name : look.checkBoxes) {
    const auto box = ControlNamed(name);
    if (box->Value()) box->SetEnabled(true);
  }
}

int TWordRecommendation::SetSubmitWordFile() {
  // Submitting hides the lbCreateKVXD button by clearing its caption and giving it a white
  // background. The two Recover methods give it a red background and a caption again.
  const auto button = ControlNamed(QStringLiteral("lbCreateKVXD"));
  button->SetCaption(QString());
  button->SetBackColor(kWhite);
  return 0;
}

int TWordRecommendation::RecoverSubmitWordFile() {
  const auto button = ControlNamed(QStringLiteral("lbCreateKVXD"));
  button->SetCaption(QStringLiteral("单击进行检查保护"));
  button->SetBackColor(kRed);
  return 0;
}

int TWordRecommendation::RecoverPartSubmitWordFile() {
  const auto button = ControlNamed(QStringLiteral("lbCreateKVXD"));
  button->SetCaption(QStringLiteral("单击进行解除保护"));
  button->SetBackColor(kRed);
  // Only the partial recover also runs the protection check, with tag 1.
  Word_CheckProtect(1);
  return 0;
}

// --- values outside table cells -----------------------------------------------------

std::shared_ptr<word::Control> TWordRecommendation::ControlNamed(const QString& name) {
  return FWordDoc->Control(name);
}

QString TWordRecommendation::GetLabelResult(const rules::ValueDescriptor& value,
                                            const rules::PartModel&, int) {
  // An empty result from LabelControl means the descriptor has no label, so the value reads as
  // empty.
  const QString control = LabelControl(value.control);
  if (control.isEmpty()) return {};
  const QString caption = ControlNamed(control)->Caption();
  // A caption still equal to the entry tip is a placeholder and counts as no value.
  return caption == Ctx().GlobalRecord.KVXEnterTip ? QString() : caption;
}

QString TWordRecommendation::SetLabelInfo(const rules::ValueDescriptor& value,
                                          const rules::PartModel&, const QString& strResult, int) {
  const QString control = LabelControl(value.control);
  if (control.isEmpty()) return {};
  // Blank input writes the tip back, so the label shows the placeholder again instead of an empty
  // caption.
  const QString caption =
      TrimBlank(IsBlank(strResult) ? Ctx().GlobalRecord.KVXEnterTip : strResult);
  ControlNamed(control)->SetCaption(caption);
  return {};
}

QString TWordRecommendation::GetFieldResult(const rules::ValueDescriptor& value,
                                            const rules::PartModel&, int) {
  const QString name = value.control;
  QString result;
  try {
    // A missing field leaves the result empty, and the return below turns that into kMissingValue.
    result = GetRealUnicodeStr(FWordDoc->FormFields()->Item(name)->Result());
  } catch (const word::MissingControl&) {
    // No such field: the value is missing.
  }
  // A field nobody typed into shows Word's five en spaces: that too is no value.
  return IsBlank(QString(result).remove(QChar(0x2002))) ? kMissingValue : result;
}

QString TWordRecommendation::GetCheckBoxResult(const rules::ValueDescriptor&,
                                               const rules::PartModel&, int) {
  // Later boxes win over earlier ones: second over first over allow. With no box ticked, the
  // result is still 同意评审结果. For example, with first and second both ticked, the result is 二等奖.
  QString result = QStringLiteral("同意评审结果");
  if (ControlNamed(QStringLiteral("bCheckboxAllow"))->Value())
    result = QStringLiteral("同意评审结果");
  if (ControlNamed(QStringLiteral("bCheckboxFirst"))->Value()) result = QStringLiteral("一等奖");
  if (ControlNamed(QStringLiteral("bCheckboxSecond"))->Value()) result = QStringLiteral("二等奖");
  return result;
}

QString TWordRecommendation::GetFlashPaperResult(const rules::ValueDescriptor& value,
                                                 const rules::PartModel&, int) {
  return QString::number(BookmarkRange(value.control)->Information(word::wdActiveEndPageNumber));
}

QString TWordRecommendation::SetFieldInfo(const rules::ValueDescriptor& value,
                                          const rules::PartModel&, const QString& strResult, int) {
  FWordDoc->FormFields()->Item(value.control)->SetResult(strResult);
  return {};
}

QString TWordRecommendation::SetCheckBoxInfo(const rules::ValueDescriptor&, const rules::PartModel&,
                                             const QString& strResult, int) {
  static const std::array<std::pair<const char16_t*, const char16_t*>, 3> boxes = {{
      {u"同意评审结果", u"bCheckboxAllow"},
      {u"一等奖", u"bCheckboxFirst"},
      {u"二等奖", u"bCheckboxSecond"},
  }};
  // The input is checked before any box changes, so an unknown level throws and leaves the boxes
  // untouched. An empty level is accepted and unticks all three. Otherwise only the matching box
  // is ticked.
  const QString level = TrimBlank(strResult);
  bool known = level.isEmpty();
  for (const auto& [text, box] : boxes) known = known || level == QStringView(text);
  if (!known)
    throw std::invalid_argument(
        QStringLiteral("“%1” is no award level (同意评审结果, 一等奖 or 二等奖)")
            .arg(level)
            .toStdString());
  for (const auto& [text, box] : boxes)
    ControlNamed(QString::fromUtf16(box))->SetValue(level == QStringView(text));
  return {};
}

QString TWordRecommendation::GetAutoAddResult(const rules::ValueDescriptor&,
                                              const rules::PartModel&, int nLine) {
  // Data rows start at row 2 under the header, so row 2 gives "1", the entry's number.
  return QString::number(nLine - 1);
}

QString TWordRecommendation::GetRealUnicodeStr(const QString& strtmp) {
  return ReplacePrivateUseChars(strtmp);
}

// --- table cells ---------------------------------------------------------------------

word::TablePtr TWordRecommendation::LocateTable(const rules::PartModel& part, int nLine) {
  // A positive tableIndex picks a table of the whole document. Otherwise the rangeStart bookmark
  // is used: with no rangeEnd, the first table inside it; with a rangeEnd, the nLine-th table
  // between the end of the start bookmark and the start of the end bookmark, one table per entry.
  if (part.tableIndex >= 1) return FWordDoc->Tables()->Item(part.tableIndex);
  word::RangePtr span = BookmarkRange(part.rangeStart);
  if (part.rangeEnd.isEmpty()) return span->Tables()->Item(1);
  // The start is moved before the end is set, so the span covers only what lies between the two
  // bookmarks.
  span->SetStart(span->End());
  span->SetEnd(BookmarkRange(part.rangeEnd)->Start());
  return span->Tables()->Item(nLine);
}

QString TWordRecommendation::GetTextResult(const rules::ValueDescriptor& value,
                                           const rules::PartModel& part, int nLine) {
  const QString& partType = part.partType;
  const word::TablePtr table = LocateTable(part, nLine);
  const bool singleTable = partType == QLatin1String("SingleTableFixedRows") ||
                           partType == QLatin1String("SingleTableUnFixedRows");
  // For single-table parts, a row past the table's end reads as empty. For example, row 5 of a
  // 4-row table gives "".
  if (singleTable && table->Rows()->Count() < nLine) return {};
  int x = value.cellX;
  const int y = value.cellY;
  // A cellX of -1 means the row is the entry's line, so the same descriptor serves every row.
  if (x == -1) x = nLine;
  QString result;
  if (x > 0 && y > 0)
    result = NewTableHandler()->ReadCellText(x, y, table).value_or(kUnreadableValue);
  const bool required = value.required;
  const bool checksRequired = partType == QLatin1String("MultiTableFixedRows") ||
                              partType == QLatin1String("SingleTableFixedRows") ||
                              partType == QLatin1String("SingleTableFixedRowsPageLimitation");
  // Only fixed-row part types turn a blank required cell into kMissingValue. Unfixed-row lists get
  // the blank text back, so their callers can treat an empty row as the end of the list.
  if (checksRequired && required && !IsUnreadableValue(result) && IsBlank(result))
    return kMissingValue;
  return result;
}

QString TWordRecommendation::SetTextInfo(const rules::ValueDescriptor& value,
                                         const rules::PartModel& part, const QString& strResult,
                                         int nLine) {
  const word::TablePtr table = LocateTable(part, nLine);
  int x = value.cellX;
  const int y = value.cellY;
  if (x == -1) x = nLine;
  // Coordinates that are not positive write nothing, as on the read side.
  if (x > 0 && y > 0) {
    NewTableHandler()->SetCellText(x, y, table, strResult);
  }
  return {};
}

QString TWordRecommendation::GetMidResultResult(const rules::ValueDescriptor& value,
                                                const rules::PartModel& part, int nLine) {
  return GetTextResult(value, part, nLine);
}

int TWordRecommendation::PartTableRowCount(const rules::PartModel& part) {
  return LocateTable(part, 1)->Rows()->Count();
}

std::unique_ptr<word::TTableHandler> TWordRecommendation::NewTableHandler() {
  return std::make_unique<word::TTableHandler>(*FWordApp, FWordDoc);
}

// --- brackets -------------------------------------------------------------------------------

void TWordRecommendation::RunSaving(const std::function<void()>& body) {
  // Whatever the body throws, screen updating is turned back on and the protection restored before
  // the exception is rethrown. A failed save therefore never leaves Word frozen or the document
  // unprotected.
  SetFormFieldProtection(-1);
  FWordApp->SetScreenUpdating(false);
  std::exception_ptr failure;
  try {
    body();
  } catch (...) {
    failure = std::current_exception();
  }
  // Saving is left to the release of this object, which writes the
  // document once, protected, when anything changed.
  FWordApp->SetScreenUpdating(true);
  SetFormFieldProtection(1);
  if (failure) std::rethrow_exception(failure);
}

int TWordRecommendation::RunGenerating(const std::function<int()>& body) {
  // The ScreenOn destructor turns screen updating back on at every exit, including exceptions
  // other than PartIncomplete, which propagate. PartIncomplete is logged, its reasons are kept in
  // FFailureReasons, and the result becomes -1.
  SetFormFieldProtection(1);
  FWordApp->SetScreenUpdating(false);
  struct ScreenOn {
    word::Application* app;
    ~ScreenOn() { app->SetScreenUpdating(true); }
  } screenOn{FWordApp};
  try {
    return body();
  } catch (const engine::PartIncomplete& e) {
    WriteLog(lcDocument(), QString::fromUtf8(e.what()));
    FFailureReasons = e.reasons();
    return -1;
  }
}

// --- selection by name -------------------------------------------------------------------

QString TWordRecommendation::ReadValue(const QString& type, const rules::ValueDescriptor& value,
                                       const rules::PartModel& part, int nLine) {
  // For example, type "Field" invokes GetFieldResult. A type with no reader raises
  // UnknownNameError.
  return ValueReaders().Invoke(QStringLiteral("Get") + type + QStringLiteral("Result"), *this,
                               value, part, nLine);
}

void TWordRecommendation::WriteValue(const QString& type, const rules::ValueDescriptor& value,
                                     const rules::PartModel& part, const QString& text, int nLine) {
  // For example, type "Label" invokes SetLabelInfo. Whatever string the writer returns is
  // discarded.
  ValueWriters().Invoke(QStringLiteral("Set") + type + QStringLiteral("Info"), *this, value, part,
                        text, nLine);
}

}  // namespace qelm

/*
 * Opens a nomination through the running Word, reads its AwardType and AwardYear document
 * variables and starts the add-in on it with InitiaMain. When the file is writable, it also
 * finishes or undoes a submission left interrupted. After Open, every method asks for the document
 * by path through document() rather than keeping one, so edits, saves and RestoreState act on
 * whatever the document service holds for that path. Form fields and check boxes are changed
 * through CreateRecommendation, and cell text through the docx layer. Check runs each part's KVX
 * checker with the UI silenced, and undo/redo swap the whole file's bytes through StateBytes and
 * RestoreState.
 */
#include "editor/nomination.h"

#include "profile/award_model.h"

#include "addin/addin_main.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "files/atomic_file.h"
#include "files/file_names.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/profile_lookups.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "submit/kvx_part.h"
#include "submit/submission_workflow.h"
#include "templates/captions.h"
#include "word/application.h"
#include "word/docx/atomic_file.h"
#include "word/docx/cell_text.h"
#include "word/docx/docx_application.h"
#include "word/docx/docx_document.h"
#include "word/protection/document_protection.h"
#include "word/wd_constants.h"
#include "word/write_lock.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace qelm::editor {

namespace {

// Word collections are 1-based. This returns the value of the first variable with exactly this
// name, or an empty string when none matches, which Open then rejects as having no award type.
QString VariableOf(const word::DocumentPtr& doc, const QString& name) {
  const auto variables = doc->Variables();
  for (int i = 1; i <= variables->Count(); ++i)
    if (variables->Item(i)->Name() == name) return variables->Item(i)->Value();
  return {};
}

// Returns 0 for an empty name or a missing bookmark. A part with only its end bookmark therefore
// counts pages from 0; for example, an end on page 5 gives 5.
int PageOfBookmark(const word::DocumentPtr& doc, const QString& name) {
  if (name.isEmpty() || !doc->Bookmarks()->Exists(name)) return 0;
  return doc->Bookmarks()->Item(name)->Range()->Information(word::wdActiveEndPageNumber);
}

// The in-place cell edits need the docx layer, so any other kind of document is refused with
// OpenError.
word::docx::DocxDocument& Docx(const word::DocumentPtr& doc) {
  auto* docx = dynamic_cast<word::docx::DocxDocument*>(doc.get());
  if (!docx) throw OpenError("the nomination is not a .docx document");
  return *docx;
}

// The other check boxes of the value that the box `name` belongs to: a
// CheckBox value of the profile names its boxes (同意评审结果, 一等奖, 二等奖)
// and reads as one of them, so at most one of them is ticked.
QStringList OtherBoxesOfItsValue(const QString& profileText, const QString& name) {
  // Searches every part's AwardLevel values for the one whose boxes list `name`, compared
  // case-insensitively. For example, 一等奖 in a value with 同意评审结果, 一等奖, 二等奖 returns 同意评审结果 and 二等奖.
  // The result is empty when no such value holds the box.
  for (const rules::PartModel& part : rules::ModelOf(profileText).parts)
    for (const rules::ValueDescriptor& d : part.values) {
      if (d.kind != rules::Kind::AwardLevel) continue;
      QStringList boxes = d.boxes;
      if (boxes.contains(name, Qt::CaseInsensitive)) {
        boxes.removeIf(
            [&](const QString& box) { return box.compare(name, Qt::CaseInsensitive) == 0; });
        return boxes;
      }
    }
  return {};
}

}  // namespace

std::unique_ptr<Nomination> Nomination::Open(const QString& path) {
  const QFileInfo file(path);
  // A missing path whose name cannot be decoded as UTF-8 gets an explanation of that instead of
  // the plain not-found message.
  if (!file.isFile()) {
    if (const std::optional<QByteArray> name = files::UndecodedName(path))
      throw OpenError(QStringLiteral("无法打开推荐书：%1")
                          .arg(files::NotUtf8NameExplanation(*name))
                          .toStdString());
    throw OpenError(QStringLiteral("找不到推荐书：%1").arg(path).toStdString());
  }
  word::DocumentPtr doc;
  try {
    // Automation failures are turned into OpenError, so callers of Open catch one error type.
    doc = word::RunningWord().Documents()->Open(file.absoluteFilePath());
  } catch (const word::AutomationError& e) {
    throw OpenError(QStringLiteral("无法打开推荐书 %1：%2")
                        .arg(path, QString::fromUtf8(e.what()))
                        .toStdString());
  }
  std::unique_ptr<Nomination> n(new Nomination);
  n->path_ = file.absoluteFilePath();
  // Decided once at opening: a read-only nomination skips the recovery below, and Check takes a
  // read lock for it.
  n->readOnly_ = !files::MaySave(n->path_);
  n->awardType_ = VariableOf(doc, QStringLiteral("AwardType")).trimmed();
  n->awardYear_ = VariableOf(doc, QStringLiteral("AwardYear")).trimmed().toInt();
  // An absent AwardType variable and an award type with no profile text are both rejected.
  if (n->awardType_.isEmpty() || LoadProfileText(n->awardType_).isEmpty())
    throw OpenError(
        QStringLiteral("%1 不是本系统的推荐书（未记录奖励类别）").arg(path).toStdString());
  // The add-in is started before the interrupted-submission check and before the part map is built
  // from Ctx().ProfileInfoStr.
  InitiaMain(file.absolutePath(), file.fileName(), n->awardType_, n->awardYear_);
  // A submission stopped half-way is finished or undone before the nomination
  // is shown or changed, as every command that writes it does; one that
  // cannot be written is shown as it is.
  if (!n->readOnly_ && InterruptedSubmission()) {
    doc->Close();  // read anew: the protected copy may take its place
    try {
      RecoverInterruptedSubmission();
    } catch (const std::exception& e) {
      throw OpenError(QStringLiteral("无法打开推荐书 %1：上次中断的提交无法完成或撤销（%2）")
                          .arg(path, QString::fromUtf8(e.what()))
                          .toStdString());
    }
  }
  // Built last, after any recovery, from the profile text held in the add-in context.
  n->parts_ = std::make_unique<PartMap>(Ctx().ProfileInfoStr);
  return n;
}

Nomination::~Nomination() = default;

word::DocumentPtr Nomination::document() const {
  // Asked for afresh on every call rather than kept. After RestoreState makes the docx service
  // forget the path, the next call therefore gets the restored file.
  return word::RunningWord().Documents()->Open(path_);
}

DocumentPicture Nomination::Picture() const {
  const word::DocumentPtr doc = document();
  auto* docx = dynamic_cast<word::docx::DocxDocument*>(doc.get());
  DocumentPicture picture;
  // A document that is not .docx gives an empty picture.
  if (!docx) return picture;
  picture.pages = word::LayOutPages(docx->Layout(), docx->Estimator());
  picture.looks = word::ReadLooks(*doc);
  // Each image part is decoded once and cached in images_ across calls; RestoreState empties the
  // cache.
  for (const word::PictureLook& p : picture.looks.pictures) {
    if (!images_.contains(p.part))
      images_.insert(p.part, QImage::fromData(docx->PartBytes(p.part)));
    picture.images.insert(p.part, images_.value(p.part));
  }
  const auto sections = doc->Sections();
  for (int s = 1; s <= sections->Count(); ++s) {
    const auto footers = sections->Item(s)->Footers();
    // Adds one entry per section, using only the first footer's trimmed text, or an empty string
    // when the section has no footers.
    picture.footers << (footers->Count() > 0 ? footers->Item(1)->Range()->Text().trimmed()
                                             : QString());
  }
  const auto bookmarks = doc->Bookmarks();
  for (int i = 1; i <= bookmarks->Count(); ++i) {
    const auto b = bookmarks->Item(i);
    // Maps each bookmark name to the start position of its range.
    picture.bookmarks.insert(b->Name(), b->Range()->Start());
  }
  return picture;
}

bool Nomination::IsProtected() const {
  return word::DocumentProtection(document()).IsProtectedWord();
}

void Nomination::SetFieldText(const QString& fieldName, const QString& text) {
  // Each edit opens its own recommendation object on the file and releases it at the end. When
  // FResult is false, the file could not be opened and the error names the path.
  auto doc = CreateRecommendation(awardType_, path_, Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) throw OpenError(QStringLiteral("无法打开推荐书 %1").arg(path_).toStdString());
  doc->Document()->FormFields()->Item(fieldName)->SetResult(text);
  doc->Release();
}

void Nomination::SetCheckBox(const QString& name, bool checked) {
  auto doc = CreateRecommendation(awardType_, path_, Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) throw OpenError(QStringLiteral("无法打开推荐书 %1").arg(path_).toStdString());
  // Unticking leaves the other boxes alone. Ticking first clears the rest of the value's boxes, so
  // at most one of them stays ticked.
  if (checked)
    for (const QString& other : OtherBoxesOfItsValue(Ctx().ProfileInfoStr, name))
      doc->Document()->Control(other)->SetValue(false);
  doc->Document()->Control(name)->SetValue(checked);
  doc->Release();
}

int Nomination::FieldLimit(const QString& fieldName, int ownLimit) const {
  // A positive limit of the field's own wins; otherwise the profile's charLimit for the value the
  // field holds is used, or 0 when the profile does not describe the field.
  if (ownLimit > 0) return ownLimit;
  const rules::ValueDescriptor* d =
      rules::FieldValue(rules::ModelOf(Ctx().ProfileInfoStr), fieldName);
  return d ? d->charLimit : 0;
}

rules::Verdict Nomination::JudgeField(const QString& fieldName, const QString& text) const {
  return rules::JudgeField(rules::ModelOf(Ctx().ProfileInfoStr), fieldName, text);
}

int Nomination::TextCellStart(const TextPlace& place) const {
  return document()->Tables()->Item(place.table)->Cell(place.row, place.column)->Range()->Start();
}

word::RichText Nomination::ReadText(const TextPlace& place) const {
  const word::DocumentPtr doc = document();
  // Docx throws OpenError before any cell is read when the document is not .docx.
  return word::docx::ReadCellText(Docx(doc), TextCellStart(place));
}

void Nomination::WriteText(const TextPlace& place, const word::RichText& text) {
  const word::DocumentPtr doc = document();
  word::docx::WriteCellText(Docx(doc), TextCellStart(place), text);
}

PartState Nomination::TextState(const EditorPart& part) const {
  const word::DocumentPtr doc = document();
  PartState state;
  state.maxPages = part.text.maxPages;
  state.pages =
      PageOfBookmark(doc, part.text.endBookmark) - PageOfBookmark(doc, part.text.startBookmark);
  state.help = rules::ModelOf(Ctx().ProfileInfoStr).HelpOf(part.partName);
  const QString text =
      doc->Tables()->Item(part.text.table)->Cell(part.text.row, part.text.column)->Range()->Text();
  bool blank = true;
  // The cell counts as blank when every character is whitespace or a control character below 0x20,
  // such as the cell-end marks; an empty cell is blank too.
  for (QChar ch : text) blank = blank && (ch.isSpace() || ch.unicode() < 0x20);
  // Being over the page limit outranks blank text. With maxPages 0, the page count never fails the
  // part, and the part otherwise stays Complete.
  if (state.maxPages > 0 && state.pages > state.maxPages)
    state.kind = PartState::Kind::OverPageLimit;
  else if (blank)
    state.kind = PartState::Kind::Incomplete;
  return state;
}

void Nomination::Save() {
  const word::DocumentPtr doc = document();
  // The write lock is taken before the save and held until the function returns.
  word::WriteLock lock(path_);
  doc->Save();
}

QByteArray Nomination::StateBytes() {
  // Saving first makes the returned bytes include the edits still only in the open document.
  Save();
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly))
    throw OpenError(
        QStringLiteral("无法读取推荐书 %1：%2").arg(path_, file.errorString()).toStdString());
  return file.readAll();
}

void Nomination::RestoreState(const QByteArray& bytes) {
  {
    word::WriteLock lock(path_);
    word::docx::WriteFileAtomically(path_, bytes);
  }
  // The cached images may belong to the file that was just replaced.
  images_.clear();
  word::docx::DocxApplication::Instance().Forget(path_);
}

QHash<QString, PartState> Nomination::Check() const {
  const QString profileText = Ctx().ProfileInfoStr;
  const rules::AwardModel& model = rules::ModelOf(profileText);
  QHash<QString, PartState> states;
  const word::DocumentPtr doc = document();
  // A nomination that cannot be written is checked as a reader, also where
  // no lock file can be made beside it.
  std::optional<word::WriteLock> reading;
  // Only a read-only nomination takes a read lock, and it holds it for the whole check.
  if (readOnly_) reading.emplace(path_, word::WriteLock::kDefaultWait, word::LockAccess::Read);
  // The check runs quietly: what the part readers would tell goes to the log.
  auto* heard = new RecordingUiService;
  ScopedUi quiet{std::unique_ptr<UiService>(heard)};
  for (const QString& name : model.checkedParts) {
    PartState state;
    state.help = model.HelpOf(name);
    if (const rules::PartModel* part = model.Part(name); part && part->maxPages > 0) {
      state.maxPages = part->maxPages;
      // The page span comes from the controls named by the part's flashStartPage and flashEndPage
      // values; a missing value counts as page 0.
      const rules::ValueDescriptor* first = part->Find(u"flashStartPage");
      const rules::ValueDescriptor* last = part->Find(u"flashEndPage");
      state.pages = PageOfBookmark(doc, last ? last->control : QString()) -
                    PageOfBookmark(doc, first ? first->control : QString());
    }
    // Each part's checker comes from the registry under uKVXPart.T followed by the part name, and
    // each one receives its own copy of the profile text.
    auto checker = Ctx().Registry.Create<TAbstractKVXPart>(QStringLiteral("uKVXPart.T") + name,
                                                           QString(profileText));
    QString data;
    // The JSON it builds is not used. Only the return code, where a nonzero value marks the part
    // incomplete, and the failure reasons are kept.
    const int result = checker->GenerateJsonData(data, name);
    state.reasons = checker->FailureReasons();
    for (rules::Refusal& reason : state.reasons)
      reason.caption = templates::ValueCaption(awardType_, name, reason.key);
    // This uses the same precedence as TextState: over the page limit first, then incomplete.
    if (state.maxPages > 0 && state.pages > state.maxPages)
      state.kind = PartState::Kind::OverPageLimit;
    else if (result != 0)
      state.kind = PartState::Kind::Incomplete;
    states.insert(name, state);
  }
  // The messages captured during all the checks are logged only after the loop, each prefixed with
  // "checking: ".
  for (const QString& text : heard->texts())
    WriteLog(lcEditor(), QStringLiteral("checking: ") + text);
  return states;
}

}  // namespace qelm::editor

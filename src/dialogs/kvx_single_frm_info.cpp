/*
 * Provides the base of every single-form entry dialog and its order of calls. InitialParams stores
 * the profile text, tag and part name. SetBeforeSetWindowData clears the controls, fills the code
 * lists, sets the edit limits and marks the dialog as open in the host's MutexRecord.
 * InitialWordInfoToFrm loads the part from the document and keeps a snapshot of the list rows.
 * While the user edits, key presses are filtered against the limits and memo limits are enforced
 * live. AcceptAndSave runs the character check, the subclass checks and the rulebook, in that
 * order, then saves; every close passes through done to SetBeforeWindowClose, which releases the
 * marker.
 */
#include "dialogs/kvx_single_frm_info.h"

#include "dialogs/combo_fill.h"
#include "dialogs/form_exchange.h"
#include "dialogs/part_profile.h"
#include "dialogs/profile_dates.h"
#include "dialogs/resource_strings.h"
#include "document/recommendation_operations.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/profile_lookups.h"
#include "host/ui_service.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "profile/text_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qelm {

namespace {

const QString kHintPrefix = QStringLiteral("限填");

// A fresh non-zero value for each marker taken.
std::int32_t NextMarkerValue() {
  static std::int32_t last = 0;
  // The value wraps from the maximum back to 1, so a taken marker is never 0, the value that
  // ReleaseMarker writes.
  last = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
  return last;
}

// The limit of an edit from its hint "限填N字"; -1 when the hint names none.
int HintLimit(const QLineEdit* edit) {
  const QString hint = edit->toolTip();
  if (!hint.startsWith(kHintPrefix)) return -1;
  const QString rest = hint.mid(kHintPrefix.size());
  bool ok = false;
  // Example: "限填19字" leaves "19字", and the text before 字 gives 19. Without 字, left(-1) keeps the
  // whole rest, so "限填19" also gives 19, while "限填abc" gives -1.
  const int n = rest.left(rest.indexOf(u'字')).toInt(&ok);
  return ok ? n : -1;
}

}  // namespace

TKVXSingleFrmInfo::TKVXSingleFrmInfo(QWidget* owner) : QDialog(owner) {
  // Adds a minimize button; SetNormalState restores a minimized window.
  setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
}

TKVXSingleFrmInfo::~TKVXSingleFrmInfo() = default;

QString TKVXSingleFrmInfo::ClassName() const {
  const QString name = QString::fromLatin1(metaObject()->className());
  // Strips the namespace, so "qelm::TFrmTextArea" becomes "TFrmTextArea", the name the marker
  // field is built from.
  return name.mid(name.lastIndexOf(u':') + 1);
}

int TKVXSingleFrmInfo::InitialParams(const QString& profileInfoStr, int nTag,
                                     const QString& strFrmClassName) {
  FProfileStr = profileInfoStr;
  FnTag = nTag;
  FPartName = GetProfilePartString(nTag);
  FFrmClass = strFrmClassName;
  return 0;
}

std::int32_t* TKVXSingleFrmInfo::MarkerField() const {
  // The field is looked up by the class name plus "Mutex", for example "TFrmTextAreaMutex". When
  // the pointer is null, TakeMarker and ReleaseMarker do nothing.
  return Ctx().MutexRecord.Field(ClassName() + QStringLiteral("Mutex"));
}

void TKVXSingleFrmInfo::TakeMarker() {
  if (std::int32_t* field = MarkerField()) *field = NextMarkerValue();
}

void TKVXSingleFrmInfo::ReleaseMarker() {
  if (std::int32_t* field = MarkerField()) *field = 0;
}

void TKVXSingleFrmInfo::SetBeforeSetWindowData() {
  try {
    const PartProfile profile(FProfileStr, FPartName);
    QHash<QString, int> limits;  // lower-case control name -> character limit
    // Only mapped controls whose name contains "edt" get a limit; the names are stored in lower
    // case so the lookup below ignores case.
    for (const QString& entry : profile.ControlMapping()) {
      const QString control = entry.section(u'=', 0, 0);
      if (!control.contains(QLatin1String("edt"))) continue;
      const int limit = profile.CharLimitation(entry.section(u'=', 1));
      if (limit > 0) limits.insert(control.toLower(), limit);
    }
    // The marker is taken only once the profile has been read; a profile that throws while being
    // read leaves the dialog unmarked.
    TakeMarker();
    const TJsonDB& db = CodeTablesInForce();
    for (QWidget* w : FormComponents(this)) {
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Every edit is cleared, whether or not it has a limit.
        edit->clear();
        const auto limit = limits.constFind(edit->objectName().toLower());
        if (limit == limits.cend()) continue;
        // The tooltip is where the limit is kept: HintLimit reads it back for each key press
        // filtered by eventFilter.
        edit->setToolTip(kHintPrefix + QString::number(*limit) + u'字');
        edit->installEventFilter(this);
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->clear();
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QString table = profile.ComboTable(combo->objectName());
        // Only combos whose name maps to a code table are refilled; the others keep the items they
        // have.
        if (!table.isEmpty()) AssignDataToCBB(combo, db, table, TJsonDB::kFlatList);
      } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        date->setDate(QDate::currentDate());
      } else if (auto* listView = qobject_cast<QTreeWidget*>(w)) {
        listView->clear();
      }
    }
  } catch (const json::ParseError& e) {
    // The preparation ends here; what was done stays done.
    WriteLog(lcDialogs(), QStringLiteral("部分配置无法读取：") + QString::fromUtf8(e.what()));
  }
}

int TKVXSingleFrmInfo::InitialWordInfoToFrm(const QString& profileInfoStr, int nTag) {
  FProfileStr = profileInfoStr;
  const HostContext& ctx = Ctx();
  try {
    auto document = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), profileInfoStr, FnTag);
    // When WordReady is not set, the function returns -1 before loading, so savedRows_ is not
    // updated.
    if (!ctx.WordReady) return -1;
    FPartName = GetProfilePartString(nTag);
    const QString partType = PartProfile(profileInfoStr, FPartName).PartType();
    PartList list;
    // The operation is chosen by name from the part type: a part type X calls
    // "InitialXInfoFromWord".
    InitialOperations().Invoke(
        QStringLiteral("Initial") + partType + QStringLiteral("InfoFromWord"), *document,
        profileInfoStr, list, FPartName, *this, RecommendationClassName(ctx.AwardCode));
    DocumentOperations().Invoke(QStringLiteral("GoToCorrespondingPage"), *document);
    document->Release();
  } catch (const std::exception& e) {
    WriteLog(lcDialogs(), QStringLiteral("推荐书:") + QString::fromUtf8(e.what()));
  }
  // The snapshot is taken even after a failed load, so reject compares against what the dialog
  // actually shows.
  savedRows_ = ListRows();
  return 0;
}

int TKVXSingleFrmInfo::SaveFrmInfoToWord(int nTag) {
  const HostContext& ctx = Ctx();
  try {
    auto document = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), FProfileStr, FnTag);
    // A document that did not open yields -1, which keeps the dialog open in AcceptAndSave.
    if (!document->FResult) return -1;
    PartList list;
    GetStringListFromFrm(list, FPartName);
    const QString partType = PartProfile(FProfileStr, GetProfilePartString(FnTag)).PartType();
    SaveOperations().Invoke(QStringLiteral("Save") + partType + QStringLiteral("InfoToWord"),
                            *document, FProfileStr, list, FPartName, *this,
                            RecommendationClassName(ctx.AwardCode), 0);
    DocumentOperations().Invoke(QStringLiteral("GoToCorrespondingPage"), *document);
    document->Release();
    // The snapshot is refreshed only after a successful save, so reject stops asking about rows
    // that have been saved.
    savedRows_ = ListRows();
    return 0;
  } catch (const std::exception& e) {
    // The entries stay in the dialog, so the user can try again.
    Ui().Message(QStringLiteral("保存到推荐书时出错，您填写的内容尚未保存：") +
                 QString::fromUtf8(e.what()));
    return -1;
  }
}

void TKVXSingleFrmInfo::SetNormalState() {
  if (isMinimized()) showNormal();
}

int TKVXSingleFrmInfo::SetBeforeWindowClose() {
  // Subclasses call this first; it runs on every close, because done calls OnWindowClose.
  ReleaseMarker();
  return 0;
}

QDate TKVXSingleFrmInfo::GetDateInfo(const QString& strDate) const {
  return ParseProfileDate(strDate);
}

int TKVXSingleFrmInfo::SetCBBWithStr(QComboBox* CBBToSet, const QString& strToSet) {
  // Only an exact, case-sensitive match is chosen; with no match the current choice stays.
  const int index = CBBToSet->findText(strToSet, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) CBBToSet->setCurrentIndex(index);
  return 0;
}

void TKVXSingleFrmInfo::MyEditKeyPressLimitation(QLineEdit* sender, char16_t& key) {
  const int limit = HintLimit(sender);
  // A backspace always passes, and so does any key in an edit without a limit.
  if (limit < 0 || key == 8) return;
  // A key typed over a selection replaces it, so the text grows by nothing.
  if (sender->text().size() == limit && !sender->hasSelectedText()) key = 0;
}

void TKVXSingleFrmInfo::MyOnEditKeyPress(QLineEdit* sender, char16_t& key) {
  // 22 stands for a paste, as eventFilter maps it; here a paste is always refused.
  if (key == 22) {
    key = 0;
    return;
  }
  const QString text = sender->text();
  if (key == u'-') {
    // A loss: one minus sign, in front.
    if (sender->cursorPosition() != 0 || text.contains(u'-')) key = 0;
    return;
  }
  if (key == u'.') {
    // A decimal point needs a digit before it and may appear only once.
    if (text.isEmpty() || text == QLatin1String("-") || text.contains(u'.')) key = 0;
    return;
  }
  // Whatever is not a digit or a backspace is dropped.
  if (key != 8 && !(key >= u'0' && key <= u'9')) key = 0;
}

void TKVXSingleFrmInfo::MyOnEditExit(QLineEdit* sender) {
  QString text = sender->text();
  const int point = text.indexOf(u'.');
  if (point < 0) return;
  const int decimals = text.size() - point - 1;
  // Exactly two decimals are kept: "3.14159" becomes "3.14", "5." becomes "5.00" and "2.5" becomes
  // "2.50". A text without a point is left as it is.
  if (decimals > 2) text.truncate(point + 3);
  while (text.size() - point - 1 < 2) text += u'0';
  sender->setText(text);
}

int TKVXSingleFrmInfo::JudgeMmoInputRealTime(QPlainTextEdit* mmoTest) {
  // Guards against reentry: setPlainText below emits textChanged again, which would call this
  // function again through WatchMemoLimits.
  if (judgingMemo_) return 0;
  judgingMemo_ = true;
  try {
    const PartProfile profile(FProfileStr, FPartName);
    const QString key = profile.ControlKey(mmoTest->objectName());
    const int charLimit = profile.CharLimitation(key);
    const int lineLimit = profile.LineLimitation(key);
    qsizetype count = 0;
    // Line breaks are not counted toward the character limit.
    for (const QString& line : SplitLines(mmoTest->toPlainText())) count += line.size();
    if (charLimit > 0 && count > charLimit) {
      Ui().Information(
          QStringLiteral("输入超出限制提示"),
          QStringLiteral(
              "对不起，您的输入长度超出%1个字，请您检查后重新输入，系统已为您自动去除多出的字符。")
              .arg(charLimit),
          ResourceString65026());
      mmoTest->setPlainText(mmoTest->toPlainText().left(charLimit - 1));
      mmoTest->moveCursor(QTextCursor::End);
    }
    const QStringList lines = SplitLines(mmoTest->toPlainText());
    // The line check runs on the text as it is after the character check.
    if (lineLimit > 0 && lines.size() > lineLimit) {
      Ui().Information(
          QStringLiteral("输入超出限制提示"),
          QStringLiteral(
              "为了使得您填报的数据在推荐书中可以显示较好的效果，本项填写时行数最多为%1行，"
              "现在您的数据已经超出此限制，系统为您自动去除多余的行")
              .arg(lineLimit),
          QString());
      // Only the first lineLimit lines are kept, joined with "\n".
      mmoTest->setPlainText(lines.mid(0, lineLimit).join(u'\n'));
      mmoTest->moveCursor(QTextCursor::End);
    }
  } catch (const json::ParseError& e) {
    // A profile that cannot be read sets no limits.
    WriteLog(lcDialogs(), QStringLiteral("部分配置无法读取：") + QString::fromUtf8(e.what()));
  }
  judgingMemo_ = false;
  return 0;
}

int TKVXSingleFrmInfo::SetFrmWithStringList(const PartList& list, const QString& partName,
                                            int count) {
  // Forwards to the free function, with this dialog as the form.
  return qelm::SetFrmWithStringList(this, list, partName, count);
}

int TKVXSingleFrmInfo::GetStringListFromFrm(PartList& list, const QString& partName) {
  return qelm::GetStringListFromFrm(this, list, partName);
}

bool TKVXSingleFrmInfo::RefuseUnstorableText() {
  for (QWidget* control : FormComponents(this)) {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
      text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
      text = memo->toPlainText();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
      text = combo->currentText();
    // The first control holding a character that cannot be stored gets the focus and the message;
    // the rest are not checked in that attempt.
    const qsizetype bad = FindUnstorableChar(text);
    if (bad < 0) continue;
    control->setFocus();
    Ui().Message(UnstorableCharMessage(text, bad));
    return true;
  }
  return false;
}

namespace {

// The caption a user sees beside a control: its form label, else its group's title.
QString CaptionBeside(QWidget* control) {
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
    if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
      if (auto* label = qobject_cast<QLabel*>(form->labelForField(w)))
        return label->text().remove(u'：').remove(u':').remove(u'*').trimmed();
    if (auto* group = qobject_cast<QGroupBox*>(w->parentWidget()))
      if (!group->title().isEmpty()) return group->title();
  }
  return {};
}

}  // namespace

bool TKVXSingleFrmInfo::RefuseByRulebook() {
  const PartProfile profile(FProfileStr, FPartName);
  const rules::PartModel* part = profile.Model();
  // A part without a rule model is never refused here.
  if (!part) return false;
  PartList list;
  GetStringListFromFrm(list, FPartName);
  for (const PartList::Entry& e : list.entries()) {
    const rules::Verdict verdict = rules::JudgeListValue(*part, e.name, e.value);
    // Keys that are not the part's values, and values the document computes,
    // are not the dialog's to judge.
    if (!verdict.refusal || verdict.refusal->problem == rules::Problem::UnknownKey ||
        verdict.refusal->problem == rules::Problem::Computed)
      continue;
    rules::Refusal refusal = *verdict.refusal;
    const QString key = refusal.key;
    const int entry = refusal.entry;
    refusal.caption = profile.ColumnCaption(key);
    QWidget* control = nullptr;
    // The key is compared ignoring case, and the last matching control wins.
    for (QWidget* c : FormComponents(this))
      if (profile.ControlKey(c->objectName()).compare(key, Qt::CaseInsensitive) == 0) control = c;
    // The profile's column caption takes precedence; the caption beside the control is used only
    // when the profile gives none.
    if (control && refusal.caption.isEmpty()) refusal.caption = CaptionBeside(control);
    Ui().Message(refusal.Chinese());
    // The focus moves only when the refusal concerns entry 0.
    if (control && entry == 0) control->setFocus();
    return true;
  }
  return false;
}

void TKVXSingleFrmInfo::AcceptAndSave() {
  FbCancel = false;
  // The checks short-circuit in this order. SetBeforeWindowClose has already released the marker,
  // so it is taken again while the dialog stays open.
  if (RefuseUnstorableText() || SetBeforeWindowClose() == -1 || RefuseByRulebook()) {
    TakeMarker();  // the dialog stays open, and so stays marked as open
    return;
  }
  // A failed save also keeps the dialog open and marked.
  if (SaveFrmInfoToWord(FnTag) == -1) {
    TakeMarker();
    return;
  }
  // accept leads through done to OnWindowClose, which releases the marker.
  accept();
}

void TKVXSingleFrmInfo::CancelEntry() {
  // FbCancel is set before reject, so the subclass checks run by done return at once.
  FbCancel = true;
  reject();
}

void TKVXSingleFrmInfo::OnWindowClose() {
  // Every close, whether by OK, cancel or the window's own close, ends up here through done. With
  // FbCancel set, a subclass's checks are skipped and only the marker is released.
  FbCancel = true;
  SetBeforeWindowClose();
}

void TKVXSingleFrmInfo::WatchMemoLimits(QPlainTextEdit* memo) {
  connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { JudgeMmoInputRealTime(memo); });
}

QStringList TKVXSingleFrmInfo::ListRows() const {
  QStringList rows;
  for (const QTreeWidget* listView : findChildren<QTreeWidget*>()) {
    // Lists inside another window, such as an open record editor, are skipped.
    if (listView->window() != this) continue;  // a window of its own (a record editor)
    for (int i = 0; i < listView->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = listView->topLevelItem(i);
      QStringList cells;
      for (int c = 0; c < listView->columnCount(); ++c) cells << row->text(c);
      rows << cells.join(u'\t');
    }
    // An empty row closes each list, so a row moved from one list to the next still changes the
    // snapshot.
    rows << QString();  // the end of a list
  }
  return rows;
}

void TKVXSingleFrmInfo::FocusFirstField() {
  for (QWidget* w : FormComponents(this)) {
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                       qobject_cast<QAbstractItemView*>(w);
    // The first input that is visible, enabled and reachable by Tab, in FormComponents order, gets
    // the focus.
    if (field && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TKVXSingleFrmInfo::setVisible(bool visible) {
  const bool opening = visible && !isVisible();
  // Before showing too: the window gives the focus back to the field that
  // held it when the window was last hidden unless another is named first.
  if (opening) FocusFirstField();
  QDialog::setVisible(visible);
  if (opening) FocusFirstField();
}

void TKVXSingleFrmInfo::reject() {
  // Only the list rows are compared, so unsaved changes to edits or lists of choices close the
  // dialog without asking.
  if (ListRows() != savedRows_ &&
      !Ui().Question(
          QStringLiteral("列表中的信息已经修改，但还没有保存到推荐书中。关闭窗口将放弃这些修改，"
                         "确定要关闭吗？"),
          QStringLiteral("提示")))
    return;
  QDialog::reject();
}

void TKVXSingleFrmInfo::showEvent(QShowEvent* event) {
  // Tab then moves the focus instead of inserting a tab character into the memo.
  for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>()) memo->setTabChangesFocus(true);
  QDialog::showEvent(event);
}

void TKVXSingleFrmInfo::done(int result) {
  // The closing_ flag makes sure OnWindowClose runs once, even if it leads to done being called
  // again.
  if (!closing_) {
    closing_ = true;
    OnWindowClose();
    closing_ = false;
  }
  QDialog::done(result);
}

bool TKVXSingleFrmInfo::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Objects that are not line edits pass to the base filter.
  if (!edit) return QDialog::eventFilter(watched, event);
  char16_t key = 0;
  if (event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A paste maps to 22, Backspace to 8, and a printable key to its first character; other keys,
    // such as the arrows and Delete, pass unfiltered.
    if (keyEvent->matches(QKeySequence::Paste))
      key = 22;
    else if (keyEvent->key() == Qt::Key_Backspace)
      key = 8;
    else if (!keyEvent->text().isEmpty() && keyEvent->text().front().isPrint())
      key = keyEvent->text().front().unicode();
    else
      return false;
  } else if (event->type() == QEvent::InputMethod) {
    const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
    if (commit.isEmpty()) return false;
    // Only the first committed character of an input method is judged.
    key = commit.front().unicode();
  } else {
    return false;
  }
  MyEditKeyPressLimitation(edit, key);
  // The event is swallowed only when the limitation set the key to 0.
  return key == 0;
}

}  // namespace qelm

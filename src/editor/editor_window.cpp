/*
 * The editor's main window shows one nomination as a page view beside a parts panel, with a
 * stacked start page for when none is open. Clicks on labels, panel rows, form fields and check
 * boxes become part dialogs (CallMain), inline field edits or box toggles. Each change takes a
 * before-state for the undo history and ends in Refresh, which redraws the pages and defers the
 * slower part check until the first paint. A watcher on the file triggers reloads, which wait for
 * an open dialog. Read-only and protected nominations are refused before any change.
 */
#include "editor/editor_window.h"

#include "addin/addin_main.h"
#include "dialogs/form_dispatcher.h"
#include "editor/new_nomination_dialog.h"
#include "editor/nomination_watcher.h"
#include "editor/office_launcher.h"
#include "editor/page_printing.h"
#include "editor/page_view.h"
#include "editor/parts_panel.h"
#include "editor/recent_nominations.h"
#include "editor/start_page.h"
#include "editor/text_part_editor.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/text_rules.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace qelm::editor {

namespace {

const QString kWindowTitle = QStringLiteral("推荐书填写");
const QString kChecking = QStringLiteral("正在检查推荐书各部分…");
// Five en spaces: a field holding exactly this is treated as empty when its inline editing begins.
const QString kEmptyField = QStringLiteral("\u2002\u2002\u2002\u2002\u2002");

// What a nomination that cannot be written allows, said when it is opened and
// whenever a change is tried.
QString ReadOnlyNotice(const QString& path) {
  return QStringLiteral(
             "推荐书“%1”是只读的（文件或所在文件夹不能写入），只能查看、检查和打印，"
             "不能修改、保护或提交。")
      .arg(QDir::toNativeSeparators(path));
}

// HTML for the help dialog; the actions and file name it names are those built in BuildActions.
const char* kGuide = R"(<h3>推荐书填写使用说明</h3>
<ol>
<li><b>新建或打开推荐书。</b>“新建”按奖励类别和推荐年度建立一份新的推荐书；“打开”选择已有的推荐书（推荐书.docx）。</li>
<li><b>逐项填写。</b>右侧是推荐书的各页。单击灰色的“[单击录入修改]”或带底色的内容，打开这一部分的填写窗口，填好后单击“确定”，推荐书随即更新。灰色底纹的输入框（如项目名称）可直接单击输入，按回车或 Tab 键确认，按 Esc 键取消。有页数限制的正文（如主要技术发明）单击其方框即可直接输入：可以粘贴其他程序中的文字（保留加粗、倾斜、上标、下标），用工具栏设置加粗、倾斜、上标、下标，用“插入图片”插入 PNG 或 JPEG 图片（宽度与正文相同，下面带图题）；正文随输入逐页增长，左侧随时显示已用页数。“撤销”（Ctrl+Z）和“恢复”（Ctrl+Y）可退回或重做每一步修改。</li>
<li><b>查看进度。</b>左侧列出推荐书的各部分及其状态：“已完成”“未完成”（下方给出原因）或“超出页数”（已用页数 / 限制页数）。单击某一部分即可跳到该处并打开填写窗口。</li>
<li><b>检查。</b>“检查”逐项核对推荐书，列出还没有填写完整的部分。</li>
<li><b>检查保护并提交。</b>全部填写完整后，单击“检查保护并提交”，设置保护密码，系统在桌面生成提交文件“推荐书提交.kvxd”。提交后推荐书处于保护状态，不能再修改。</li>
<li><b>解除保护。</b>需要修改已提交的推荐书时，单击“解除保护”并输入提交时设置的密码。</li>
</ol>
<p>推荐书随每次修改自动保存，状态栏显示最近一次保存的时间。“打印”和“输出为 PDF”按这里显示的页面（检查页数时依据的排版）打印或保存。也可以用“用办公软件打开”在 LibreOffice 或 WPS 中查看或修改推荐书；在那里保存后，这里自动重新载入。</p>)";

}  // namespace

// Order matters: the view and panel exist before their signals are connected, and BuildActions
// runs before UpdateActions, which finds the actions by object name.
EditorWindow::EditorWindow() {
  setObjectName(QStringLiteral("KVXMainWindow"));
  setWindowTitle(kWindowTitle);
  Ctx().HostWindow = this;  // the parts' dialogs open over this window and stay above it
  panel_ = new PartsPanel(this);
  view_ = new PageView(this);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(panel_);
  splitter->addWidget(view_);
  splitter->setStretchFactor(1, 1);
  // Initial widths only; the stretch factor gives any extra width to the page view.
  splitter->setSizes({360, 920});
  // The splitter is the stack's first page (index 0), which Show returns to; the start page is
  // added later by startPage().
  stack_ = new QStackedWidget(this);
  stack_->addWidget(splitter);
  setCentralWidget(stack_);
  watcher_ = new NominationWatcher(this);
  pageCounter_ = new QLabel(this);
  pageCounter_->setObjectName(QStringLiteral("pageCounter"));
  statusBar()->addPermanentWidget(pageCounter_);
  BuildActions();

  connect(view_, &PageView::labelClicked, this, &EditorWindow::OnLabelClicked);
  connect(view_, &PageView::fieldClicked, this, &EditorWindow::OnFieldClicked);
  connect(view_, &PageView::fieldEdited, this, &EditorWindow::OnFieldEdited);
  connect(view_, &PageView::checkBoxClicked, this, &EditorWindow::OnCheckBoxClicked);
  connect(view_, &PageView::pageChanged, this, &EditorWindow::UpdatePageCounter);
  connect(view_, &PageView::zoomChanged, this, &EditorWindow::UpdatePageCounter);
  connect(panel_, &PartsPanel::partActivated, this, &EditorWindow::OnPartActivated);
  // The viewport filter detects the first paint of pages (eventFilter), which releases the work
  // queued by AfterFirstPaint.
  view_->viewport()->installEventFilter(this);
  connect(watcher_, &NominationWatcher::changedOnDisk, this,
          &EditorWindow::ReloadChangedNomination);
  // With no nomination yet, this disables every action that needs one.
  UpdateActions();
  resize(1280, 900);
}

EditorWindow::~EditorWindow() {
  // The view's editor may lose its focus while the window goes: nothing is
  // to reach the window then.
  disconnect(view_, nullptr, this, nullptr);
}

// Looks an action up by the object name it was given; a name with no action gives null.
QAction* EditorWindow::action(const char* objectName) const {
  return findChild<QAction*>(QLatin1String(objectName));
}

void EditorWindow::BuildActions() {
  // Builds an action owned by the window and names it so action() can find it. It connects
  // triggered to a member slot or a lambda; an empty key leaves it without a shortcut.
  auto make = [this](const QString& text, const char* name, auto slot,
                     const QKeySequence& key = {}) {
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* newAct =
      make(QStringLiteral("新建"), "actNew", &EditorWindow::NewNomination, QKeySequence::New);
  QAction* openAct =
      make(QStringLiteral("打开"), "actOpen", &EditorWindow::OpenDialog, QKeySequence::Open);
  QAction* check = make(QStringLiteral("检查"), "actCheck", &EditorWindow::ShowCheckResult,
                        QKeySequence(Qt::Key_F5));
  QAction* submit = make(QStringLiteral("检查保护并提交"), "actSubmit", &EditorWindow::Submit);
  submit->setToolTip(
      QStringLiteral("检查推荐书，设置保护密码，在桌面生成提交文件“推荐书提交.kvxd”"));
  QAction* unprotect = make(QStringLiteral("解除保护"), "actUnprotect", &EditorWindow::Unprotect);
  unprotect->setToolTip(QStringLiteral("输入提交时设置的密码，解除推荐书的保护以便修改"));
  // Zoom steps multiply or divide by 1.2: from 100% two zoom-ins give 144%, and a zoom-out after
  // one zoom-in returns to 100%.
  QAction* zoomIn = make(
      QStringLiteral("放大"), "actZoomIn", [this] { view_->SetZoom(view_->zoom() * 1.2); },
      QKeySequence::ZoomIn);
  QAction* zoomOut = make(
      QStringLiteral("缩小"), "actZoomOut", [this] { view_->SetZoom(view_->zoom() / 1.2); },
      QKeySequence::ZoomOut);
  QAction* fit = make(QStringLiteral("适合宽度"), "actFitWidth", [this] { view_->FitToWidth(); });
  QAction* actual =
      make(QStringLiteral("实际大小"), "actActualSize", [this] { view_->SetZoom(1.0); });
  QAction* office =
      make(QStringLiteral("用办公软件打开"), "actOpenInOffice", &EditorWindow::OpenInOfficeSuite);
  office->setToolTip(
      QStringLiteral("在 LibreOffice 或 WPS 中打开推荐书；在那里保存后这里自动重新载入"));
  QAction* print =
      make(QStringLiteral("打印"), "actPrint", &EditorWindow::Print, QKeySequence::Print);
  QAction* pdf = make(QStringLiteral("输出为 PDF"), "actExportPdf", &EditorWindow::ExportPdf);
  QAction* help = make(QStringLiteral("使用说明"), "actHelp", &EditorWindow::ShowHelp,
                       QKeySequence::HelpContents);
  QAction* quit = make(
      QStringLiteral("退出"), "actQuit", [this] { close(); }, QKeySequence::Quit);

  QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
  file->addAction(newAct);
  file->addAction(openAct);
  // Filled by UpdateRecentMenu at the end of this method and after each remembered opening.
  recentMenu_ = file->addMenu(QStringLiteral("最近打开的推荐书"));
  recentMenu_->setObjectName(QStringLiteral("menuRecent"));
  file->addSeparator();
  file->addAction(print);
  file->addAction(pdf);
  file->addAction(office);
  file->addSeparator();
  file->addAction(quit);
  // Left empty here; it is passed with the toolbar to BuildTextActions.
  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑"));
  QMenu* nomination = menuBar()->addMenu(QStringLiteral("推荐书"));
  nomination->addAction(check);
  nomination->addAction(submit);
  nomination->addAction(unprotect);
  QMenu* view = menuBar()->addMenu(QStringLiteral("视图"));
  view->addAction(zoomIn);
  view->addAction(zoomOut);
  view->addAction(fit);
  view->addAction(actual);
  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("帮助"));
  helpMenu->addAction(help);

  QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
  bar->setObjectName(QStringLiteral("toolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->setMovable(false);
  for (QAction* a : {newAct, openAct}) bar->addAction(a);
  bar->addSeparator();
  for (QAction* a : {check, submit, unprotect}) bar->addAction(a);
  bar->addSeparator();
  for (QAction* a : {zoomOut, zoomIn, fit}) bar->addAction(a);
  bar->addSeparator();
  for (QAction* a : {print, office, help}) bar->addAction(a);
  BuildTextActions(edit, bar);
  UpdateRecentMenu();
}

// Opens a nomination file and shows it. Returns false and keeps the current nomination on screen
// when opening raises. The entry dialogs are released before the attempt.
bool EditorWindow::OpenNomination(const QString& path) {
  std::unique_ptr<Nomination> opened;
  ReleaseEntryDialogs();
  try {
    opened = Nomination::Open(path);
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
    // After a failed open, InitiaMain is given the folder, file name, award type and year of the
    // nomination that stays shown, since the entry dialogs were released above.
    if (nomination_)
      InitiaMain(QFileInfo(nomination_->path()).absolutePath(),
                 QFileInfo(nomination_->path()).fileName(), nomination_->awardType(),
                 nomination_->awardYear());
    return false;
  }
  Show(std::move(opened));
  return true;
}

// Makes an opened nomination the shown one and takes ownership; opened must not be null, as it is
// dereferenced below.
void EditorWindow::Show(std::unique_ptr<Nomination> opened) {
  // Switching to another file closes the previous document in the running Word. A failure to close
  // is only logged, so the switch still happens; reopening the same path keeps it open.
  if (nomination_ && nomination_->path() != opened->path()) {
    try {
      word::RunningWord().Documents()->Open(nomination_->path())->Close();
    } catch (const std::exception& e) {
      WriteLog(
          lcEditor(),
          QStringLiteral("closing %1: %2").arg(nomination_->path(), QString::fromUtf8(e.what())));
    }
  }
  // Text editing ends and the undo history is dropped before the swap, so nothing typed or undone
  // reaches the new nomination.
  EndTextEditing();
  history_.Clear();
  nomination_ = std::move(opened);
  // Back to the pages in case the start page was showing.
  stack_->setCurrentIndex(0);
  watcher_->Watch(nomination_->path());
  UpdateActions();
  setWindowTitle(QStringLiteral("%1 — %2%3")
                     .arg(kWindowTitle, QDir::toNativeSeparators(nomination_->path()),
                          nomination_->readOnly() ? QStringLiteral("（只读）") : QString()));
  panel_->SetParts(nomination_->parts());
  // The path is captured by value because nomination_ may be replaced before the deferred work
  // runs.
  AfterFirstPaint([this, path = nomination_->path()] { RememberRecent(path); });
  Refresh();
  view_->verticalScrollBar()->setValue(0);
  if (nomination_->readOnly()) Ui().Message(ReadOnlyNotice(nomination_->path()));
}

// Redraws the pages from the nomination's current picture, updates the saved state and page
// counter, then defers the part check until the pages are painted. If the picture or scene cannot
// be built, the error is reported, the view keeps its scene and the check still runs.
void EditorWindow::Refresh() {
  if (!nomination_) return;
  EndTextEditing();
  try {
    picture_ = nomination_->Picture();
    view_->SetScene(BuildScene(picture_));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法显示推荐书：%1").arg(QString::fromUtf8(e.what())));
  }
  UpdateSavedState();
  UpdatePageCounter();
  // Set so CheckParts clears exactly this message and nothing shown since.
  statusBar()->showMessage(kChecking);
  AfterFirstPaint([this] { CheckParts(); });
}

// Runs the nomination's check and gives the states to the panel. states_ keeps them for later use
// by the window.
void EditorWindow::CheckParts() {
  if (!nomination_) return;
  states_ = nomination_->Check();
  panel_->SetStates(states_);
  watcher_->Acknowledge();
  UpdateSavedState();
  // What was said meanwhile (a reload, the office program) stays.
  if (statusBar()->currentMessage() == kChecking) statusBar()->clearMessage();
}

// Example: page 3 of 12 at zoom 1.25 reads "第 3 页 / 共 12 页    125%".
void EditorWindow::UpdatePageCounter() {
  pageCounter_->setText(QStringLiteral("第 %1 页 / 共 %2 页    %3%")
                            .arg(view_->CurrentPage())
                            .arg(view_->PageCount())
                            .arg(qRound(view_->zoom() * 100)));
}

// The position where a part starts: the first of its labels, in the part's order, found
// case-insensitively among the picture's label looks; else its anchor bookmark's position; else
// -1, which callers treat as nowhere to scroll.
int EditorWindow::AnchorOf(const EditorPart& part) const {
  for (const QString& label : part.labels)
    for (const word::LabelLook& look : picture_.looks.labels)
      if (look.name.compare(label, Qt::CaseInsensitive) == 0) return look.start;
  return picture_.bookmarks.value(part.anchorBookmark, -1);
}

// Opens a part's dialog by tag. focusPosition_ is set before the read-only refusal, and keeps its
// old value when no part has this tag.
void EditorWindow::OpenPart(int tag) {
  if (!nomination_) return;
  const EditorPart* part = nomination_->parts().PartOfTag(tag);
  if (part) focusPosition_ = AnchorOf(*part);
  if (RefuseWhenReadOnly()) return;
  EndTextEditing();
  // The before-state lets AfterDialog record an undo step. A failure to take it is logged and
  // leaves an empty state.
  try {
    dialogBefore_ = CurrentState();
  } catch (const std::exception& e) {
    dialogBefore_ = {};
    WriteLog(lcEditor(), QStringLiteral("before a dialog: %1").arg(QString::fromUtf8(e.what())));
  }
  CallMain(tag);
  // A dialog still visible after CallMain finishes later: AfterDialog then runs. UniqueConnection
  // stops a reused dialog object from being connected twice.
  auto* dialog = qobject_cast<QDialog*>(Ctx().LastDialog.data());
  if (dialog && dialog->isVisible())
    connect(dialog, &QDialog::finished, this, &EditorWindow::AfterDialog, Qt::UniqueConnection);
}

// Records the undo step against the state taken in OpenPart. Then it either runs a reload deferred
// while the dialog was open, which refreshes itself, or refreshes and scrolls to the part only
// when its position is off screen.
void EditorWindow::AfterDialog() {
  RecordIfChanged(dialogBefore_);
  dialogBefore_ = {};
  if (reloadPending_) {
    ReloadChangedNomination();
    return;
  }
  Refresh();
  if (focusPosition_ >= 0 && !view_->IsPositionVisible(focusPosition_))
    view_->ScrollToPosition(focusPosition_);
}

// Maps the clicked label to a tag using the current picture's bookmark positions. Tags of 0 or
// less, other than the submit tag, do nothing.
void EditorWindow::OnLabelClicked(const QString& name, int position) {
  if (!nomination_) return;
  const int tag = nomination_->parts().TagOfLabel(name, position, [this](const QString& bookmark) {
    return picture_.bookmarks.value(bookmark, -1);
  });
  if (tag == PartMap::kSubmitTag) {
    // The title page's button unprotects a submitted nomination.
    if (nomination_->IsProtected())
      Unprotect();
    else
      Submit();
    return;
  }
  if (tag > 0) {
    OpenPart(tag);
    // A part with no anchor takes the click position as its focus, so AfterDialog scrolls back to
    // where the user clicked.
    if (focusPosition_ < 0) focusPosition_ = position;
  }
}

// row indexes the parts list as the panel shows it; an out-of-range row is ignored. A read-only
// nomination still scrolls to the part. A positive tag opens the part's dialog; otherwise a part
// with a valid text range starts inline text editing.
void EditorWindow::OnPartActivated(int row) {
  if (!nomination_ || row < 0 || row >= nomination_->parts().parts().size()) return;
  const EditorPart& part = nomination_->parts().parts()[row];
  const int anchor = AnchorOf(part);
  if (anchor >= 0) view_->ScrollToPosition(anchor);
  if (nomination_->readOnly()) return;  // shown, not opened for a change
  if (part.tag > 0)
    OpenPart(part.tag);
  else if (part.text.valid())
    EditText(row);
}

// Needs a shown nomination. Refuses only a document that cannot be written.
bool EditorWindow::RefuseWhenReadOnly() {
  if (!nomination_->readOnly()) return false;
  Ui().Message(ReadOnlyNotice(nomination_->path()));
  return true;
}

// Also refuses a protected document. Used for direct field and box edits; dialogs and submission
// check read-only only.
bool EditorWindow::RefuseChange() {
  if (RefuseWhenReadOnly()) return true;
  if (!nomination_->IsProtected()) return false;
  ExplainProtectedDocument();
  return true;
}

// Opens the inline editor on a form field. The start text is remembered so OnFieldEdited skips an
// unchanged edit. The limit comes from FieldLimit, given the field's own maximum length: the last
// look with that name, or 0 when none matches.
void EditorWindow::OnFieldClicked(const QString& name) {
  if (!nomination_ || RefuseChange()) return;
  QString current;
  try {
    current = nomination_->document()->FormFields()->Item(name)->Result();
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
    return;
  }
  if (current == kEmptyField) current.clear();
  fieldBeforeEdit_ = current;
  int ownLimit = 0;
  for (const word::FieldLook& f : picture_.looks.fields)
    if (f.name == name) ownLimit = f.maxLength;
  view_->EditField(name, current, nomination_->FieldLimit(name, ownLimit));
}

// JudgeField decides whether the text is accepted and what is stored, which may differ from what
// was typed.
void EditorWindow::OnFieldEdited(const QString& name, const QString& text) {
  if (!nomination_ || text == fieldBeforeEdit_) return;
  const rules::Verdict verdict = nomination_->JudgeField(name, text);
  if (verdict.refusal) {
    // The field keeps what it held; the refresh shows it again.
    Ui().Message(verdict.refusal->Chinese());
    QTimer::singleShot(0, this, &EditorWindow::Refresh);
    return;
  }
  try {
    const DocumentState before = CurrentState();
    nomination_->SetFieldText(name, verdict.stored);
    RecordIfChanged(before);
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法保存输入的内容：%1").arg(QString::fromUtf8(e.what())));
  }
  // The refresh closes the editor, so it waits for the key that ended the edit.
  QTimer::singleShot(0, this, &EditorWindow::Refresh);
}

// Toggles a check box to the opposite of its current value. A disabled box returns before the
// refresh, so nothing is redrawn.
void EditorWindow::OnCheckBoxClicked(const QString& name) {
  if (!nomination_ || RefuseChange()) return;
  try {
    const auto box = nomination_->document()->Control(name);
    if (!box->Enabled()) return;
    const DocumentState before = CurrentState();
    nomination_->SetCheckBox(name, !box->Value());
    RecordIfChanged(before);
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
  }
  Refresh();
}

// Unlike CheckParts, lists the failing parts in the order of CheckedParts. An over-limit part gets
// PartsPanel's description appended in parentheses to its help.
void EditorWindow::ShowCheckResult() {
  if (!nomination_) return;
  const QHash<QString, PartState> states = nomination_->Check();
  panel_->SetStates(states);
  QStringList failing;
  for (const QString& part : nomination_->parts().CheckedParts()) {
    const PartState state = states.value(part);
    if (state.kind == PartState::Kind::Complete) continue;
    failing << (state.kind == PartState::Kind::OverPageLimit
                    ? QStringLiteral("%1（%2）").arg(state.help, PartsPanel::Describe(state))
                    : state.help);
  }
  if (failing.isEmpty())
    Ui().Message(QStringLiteral("检查完毕：推荐书各部分都已填写完整。"));
  else
    Ui().Information(QStringLiteral("信息提示"), QStringLiteral("推荐书还没有填写完整"),
                     QStringLiteral("可能原因:\n") + failing.join(u'\n'));
}

// A submission and an unprotect are not undone: undoing would lift or put
// back the protection without its password.
void EditorWindow::Submit() {
  if (!nomination_ || RefuseWhenReadOnly()) return;
  EndTextEditing();
  // Tag 0 runs the submission through the entry dialogs; the refresh afterwards shows the new
  // protection state.
  CallMain(0);
  history_.Clear();
  Refresh();
}

void EditorWindow::Unprotect() {
  if (!nomination_ || RefuseWhenReadOnly()) return;
  EndTextEditing();
  // Tag -1 runs the unprotect through the entry dialogs.
  CallMain(-1);
  history_.Clear();
  Refresh();
}

// Only an accepted dialog creates a nomination.
void EditorWindow::NewNomination() {
  NewNominationDialog dialog(this);
  if (Ui().RunModal(&dialog) != QDialog::Accepted) return;
  CreateNomination(dialog.form().award(), dialog.form().year(), dialog.form().folder());
}

// A non-empty Problem() means the start page's form is not complete; it is shown and nothing is
// created.
void EditorWindow::NewFromStartPage() {
  const NewNominationForm& form = startPage()->newForm();
  if (const QString problem = form.Problem(); !problem.isEmpty()) {
    Ui().Message(problem);
    return;
  }
  CreateNomination(form.award(), form.year(), form.folder());
}

// The file goes into folder, which may use native separators, under the template's fixed file
// name. Returns false when the template cannot be written or the new file cannot be opened; the
// year reaches the template as text.
bool EditorWindow::CreateNomination(const QString& award, int year, const QString& folder) {
  const QString path =
      QDir(QDir::fromNativeSeparators(folder)).filePath(templates::NominationFileName());
  try {
    templates::CreateNomination(award, path, QString::number(year));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法新建推荐书：%1").arg(QString::fromUtf8(e.what())));
    return false;
  }
  return OpenNomination(path);
}

// Starts in the shown nomination's folder, else the user's documents folder; an empty path means
// the dialog was cancelled.
void EditorWindow::OpenDialog() {
  const QString start = nomination_
                            ? QFileInfo(nomination_->path()).absolutePath()
                            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开推荐书"), start,
                                                    QStringLiteral("推荐书 (*.docx)"));
  if (!path.isEmpty()) OpenNomination(path);
}

// Only NoOfficeProgram is caught here. The reload after saving elsewhere comes from the file
// watcher, not from this call.
void EditorWindow::OpenInOfficeSuite() {
  if (!nomination_) return;
  try {
    const QString program = OpenInOfficeProgram(nomination_->path());
    statusBar()->showMessage(
        QStringLiteral("已用%1打开推荐书。在那里保存后，这里自动重新载入。").arg(program), 10000);
  } catch (const NoOfficeProgram& e) {
    Ui().Message(
        QStringLiteral("%1\n推荐书保存在：%2")
            .arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(nomination_->path())));
  }
}

// Triggered by the watcher. While an entry dialog is visible, the reload is only marked and
// AfterDialog performs it.
void EditorWindow::ReloadChangedNomination() {
  if (!nomination_) return;
  // A dialog open on the old content finishes first; its OK writes into the new one.
  if (auto* dialog = qobject_cast<QWidget*>(Ctx().LastDialog.data());
      dialog && dialog->isVisible()) {
    reloadPending_ = true;
    return;
  }
  reloadPending_ = false;
  // What was typed and not yet saved does not go over the other program's
  // save, and the history does not lead back across it.
  if (text_->active()) text_->End();
  // A pending autosave would write the old content over the other program's save, so it is
  // dropped.
  saveTimer_->stop();
  history_.Clear();
  Refresh();
  statusBar()->showMessage(QStringLiteral("推荐书已被其他程序修改，已重新载入（%1）。")
                               .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))),
                           10000);
}

// The dialog's 1-based page range becomes a 0-based first and last; all pages give first 0 and
// last -1. Example: pages 2 to 4 give first 1 and last 3.
void EditorWindow::Print() {
  if (!nomination_) return;
  QPrinter printer(QPrinter::HighResolution);
  // Full page: painting starts at the paper's corner, so page margins come from the scene, not the
  // printer.
  printer.setFullPage(true);
  printer.setDocName(QFileInfo(nomination_->path()).completeBaseName());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("打印推荐书"));
  dialog.setMinMax(1, view_->PageCount());
  if (Ui().RunModal(&dialog) != QDialog::Accepted) return;
  const bool range = printer.printRange() == QPrinter::PageRange;
  const int first = range ? printer.fromPage() - 1 : 0;
  const int last = range ? printer.toPage() - 1 : -1;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    // Printed into a file: written whole through the one writer, as the PDF export is.
    const QString path = printer.outputFileName();
    if (ExportPdfTo(path, first, last))
      statusBar()->showMessage(QStringLiteral("已输出 %1").arg(QDir::toNativeSeparators(path)),
                               10000);
    return;
  }
  try {
    PaintPages(printer, view_->scene(), first, last);
  } catch (const PageOutputError& e) {
    Ui().Message(QStringLiteral("无法打印推荐书：%1").arg(QString::fromUtf8(e.what())));
  }
}

// Proposes the nomination's name with .pdf beside it, e.g. /a/推荐书.docx gives /a/推荐书.pdf;
// completeBaseName drops only the last suffix.
void EditorWindow::ExportPdf() {
  if (!nomination_) return;
  const QFileInfo doc(nomination_->path());
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("输出为 PDF"), doc.dir().filePath(doc.completeBaseName() + ".pdf"),
      QStringLiteral("PDF 文件 (*.pdf)"));
  if (!path.isEmpty() && ExportPdfTo(path))
    statusBar()->showMessage(QStringLiteral("已输出 %1").arg(QDir::toNativeSeparators(path)),
                             10000);
}

// Writes the pages through editor::ExportPdf under the nomination's base name as title. The error
// is shown and false returned when writing fails.
bool EditorWindow::ExportPdfTo(const QString& path, int first, int last) {
  if (!nomination_) return false;
  try {
    editor::ExportPdf(view_->scene(), path, QFileInfo(nomination_->path()).completeBaseName(),
                      first, last);
  } catch (const PageOutputError& e) {
    Ui().Message(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

// A read-only nomination can still be checked, viewed, printed and exported, but cannot be
// submitted, unprotected or saved.
void EditorWindow::UpdateActions() {
  for (const char* name : {"actCheck", "actZoomIn", "actZoomOut", "actFitWidth", "actActualSize",
                           "actOpenInOffice", "actPrint", "actExportPdf"})
    action(name)->setEnabled(nomination_ != nullptr);
  // What writes the nomination: nothing of it for one that cannot be written.
  const bool writable = nomination_ && !nomination_->readOnly();
  for (const char* name : {"actSubmit", "actUnprotect", "actSave"})
    action(name)->setEnabled(writable);
}

// Modal help dialog; the layout, browser and buttons are children of the box and go with it.
void EditorWindow::ShowHelp() {
  QDialog box(this);
  box.setObjectName(QStringLiteral("helpDialog"));
  box.setWindowTitle(QStringLiteral("使用说明"));
  auto* layout = new QVBoxLayout(&box);
  auto* text = new QTextBrowser(&box);
  text->setHtml(QString::fromUtf8(kGuide));
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.resize(620, 480);
  Ui().RunModal(&box);
}

QStringList EditorWindow::RecentFiles() { return RecentNominations().Paths(); }

// A failure to store the list is only shown in the status bar; the menu is rebuilt either way.
void EditorWindow::RememberRecent(const QString& path) {
  try {
    RecentNominations().Remember(path);
  } catch (const std::exception& e) {
    statusBar()->showMessage(QString::fromUtf8(e.what()), 10000);
  }
  UpdateRecentMenu();
}

// Rebuilt from scratch each call. Each entry captures its path by value, and the start page is
// updated only once it exists.
void EditorWindow::UpdateRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = RecentFiles();
  for (const QString& path : recent) {
    QAction* a = recentMenu_->addAction(QDir::toNativeSeparators(path));
    connect(a, &QAction::triggered, this, [this, path] { OpenNomination(path); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
  if (start_) start_->SetRecent(recent);
}

// Created on first request and added to the stack after the pages, so its signals are connected
// once.
StartPage* EditorWindow::startPage() {
  if (!start_) {
    start_ = new StartPage(this);
    stack_->addWidget(start_);
    connect(start_, &StartPage::newRequested, this, &EditorWindow::NewFromStartPage);
    connect(start_, &StartPage::openRequested, this, &EditorWindow::OpenDialog);
    connect(start_, &StartPage::recentChosen, this, &EditorWindow::OpenNomination);
    start_->SetRecent(RecentFiles());
  }
  return start_;
}

// After the first paint, work runs on the next event-loop turn. Before it, work is queued, and a
// one-second fallback timer starts only with the first queued item.
void EditorWindow::AfterFirstPaint(std::function<void()> work) {
  if (painted_) {
    QTimer::singleShot(0, this, std::move(work));
    return;
  }
  // Should the pages not be painted soon (a window opened hidden), the work waits no longer.
  if (afterPaint_.empty()) QTimer::singleShot(1000, this, &EditorWindow::RunAfterPaint);
  afterPaint_.push_back(std::move(work));
}

// Reached from the paint filter and from the fallback timer; whichever comes second finds the
// queue empty. Each item is posted, not called, so none runs inside the paint event.
void EditorWindow::RunAfterPaint() {
  painted_ = true;
  std::vector<std::function<void()>> work;
  work.swap(afterPaint_);
  for (auto& w : work) QTimer::singleShot(0, this, std::move(w));
}

// A paint with no pages does not count, so an empty view does not release the queued work.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // The first page is on the screen: what the user does not wait for follows.
  if (!painted_ && watched == view_->viewport() && event->type() == QEvent::Paint &&
      view_->PageCount() > 0)
    RunAfterPaint();
  return QMainWindow::eventFilter(watched, event);
}

// With no nomination, the start page is created if needed and shown.
void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!nomination_) stack_->setCurrentWidget(startPage());
}

// Always accepts: open text editing is ended and the entry dialogs released before the window
// goes.
void EditorWindow::closeEvent(QCloseEvent* event) {
  EndTextEditing();
  ReleaseEntryDialogs();
  event->accept();
}

}  // namespace qelm::editor

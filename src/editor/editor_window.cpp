#include "editor/editor_window.h"

#include "dialogs/form_dispatcher.h"
#include "editor/new_nomination_dialog.h"
#include "editor/page_view.h"
#include "editor/parts_panel.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/ui_service.h"
#include "profile/text_rules.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace qelm::editor {

namespace {

constexpr int kRecentCount = 8;
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kWindowTitle = QStringLiteral("推荐书填写");
const QString kEmptyField = QStringLiteral("\u2002\u2002\u2002\u2002\u2002");

QSettings Settings() { return QSettings(QStringLiteral("qelm"), QStringLiteral("editor")); }

const char* kGuide = R"(<h3>推荐书填写使用说明</h3>
<ol>
<li><b>新建或打开推荐书。</b>“新建”按奖励类别和推荐年度建立一份新的推荐书；“打开”选择已有的推荐书（推荐书.docx）。</li>
<li><b>逐项填写。</b>右侧是推荐书的各页。单击灰色的“[单击录入修改]”或带底色的内容，打开这一部分的填写窗口，填好后单击“确定”，推荐书随即更新。灰色底纹的输入框（如项目名称）可直接单击输入，按回车或 Tab 键确认，按 Esc 键取消。</li>
<li><b>查看进度。</b>左侧列出推荐书的各部分及其状态：“已完成”“未完成”（下方给出原因）或“超出页数”（已用页数 / 限制页数）。单击某一部分即可跳到该处并打开填写窗口。</li>
<li><b>检查。</b>“检查”逐项核对推荐书，列出还没有填写完整的部分。</li>
<li><b>检查保护并提交。</b>全部填写完整后，单击“检查保护并提交”，设置保护密码，系统在桌面生成提交文件“推荐书提交.kvxd”。提交后推荐书处于保护状态，不能再修改。</li>
<li><b>解除保护。</b>需要修改已提交的推荐书时，单击“解除保护”并输入提交时设置的密码。</li>
</ol>
<p>推荐书随每次修改自动保存。也可以用“用办公软件打开”在 LibreOffice 等办公软件中查看或打印推荐书。</p>)";

}  // namespace

EditorWindow::EditorWindow() {
  setObjectName(QStringLiteral("KVXMainWindow"));
  setWindowTitle(kWindowTitle);
  panel_ = new PartsPanel(this);
  view_ = new PageView(this);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(panel_);
  splitter->addWidget(view_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({360, 920});
  setCentralWidget(splitter);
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
  resize(1280, 900);
}

EditorWindow::~EditorWindow() {
  // The view's editor may lose its focus while the window goes: nothing is
  // to reach the window then.
  disconnect(view_, nullptr, this, nullptr);
}

QAction* EditorWindow::action(const char* objectName) const {
  return findChild<QAction*>(QLatin1String(objectName));
}

void EditorWindow::BuildActions() {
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
  QAction* help = make(QStringLiteral("使用说明"), "actHelp", &EditorWindow::ShowHelp,
                       QKeySequence::HelpContents);
  QAction* quit = make(
      QStringLiteral("退出"), "actQuit", [this] { close(); }, QKeySequence::Quit);

  QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
  file->addAction(newAct);
  file->addAction(openAct);
  recentMenu_ = file->addMenu(QStringLiteral("最近打开的推荐书"));
  recentMenu_->setObjectName(QStringLiteral("menuRecent"));
  file->addSeparator();
  file->addAction(office);
  file->addSeparator();
  file->addAction(quit);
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
  for (QAction* a : {office, help}) bar->addAction(a);
  UpdateRecentMenu();
}

bool EditorWindow::OpenNomination(const QString& path) {
  std::unique_ptr<Nomination> opened;
  ReleaseEntryDialogs();
  try {
    opened = Nomination::Open(path);
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
    if (nomination_)
      InitiaMain(QFileInfo(nomination_->path()).absolutePath(),
                 QFileInfo(nomination_->path()).fileName(), nomination_->awardType(),
                 nomination_->awardYear());
    return false;
  }
  Show(std::move(opened));
  return true;
}

void EditorWindow::Show(std::unique_ptr<Nomination> opened) {
  if (nomination_ && nomination_->path() != opened->path()) {
    try {
      word::RunningWord().Documents()->Open(nomination_->path())->Close();
    } catch (const std::exception& e) {
      WriteLog(
          QStringLiteral("closing %1: %2").arg(nomination_->path(), QString::fromUtf8(e.what())));
    }
  }
  nomination_ = std::move(opened);
  setWindowTitle(
      QStringLiteral("%1 — %2").arg(kWindowTitle, QDir::toNativeSeparators(nomination_->path())));
  panel_->SetParts(nomination_->parts());
  RememberRecent(nomination_->path());
  Refresh();
  view_->verticalScrollBar()->setValue(0);
}

void EditorWindow::Refresh() {
  if (!nomination_) return;
  try {
    picture_ = nomination_->Picture();
    view_->SetScene(BuildScene(picture_));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法显示推荐书：%1").arg(QString::fromUtf8(e.what())));
  }
  knownModified_ = QFileInfo(nomination_->path()).lastModified();
  UpdatePageCounter();
  statusBar()->showMessage(QStringLiteral("正在检查推荐书各部分…"));
  QTimer::singleShot(0, this, &EditorWindow::CheckParts);
}

void EditorWindow::CheckParts() {
  if (!nomination_) return;
  panel_->SetStates(nomination_->Check());
  knownModified_ = QFileInfo(nomination_->path()).lastModified();
  statusBar()->clearMessage();
}

void EditorWindow::UpdatePageCounter() {
  pageCounter_->setText(QStringLiteral("第 %1 页 / 共 %2 页    %3%")
                            .arg(view_->CurrentPage())
                            .arg(view_->PageCount())
                            .arg(qRound(view_->zoom() * 100)));
}

int EditorWindow::AnchorOf(const EditorPart& part) const {
  for (const QString& label : part.labels)
    for (const word::LabelLook& look : picture_.looks.labels)
      if (look.name.compare(label, Qt::CaseInsensitive) == 0) return look.start;
  return picture_.bookmarks.value(part.anchorBookmark, -1);
}

void EditorWindow::OpenPart(int tag) {
  if (!nomination_) return;
  const EditorPart* part = nomination_->parts().PartOfTag(tag);
  if (part) focusPosition_ = AnchorOf(*part);
  CallMain(tag);
  auto* dialog = qobject_cast<QDialog*>(Ctx().LastDialog.data());
  if (dialog && dialog->isVisible())
    connect(dialog, &QDialog::finished, this, &EditorWindow::AfterDialog, Qt::UniqueConnection);
}

void EditorWindow::AfterDialog() {
  Refresh();
  if (focusPosition_ >= 0 && !view_->IsPositionVisible(focusPosition_))
    view_->ScrollToPosition(focusPosition_);
}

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
    if (focusPosition_ < 0) focusPosition_ = position;
  }
}

void EditorWindow::OnPartActivated(int row) {
  if (!nomination_ || row < 0 || row >= nomination_->parts().parts().size()) return;
  const EditorPart& part = nomination_->parts().parts()[row];
  const int anchor = AnchorOf(part);
  if (anchor >= 0) view_->ScrollToPosition(anchor);
  if (part.tag > 0) OpenPart(part.tag);
}

bool EditorWindow::RefuseWhenProtected() {
  if (!nomination_->IsProtected()) return false;
  ExplainProtectedDocument();
  return true;
}

void EditorWindow::OnFieldClicked(const QString& name) {
  if (!nomination_ || RefuseWhenProtected()) return;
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
    nomination_->SetFieldText(name, verdict.stored);
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法保存输入的内容：%1").arg(QString::fromUtf8(e.what())));
  }
  // The refresh closes the editor, so it waits for the key that ended the edit.
  QTimer::singleShot(0, this, &EditorWindow::Refresh);
}

void EditorWindow::OnCheckBoxClicked(const QString& name) {
  if (!nomination_ || RefuseWhenProtected()) return;
  try {
    const auto box = nomination_->document()->Control(name);
    if (!box->Enabled()) return;
    nomination_->SetCheckBox(name, !box->Value());
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
  }
  Refresh();
}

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

void EditorWindow::Submit() {
  if (!nomination_) return;
  CallMain(0);
  Refresh();
}

void EditorWindow::Unprotect() {
  if (!nomination_) return;
  CallMain(-1);
  Refresh();
}

void EditorWindow::NewNomination() {
  NewNominationDialog dialog(this);
  if (Ui().RunModal(&dialog) != QDialog::Accepted) return;
  try {
    templates::CreateNomination(dialog.award(), dialog.documentPath(),
                                QString::number(dialog.year()));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法新建推荐书：%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  OpenNomination(dialog.documentPath());
}

void EditorWindow::OpenDialog() {
  const QString start =
      nomination_ ? QFileInfo(nomination_->path()).absolutePath() : QDir::homePath();
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开推荐书"), start,
                                                    QStringLiteral("推荐书 (*.docx)"));
  if (!path.isEmpty()) OpenNomination(path);
}

void EditorWindow::OpenInOfficeSuite() {
  if (!nomination_) return;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(nomination_->path())))
    Ui().Message(
        QStringLiteral(
            "没有找到可以打开 .docx 文件的办公软件。请安装 LibreOffice Writer 等办公软件后再试。\n"
            "推荐书保存在：%1")
            .arg(QDir::toNativeSeparators(nomination_->path())));
}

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

QStringList EditorWindow::RecentFiles() { return Settings().value(kRecentKey).toStringList(); }

void EditorWindow::RememberRecent(const QString& path) {
  QStringList recent = RecentFiles();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  Settings().setValue(kRecentKey, recent);
  UpdateRecentMenu();
}

void EditorWindow::UpdateRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = RecentFiles();
  for (const QString& path : recent) {
    QAction* a = recentMenu_->addAction(QDir::toNativeSeparators(path));
    connect(a, &QAction::triggered, this, [this, path] { OpenNomination(path); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

void EditorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Back from another program that saved the nomination: show what it saved.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !nomination_) return;
  const QDateTime modified = QFileInfo(nomination_->path()).lastModified();
  auto* dialog = qobject_cast<QWidget*>(Ctx().LastDialog.data());
  if (!knownModified_.isValid() || modified == knownModified_ || (dialog && dialog->isVisible()))
    return;
  const QString path = nomination_->path();
  word::RunningWord().Documents()->Open(path)->Close();
  nomination_.reset();
  if (OpenNomination(path))
    statusBar()->showMessage(QStringLiteral("推荐书已被其他程序修改，已重新载入。"), 5000);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  ReleaseEntryDialogs();
  event->accept();
}

}  // namespace qelm::editor

// The main window's part in typing page-limited parts in place: the caret
// put into a part's text by a click or from the panel, the edit and format
// commands, pictures, the one undo history of every change, and the saved
// state in the status bar.
#include "editor/editor_window.h"

#include "dialogs/form_dispatcher.h"
#include "editor/nomination_watcher.h"
#include "editor/page_view.h"
#include "editor/parts_panel.h"
#include "editor/text_part_editor.h"
#include "host/ui_service.h"
#include "word/automation_error.h"
#include "word/flow_page_estimator.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <climits>

namespace qelm::editor {

namespace {
// How long typing may pause before what was typed is saved (and the burst
// becomes one step of the history).
constexpr int kSavePauseMs = 1500;
// The most of a page's text height a picture takes when inserted.
constexpr double kPictureMaxPageShare = 0.6;
}  // namespace

// Makes the in-place text editor, the two single-shot timers and the saved-state label, connects
// them, then builds the edit commands. It dereferences view_ at once, so the page view must
// already exist. The edit menu gets every command. The toolbar gets only undo, redo, the four
// formats and the picture.
void EditorWindow::BuildTextActions(QMenu* edit, QToolBar* bar) {
  text_ = new TextPartEditor(this);
  view_->SetTextEditor(text_);
  saveTimer_ = new QTimer(this);
  saveTimer_->setSingleShot(true);
  saveTimer_->setInterval(kSavePauseMs);
  repaintTimer_ = new QTimer(this);
  repaintTimer_->setSingleShot(true);
  // With interval 0, all the written signals of one event-loop turn restart one pending timer, so
  // the pages are repainted once per turn rather than once per keystroke.
  repaintTimer_->setInterval(0);
  savedState_ = new QLabel(this);
  savedState_->setObjectName(QStringLiteral("savedState"));
  statusBar()->addPermanentWidget(savedState_);
  // OnTextWritten restarts saveTimer_ on every written signal, so SaveNow runs only after 1500 ms
  // without typing. For example, keys at 0, 400 and 900 ms are saved at 2400 ms.
  connect(saveTimer_, &QTimer::timeout, this, &EditorWindow::SaveNow);
  connect(repaintTimer_, &QTimer::timeout, this, &EditorWindow::RepaintPages);
  // aboutToChange opens a change group before the text changes. The first keystroke of a burst
  // records the state before it; later keystrokes find groupOpen_ set and record nothing.
  connect(text_, &TextPartEditor::aboutToChange, this, &EditorWindow::OpenChangeGroup);
  connect(text_, &TextPartEditor::written, this, &EditorWindow::OnTextWritten);
  connect(text_, &TextPartEditor::caretMoved, this, &EditorWindow::UpdateTextActions);
  connect(view_, &PageView::pageClicked, this, &EditorWindow::OnPageClicked);
  connect(view_, &PageView::textEditingLeft, this, &EditorWindow::EndTextEditing);

  // Each action gets an objectName so action() and UpdateTextActions can find it by name. An empty
  // key or tip leaves the action without one.
  auto make = [this](const QString& text, const char* name, auto slot, const QKeySequence& key,
                     const QString& tip = QString()) {
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    if (!tip.isEmpty()) a->setToolTip(tip);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // The commands that act on the text typed in place reach it only while it has the caret.
  auto onText = [this](auto command) {
    // Closing the group before and after the command makes the command one history step of its
    // own. The typing burst before it is ended, any group the command opens through aboutToChange
    // is closed, and the typing that follows starts a fresh step.
    return [this, command] {
      if (!text_->active()) return;
      CloseChangeGroup();
      command();
      CloseChangeGroup();
      view_->EnsureCaretVisible();
    };
  };
  QAction* undo = make(QStringLiteral("撤销"), "actUndo", &EditorWindow::Undo, QKeySequence::Undo);
  QAction* redo = make(QStringLiteral("恢复"), "actRedo", &EditorWindow::Redo,
                       QKeySequence(Qt::CTRL | Qt::Key_Y));
  QAction* save =
      make(QStringLiteral("保存"), "actSave", &EditorWindow::SaveNow, QKeySequence::Save);
  QAction* cut =
      make(QStringLiteral("剪切"), "actCut", onText([this] { text_->Cut(); }), QKeySequence::Cut);
  // Copy changes nothing in the document, so it is not wrapped in onText's grouping and caret
  // scrolling.
  QAction* copy = make(
      QStringLiteral("复制"), "actCopy", [this] { text_->Copy(); }, QKeySequence::Copy);
  QAction* paste = make(QStringLiteral("粘贴"), "actPaste", onText([this] { text_->Paste(); }),
                        QKeySequence::Paste);
  QAction* all = make(
      QStringLiteral("全选"), "actSelectAll",
      [this] {
        // Selecting changes nothing to record, so only the active check is needed.
        if (text_->active()) text_->SelectAll();
      },
      QKeySequence::SelectAll);
  QAction* bold = make(QStringLiteral("加粗"), "actBold", onText([this] { text_->ToggleBold(); }),
                       QKeySequence::Bold);
  QAction* italic = make(QStringLiteral("倾斜"), "actItalic",
                         onText([this] { text_->ToggleItalic(); }), QKeySequence::Italic);
  QAction* superscript = make(
      QStringLiteral("上标"), "actSuperscript", onText([this] { text_->ToggleSuperscript(); }),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal), QStringLiteral("上标（Ctrl+Shift+=）"));
  QAction* subscript =
      make(QStringLiteral("下标"), "actSubscript", onText([this] { text_->ToggleSubscript(); }),
           QKeySequence(Qt::CTRL | Qt::Key_Equal), QStringLiteral("下标（Ctrl+=）"));
  QAction* picture = make(
      QStringLiteral("插入图片"), "actInsertPicture", &EditorWindow::InsertPictureDialog,
      QKeySequence(), QStringLiteral("在正文中插入 PNG 或 JPEG 图片，宽度与正文相同，下面带图题"));
  QFont boldFont;
  boldFont.setBold(true);
  bold->setFont(boldFont);
  QFont italicFont;
  italicFont.setItalic(true);
  italic->setFont(italicFont);
  // These actions are checkable so UpdateTextActions can show the format at the caret on them.
  for (QAction* a : {bold, italic, superscript, subscript}) a->setCheckable(true);

  for (QAction* a : {undo, redo}) edit->addAction(a);
  edit->addSeparator();
  for (QAction* a : {cut, copy, paste, all}) edit->addAction(a);
  edit->addSeparator();
  for (QAction* a : {bold, italic, superscript, subscript, picture}) edit->addAction(a);
  edit->addSeparator();
  edit->addAction(save);
  bar->addSeparator();
  for (QAction* a : {undo, redo}) bar->addAction(a);
  bar->addSeparator();
  for (QAction* a : {bold, italic, superscript, subscript, picture}) bar->addAction(a);
  UpdateTextActions();
}

void EditorWindow::UpdateTextActions() {
  if (!text_) return;
  // The nine text commands are enabled only while a part has the caret. The check marks are
  // cleared when no part has it, whatever CurrentFormat returns.
  const bool typing = text_->active();
  for (const char* name : {"actCut", "actCopy", "actPaste", "actSelectAll", "actBold", "actItalic",
                           "actSuperscript", "actSubscript", "actInsertPicture"})
    action(name)->setEnabled(typing);
  const QTextCharFormat format = text_->CurrentFormat();
  // Any weight above Medium counts as bold. DemiBold and heavier show checked; Normal and Medium
  // do not.
  action("actBold")->setChecked(typing && format.fontWeight() > QFont::Medium);
  action("actItalic")->setChecked(typing && format.fontItalic());
  action("actSuperscript")
      ->setChecked(typing && format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  action("actSubscript")
      ->setChecked(typing && format.verticalAlignment() == QTextCharFormat::AlignSubScript);
  // An open change group also enables undo, alongside the history's own steps.
  action("actUndo")->setEnabled(history_.CanUndo() || groupOpen_);
  action("actRedo")->setEnabled(history_.CanRedo());
}

// Scans the part map in order, and the first row whose text cell starts at cellStart wins. Rows
// without a text part, or whose table or cell the document lacks, are skipped. A result of -1
// means the cell belongs to no part typed in place.
int EditorWindow::TextPartOfCell(int cellStart) const {
  const auto& parts = nomination_->parts().parts();
  for (int row = 0; row < parts.size(); ++row) {
    if (!parts[row].text.valid()) continue;
    try {
      if (nomination_->TextCellStart(parts[row].text) == cellStart) return row;
    } catch (const word::OutOfRange&) {
      // a part whose table or cell the document lacks is not typed in place
    }
  }
  return -1;
}

void EditorWindow::OnPageClicked(int page, QPointF point, bool extend) {
  if (!nomination_) return;
  // A click outside every cell, or in a cell of no text part, ends any typing in place, and that
  // saves.
  const ScenePage::Cell* cell = view_->scene().CellAt(page, point);
  const int row = cell ? TextPartOfCell(cell->start) : -1;
  if (row < 0) {
    EndTextEditing();
    return;
  }
  // The click point becomes a document position, bounded by the cell's start and end - 1.
  const int position = view_->scene().PositionAt(page, point, cell->start, cell->end - 1);
  // A click inside the part already being typed only moves the caret, with extend passed along.
  // Closing the group first ends the typing burst, because a move counts as a new change.
  if (text_->active() && text_->part().partName == nomination_->parts().parts()[row].partName) {
    CloseChangeGroup();
    text_->SetCaret(position, extend);
    return;
  }
  EditText(row, position);
}

bool EditorWindow::EditText(int row, int position) {
  // Refuses when there is no nomination, when the row is outside the part map, when the part has
  // no text, or when the nomination is read-only or protected. RefuseChange shows the reason in
  // that last case.
  if (!nomination_ || row < 0 || row >= nomination_->parts().parts().size()) return false;
  const EditorPart& part = nomination_->parts().parts()[row];
  if (!part.text.valid() || RefuseChange()) return false;
  // Any part being typed is ended and saved before another one begins.
  EndTextEditing();
  try {
    // A negative position is passed as INT_MAX, the value this call uses to ask for the end of the
    // part's text.
    text_->Begin(nomination_.get(), part, position < 0 ? INT_MAX : position);
  } catch (const std::exception& e) {
    Ui().Message(
        QStringLiteral("“%1”不能在这里直接编辑（%2），请用办公软件打开推荐书编辑这一部分。")
            .arg(part.caption, QString::fromUtf8(e.what())));
    return false;
  }
  // Pictures take the text's width, and at most a part of the page's height.
  const word::PageFlowTuning tuning;
  // Finds the page cell where the new text begins. The width is the cell's width less the
  // horizontal padding. The height is 0.6 of the page height less 144, but never below 72. For
  // example, a height of 842 gives (842 - 144) * 0.6 = 418.8, and 240 gives 57.6, raised to 72.
  // Each matching page calls SetPictureBounds again, so the last one sets the bounds.
  for (const ScenePage& page : view_->scene().pages)
    for (const ScenePage::Cell& cell : page.cells)
      if (cell.start == text_->start()) {
        const double bodyHeight = page.size.height() - 144;
        text_->SetPictureBounds(cell.box.width() - tuning.cellHorizontalPaddingPt,
                                std::max(72.0, bodyHeight * kPictureMaxPageShare));
      }
  view_->setFocus(Qt::MouseFocusReason);
  view_->EnsureCaretVisible();
  view_->viewport()->update();
  UpdateTextActions();
  statusBar()->showMessage(
      QStringLiteral("正在填写“%1”：直接输入文字，单击正文以外的地方或按 Esc 键结束")
          .arg(part.caption));
  return true;
}

void EditorWindow::EndTextEditing() {
  // Does nothing when no part is being typed. Otherwise it ends the part and saves at once instead
  // of waiting for the pause timer.
  if (!text_ || !text_->active()) return;
  text_->End();
  SaveNow();
  view_->viewport()->update();
  statusBar()->clearMessage();
  UpdateTextActions();
}

void EditorWindow::OnTextWritten() {
  // The repaint runs when the event loop is next free, and the save after the pause. The label
  // marks unsaved work until UpdateSavedState replaces it.
  repaintTimer_->start();
  saveTimer_->start();
  savedState_->setText(QStringLiteral("有修改尚未保存"));
}

void EditorWindow::RepaintPages() {
  if (!nomination_) return;
  try {
    // Rebuilds the whole picture and scene from the document. Only the part being typed is checked
    // again; its state is cached in states_, so the other parts keep their last check. The page
    // counter is updated even when painting fails.
    picture_ = nomination_->Picture();
    view_->SetScene(BuildScene(picture_));
    if (text_->active()) {
      const EditorPart& part = text_->part();
      states_.insert(part.checkedPart, nomination_->TextState(part));
      panel_->SetStates(states_);
    }
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法显示推荐书：%1").arg(QString::fromUtf8(e.what())));
  }
  UpdatePageCounter();
  view_->EnsureCaretVisible();
}

// Flushes the editor's pending text first, so the bytes include every keystroke. The part name and
// caret are kept so Restore can put the caret back where it was.
DocumentState EditorWindow::CurrentState() {
  text_->Flush();
  DocumentState state;
  state.bytes = nomination_->StateBytes();
  if (text_->active()) {
    state.textPart = text_->part().partName;
    state.caret = text_->caret();
  }
  UpdateSavedState();
  return state;
}

// Records the state before the first change of a burst. The group stays open until a save, a
// command, a click or an undo or redo closes it, so one undo goes back over the whole burst. If
// recording throws, the group stays open all the same.
void EditorWindow::OpenChangeGroup() {
  if (groupOpen_ || !nomination_) return;
  groupOpen_ = true;
  try {
    history_.Record(CurrentState());
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法保存推荐书：%1").arg(QString::fromUtf8(e.what())));
  }
  UpdateTextActions();
}

void EditorWindow::CloseChangeGroup() { groupOpen_ = false; }

// Records `before` only when the document's bytes now differ from it, so an action that changed
// nothing adds no step. An empty `before`, meaning no state was taken, is ignored.
void EditorWindow::RecordIfChanged(const DocumentState& before) {
  if (!nomination_ || before.bytes.isEmpty()) return;
  try {
    if (nomination_->StateBytes() != before.bytes) history_.Record(before);
  } catch (const std::exception& e) {
    Ui().Message(QString::fromUtf8(e.what()));
  }
  UpdateSavedState();
  UpdateTextActions();
}

// Stops any pending pause save before flushing and writing. A failed save returns with the group
// still open, so the typing continues in the same step. A successful save closes the group, so the
// next keystroke starts a new step; this is how a pause ends a burst.
void EditorWindow::SaveNow() {
  if (!nomination_) return;
  saveTimer_->stop();
  try {
    text_->Flush();
    nomination_->Save();
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法保存推荐书：%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  CloseChangeGroup();
  UpdateSavedState();
}

void EditorWindow::UpdateSavedState() {
  if (!nomination_) {
    savedState_->clear();
    return;
  }
  watcher_->Acknowledge();  // the editor's own save
  if (nomination_->readOnly()) {
    savedState_->setText(QStringLiteral("只读：不能修改、保护或提交"));
    return;
  }
  // The label shows only HH:mm for a file last written today. A file written on an earlier day
  // shows year, month and day as well.
  const QDateTime saved = QFileInfo(nomination_->path()).lastModified();
  const bool today = saved.date() == QDate::currentDate();
  savedState_->setText(QStringLiteral("已保存 %1")
                           .arg(saved.toString(today ? QStringLiteral("HH:mm")
                                                     : QStringLiteral("yyyy-MM-dd HH:mm"))));
}

// Flushing and closing the group come before the CanUndo check, so the state handed to the history
// includes any burst in progress. The state the history returns is then restored.
void EditorWindow::Undo() {
  if (!nomination_) return;
  try {
    text_->Flush();
    CloseChangeGroup();
    if (!history_.CanUndo()) return;
    Restore(history_.Undo(CurrentState()));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法撤销：%1").arg(QString::fromUtf8(e.what())));
  }
}

void EditorWindow::Redo() {
  if (!nomination_) return;
  try {
    text_->Flush();
    CloseChangeGroup();
    if (!history_.CanRedo()) return;
    Restore(history_.Redo(CurrentState()));
  } catch (const std::exception& e) {
    Ui().Message(QStringLiteral("无法恢复：%1").arg(QString::fromUtf8(e.what())));
  }
}

// Stops the pending save and calls End, not EndTextEditing, so the text about to be replaced is
// not saved first. After the bytes are replaced and refreshed, the part that had the caret is
// reopened at the recorded caret.
void EditorWindow::Restore(const DocumentState& state) {
  saveTimer_->stop();
  if (text_->active()) text_->End();
  ReleaseEntryDialogs();
  nomination_->RestoreState(state.bytes);
  Refresh();
  UpdateSavedState();
  if (!state.textPart.isEmpty()) {
    const auto& parts = nomination_->parts().parts();
    // Each row with the recorded name gets EditText, and each call ends the one before. When the
    // part can no longer be typed in place, for example once the nomination is protected, EditText
    // returns false and no caret is placed.
    for (int row = 0; row < parts.size(); ++row)
      if (parts[row].partName == state.textPart) EditText(row, state.caret);
  }
  UpdateTextActions();
}

void EditorWindow::InsertPictureDialog() {
  if (!text_->active()) return;
  // The file dialog opens in the nomination's own folder.
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("插入图片"),
                                                    QFileInfo(nomination_->path()).absolutePath(),
                                                    QStringLiteral("图片 (*.png *.jpg *.jpeg)"));
  if (!path.isEmpty()) InsertPictureFile(path);
}

bool EditorWindow::InsertPictureFile(const QString& path) {
  if (!text_->active()) {
    Ui().Message(QStringLiteral("请先单击正文中要插入图片的位置。"));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Ui().Message(QStringLiteral("无法读取图片 %1：%2").arg(path, file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  // The format is judged from the file's contents, not its name, and mapped to the extension "png"
  // or "jpeg". Any other format leaves the extension empty and is refused.
  const QByteArray format = QImageReader::imageFormat(path);
  const QString extension = format == "png"                       ? QStringLiteral("png")
                            : format == "jpeg" || format == "jpg" ? QStringLiteral("jpeg")
                                                                  : QString();
  // Closing the group on both sides of the insertion makes the picture one undo step of its own.
  CloseChangeGroup();
  if (extension.isEmpty() || !text_->InsertPicture(bytes, extension)) {
    Ui().Message(QStringLiteral("%1 不是 PNG 或 JPEG 图片，只能插入这两种格式的图片。").arg(path));
    return false;
  }
  CloseChangeGroup();
  view_->EnsureCaretVisible();
  return true;
}

}  // namespace qelm::editor

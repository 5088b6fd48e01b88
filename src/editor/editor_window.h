// The main window of the editor: the start page (new, open, the recent
// nominations) until a nomination is open, then the parts panel beside the
// pages of the nomination, the toolbar (new, open, check,
// check-protect-submit, unprotect, zoom, the office suite, print, help), the
// page counter, and the recent files. Clicking a label opens its part's
// dialog through callMain, as the document's own macros do; the pages and the
// parts' states are refreshed after every dialog and every edit, and when
// another program saves the nomination.
#pragma once

#include "editor/nomination.h"
#include "editor/undo_history.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QStackedWidget;

namespace qelm::editor {

class NominationWatcher;
class PageView;
class PartsPanel;
class TextPartEditor;
class StartPage;

class EditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  EditorWindow();
  ~EditorWindow() override;

  // Opens a nomination in the window (the one open before is let go).
  // Shows the reason and returns false when it cannot be opened.
  bool OpenNomination(const QString& path);
  // Shows a nomination already opened.
  void Show(std::unique_ptr<Nomination> nomination);
  Nomination* nomination() const { return nomination_.get(); }

  PageView* view() const { return view_; }
  // The start page, made when first needed.
  StartPage* startPage();
  PartsPanel* partsPanel() const { return panel_; }
  QAction* action(const char* objectName) const;

  // Opens the dialog of a part (callMain(tag)); the view is refreshed when it closes.
  void OpenPart(int tag);
  // Paints the document anew, then checks its parts.
  void Refresh();
  // The check of every part, shown in the parts panel.
  void CheckParts();

  // The recent nominations, newest first.
  static QStringList RecentFiles();

  // ---- page-limited parts typed in place (editor_window_text.cpp) ----
  TextPartEditor* textEditor() const { return text_; }
  // Puts the caret into the text of the part of that row of the part map
  // at `position` (-1: the end of its text). False when it cannot be typed in place.
  bool EditText(int row, int position = -1);
  // Goes back before the last change, and forward again.
  void Undo();
  void Redo();
  // Writes what changed to the file now.
  void SaveNow();
  // Inserts a PNG or JPEG file's picture at the caret.
  bool InsertPictureFile(const QString& path);
  // Makes a new nomination FOLDER/推荐书.docx and opens it; false (the reason
  // shown) when it cannot be made.
  bool CreateNomination(const QString& award, int year, const QString& folder);
  // Writes the pages `first` to `last` (0-based; -1: to the end) into a PDF
  // file; false (the reason shown in one line) when it cannot.
  bool ExportPdfTo(const QString& path, int first = 0, int last = -1);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void NewNomination();
  void NewFromStartPage();
  void OpenDialog();
  void Print();
  void ExportPdf();
  void ReloadChangedNomination();
  void UpdateActions();
  // Runs `work` once the first page has been painted (start-up waits for
  // nothing else), or soon when it has been.
  void AfterFirstPaint(std::function<void()> work);
  void RunAfterPaint();
  void ShowCheckResult();
  void Submit();
  void Unprotect();
  void OpenInOfficeSuite();
  void ShowHelp();
  void OnLabelClicked(const QString& name, int position);
  void OnFieldClicked(const QString& name);
  void OnFieldEdited(const QString& name, const QString& text);
  void OnCheckBoxClicked(const QString& name);
  void OnPartActivated(int row);
  void AfterDialog();
  void UpdateRecentMenu();
  void RememberRecent(const QString& path);
  void UpdatePageCounter();
  // The place a part begins: its first label, else its bookmark; -1 when unknown.
  int AnchorOf(const EditorPart& part) const;
  // Refuses what would write a nomination that cannot be written, with the
  // reason; true when it is read-only.
  bool RefuseWhenReadOnly();
  // Refuses edits of a read-only or protected nomination with the reason;
  // true when refused.
  bool RefuseChange();

  // ---- editor_window_text.cpp ----
  void BuildTextActions(QMenu* edit, QToolBar* bar);
  void OnPageClicked(int page, QPointF point, bool extend);
  void OnTextWritten();
  void RepaintPages();
  // The state before a change and whether one is kept: a typing burst is one
  // change, ended by a pause (the save), a command or a move elsewhere.
  DocumentState CurrentState();
  void OpenChangeGroup();
  void CloseChangeGroup();
  void RecordIfChanged(const DocumentState& before);
  void Restore(const DocumentState& state);
  void UpdateSavedState();
  void UpdateTextActions();
  void EndTextEditing();
  void InsertPictureDialog();
  // The row of the text part whose cell begins at `cellStart`, or -1.
  int TextPartOfCell(int cellStart) const;

  std::unique_ptr<Nomination> nomination_;
  DocumentPicture picture_;
  QStackedWidget* stack_ = nullptr;
  StartPage* start_ = nullptr;
  NominationWatcher* watcher_ = nullptr;
  PageView* view_ = nullptr;
  PartsPanel* panel_ = nullptr;
  QLabel* pageCounter_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QString fieldBeforeEdit_;
  int focusPosition_ = -1;      // where the part being edited begins
  bool reloadPending_ = false;  // changed by another program while a dialog was open
  bool painted_ = false;        // the pages have been painted once
  std::vector<std::function<void()>> afterPaint_;

  TextPartEditor* text_ = nullptr;
  UndoHistory history_;
  bool groupOpen_ = false;
  DocumentState dialogBefore_;
  QTimer* saveTimer_ = nullptr;
  QTimer* repaintTimer_ = nullptr;
  QLabel* savedState_ = nullptr;
  QHash<QString, PartState> states_;
};

}  // namespace qelm::editor

#include "editor/editor.h"

#include "addin/addin_main.h"
#include "dialogs/form_dispatcher.h"
#include "dialogs/qt_ui_service.h"
#include "editor/editor_icon.h"
#include "editor/editor_window.h"
#include "host/ui_service.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace qelm::editor {

int RunEditor(const QString& documentPath) {
  QApplication::setWindowIcon(EditorIcon());
  InstallUi(std::make_unique<QtUiService>());
  // The desktop hands the submission package to the editor too: say what it is.
  if (documentPath.endsWith(QStringLiteral(".kvxd"), Qt::CaseInsensitive)) {
    Ui().Message(QStringLiteral("“%1”是交给奖励办公室的推荐书提交文件，不能在这里修改。\n"
                                "要修改推荐书，请打开推荐书文件（推荐书.docx）。")
                     .arg(QDir::toNativeSeparators(documentPath)));
    return 1;
  }
  // Opened before the window shows: a file that cannot be opened ends the
  // command with its reason. Without one the window shows its start page.
  std::unique_ptr<Nomination> nomination =
      documentPath.isEmpty() ? nullptr : Nomination::Open(documentPath);
  int code = 0;
  {
    EditorWindow window;
    if (nomination) window.Show(std::move(nomination));
    window.show();
    code = QApplication::exec();
  }
  ReleaseEntryDialogs();
  DestroyMain();
  return code;
}

}  // namespace qelm::editor

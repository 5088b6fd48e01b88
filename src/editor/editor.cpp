#include "editor/editor.h"

#include "dialogs/form_dispatcher.h"
#include "dialogs/qt_ui_service.h"
#include "editor/editor_icon.h"
#include "editor/editor_window.h"
#include "host/host_main.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QIcon>
#include <QTemporaryDir>

#include <cstdio>

namespace qelm::editor {

namespace {

// A new FMJ nomination of this year in a temporary folder that outlives the window.
QString NewSample() {
  QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("qelm-sample-XXXXXX")));
  if (!dir.isValid()) throw OpenError("cannot make a temporary folder for the sample nomination");
  dir.setAutoRemove(false);
  const QString path = QDir(dir.path()).filePath(templates::NominationFileName());
  templates::CreateNomination(QStringLiteral("FMJ"), path,
                              QString::number(QDate::currentDate().year()));
  return path;
}

}  // namespace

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
  const QString path = documentPath.isEmpty() ? NewSample() : documentPath;
  // Opened before the window shows: a file that cannot be opened ends the
  // command with its reason.
  std::unique_ptr<Nomination> nomination = Nomination::Open(path);
  int code = 0;
  {
    EditorWindow window;
    window.Show(std::move(nomination));
    window.show();
    const QByteArray shown = QDir::toNativeSeparators(window.nomination()->path()).toUtf8();
    std::printf("%s\n", shown.constData());
    std::fflush(stdout);
    code = QApplication::exec();
  }
  ReleaseEntryDialogs();
  DestroyMain();
  return code;
}

}  // namespace qelm::editor

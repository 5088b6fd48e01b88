// Renders the submission dialog after a successful run, the protect dialog
// with both passwords typed and the unprotect dialog, offscreen on a complete
// FMJ nomination, and writes them as PNG files: submit_screenshots DIR
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "submit/frm_check_protect.h"
#include "submit/frm_submission.h"
#include "submit/frm_uncheck_protect.h"
#include "templates/builtin_templates.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Pending events are processed first, so layout and painting are done before the grab. A failed
// save is reported on stderr and returned.
bool Save(QWidget* w, const QDir& out, const char* file) {
  QApplication::processEvents();
  const bool ok = w->grab().save(out.filePath(QLatin1String(file)));
  if (!ok) std::fprintf(stderr, "cannot write %s\n", file);
  return ok;
}

// The edit is found by object name under the dialog and typed into key by key.
void Type(QWidget* dialog, const char* edit, const char* text) {
  QTest::keyClicks(dialog->findChild<QLineEdit*>(QLatin1String(edit)), QString::fromUtf8(text));
}

void Click(QWidget* dialog, const char* button) {
  QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is built; a platform already chosen in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: submit_screenshots DIR\n");
    return 2;
  }
  // A fixed font, so the images do not depend on the machine's default font.
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());

  QTemporaryDir work, desktop;
  qputenv("QELM_DESKTOP_DIR", desktop.path().toUtf8());
  const QString file = qelm::templates::NominationFileName();
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), work.filePath(file),
                                    QStringLiteral("2026"));
  qelm::InitiaMain(work.path(), file, QStringLiteral("FMJ"), 2026);
  qelm::testing::FillCompleteNomination();

  auto recorder = std::make_unique<qelm::RecordingUiService>();
  bool ok = true;
  // Called for each modal dialog in place of running it. The protect dialog opens from inside the
  // BtnOk click on the submission dialog, so this handler runs again within that click.
  // TFrmCheckProtect.png is therefore written before TFrmSubmission.png.
  recorder->SetModalHandler([&](QObject* object) {
    auto* dialog = qobject_cast<QDialog*>(object);
    dialog->show();
    if (qobject_cast<qelm::TFrmSubmission*>(dialog)) {
      Click(dialog, "BtnOk");  // runs the whole workflow, the protect dialog included
      ok &= Save(dialog, out, "TFrmSubmission.png");
    } else if (qobject_cast<qelm::TFrmCheckProtect*>(dialog)) {
      Type(dialog, "edtPassWd", "nomination-2026");
      Type(dialog, "edtPasswdAgain", "nomination-2026");
      ok &= Save(dialog, out, "TFrmCheckProtect.png");
      Click(dialog, "BtnOk");
    } else if (qobject_cast<qelm::TFrmUncheckProtect*>(dialog)) {
      Type(dialog, "edtPassword", "nomination-2026");
      ok &= Save(dialog, out, "TFrmUncheckProtect.png");
      Click(dialog, "Button1");
    }
    // The dialog's result after the clicks is what the caller of the modal dialog gets back.
    return dialog->result();
  });
  qelm::ScopedUi ui(std::move(recorder));
  qelm::CallMain(0);
  qelm::CallMain(-1);
  qelm::DestroyMain();
  // Exit 1 when any of the images could not be written.
  return ok ? 0 : 1;
}

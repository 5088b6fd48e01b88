#include "dialogs/form_dispatcher.h"

#include "dialogs/kvx_single_frm_info.h"
#include "document/protected_nomination.h"
#include "document/word_recommendation.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/mutex_record.h"
#include "host/profile_lookups.h"
#include "host/ui_service.h"

#include <QApplication>
#include <QPointer>

namespace qelm {

namespace {

// Step 2 and 3: false when the document cannot be opened or is
// password-protected (the protection explained in the information box).
bool DocumentOpenForEditing(int tag) {
  const HostContext& ctx = Ctx();
  TWordRecommendation document(ctx.DocumentPath(), ctx.ProfileInfoStr, tag);
  if (!ctx.WordReady) return false;
  const bool isProtected = RefusedAsProtected(document);
  try {
    document.Release();
  } catch (const std::exception& e) {
    WriteLog(lcDialogs(),
             QStringLiteral("in callMain, releasing the document: ") + QString::fromUtf8(e.what()));
  }
  return !isProtected;
}

// Hidden dialogs of earlier dispatches are no longer reachable: only the
// last dialog is ever shown again.
void DisposeHiddenDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<TKVXSingleFrmInfo*>(w);
    if (dialog && dialog != Ctx().LastDialog && !dialog->isVisible() &&
        !dialog->inherits("qelm::TFrmCustomLVModify"))
      dialog->deleteLater();
  }
}

// Step 5: false when the dialog is not to be shown.
bool CreateAndPrepare(const QString& qualifiedName, int tag, const QString& formClass) {
  try {
    DisposeHiddenDialogs();
    Ctx().LastDialog.clear();  // a dialog that cannot be created leaves none to show
    std::unique_ptr<TKVXSingleFrmInfo> created = Ctx().Registry.Create<TKVXSingleFrmInfo>(
        qualifiedName, qobject_cast<QWidget*>(Ctx().HostWindow.data()));
    TKVXSingleFrmInfo* dialog = created.release();  // a window of its own; kept until released
    Ctx().LastDialog = dialog;
    dialog->InitialParams(Ctx().ProfileInfoStr, tag, formClass);
    dialog->SetBeforeSetWindowData();
    if (dialog->InitialWordInfoToFrm(Ctx().ProfileInfoStr, tag) == -1) {
      // Never shown, so it holds no window open.
      dialog->FbCancel = true;
      dialog->SetBeforeWindowClose();
      return false;
    }
  } catch (const std::exception& e) {
    WriteLog(lcDialogs(), QStringLiteral("in callMain, creating ") + qualifiedName +
                              QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
  return true;
}

// The window opens modeless over the window that asked for it, in front.
void Show(TKVXSingleFrmInfo& dialog) {
  QWidget* main = QApplication::activeWindow();
  const bool opening = !dialog.isVisible();
  if (opening && main && main != &dialog)
    dialog.move(main->geometry().center() - dialog.rect().center());
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

// Step 6.
void ShowLastDialog() {
  try {
    auto* dialog = qobject_cast<TKVXSingleFrmInfo*>(Ctx().LastDialog.data());
    if (!dialog) throw std::runtime_error("no dialog to show");
    Show(*dialog);
    dialog->SetNormalState();
    dialog->SetAfterWindowShow();
  } catch (const std::exception&) {
    Ui().Message(QStringLiteral("error 1"));
  }
}

}  // namespace

void ExplainProtectedDocument() { ShowProtectedNotice(); }

void DispatchEntryDialog(int tag) {
  QString formUnit;
  QString formClass;
  if (GetSysStrInfoFromTag(tag, formUnit, formClass) != 0) return;
  if (!DocumentOpenForEditing(tag)) return;

  const int open = GetMutexExist(formClass + QStringLiteral("Mutex"));
  if (open == -1) {
    Ui().Message(QStringLiteral("您已经打开了一个填写窗口，请先填写完已打开的窗口"));
    return;
  }
  if (open == 0 && !CreateAndPrepare(formUnit + u'.' + formClass, tag, formClass)) return;
  ShowLastDialog();
}

void ReleaseEntryDialogs() {
  // Deleting a dialog deletes the windows it owns (a list's pop-up, a
  // picker), which are top-level widgets of their own.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
  for (const QPointer<QWidget>& w : windows)
    if (qobject_cast<TKVXSingleFrmInfo*>(w.data())) delete w.data();
  Ctx().LastDialog.clear();
}

}  // namespace qelm

#include "dialogs/qt_ui_service.h"

#include "dialogs/frm_inform.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace qelm {

namespace {

QString Title(const QString& caption) {
  return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

}  // namespace

void QtUiService::Message(const QString& text) {
  QMessageBox::information(QApplication::activeWindow(), Title(QString()), text);
}

bool QtUiService::Question(const QString& text, const QString& caption) {
  return QMessageBox::question(QApplication::activeWindow(), Title(caption), text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUiService::Information(const QString& caption, const QString& summary, const QString& extra) {
  TFrmInform box(QApplication::activeWindow());
  box.SetShowInfo(caption, summary, extra);
  box.exec();
}

int QtUiService::RunModal(QObject* dialog) {
  auto* d = qobject_cast<QDialog*>(dialog);
  return d ? d->exec() : 0;
}

}  // namespace qelm

#include "dialogs/qt_ui_service.h"

#include "dialogs/frm_inform.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qelm {

namespace {

QString Title(const QString& caption) {
  return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

}  // namespace

// The buttons read as the system's users expect them: 确定, 是, 否.
void QtUiService::Message(const QString& text) {
  QMessageBox box(QMessageBox::Information, Title(QString()), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
}

bool QtUiService::Question(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Question, Title(caption), text, QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否"));
  return box.exec() == QMessageBox::Yes;
}

void QtUiService::Information(const QString& caption, const QString& summary,
                              const QString& extra) {
  TFrmInform box(QApplication::activeWindow());
  box.SetShowInfo(caption, summary, extra);
  box.exec();
}

int QtUiService::RunModal(QObject* dialog) {
  auto* d = qobject_cast<QDialog*>(dialog);
  return d ? d->exec() : 0;
}

}  // namespace qelm

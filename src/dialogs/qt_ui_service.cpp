#include "dialogs/qt_ui_service.h"

#include "dialogs/frm_inform.h"
#include "host/host_context.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace qelm {

namespace {

// The title of a box that names none: the program's.
const QString kProgramTitle = QStringLiteral("推荐书填写");
// Room a title bar takes beside its text: the window's icon, its buttons
// and margins.
constexpr int kTitleBarRoom = 160;

QString Title(const QString& caption) { return caption.isEmpty() ? kProgramTitle : caption; }

// A box belongs to the window in front (the dialog that asks), else to the
// host's window, so it stays above them.
QWidget* Owner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return qobject_cast<QWidget*>(Ctx().HostWindow.data());
}

// Widens a message box so that its whole title shows in the title bar.
void FitTitle(QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);  // as most title bars draw it
  const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

// The buttons read as the system's users expect them: 确定, 是, 否.
void QtUiService::Message(const QString& text) {
  QMessageBox box(QMessageBox::Information, Title(QString()), text, QMessageBox::Ok, Owner());
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  FitTitle(box);
  box.exec();
}

bool QtUiService::Question(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Question, Title(caption), text, QMessageBox::Yes | QMessageBox::No,
                  Owner());
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否"));
  FitTitle(box);
  return box.exec() == QMessageBox::Yes;
}

void QtUiService::Information(const QString& caption, const QString& summary,
                              const QString& extra) {
  TFrmInform box(Owner());
  box.SetShowInfo(caption, summary, extra);
  box.exec();
}

int QtUiService::RunModal(QObject* dialog) {
  auto* d = qobject_cast<QDialog*>(dialog);
  return d ? d->exec() : 0;
}

}  // namespace qelm

#include "editor/new_nomination_dialog.h"

#include "host/ui_service.h"
#include "templates/builtin_templates.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

namespace qelm::editor {

const QVector<std::pair<QString, QString>>& NewNominationDialog::Awards() {
  static const QVector<std::pair<QString, QString>> awards = {
      {QStringLiteral("FMJ"), QStringLiteral("技术发明奖")},
      {QStringLiteral("JBJ"), QStringLiteral("科学技术进步奖")},
      {QStringLiteral("ZRJ"), QStringLiteral("自然科学奖")},
      {QStringLiteral("GZJ"), QStringLiteral("科学技术突出贡献奖")},
      {QStringLiteral("JCJ"), QStringLiteral("杰出青年科技奖")},
      {QStringLiteral("HZJ"), QStringLiteral("国际科学技术合作奖")},
  };
  return awards;
}

NewNominationDialog::NewNominationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("newNominationDialog"));
  setWindowTitle(QStringLiteral("新建推荐书"));
  auto* form = new QFormLayout(this);
  award_ = new QComboBox(this);
  award_->setObjectName(QStringLiteral("cmbAwardType"));
  for (const auto& [code, name] : Awards())
    award_->addItem(QStringLiteral("%1（%2）").arg(name, code), code);
  form->addRow(QStringLiteral("奖励类别："), award_);
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("edtAwardYear"));
  year_->setRange(2000, 2100);
  year_->setValue(QDate::currentDate().year());
  form->addRow(QStringLiteral("推荐年度："), year_);
  auto* row = new QHBoxLayout;
  folder_ = new QLineEdit(this);
  folder_->setObjectName(QStringLiteral("edtFolder"));
  folder_->setText(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                       .filePath(QStringLiteral("推荐书")));
  auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
  connect(browse, &QPushButton::clicked, this, &NewNominationDialog::Browse);
  row->addWidget(folder_);
  row->addWidget(browse);
  form->addRow(QStringLiteral("保存到文件夹："), row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &NewNominationDialog::Accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  resize(460, sizeHint().height());
}

QString NewNominationDialog::award() const { return award_->currentData().toString(); }
int NewNominationDialog::year() const { return year_->value(); }
QString NewNominationDialog::folder() const { return folder_->text().trimmed(); }
QString NewNominationDialog::documentPath() const {
  return QDir(folder()).filePath(templates::NominationFileName());
}

void NewNominationDialog::Browse() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("选择保存推荐书的文件夹"), folder());
  if (!chosen.isEmpty()) folder_->setText(QDir::toNativeSeparators(chosen));
}

void NewNominationDialog::Accept() {
  if (folder().isEmpty()) {
    Ui().Message(QStringLiteral("请选择保存推荐书的文件夹。"));
    return;
  }
  if (QFileInfo::exists(documentPath())) {
    Ui().Message(QStringLiteral("这个文件夹中已经有一份推荐书：%1\n请另选一个文件夹。")
                     .arg(QDir::toNativeSeparators(documentPath())));
    return;
  }
  accept();
}

}  // namespace qelm::editor

/*
 * Fills the new-nomination form. The award types from Awards go into the combo with their code as
 * item data, the year starts at the current year, and the folder starts at DefaultFolder. Browse
 * replaces the folder text. The getters read the widgets back, documentPath joins the trimmed
 * folder with the template's nomination file name, and Problem checks that path before any
 * nomination is made there.
 */
#include "editor/new_nomination_form.h"

#include "templates/builtin_templates.h"
#include "ui_new_nomination_form.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace qelm::editor {

// Each pair is the code first and the display name second; the code is what award() returns.
const QVector<std::pair<QString, QString>>& NewNominationForm::Awards() {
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

QString NewNominationForm::DefaultFolder() {
  const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  QString folder = documents.filePath(QStringLiteral("推荐书"));
  // Tries 推荐书, then 推荐书2, 推荐书3 and so on. For example, when 推荐书 and 推荐书2 both hold the nomination
  // file, the result is 推荐书3. A folder that exists without that file is still taken.
  for (int n = 2; QFileInfo::exists(QDir(folder).filePath(templates::NominationFileName())); ++n)
    folder = documents.filePath(QStringLiteral("推荐书%1").arg(n));
  return QDir::toNativeSeparators(folder);
}

NewNominationForm::NewNominationForm(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<::Ui::NewNominationForm>()) {
  ui_->setupUi(this);
  for (const auto& [code, name] : Awards())
    ui_->cmbAwardType->addItem(QStringLiteral("%1（%2）").arg(name, code), code);
  ui_->edtAwardYear->setValue(QDate::currentDate().year());
  ui_->edtFolder->setText(DefaultFolder());
  connect(ui_->btnBrowse, &QPushButton::clicked, this, &NewNominationForm::Browse);
}

NewNominationForm::~NewNominationForm() = default;

QString NewNominationForm::award() const { return ui_->cmbAwardType->currentData().toString(); }
int NewNominationForm::year() const { return ui_->edtAwardYear->value(); }
QString NewNominationForm::folder() const { return ui_->edtFolder->text().trimmed(); }

QString NewNominationForm::documentPath() const {
  // folder() may hold native separators from DefaultFolder or Browse, so it is converted back
  // before the file name is joined.
  return QDir(QDir::fromNativeSeparators(folder())).filePath(templates::NominationFileName());
}

QString NewNominationForm::Problem() const {
  if (folder().isEmpty()) return QStringLiteral("请选择保存推荐书的文件夹。");
  // Only an existing nomination file blocks the folder; a folder that does not exist yet is not
  // reported here.
  if (QFileInfo::exists(documentPath()))
    return QStringLiteral("这个文件夹中已经有一份推荐书：%1\n请另选一个文件夹。")
        .arg(QDir::toNativeSeparators(documentPath()));
  return {};
}

void NewNominationForm::Browse() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("选择保存推荐书的文件夹"), folder());
  if (!chosen.isEmpty()) ui_->edtFolder->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace qelm::editor

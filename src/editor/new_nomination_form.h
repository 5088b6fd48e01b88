// What a new nomination needs: the award type, the award year and the folder
// it is kept in (by default a free folder "推荐书" in the user's documents
// folder). Shown by the start page and by the 新建 dialog.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class NewNominationForm;
}

namespace qelm::editor {

class NewNominationForm : public QWidget {
  Q_OBJECT
 public:
  explicit NewNominationForm(QWidget* parent = nullptr);
  ~NewNominationForm() override;

  QString award() const;
  int year() const;
  QString folder() const;
  // The nomination file it makes: FOLDER/推荐书.docx.
  QString documentPath() const;
  // Why the nomination cannot be made there, in one line; empty when it can.
  QString Problem() const;

  // The award types with their Chinese names, in the order offered.
  static const QVector<std::pair<QString, QString>>& Awards();
  // The first of DOCUMENTS/推荐书, 推荐书2, 推荐书3… that holds no nomination yet.
  static QString DefaultFolder();

 private:
  void Browse();

  std::unique_ptr<::Ui::NewNominationForm> ui_;
};

}  // namespace qelm::editor

// The dialog of a new nomination: the award type, the award year and the
// folder it goes in.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qelm::editor {

class NewNominationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewNominationDialog(QWidget* parent = nullptr);

  QString award() const;
  int year() const;
  QString folder() const;
  // The nomination file it makes: FOLDER/推荐书.docx.
  QString documentPath() const;

  // The award types with their Chinese names, in the order offered.
  static const QVector<std::pair<QString, QString>>& Awards();

 private:
  void Browse();
  void Accept();

  QComboBox* award_;
  QSpinBox* year_;
  QLineEdit* folder_;
};

}  // namespace qelm::editor

// What the editor shows when no nomination is open: 新建 (award type, year
// and folder), 打开, and the nominations opened lately. The window does the
// work; the page says what was asked for.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class StartPage;
}

namespace qelm::editor {

class NewNominationForm;

class StartPage : public QWidget {
  Q_OBJECT
 public:
  explicit StartPage(QWidget* parent = nullptr);
  ~StartPage() override;

  const NewNominationForm& newForm() const;
  // The recent nominations, newest first; those no longer on the disk are shown greyed.
  void SetRecent(const QStringList& paths);

 Q_SIGNALS:
  void newRequested();
  void openRequested();
  void recentChosen(const QString& path);

 private:
  std::unique_ptr<::Ui::StartPage> ui_;
};

}  // namespace qelm::editor

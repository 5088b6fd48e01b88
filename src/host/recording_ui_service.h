// The UI service of the tests: records every text the system shows, in order,
// answers questions from a script and drives modal dialogs through a callback,
// so that no test ever waits for a click.
#pragma once

#include "host/ui_service.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace qelm {

class RecordingUiService : public UiService {
 public:
  enum class Kind { Message, Question, Information, Modal };
  struct Entry {
    Kind kind;
    QString caption;  // question caption, information caption, dialog object name
    QString text;     // message, question, information summary
    QString extra;    // information extra text
  };

  void Message(const QString& text) override;
  bool Question(const QString& text, const QString& caption) override;
  void Information(const QString& caption, const QString& summary, const QString& extra) override;
  int RunModal(QObject* dialog) override;

  // Answers for the coming questions, used in order; afterwards defaultAnswer.
  void ScriptAnswers(std::initializer_list<bool> answers) {
    answers_.insert(answers_.end(), answers);
  }
  void SetDefaultAnswer(bool answer) { defaultAnswer_ = answer; }
  // Called with each dialog shown modally; its result is the dialog's result.
  // Without a callback a modal dialog is rejected (0) at once.
  void SetModalHandler(std::function<int(QObject*)> handler) { modalHandler_ = std::move(handler); }

  const std::vector<Entry>& entries() const { return entries_; }
  // The texts shown, in order: messages and questions by their text,
  // information boxes by their summary.
  QStringList texts() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  std::deque<bool> answers_;
  bool defaultAnswer_ = false;
  std::function<int(QObject*)> modalHandler_;
};

}  // namespace qelm

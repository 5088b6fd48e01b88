/*
 * Appends each UI call as an Entry in call order. Question takes scripted answers from the front
 * of the queue and falls back to the default answer once it is empty; RunModal hands the dialog to
 * the handler when one is set.
 */
#include "host/recording_ui_service.h"

namespace qelm {

void RecordingUiService::Message(const QString& text) {
  entries_.push_back({Kind::Message, {}, text, {}});
}

bool RecordingUiService::Question(const QString& text, const QString& caption) {
  entries_.push_back({Kind::Question, caption, text, {}});
  if (answers_.empty()) return defaultAnswer_;
  bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingUiService::Information(const QString& caption, const QString& summary,
                                     const QString& extra) {
  entries_.push_back({Kind::Information, caption, summary, extra});
}

int RecordingUiService::RunModal(QObject* dialog) {
  // A modal entry keeps the dialog's object name as its caption (empty for a null dialog), and the
  // result is 0 without a handler.
  entries_.push_back({Kind::Modal, dialog ? dialog->objectName() : QString(), {}, {}});
  return modalHandler_ ? modalHandler_(dialog) : 0;
}

QStringList RecordingUiService::texts() const {
  QStringList out;
  // Modal entries are skipped since they carry no text.
  for (const Entry& e : entries_)
    if (e.kind != Kind::Modal) out << e.text;
  return out;
}

}  // namespace qelm

// The error every failed call of the Word object model raises: a missing
// bookmark, a cell beyond its table, a wrong password, a file that is not a
// document. The message names what failed ("no bookmark named bBeforeAwardInfo").
#pragma once

#include <QString>

#include <stdexcept>

namespace qelm::word {

class AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace qelm::word

// The errors the Word object model raises. Every failed call raises an
// AutomationError whose message names what failed ("no bookmark named
// bBeforeAwardInfo"); the failures a caller may want to tell apart have their
// own type, so that code catches the one it expects and lets the others
// through. Nothing tells them apart by their text.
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

// The file cannot be read at all: missing, or refused by the file system.
class DocumentUnreadable : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// The file is no Word document this system opens; reason() says why.
class NotAWordDocument : public AutomationError {
 public:
  enum class Reason {
    NotAPackage,         // not a zip package, or no main document part in it
    EntryName,           // an entry outside the package, a link, a twin, a shadow
    BeyondLimit,         // more than a document may have: limit() says how much
    DamagedPart,         // an entry or part that cannot be read
    BrokenRelationship,  // a relationship naming no part, or a missing one
  };
  NotAWordDocument(const QString& path, Reason reason, const QString& why, qint64 limit = 0)
      : AutomationError(QStringLiteral("%1 is not a Word document (%2)").arg(path, why)),
        reason_(reason),
        limit_(limit) {}
  Reason reason() const { return reason_; }
  // The limit passed (bytes, entries, nesting depth or element count).
  qint64 limit() const { return limit_; }

 private:
  Reason reason_;
  qint64 limit_;
};

// One part of the package cannot be read (not well-formed XML, a NUL
// character, nested too deep: limit() is then the depth allowed). Opening a
// document turns it into NotAWordDocument.
class DamagedPart : public AutomationError {
 public:
  explicit DamagedPart(const QString& message, qint64 limit = 0)
      : AutomationError(message), limit_(limit) {}
  qint64 limit() const { return limit_; }

 private:
  qint64 limit_;
};

// Saving was refused before anything was written: the document would be
// larger than one may be opened again (limit() is the limit it passes).
class TooLargeToSave : public AutomationError {
 public:
  TooLargeToSave(const QString& message, qint64 limit) : AutomationError(message), limit_(limit) {}
  qint64 limit() const { return limit_; }

 private:
  qint64 limit_;
};

// Writing the document file failed; the file on disk is as it was.
class SaveFailed : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// The password given does not open the document's protection.
class WrongPassword : public AutomationError {
 public:
  WrongPassword() : AutomationError(QStringLiteral("The password is incorrect.")) {}
};

// The document's protection uses a hash this system refuses to compute: an
// unknown algorithm, or more rounds than any word processor writes.
class UnsupportedProtection : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// A named item the document does not have.
class MissingItem : public AutomationError {
 public:
  using AutomationError::AutomationError;
};
class MissingBookmark : public MissingItem {
 public:
  using MissingItem::MissingItem;
};
// A control (label, check box) or legacy form field.
class MissingControl : public MissingItem {
 public:
  using MissingItem::MissingItem;
};
class MissingVariable : public MissingItem {
 public:
  using MissingItem::MissingItem;
};

// An index beyond its collection: a bookmark, table, variable, section...
class OutOfRange : public AutomationError {
 public:
  using AutomationError::AutomationError;
};
// A cell beyond its table.
class CellOutOfRange : public OutOfRange {
 public:
  using OutOfRange::OutOfRange;
};

// A call or argument the back end does not carry out (an Information type,
// a GoTo kind, a cell holding what its text writer cannot write).
class NotSupported : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// The call does not fit the document's state: protecting a protected
// document, using a table that was deleted, pasting an empty clipboard.
class WrongState : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

}  // namespace qelm::word

// The running Word: the process-wide document service. Documents.Open(path)
// returns the document already open in this process for that file, else loads
// it; a file that is not a valid document raises and is left untouched.
#pragma once

#include "word/document.h"
#include "word/selection.h"

#include <QString>

#include <memory>

namespace qelm::word {

class DocumentCollection {
 public:
  virtual ~DocumentCollection() = default;
  virtual DocumentPtr Open(const QString& path) = 0;
  virtual int Count() const = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual std::shared_ptr<DocumentCollection> Documents() = 0;
  // The document opened or used last; raises when none is open.
  virtual DocumentPtr ActiveDocument() = 0;
  // The selection of the active document.
  virtual SelectionPtr Selection() = 0;
  // Kept for the callers that bracket their work with it; nothing is drawn.
  virtual bool ScreenUpdating() const = 0;
  virtual void SetScreenUpdating(bool on) = 0;
};

// The process-wide running Word (the .docx back end).
Application& RunningWord();

}  // namespace qelm::word

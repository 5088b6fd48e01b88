// The running Word that recommendation documents attach to: the process-wide
// document service of the back end, unless something has been put in its
// place for a while (a test standing in for a machine without it).
#pragma once

#include "word/application.h"

namespace qelm {

// Null when no document service is available.
word::Application* DocumentService();

// Puts `service` (null: none available) in place for the lifetime of the object.
class ScopedDocumentService {
 public:
  explicit ScopedDocumentService(word::Application* service);
  ~ScopedDocumentService();
  ScopedDocumentService(const ScopedDocumentService&) = delete;
  ScopedDocumentService& operator=(const ScopedDocumentService&) = delete;

 private:
  bool previousSet_;
  word::Application* previous_;
};

}  // namespace qelm

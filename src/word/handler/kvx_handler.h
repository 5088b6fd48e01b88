// The base of the short-lived handlers that do the table work of one
// operation on the open nomination. A handler holds the running Word and the
// document it was given; it never opens, closes or saves anything, so a
// handler freed after its calls leaves the document as those calls left it.
#pragma once

#include "word/application.h"
#include "word/document.h"

namespace qelm::word {

class TKVXHandler {
 public:
  TKVXHandler(Application& wordApp, DocumentPtr wordDoc)
      : FWordApp(&wordApp), FWordDoc(std::move(wordDoc)) {}
  virtual ~TKVXHandler() = default;
  TKVXHandler(const TKVXHandler&) = delete;
  TKVXHandler& operator=(const TKVXHandler&) = delete;

 protected:
  Application* FWordApp;
  DocumentPtr FWordDoc;
};

}  // namespace qelm::word

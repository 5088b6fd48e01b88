// The running Word of this process over .docx files.
#pragma once

#include "word/application.h"
#include "word/docx/docx_document.h"

#include <map>

namespace qelm::word::docx {

class DocxApplication : public Application,
                        public DocumentCollection,
                        public std::enable_shared_from_this<DocxApplication> {
 public:
  static DocxApplication& Instance();

  // Application
  std::shared_ptr<DocumentCollection> Documents() override;
  DocumentPtr ActiveDocument() override;
  SelectionPtr Selection() override;
  bool ScreenUpdating() const override { return screenUpdating_; }
  void SetScreenUpdating(bool on) override { screenUpdating_ = on; }

  // DocumentCollection: the document already open for the file, unless the
  // file has changed on disk since (another process saved it): then, as a
  // document that has just been loaded, the file as it is now.
  DocumentPtr Open(const QString& path) override;
  int Count() const override { return int(open_.size()); }

  void Activate(const std::shared_ptr<DocxDocument>& doc) { active_ = doc; }
  void Forget(const QString& path);
  // Forgets the document if it is the open one for its file.
  void Discard(const DocxDocument* doc);

 private:
  std::map<QString, std::shared_ptr<DocxDocument>> open_;
  std::weak_ptr<DocxDocument> active_;
  bool screenUpdating_ = true;
};

}  // namespace qelm::word::docx

/*
 * Implements the process's single Word application, a shared instance that is also its own
 * document collection. Documents are keyed by their canonical path. Open reuses the loaded
 * document while its file's identity is unchanged; otherwise it loads the file again and replaces
 * the entry, and either way the document becomes active. The active document is held only weakly,
 * so once Forget or Discard drops the map entry that keeps a document alive, ActiveDocument
 * raises.
 */
#include "word/docx/docx_application.h"

#include "word/automation_error.h"

#include <QFileInfo>

namespace qelm::word {

Application& RunningWord() { return docx::DocxApplication::Instance(); }

}  // namespace qelm::word

namespace qelm::word::docx {

namespace {
// canonicalFilePath is empty for a file that does not exist, so the absolute path stands in as the
// key.
QString Key(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
}  // namespace

DocxApplication& DocxApplication::Instance() {
  static std::shared_ptr<DocxApplication> instance = std::make_shared<DocxApplication>();
  return *instance;
}

std::shared_ptr<DocumentCollection> DocxApplication::Documents() { return shared_from_this(); }

DocumentPtr DocxApplication::Open(const QString& path) {
  const QString key = Key(path);
  auto it = open_.find(key);
  if (it != open_.end() && it->second->identity() == FileIdentity::Of(key)) {
    active_ = it->second;
    return it->second;
  }
  std::shared_ptr<DocxDocument> doc = DocxDocument::Load(key);
  open_[key] = doc;
  active_ = doc;
  return doc;
}

DocumentPtr DocxApplication::ActiveDocument() {
  std::shared_ptr<DocxDocument> doc = active_.lock();
  if (!doc) throw WrongState(QStringLiteral("no document is open"));
  return doc;
}

SelectionPtr DocxApplication::Selection() { return ActiveDocument()->Selection(); }

void DocxApplication::Discard(const DocxDocument* doc) {
  auto it = open_.find(Key(doc->FullName()));
  if (it != open_.end() && it->second.get() == doc) Forget(doc->FullName());
}

void DocxApplication::Forget(const QString& path) {
  auto it = open_.find(Key(path));
  if (it == open_.end()) return;
  if (active_.lock() == it->second) active_.reset();
  open_.erase(it);
}

}  // namespace qelm::word::docx

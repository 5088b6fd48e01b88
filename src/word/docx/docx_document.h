// A document of the running Word, over a .docx package: the parts it edits
// (main text, settings, footers, custom properties), its stories, its
// selection and the layout model its page estimator reads.
#pragma once

#include "word/document.h"
#include "word/docx/package.h"
#include "word/docx/package_parts.h"
#include "word/docx/password_hash.h"
#include "word/docx/story.h"
#include "word/layout_model.h"
#include "word/page_estimator.h"

#include <QHash>

#include <map>
#include <memory>

namespace qelm::word::docx {

class DocxDocument : public Document, public std::enable_shared_from_this<DocxDocument> {
 public:
  // Raises AutomationError when the file is missing or not a Word document.
  static std::shared_ptr<DocxDocument> Load(const QString& path);

  // Document
  QString FullName() const override { return path_; }
  // The file as it was when loaded or last saved.
  const FileIdentity& identity() const { return identity_; }
  // Writes the package when its content changed since it was read or last
  // saved; otherwise leaves the file untouched.
  void Save() override;
  void Close() override;
  RangePtr Content() override;
  RangePtr Range(int start, int end) override;
  std::shared_ptr<word::Selection> Selection() override;
  int SeekView() const override { return seekView_; }
  void SetSeekView(int view) override;
  std::shared_ptr<BookmarkCollection> Bookmarks() override;
  std::shared_ptr<TableCollection> Tables() override;
  std::shared_ptr<FormFieldCollection> FormFields() override;
  std::shared_ptr<VariableCollection> Variables() override;
  std::shared_ptr<SectionCollection> Sections() override;
  std::shared_ptr<word::Control> Control(const QString& name) override;
  int ProtectionType() const override;
  void Protect(int type, bool noReset, const QString& password, bool useIRM,
               bool enforceStyleLock) override;
  void Unprotect(const QString& password) override;
  void LiftProtection(const QString& password) override;

  // ---- for the back end's object classes ----
  Story& main() { return *main_; }
  // The story of a footer part, loaded on first use.
  Story& FooterStory(const QString& partName);
  // Creates a primary footer for the section whose properties are `sectPr`.
  QString CreateFooter(pugi::xml_node sectPr, const char* type);
  // The part that document relationships of that type point to (empty when none).
  QString RelatedPart(const char* type) const;
  QString FooterPartOfId(const QString& relationshipId) const;
  // The part a relationship of the main document points to (empty when none).
  QString PartOfRelationship(const QString& relationshipId) const;
  // The bytes of a part as the package holds them now. Raises when missing.
  QByteArray PartBytes(const QString& name) const { return package_.Entry(name); }
  // Adds an image part (`extension` "png" or "jpeg") with its content type
  // and a relationship of the main document to it; returns the relationship
  // id (docx_images.cpp, with the clean-up of DropUnusedImages).
  QString AddImage(const QByteArray& bytes, const QString& extension);
  // A parsed part, loaded on first use; null when the package lacks it.
  XmlPart* Part(const QString& name);
  // Adds a new part with its content type (and returns it).
  XmlPart* AddPart(const QString& name, const QByteArray& bytes, const char* contentType);
  Relationships PackageRelationships() {
    return Relationships(Part(QStringLiteral("_rels/.rels")));
  }
  Relationships DocumentRelationships();

  // The selection: a story and two positions.
  struct SelectionState {
    Story* story = nullptr;
    int start = 0;
    int end = 0;
  };
  SelectionState& selection() { return selection_; }
  void Select(Story* story, int start, int end);

  const DocumentLayout& Layout();
  PageEstimator& Estimator() { return *estimator_; }
  void SetPageEstimator(std::shared_ptr<PageEstimator> estimator) {
    estimator_ = std::move(estimator);
  }
  // Page of a position of `story` (footers count as page 1) and the page count.
  int Information(const Story& story, int start, int end, int type);

  // Raised when `node` of `story` is gone (a deleted table, row or cell).
  void RequireLive(const Story& story, pugi::xml_node node, const char* what) const;

 private:
  DocxDocument() = default;
  void CheckRelationships();
  // Takes out of the package, before a save, the images the main text no
  // longer shows (its pictures deleted by edits): each image relationship
  // of the main part that nothing in it names, the image part when no
  // relationship names it any more, and the part's content type.
  void DropUnusedImages();
  pugi::xml_node SettingsRoot(bool create);
  bool PasswordMatches(pugi::xml_node protection, const QString& password);
  // Takes the protection element out, keeping it as the lifted one.
  void TakeProtection(pugi::xml_node settings, pugi::xml_node protection, const QString& password,
                      bool checked);
  // Puts the lifted element back into the settings (where it was when that
  // place is still there, else after `after`, else first).
  pugi::xml_node PutBackLifted(pugi::xml_node settings, pugi::xml_node after);
  // Checks the password of a protection lifted unchecked; a wrong one puts
  // the protection back and raises.
  void CheckLiftedPassword();

  QString path_;
  FileIdentity identity_;
  QString mainPartName_;
  Package package_;
  std::map<QString, std::unique_ptr<XmlPart>> parts_;
  bool partsChanged_ = false;  // parts added or removed since the last save
  QHash<size_t, QString>
      addedImages_;  // relationship ids of the images added, by their bytes' hash
  std::uint64_t revision_ = 1;
  std::unique_ptr<Story> main_;
  std::map<QString, std::unique_ptr<Story>> footers_;
  SelectionState selection_;
  SelectionState mainSelection_;  // kept while the view is in a footer
  int seekView_ = 0;
  std::shared_ptr<PageEstimator> estimator_;
  DocumentLayout layout_;
  std::uint64_t layoutRevision_ = 0;
  // The protection last lifted, kept until a protection is applied again, and
  // the password that lifted it: while it has not been checked, the password
  // itself; once checked, only its digest.
  struct LiftedProtection {
    pugi::xml_document protection;
    QByteArray passwordTag;
    QString uncheckedPassword;
    bool checked = false;
    pugi::xml_node previous;  // the settings' node before it (compared, never followed)
  };
  std::unique_ptr<LiftedProtection> lifted_;
  ProtectionHashCache protectionHashes_;
};

}  // namespace qelm::word::docx

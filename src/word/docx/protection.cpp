// Document protection: w:documentProtection in the settings part, placed
// where the settings schema puts it, with the password hash Word writes.
#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/docx/ooxml.h"
#include "word/docx/password_hash.h"
#include "word/wd_constants.h"

#include <sodium.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

namespace qelm::word::docx {

namespace {

// Round count written into every new password hash; a document read may carry any count
// ProtectionHash accepts.
constexpr int kSpinCount = 100000;

// Settings that come before w:documentProtection, in schema order.
const std::set<std::string>& SettingsBefore() {
  // Protect places w:documentProtection after the last of these present in the settings, or first
  // when none is; only membership is asked, so their order among themselves does not matter.
  static const std::set<std::string> names = {"w:writeProtection",
                                              "w:view",
                                              "w:zoom",
                                              "w:removePersonalInformation",
                                              "w:removeDateAndTime",
                                              "w:doNotDisplayPageBoundaries",
                                              "w:displayBackgroundShape",
                                              "w:printPostScriptOverText",
                                              "w:printFractionalCharacterWidth",
                                              "w:printFormsData",
                                              "w:embedTrueTypeFonts",
                                              "w:embedSystemFonts",
                                              "w:saveSubsetFonts",
                                              "w:saveFormsData",
                                              "w:mirrorMargins",
                                              "w:alignBordersAndEdges",
                                              "w:bordersDoNotSurroundHeader",
                                              "w:bordersDoNotSurroundFooter",
                                              "w:gutterAtTop",
                                              "w:hideSpellingErrors",
                                              "w:hideGrammaticalErrors",
                                              "w:activeWritingStyle",
                                              "w:proofState",
                                              "w:formsDesign",
                                              "w:attachedTemplate",
                                              "w:linkStyles",
                                              "w:stylePaneFormatFilter",
                                              "w:stylePaneSortMethod",
                                              "w:documentType",
                                              "w:mailMerge",
                                              "w:revisionView",
                                              "w:trackRevisions",
                                              "w:doNotTrackMoves",
                                              "w:doNotTrackFormatting"};
  return names;
}

// A missing w:enforcement reads as empty and so as not enforced, and such an element protects
// nothing.
bool Enforced(pugi::xml_node protection) {
  const std::string v = protection.attribute("w:enforcement").value();
  return v == "1" || v == "true" || v == "on";
}

// An absent attribute gives empty text and so an empty salt or hash.
QByteArray Base64(const char* text) { return QByteArray::fromBase64(QByteArray(text)); }

// A round count as the document gives it, held within int (the hash refuses
// what is out of its range).
int SpinCount(pugi::xml_attribute attribute) {
  // A missing or unreadable count reads as 0; "-7" becomes -1 and "5000000000" becomes INT_MAX,
  // and ProtectionHash refuses both instead of seeing a value wrapped into range.
  return int(std::clamp<long long>(attribute.as_llong(0), -1, std::numeric_limits<int>::max()));
}

}  // namespace

// True when `password` matches the hash the element carries (or it carries
// none: LibreOffice writes empty hash attributes for a protection without password).
bool DocxDocument::PasswordMatches(pugi::xml_node protection, const QString& password) {
  // The w:hash attribute set is tried first; a missing w:cryptAlgorithmSid counts as 14, SHA-512.
  if (pugi::xml_attribute hash = protection.attribute("w:hash"); hash && *hash.value()) {
    const QByteArray salt = Base64(protection.attribute("w:salt").value());
    const int spin = SpinCount(protection.attribute("w:cryptSpinCount"));
    const int sid = protection.attribute("w:cryptAlgorithmSid").as_int(14);
    return protectionHashes_.Hash(password, salt, spin, sid) == Base64(hash.value());
  }
  // This attribute set names the algorithm in text and goes through the same legacy key and
  // iterated hash; any name but SHA-512 or SHA-256 is refused before hashing.
  if (pugi::xml_attribute hash = protection.attribute("w:hashValue"); hash && *hash.value()) {
    const std::string algorithm = protection.attribute("w:algorithmName").value();
    const int sid = algorithm == "SHA-512" ? 14 : algorithm == "SHA-256" ? 12 : -1;
    if (sid < 0)
      throw AutomationError(
          QStringLiteral("the protection uses hash algorithm %1, which is not supported")
              .arg(ToQ(algorithm.c_str())));
    const QByteArray salt = Base64(protection.attribute("w:saltValue").value());
    return protectionHashes_.Hash(password, salt, SpinCount(protection.attribute("w:spinCount")),
                                  sid) == Base64(hash.value());
  }
  // With no non-empty hash in either form, any password matches, the empty one included.
  return true;
}

pugi::xml_node DocxDocument::SettingsRoot(bool create) {
  QString name = RelatedPart(kRelSettings);
  if (name.isEmpty()) {
    if (!create) return {};
    // Takes the first name not already in the package: word/settings.xml, then word/settings2.xml,
    // and so on.
    for (int n = 1; name.isEmpty() || package_.Has(name); ++n)
      name = n == 1 ? QStringLiteral("word/settings.xml")
                    : QStringLiteral("word/settings%1.xml").arg(n);
    AddPart(name,
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:settings "
                       "xmlns:w=\"") +
                kNsWordMain + "\"/>",
            kCtSettings);
    // The relationship target is the new part's name without its folder.
    DocumentRelationships().Add(kRelSettings, name.mid(name.lastIndexOf(u'/') + 1));
  }
  XmlPart* part = Part(name);
  // Also raises when the relationship names a part that is absent or whose root is not w:settings.
  if (!part || !Is(part->root(), "w:settings"))
    throw AutomationError(QStringLiteral("the settings part %1 is missing or damaged").arg(name));
  return part->root();
}

int DocxDocument::ProtectionType() const {
  // The const_cast only reaches SettingsRoot; with create false it adds nothing, and a document
  // without settings yields a null node whose child is null too.
  pugi::xml_node protection =
      const_cast<DocxDocument*>(this)->SettingsRoot(false).child("w:documentProtection");
  if (!protection || !Enforced(protection)) return wdNoProtection;
  const std::string edit = protection.attribute("w:edit").value();
  if (edit == "forms") return wdAllowOnlyFormFields;
  if (edit == "readOnly") return wdAllowOnlyReading;
  // The comments and trackedChanges values are the same numbers Protect takes for those kinds; any
  // other w:edit value reads as no protection.
  if (edit == "comments") return 1;
  if (edit == "trackedChanges") return 0;
  return wdNoProtection;
}

void DocxDocument::TakeProtection(pugi::xml_node settings, pugi::xml_node protection,
                                  const QString& password, bool checked) {
  // Replaces any earlier lifted protection; a copy of the element is kept in lifted_, apart from
  // the settings tree it is taken out of.
  lifted_ = std::make_unique<LiftedProtection>();
  lifted_->protection.append_copy(protection);
  // An unchecked password is kept as it is until it is checked (or the very
  // protection is put back with it): its digest is worked out only then.
  lifted_->checked = checked;
  if (checked)
    lifted_->passwordTag = ProtectionHashCache::PasswordTag(password);
  else
    lifted_->uncheckedPassword = password;
  // The previous sibling is remembered so that PutBackLifted can restore the element's place; it
  // is null when the protection came first.
  lifted_->previous = protection.previous_sibling();
  settings.remove_child(protection);
  Part(RelatedPart(kRelSettings))->MarkDirty();
}

pugi::xml_node DocxDocument::PutBackLifted(pugi::xml_node settings, pugi::xml_node after) {
  // The old place counts as kept when the protection had no previous sibling or that sibling is
  // still a child of settings; otherwise the caller's `after` is used, and a null one prepends.
  bool placeKept = !lifted_->previous;
  for (pugi::xml_node n = settings.first_child(); n && !placeKept; n = n.next_sibling())
    placeKept = n == lifted_->previous;
  if (placeKept) after = lifted_->previous;
  const pugi::xml_node lifted = lifted_->protection.document_element();
  Part(RelatedPart(kRelSettings))->MarkDirty();
  // A copy is inserted, so lifted_ keeps its own element and may be reset afterwards.
  return after ? settings.insert_copy_after(lifted, after) : settings.prepend_copy(lifted);
}

void DocxDocument::CheckLiftedPassword() {
  // A lift whose password is already checked, or no lift at all, needs nothing.
  if (!lifted_ || lifted_->checked) return;
  if (PasswordMatches(lifted_->protection.document_element(), lifted_->uncheckedPassword)) {
    lifted_->checked = true;
    lifted_->passwordTag = ProtectionHashCache::PasswordTag(lifted_->uncheckedPassword);
    lifted_->uncheckedPassword.clear();
    return;
  }
  // On a wrong password the lifted protection goes back into the settings, in its old place when
  // that still stands, the lift is forgotten and the call raises: the document is protected again
  // as before.
  pugi::xml_node settings = SettingsRoot(true);
  settings.remove_child("w:documentProtection");
  PutBackLifted(settings, pugi::xml_node());
  lifted_.reset();
  throw WrongPassword();
}

void DocxDocument::Protect(int type, bool /*noReset*/, const QString& password, bool /*useIRM*/,
                           bool enforceStyleLock) {
  const char* edit = type == wdAllowOnlyFormFields ? "forms"
                     : type == wdAllowOnlyReading  ? "readOnly"
                     : type == 1                   ? "comments"
                     : type == 0                   ? "trackedChanges"
                                                   : nullptr;
  if (!edit) throw NotSupported(QStringLiteral("protection type %1 is not supported").arg(type));
  // ProtectionType reports only an enforced protection, so an element present but not enforced
  // does not block and is replaced below.
  if (ProtectionType() != wdNoProtection)
    throw WrongState(QStringLiteral("the document is already protected"));
  // Restoring the protection that was lifted, with the password that lifted
  // it, puts back the very element: the same salt, no new hash. Any other
  // protection takes the lifted one's place only with its password checked.
  const pugi::xml_node lifted = lifted_ ? lifted_->protection.document_element() : pugi::xml_node();
  // Restoring needs the same edit kind, the same formatting flag (absent reads false) and the same
  // password, compared by tag after Unprotect and in the clear after LiftProtection.
  const bool restoring =
      lifted && std::string(lifted.attribute("w:edit").value()) == edit &&
      lifted.attribute("w:formatting").as_bool() == enforceStyleLock &&
      (lifted_->checked ? lifted_->passwordTag == ProtectionHashCache::PasswordTag(password)
                        : lifted_->uncheckedPassword == password);
  // Any other protection first has the lifted password checked; a wrong one restores the lifted
  // element and raises WrongPassword before anything below runs.
  if (!restoring) CheckLiftedPassword();
  pugi::xml_node settings = SettingsRoot(true);
  // Removes the first w:documentProtection still present, which can only be one without
  // enforcement.
  settings.remove_child("w:documentProtection");
  pugi::xml_node after;
  // With w:zoom, w:proofState and w:defaultTabStop present, `after` ends as w:proofState, since
  // only the first two are in SettingsBefore.
  for (pugi::xml_node n : settings.children())
    if (n.type() == pugi::node_element && SettingsBefore().count(n.name())) after = n;
  if (restoring) {
    PutBackLifted(settings, after);
  } else {
    pugi::xml_node protection = after ? settings.insert_child_after("w:documentProtection", after)
                                      : settings.prepend_child("w:documentProtection");
    protection.append_attribute("w:edit") = edit;
    if (enforceStyleLock) protection.append_attribute("w:formatting") = "1";
    protection.append_attribute("w:enforcement") = "1";
    // An empty password writes no hash attributes, and PasswordMatches then accepts any password.
    if (!password.isEmpty()) {
      if (sodium_init() < 0)
        throw AutomationError(QStringLiteral("the password hash is not available"));
      // Each new protection gets 16 fresh random bytes of salt, so the same password hashes
      // differently every time; the hash lands in the cache, so checking it again in this document
      // costs no rounds.
      QByteArray salt(16, Qt::Uninitialized);
      randombytes_buf(salt.data(), size_t(salt.size()));
      const QByteArray hash = protectionHashes_.Hash(password, salt, kSpinCount, 14);
      protection.append_attribute("w:cryptProviderType") = "rsaAES";
      protection.append_attribute("w:cryptAlgorithmClass") = "hash";
      protection.append_attribute("w:cryptAlgorithmType") = "typeAny";
      protection.append_attribute("w:cryptAlgorithmSid") = "14";
      protection.append_attribute("w:cryptSpinCount") = kSpinCount;
      protection.append_attribute("w:hash") = hash.toBase64().constData();
      protection.append_attribute("w:salt") = salt.toBase64().constData();
    }
    Part(RelatedPart(kRelSettings))->MarkDirty();
  }
  // Reached on both paths: once a protection stands, nothing remains lifted.
  lifted_.reset();
}

void DocxDocument::Unprotect(const QString& password) {
  if (ProtectionType() == wdNoProtection)
    throw WrongState(QStringLiteral("the document is not protected"));
  pugi::xml_node settings = SettingsRoot(false);
  pugi::xml_node protection = settings.child("w:documentProtection");
  // On a wrong password nothing changes: the protection stays and WrongPassword is raised.
  if (!PasswordMatches(protection, password)) throw WrongPassword();
  // The element is kept lifted with the password's tag, so Protect with the same kind, flag and
  // password puts it back unchanged.
  TakeProtection(settings, protection, password, true);
}

void DocxDocument::LiftProtection(const QString& password) {
  if (ProtectionType() == wdNoProtection)
    throw WrongState(QStringLiteral("the document is not protected"));
  pugi::xml_node settings = SettingsRoot(false);
  // The password is not checked here; it is held in the clear until Protect either restores this
  // very protection with it or checks it before setting another one.
  TakeProtection(settings, settings.child("w:documentProtection"), password, false);
}

}  // namespace qelm::word::docx

// Document protection in the settings part, with Word's password hash.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "word/docx/password_hash.h"
#include "word/wd_constants.h"
#include "word_fixture.h"

#include <pugixml.hpp>

namespace qelm::word {
namespace {

using templates::DocxWriter;

// Vectors computed independently from the algorithm's definition (legacy key,
// SHA-512 over salt + UTF-16LE key text, 100000 rounds with a little-endian
// counter), salt = bytes 0..15.
TEST(PasswordHash, MatchesIndependentlyComputedVectors) {
  // Each case holds a password, its legacy key as eight upper-case hex digits, and the expected
  // Base64 hash made with the fixed salt below.
  const struct {
    QString password;
    QString key;
    const char* hash;
  } cases[] = {
      {QStringLiteral("5mto8ckb"), QStringLiteral("8D8271A9"),
       "iXUxeiC/vpj6hPSrm3vaypilbgoowdWZvddukd56SVDOHeE6AgAFDz5aM2ysO8yXNI9sqmU+lYxJLrclBXivJw=="},
      {QStringLiteral("24209903"),
       QStringLiteral("07EE224F"),  // a key byte below 0x10 keeps its zero
       "ooV1vy4gIVTi1Fyp8RCL/hKX8KrUQhX2EoKXexmuK+UERqO1t3m6FkrWxUQMOmTvz4eqb6VIRFXcT6neip088w=="},
      {QStringLiteral("密码"), QStringLiteral("C1CF44AA"),
       "+LtVKmouxt6YC2fwJj5aaDP2QMXilUcCs+vXSIuCl+vjwk5fjPTtz5Y76XZl3pDdP/MyWQlVq9KIw89YcnbLmw=="},
  };
  // A fixed salt of the 16 bytes 0 through 15 makes the expected hashes reproducible. Protect
  // itself stores a different salt in each file.
  QByteArray salt;
  for (int i = 0; i < 16; ++i) salt.append(char(i));
  for (const auto& c : cases) {
    EXPECT_EQ(docx::LegacyPasswordKey(c.password), c.key);
    EXPECT_EQ(docx::ProtectionHash(c.password, salt, 100000).toBase64(), QByteArray(c.hash))
        << c.key.toStdString();
  }
  // An empty password gives an empty key rather than a hex string.
  EXPECT_EQ(docx::LegacyPasswordKey(QString()), QString());
}

// Doc builds a one-paragraph document with a text field. Settings saves and then reads
// word/settings.xml back from disk. The caller owns the pugi document because the returned node
// points into it and must not outlive it.
class ProtectionTest : public WordFixture {
 protected:
  DocumentPtr Doc() {
    DocxWriter b;
    b.Paragraph(QStringLiteral("x")).TextField(QStringLiteral("edtName"), QStringLiteral("y"));
    return Build(b);
  }
  pugi::xml_node Settings(const DocumentPtr& doc, pugi::xml_document& xml) {
    doc->Save();
    const QByteArray bytes =
        docx::Package::Read(doc->FullName()).Entry(QStringLiteral("word/settings.xml"));
    xml.load_buffer(bytes.constData(), size_t(bytes.size()));
    return xml.document_element();
  }
};

TEST_F(ProtectionTest, ProtectWritesWordsElementWhereTheSchemaPutsIt) {
  DocumentPtr doc = Doc();
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
  doc->Protect(wdAllowOnlyFormFields, true, QStringLiteral("5mto8ckb"), false, false);
  EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
  pugi::xml_document xml;
  pugi::xml_node settings = Settings(doc, xml);
  pugi::xml_node p = settings.child("w:documentProtection");
  ASSERT_TRUE(p);
  // The element must sit between w:zoom and w:defaultTabStop, where the settings sequence puts it.
  EXPECT_STREQ(p.previous_sibling().name(), "w:zoom");
  EXPECT_STREQ(p.next_sibling().name(), "w:defaultTabStop");
  EXPECT_STREQ(p.attribute("w:edit").value(), "forms");
  EXPECT_STREQ(p.attribute("w:enforcement").value(), "1");
  EXPECT_STREQ(p.attribute("w:cryptProviderType").value(), "rsaAES");
  EXPECT_STREQ(p.attribute("w:cryptAlgorithmClass").value(), "hash");
  EXPECT_STREQ(p.attribute("w:cryptAlgorithmType").value(), "typeAny");
  EXPECT_STREQ(p.attribute("w:cryptAlgorithmSid").value(), "14");
  EXPECT_STREQ(p.attribute("w:cryptSpinCount").value(), "100000");
  // The salt is new for each protection, so the hash is checked by hashing again with the stored
  // salt instead of against a constant.
  const QByteArray salt = QByteArray::fromBase64(p.attribute("w:salt").value());
  EXPECT_EQ(salt.size(), 16);
  EXPECT_EQ(QByteArray(p.attribute("w:hash").value()),
            docx::ProtectionHash(QStringLiteral("5mto8ckb"), salt, 100000).toBase64());
}

// The reload makes the checks run against the protection as it was read from the file. Protecting
// an already protected document raises WrongState. The wrong passwords differ only in case, in a
// trailing space, or by being empty, and none of them may lift the protection.
TEST_F(ProtectionTest, UnprotectNeedsThePasswordAsWordDoes) {
  DocumentPtr doc = Doc();
  doc->Protect(wdAllowOnlyReading, true, QStringLiteral("5mto8ckb"), false, true);
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyReading);
  EXPECT_THROW(doc->Protect(wdAllowOnlyFormFields, true, QStringLiteral("5mto8ckb"), false, false),
               WrongState);
  for (const QString& wrong :
       {QStringLiteral("5MTO8CKB"), QStringLiteral("5mto8ckb "), QString()}) {
    EXPECT_THROW(doc->Unprotect(wrong), WrongPassword) << wrong.toStdString();
    EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyReading);
  }
  doc->Unprotect(QStringLiteral("5mto8ckb"));
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
  EXPECT_THROW(doc->Unprotect(QStringLiteral("5mto8ckb")), WrongState);  // not protected
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
}

// With an empty password no w:hash is written, and any string lifts the protection. The last
// argument true is what puts w:formatting="1" into the element. A type value of 7 is refused with
// NotSupported.
TEST_F(ProtectionTest, StyleLockAndProtectionWithoutPassword) {
  DocumentPtr doc = Doc();
  doc->Protect(wdAllowOnlyReading, true, QString(), false, true);
  pugi::xml_document xml;
  pugi::xml_node p = Settings(doc, xml).child("w:documentProtection");
  EXPECT_STREQ(p.attribute("w:formatting").value(), "1");
  EXPECT_FALSE(p.attribute("w:hash"));
  doc->Unprotect(QStringLiteral("anything"));  // no password: any opens it, as in Word
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
  EXPECT_THROW(doc->Protect(7, true, QString(), false, false), NotSupported);
}

TEST_F(ProtectionTest, ProtectionWithoutPasswordAsLibreOfficeWritesIt) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("x"));
  const QString path = Write(b);
  // This settings part has empty hash, salt and algorithm SID and a spin count of 0. It must still
  // read as form-field protection that any password lifts.
  docx::Package package = docx::Package::Read(path);
  package.Put(QStringLiteral("word/settings.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:settings "
              "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
              "main\"><w:documentProtection "
              "w:edit=\"forms\" w:enforcement=\"1\" w:cryptProviderType=\"rsaAES\" "
              "w:cryptAlgorithmClass=\"hash\" "
              "w:cryptAlgorithmType=\"typeAny\" w:cryptAlgorithmSid=\"\" w:cryptSpinCount=\"0\" "
              "w:hash=\"\" "
              "w:salt=\"\"/></w:settings>");
  package.WriteAtomically(path);
  DocumentPtr doc = Open(path);
  EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
  doc->Unprotect(QStringLiteral("5mto8ckb"));
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
}

// Lifting a protection (checked at once or in memory) and restoring it with
// the same password puts back the very element (same salt and hash), so the
// file needs no rewrite; another password or another protection is hashed anew.
TEST_F(ProtectionTest, RestoringTheLiftedProtectionKeepsItsHashAndTheFile) {
  const QString password = QStringLiteral("5mto8ckb");
  const struct {
    const char* what;
    // unchanged means that both the saved file's bytes and the stored salt match what the first
    // save produced. It is true only when the same protection returns with the same password.
    bool inMemory;  // LiftProtection, else Unprotect
    int type;
    QString password;
    bool unchanged;
  } cases[] = {
      {"same protection, same password", false, wdAllowOnlyFormFields, password, true},
      {"lifted in memory and restored", true, wdAllowOnlyFormFields, password, true},
      {"another password", false, wdAllowOnlyFormFields, QStringLiteral("other"), false},
      {"lifted in memory, another password", true, wdAllowOnlyFormFields, QStringLiteral("other"),
       false},
      {"another protection", true, wdAllowOnlyReading, password, false},
  };
  // Each case starts from a newly protected document that has been saved and reopened, so before
  // and salt describe the file on disk. Settings saves again before salt is read, and that save
  // must leave the file as it was.
  for (const auto& c : cases) {
    DocumentPtr doc = Doc();
    doc->Protect(wdAllowOnlyFormFields, true, password, false, false);
    doc = SaveAndReopen(doc);
    const QByteArray before = Bytes(doc->FullName());
    pugi::xml_document xml;
    const std::string salt =
        Settings(doc, xml).child("w:documentProtection").attribute("w:salt").value();
    if (c.inMemory)
      doc->LiftProtection(password);
    else
      doc->Unprotect(password);
    EXPECT_EQ(doc->ProtectionType(), wdNoProtection) << c.what;
    // The last argument is true only for reading protection, matching the style lock that the
    // other tests use with it.
    doc->Protect(c.type, true, c.password, false, c.type == wdAllowOnlyReading);
    pugi::xml_document after;
    const pugi::xml_node p = Settings(doc, after).child("w:documentProtection");
    // Settings has just saved, so this compares the file after the new protection with the file
    // before the lift.
    EXPECT_EQ(Bytes(doc->FullName()) == before, c.unchanged) << c.what;
    EXPECT_EQ(p.attribute("w:salt").value() == salt, c.unchanged) << c.what;
    // Whatever the case, the stored hash must match the password actually given, hashed with the
    // salt that is stored now.
    EXPECT_EQ(QByteArray(p.attribute("w:hash").value()),
              docx::ProtectionHash(c.password,
                                   QByteArray::fromBase64(p.attribute("w:salt").value()), 100000)
                  .toBase64())
        << c.what;
    doc->Close();
  }
}

// A protection lifted in memory with a wrong password comes back as soon as
// it would be lost: by saving the document without it, or by another protection.
TEST_F(ProtectionTest, ProtectionLiftedWithAWrongPasswordIsNeverLost) {
  // Both ways of losing the protection are tried. With a wrong password, LiftProtection still
  // clears the protection in memory, but the Save or new Protect that would discard it raises
  // WrongPassword and puts form-field protection back. A save after that must give the original
  // file.
  for (const bool bySaving : {true, false}) {
    DocumentPtr doc = Doc();
    doc->Protect(wdAllowOnlyFormFields, true, QStringLiteral("5mto8ckb"), false, false);
    doc = SaveAndReopen(doc);
    const QByteArray before = Bytes(doc->FullName());
    doc->LiftProtection(QStringLiteral("wrong"));
    EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
    EXPECT_THROW(
        {
          if (bySaving)
            doc->Save();
          else
            doc->Protect(wdAllowOnlyReading, true, QStringLiteral("wrong"), false, true);
        },
        WrongPassword);
    EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
    doc->Save();
    EXPECT_EQ(Bytes(doc->FullName()), before);
    doc->Close();
  }
}

// Parts another program wrote keep their bytes when what was changed in them
// is changed back.
TEST_F(ProtectionTest, UndoneEditsOfAForeignSettingsPartLeaveTheFileUntouched) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("x"));
  const QString path = Write(b);
  docx::Package package = docx::Package::Read(path);
  package.Put(QStringLiteral("word/settings.xml"),
              "<?xml version='1.0' encoding='UTF-8'?>\n<w:settings "
              "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>\n  "
              "<w:documentProtection "
              "w:edit='forms' w:enforcement='1'/>\n</w:settings>");
  package.WriteAtomically(path);
  const QByteArray before = Bytes(path);
  DocumentPtr doc = Open(path);
  doc->Unprotect(QString());
  doc->Protect(wdAllowOnlyFormFields, true, QString(), false, false);
  doc->Save();
  EXPECT_EQ(Bytes(path), before);
  doc->Unprotect(QString());
  doc->Save();
  EXPECT_NE(Bytes(path), before);
  EXPECT_EQ(Open(path)->ProtectionType(), wdNoProtection);
}

}  // namespace
}  // namespace qelm::word

// Protection switches and the user's password on small built documents.
#include "word/protection/document_protection.h"

#include "support/qt_printers.h"
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "word/protection/user_password.h"
#include "word/wd_constants.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::word {
namespace {

using templates::DocxWriter;

// The two captions of the status label; IsProtectedWord needs the submitted one exactly, so a
// trailing blank does not count.
const QString kEditable = QStringLiteral("单击进行检查保护");
const QString kSubmitted = QStringLiteral("单击进行解除保护");

// Each test gets a fresh document with the status label, one text field and an unrelated variable
// that password changes must leave alone.
class DocumentProtectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DocxWriter b;
    b.Paragraph("推荐书").Label("lbCreateKVXD", kEditable, 0x0000FF);
    b.Paragraph().TextField("edtName", "name");
    b.Variable("AwardType", "FMJ");
    doc_ = RunningWord().Documents()->Open(b.Save(dir_.filePath("doc.docx")));
  }
  void TearDown() override { doc_->Close(); }

  // Counts variables named exactly SecurePW, to show that setting and replacing keep one and
  // deleting leaves none.
  int PasswordVariables() {
    int count = 0;
    const auto variables = doc_->Variables();
    for (int i = 1; i <= variables->Count(); ++i) count += variables->Item(i)->Name() == "SecurePW";
    return count;
  }

  QTemporaryDir dir_;
  DocumentPtr doc_;
};

// Flag -1 lifts and flag 1 applies. SetFormFieldProtection touches only forms protection,
// Word_CheckProtect lifts any kind but applies read-only only to an unprotected document, and
// other flags change nothing.
TEST_F(DocumentProtectionTest, SwitchesActOnlyFromTheirStates) {
  struct Case {
    const char* what;
    int initial;  // the protection before
    int flag;
    bool checkProtect;  // Word_CheckProtect, else SetFormFieldProtection
    int result;
  };
  const Case cases[] = {
      {"lift forms", wdAllowOnlyFormFields, -1, false, wdNoProtection},
      {"lift forms leaves read-only", wdAllowOnlyReading, -1, false, wdAllowOnlyReading},
      {"restore forms", wdNoProtection, 1, false, wdAllowOnlyFormFields},
      {"restore forms keeps read-only", wdAllowOnlyReading, 1, false, wdAllowOnlyReading},
      {"other flag", wdAllowOnlyFormFields, 0, false, wdAllowOnlyFormFields},
      {"lift read-only", wdAllowOnlyReading, -1, true, wdNoProtection},
      {"lift any", wdAllowOnlyFormFields, -1, true, wdNoProtection},
      {"make read-only", wdNoProtection, 1, true, wdAllowOnlyReading},
      {"read-only leaves forms", wdAllowOnlyFormFields, 1, true, wdAllowOnlyFormFields},
      {"other tag", wdNoProtection, 2, true, wdNoProtection},
  };
  DocumentProtection protection(doc_);
  for (const Case& c : cases) {
    // Each case starts unprotected and then applies its initial state with the shared protection
    // password, so the cases do not depend on their order.
    if (doc_->ProtectionType() != wdNoProtection) doc_->Unprotect(ProtectionPassword());
    if (c.initial != wdNoProtection)
      doc_->Protect(c.initial, true, ProtectionPassword(), false, false);
    if (c.checkProtect)
      protection.Word_CheckProtect(c.flag);
    else
      protection.SetFormFieldProtection(c.flag);
    EXPECT_EQ(doc_->ProtectionType(), c.result) << c.what;
  }
}

TEST_F(DocumentProtectionTest, ProtectionPasswordIsASettingWithTheBuiltInDefault) {
  DocumentProtection protection(doc_);
  // With the environment variable unset, ProtectionPassword falls back to its built-in default,
  // and protection is applied with it.
  qunsetenv("QELM_PROTECTION_PASSWORD");
  EXPECT_EQ(ProtectionPassword(), "5mto8ckb");
  protection.Word_CheckProtect(1);
  // Only the password the protection was applied with unlocks it; any other raises WrongPassword.
  EXPECT_THROW(doc_->Unprotect("other"), WrongPassword);
  doc_->Unprotect("5mto8ckb");

  // The setting is read on each call: protecting after the change uses the new password, so the
  // default no longer unlocks, and -1 still lifts it.
  qputenv("QELM_PROTECTION_PASSWORD", "another secret");
  protection.SetFormFieldProtection(1);
  EXPECT_THROW(doc_->Unprotect("5mto8ckb"), AutomationError);
  protection.SetFormFieldProtection(-1);
  EXPECT_EQ(doc_->ProtectionType(), wdNoProtection);
  // Unset again so that later tests see the default.
  qunsetenv("QELM_PROTECTION_PASSWORD");
}

TEST_F(DocumentProtectionTest, StoresReplacesComparesAndDeletesThePassword) {
  DocumentProtection protection(doc_);
  doc_->Protect(wdAllowOnlyFormFields, true, ProtectionPassword(), false, false);
  // Returns 0 on success, even when called on a protected document.
  ASSERT_EQ(protection.SetUserPasswd("Secret 1"), 0);
  EXPECT_EQ(doc_->ProtectionType(), wdNoProtection);  // lifted, and left so
  EXPECT_EQ(PasswordVariables(), 1);
  const QString stored = protection.GetUserPasswd();
  // Stored as an argon2id encoded hash, not as the password itself.
  EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
  EXPECT_FALSE(stored.contains("Secret"));

  struct Case {
    QString input;
    int result;
  };
  // ComparePasswd gives 1 only for the exact string: blanks and case count, and the empty string
  // fails once a password is set.
  for (const Case& c : {Case{"Secret 1", 1}, Case{"Secret 1 ", 0}, Case{" Secret 1", 0},
                        Case{"secret 1", 0}, Case{"", 0}}) {
    EXPECT_EQ(protection.ComparePasswd(c.input), c.result) << c.input.toStdString();
  }

  // Replacing rewrites the single variable with a new hash, and the old password stops matching.
  protection.SetUserPasswd("第二个密码");
  EXPECT_EQ(PasswordVariables(), 1);
  EXPECT_NE(protection.GetUserPasswd(), stored);
  EXPECT_EQ(protection.ComparePasswd("第二个密码"), 1);
  EXPECT_EQ(protection.ComparePasswd("Secret 1"), 0);

  // Saved and read again, the password still holds.
  doc_->Save();
  // Reopened by path, with a new DocumentProtection built for the new document object.
  const QString path = doc_->FullName();
  doc_->Close();
  doc_ = RunningWord().Documents()->Open(path);
  DocumentProtection reopened(doc_);
  EXPECT_EQ(reopened.ComparePasswd("第二个密码"), 1);

  doc_->Protect(wdAllowOnlyFormFields, true, ProtectionPassword(), false, false);
  // DeleteUserPasswd removes only SecurePW, lifts protection and returns 0 even when nothing is
  // left to delete; afterwards the empty password matches again.
  EXPECT_EQ(reopened.DeleteUserPasswd(), 0);
  EXPECT_EQ(PasswordVariables(), 0);
  EXPECT_EQ(doc_->ProtectionType(), wdNoProtection);
  EXPECT_EQ(reopened.GetUserPasswd(), "");
  EXPECT_EQ(reopened.ComparePasswd(""), 1);
  EXPECT_EQ(reopened.ComparePasswd("第二个密码"), 0);
  EXPECT_EQ(reopened.DeleteUserPasswd(), 0);  // nothing to delete
  EXPECT_EQ(doc_->Variables()->Item("AwardType")->Value(), "FMJ");
}

TEST_F(DocumentProtectionTest, WithoutAPasswordTheEmptyOneHolds) {
  DocumentProtection protection(doc_);
  // With no stored password, Get returns empty and only the empty string matches; setting the
  // empty password keeps that state.
  EXPECT_EQ(protection.GetUserPasswd(), "");
  EXPECT_EQ(protection.ComparePasswd(""), 1);
  EXPECT_EQ(protection.ComparePasswd(" "), 0);
  protection.SetUserPasswd("");
  EXPECT_EQ(protection.GetUserPasswd(), "");
  EXPECT_EQ(protection.ComparePasswd(""), 1);
}

// The document counts as protected only when the label shows exactly the submitted caption and a
// password is stored.
TEST_F(DocumentProtectionTest, ProtectedDocumentNeedsSubmittedCaptionAndPassword) {
  struct Case {
    QString caption;
    QString password;
    bool protectedWord;
  };
  const Case cases[] = {
      {kSubmitted, "pw", true},
      {kEditable, "pw", false},
      {kSubmitted, "", false},
      {kSubmitted + " ", "pw", false},
  };
  DocumentProtection protection(doc_);
  for (const Case& c : cases) {
    doc_->Control("lbCreateKVXD")->SetCaption(c.caption);
    // Deleting first makes each case start with no password; a case with an empty password leaves
    // it unset.
    protection.DeleteUserPasswd();
    if (!c.password.isEmpty()) protection.SetUserPasswd(c.password);
    EXPECT_EQ(protection.IsProtectedWord(), c.protectedWord)
        << c.caption.toStdString() << "/" << c.password.toStdString();
  }
}

TEST(DocumentProtectionWithoutLabel, ProtectedDocumentTestRaises) {
  QTemporaryDir dir;
  DocxWriter b;
  b.Paragraph("no status label");
  const DocumentPtr doc = RunningWord().Documents()->Open(b.Save(dir.filePath("doc.docx")));
  // Without the status label IsProtectedWord throws; EXPECT_THROW does not end the test, so the
  // document is still closed.
  EXPECT_THROW(DocumentProtection(doc).IsProtectedWord(), AutomationError);
  doc->Close();
}

TEST(UserPassword, HashesAreSaltedAndVerifyOnlyTheirPassword) {
  // Two hashes of the same password differ, so each carries its own salt, yet both verify.
  const QString a = HashUserPassword("pass word");
  const QString b = HashUserPassword("pass word");
  EXPECT_NE(a, b);
  EXPECT_TRUE(VerifyUserPassword(a, "pass word"));
  EXPECT_TRUE(VerifyUserPassword(b, "pass word"));
  // A doubled blank fails, because the password must match exactly.
  EXPECT_FALSE(VerifyUserPassword(a, "pass  word"));
  EXPECT_FALSE(VerifyUserPassword("cGFzcyB3b3Jk", "pass word"));  // not a hash (the Base64 of it)
  // Unlike ComparePasswd with nothing stored, an empty hash verifies nothing, not even the empty
  // password.
  EXPECT_FALSE(VerifyUserPassword("", ""));
}

}  // namespace
}  // namespace qelm::word

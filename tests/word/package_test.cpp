// Opening and saving packages: the running Word's document per file, parts
// kept byte for byte, atomic saving, files that are not documents.
#include "word/docx/package.h"
#include "files/atomic_file.h"
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <pugixml.hpp>

namespace qelm::word {
namespace {

using docx::Package;
using templates::DocxWriter;

class PackageTest : public WordFixture {
 protected:
  QString Sample() {
    DocxWriter b;
    b.Paragraph(QStringLiteral("推荐书"))
        .Label(QStringLiteral("lbCreateKVXD"), QStringLiteral("单击进行检查保护"), 0x0000FF);
    auto t = b.Table({3000, 3000}, 3);
    t.Cell(1, 1).Text(QStringLiteral("序号"));
    b.Paragraph().TextField(QStringLiteral("edtName"), QStringLiteral("名称"));
    b.Variable(QStringLiteral("AwardType"), QStringLiteral("FMJ"));
    b.Footer(QStringLiteral("第一版 版本：1.000.000"));
    return Write(b);
  }
};

// Two spellings of one path, the second through "/./", must give the same Document object and make
// it the active one. After Close, opening the file again gives a new object, so an open document
// is found by its file and not by the path string.
TEST_F(PackageTest, OpenReturnsTheDocumentAlreadyOpenForThatFile) {
  const QString path = Sample();
  DocumentPtr a = Open(path);
  DocumentPtr b = Open(dir_.path() + QStringLiteral("/./doc.docx"));
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(RunningWord().ActiveDocument().get(), a.get());
  a->Close();
  DocumentPtr c = Open(path);
  EXPECT_NE(a.get(), c.get());
}

// A Save with no edits must produce the same entry names and the same bytes in every entry as the
// file that was written.
TEST_F(PackageTest, SavingWithoutChangesKeepsEveryPartByteForByte) {
  const QString path = Sample();
  const Package before = Package::Read(path);
  Open(path)->Save();
  const Package after = Package::Read(path);
  ASSERT_EQ(after.Names(), before.Names());
  for (const QString& name : before.Names())
    EXPECT_EQ(after.Entry(name), before.Entry(name)) << name.toStdString();
}

// An edit to cell (2,2) changes only word/document.xml, so every other entry is compared byte for
// byte. The rewritten part must still declare the root's namespaces and mc:Ignorable, start with
// an XML declaration and contain no "qelm" text.
TEST_F(PackageTest, SavingAChangeRewritesOnlyTheChangedPartsAndKeepsTheirNamespaces) {
  const QString path = Sample();
  const Package before = Package::Read(path);
  DocumentPtr doc = Open(path);
  doc->Tables()->Item(1)->Cell(2, 2)->Range()->SetText(QStringLiteral("改"));
  doc->Save();
  const Package after = Package::Read(path);
  for (const QString& name : before.Names()) {
    if (name == QStringLiteral("word/document.xml")) continue;
    EXPECT_EQ(after.Entry(name), before.Entry(name)) << name.toStdString();
  }
  pugi::xml_document xml;
  const QByteArray& bytes = after.Entry(QStringLiteral("word/document.xml"));
  ASSERT_TRUE(xml.load_buffer(bytes.constData(), size_t(bytes.size())));
  pugi::xml_node root = xml.document_element();
  EXPECT_STREQ(root.attribute("mc:Ignorable").value(), "w14");
  for (const char* ns : {"xmlns:w", "xmlns:r", "xmlns:mc", "xmlns:w14"})
    EXPECT_TRUE(root.attribute(ns)) << ns;
  EXPECT_TRUE(bytes.startsWith("<?xml"));
  EXPECT_FALSE(bytes.contains("qelm"));  // no trace of the back end's own bookkeeping
}

// Each case pairs a save step with the errno that the hook returns at that step. It returns 0 at
// every other step, so the save gets as far as the chosen step. Each pass reopens the file because
// the document whose save failed is no longer the one Open returns.
TEST_F(PackageTest, ASaveFailingAtAnyStepLeavesTheOriginalIntactAndNoCopyBehind) {
  const QString path = Sample();
  const QByteArray original = Bytes(path);
  const struct {
    files::SaveStep step;
    int error;
  } cases[] = {{files::SaveStep::Create, EACCES},
               {files::SaveStep::Write, ENOSPC},
               {files::SaveStep::Sync, EIO},
               {files::SaveStep::Close, EIO},
               {files::SaveStep::Rename, EIO}};
  for (const auto& c : cases) {
    DocumentPtr doc = Open(path);
    doc->Tables()->Item(1)->Cell(1, 1)->Range()->SetText(QStringLiteral("changed"));
    // The previous hook is put back right after the throw. EXPECT_THROW is not fatal, so it is
    // restored even if Save does not throw, and later cases and tests run without faults.
    files::SaveFaultHook previous = files::SetSaveFaultHook(
        [&](files::SaveStep step, const QString&) { return step == c.step ? c.error : 0; });
    EXPECT_THROW(doc->Save(), SaveFailed) << int(c.step);
    files::SetSaveFaultHook(previous);
    EXPECT_EQ(Bytes(path), original) << int(c.step);
    // The listing includes hidden files, so any copy left behind by a failure, even one at Rename,
    // would show up next to doc.docx.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("doc.docx")});
    // The failed copy is not the open document any more: nothing saves it later.
    DocumentPtr reopened = Open(path);
    EXPECT_NE(reopened.get(), doc.get());
    // Cell (1,1) still reads the "序号" that Sample wrote, so the "changed" text was not saved
    // later.
    EXPECT_EQ(reopened->Tables()->Item(1)->Cell(1, 1)->Range()->Text(), QStringLiteral("序号\r\a"));
  }
}

// The hook only watches and returns 0 at every step. At Rename it reads the target, which must
// still hold the old bytes, and checks that the copy about to replace it is hidden. After the
// save, the file must parse as a package and differ from the original.
TEST_F(PackageTest, AReaderDuringASaveSeesTheOldFileAndAfterItTheNew) {
  const QString path = Sample();
  const QByteArray original = Bytes(path);
  DocumentPtr doc = Open(path);
  doc->Tables()->Item(1)->Cell(1, 1)->Range()->SetText(QStringLiteral("changed"));
  QByteArray seenBeforeRename;
  files::SaveFaultHook previous =
      files::SetSaveFaultHook([&](files::SaveStep step, const QString& copy) {
        if (step == files::SaveStep::Rename) {
          seenBeforeRename = Bytes(path);
          EXPECT_TRUE(QFileInfo(copy).isHidden());
        }
        return 0;
      });
  doc->Save();
  files::SetSaveFaultHook(previous);
  EXPECT_EQ(seenBeforeRename, original);
  EXPECT_NO_THROW(Package::Read(path));
  EXPECT_NE(Bytes(path), original);
}

// WriteAtomically stands in for another program replacing the file. The next Open must read it
// again, giving a new object with "编号". A further Open with no change in between returns that same
// object.
TEST_F(PackageTest, AnOpenDocumentIsReadAgainWhenAnotherProgramReplacedTheFile) {
  const QString path = Sample();
  DocumentPtr first = Open(path);
  Package changed = Package::Read(path);
  QByteArray xml = changed.Entry(QStringLiteral("word/document.xml"));
  changed.Put(QStringLiteral("word/document.xml"), xml.replace("序号", "编号"));
  changed.WriteAtomically(path);
  DocumentPtr again = Open(path);
  EXPECT_NE(again.get(), first.get());
  EXPECT_EQ(again->Tables()->Item(1)->Cell(1, 1)->Range()->Text(), QStringLiteral("编号\r\a"));
  EXPECT_EQ(Open(path).get(), again.get());
}

TEST_F(PackageTest, AFileThatIsNotADocumentRaisesAndIsLeftUntouched) {
  Package zipWithoutDocument;
  zipWithoutDocument.Put(QStringLiteral("hello.txt"), "hello");
  Package brokenXml = Package::Read(Sample());
  // An unclosed document element with no namespace declaration is not well-formed XML, although
  // the zip is otherwise intact.
  brokenXml.Put(QStringLiteral("word/document.xml"), "<w:document><w:body>");
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"plain text", "just text, not a zip"},
      {"empty file", QByteArray()},
      {"zip without a document", zipWithoutDocument.Zip()},
      {"broken document XML", brokenXml.Zip()},
  };
  // Each bad input is written as bad.docx and passed to ExpectRefused. A path that does not exist
  // raises DocumentUnreadable instead.
  for (const auto& c : cases)
    ExpectRefused(WriteBytes(c.bytes, QStringLiteral("bad.docx")), c.what);
  EXPECT_THROW(Open(dir_.filePath(QStringLiteral("missing.docx"))), DocumentUnreadable);
}

}  // namespace
}  // namespace qelm::word

// Documents as a careless or hostile producer makes them, and text no XML
// document can hold: never a crash, never a file another office suite refuses.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "word/wd_constants.h"
#include "word_fixture.h"
#include "zip/zip_archive.h"

#include <sys/stat.h>

#include <QXmlStreamReader>

namespace qelm::word {
namespace {

using docx::Package;
using templates::DocxWriter;

// The first error a strict XML 1.0 reader finds in the part, or empty.
QString XmlError(const QByteArray& bytes) {
  // Errors surface only once the reader reaches the offending token, so it must read to the end;
  // stopping early would miss a forbidden character late in the part.
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd()) reader.readNext();
  return reader.hasError() ? reader.errorString() : QString();
}

// Each test starts from one sample document and derives damaged variants of it by rewriting its
// package entries in the fixture's directory.
class HostilePackageTest : public WordFixture {
 protected:
  // The sample gives every text setter something to reach: a blue label, a two-column, two-row
  // table with a header cell, a text form field, a document variable and a footer. Each call
  // writes a fresh file.
  QString Sample() {
    DocxWriter b;
    b.Paragraph(QStringLiteral("推荐书"))
        .Label(QStringLiteral("lbCreateKVXD"), QStringLiteral("单击进行检查保护"), 0x0000FF);
    b.Table({3000, 3000}, 2).Cell(1, 1).Text(QStringLiteral("序号"));
    b.Paragraph().TextField(QStringLiteral("edtName"), QStringLiteral("名称"));
    b.Variable(QStringLiteral("AwardType"), QStringLiteral("FMJ"));
    b.Footer(QStringLiteral("第一版 版本：1.000.000"));
    return Write(b);
  }
  // The sample with its entries changed (an empty value removes the entry).
  QString Variant(const std::map<QString, QByteArray>& changes) {
    // The sample's entries are copied in their own order: unchanged ones as they are, changed ones
    // with the new bytes, and those given an empty value not at all.
    const Package sample = Package::Read(Sample());
    Package out;
    for (const QString& name : sample.Names()) {
      auto it = changes.find(name);
      if (it == changes.end()) {
        out.Put(name, sample.Entry(name));
      } else if (!it->second.isEmpty()) {
        out.Put(name, it->second);
      }
    }
    // Changes that name entries the sample lacks are added after the sample's entries.
    for (const auto& [name, bytes] : changes)
      if (!out.Has(name) && !bytes.isEmpty()) out.Put(name, bytes);
    // The name is fixed, so each call overwrites the previous variant.
    const QString path = dir_.filePath(QStringLiteral("variant.docx"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(out.Zip());
    return path;
  }
  QByteArray Entry(const QString& path, const char* name) {
    return Package::Read(path).Entry(QString::fromUtf8(name));
  }
  // Reading the package back from disk checks what was really saved. Only .xml and .rels entries
  // are parsed; media and other entries are not.
  void ExpectEveryXmlPartWellFormed(const QString& path) {
    const Package saved = Package::Read(path);
    for (const QString& name : saved.Names())
      if (name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")))
        EXPECT_EQ(XmlError(saved.Entry(name)), QString()) << name.toStdString();
  }
};

TEST_F(HostilePackageTest, TextSettersNeverWriteCharactersXmlForbids) {
  // This first proves that the reader itself rejects a reference to U+0001, the raw UTF-8 bytes of
  // U+FFFF and a raw 0x01. An empty XmlError later therefore means those characters are gone, not
  // overlooked.
  for (const char* bad : {"<a>&#1;</a>", "<a>\xEF\xBF\xBF</a>", "<a>\x01</a>"})
    ASSERT_NE(XmlError(bad), QString()) << bad;
  const QString path = Sample();
  DocumentPtr doc = Open(path);
  // U+FFFF, U+0001, a lone high surrogate U+D800, U+FFFE and U+001F sit among the Chinese
  // characters. Every setter must drop them and keep the rest in order.
  const QString bad = QStringLiteral("发") + QChar(0xFFFF) + QStringLiteral("明\x01") +
                      QChar(0xD800) + QChar(0xFFFE) + QStringLiteral("\x1f专利");
  doc->Tables()->Item(1)->Cell(2, 2)->Range()->SetText(bad);
  doc->FormFields()->Item(QStringLiteral("edtName"))->SetResult(bad);
  doc->Control(QStringLiteral("lbCreateKVXD"))->SetCaption(bad);
  doc->Variables()->Item(1)->SetValue(bad);
  doc->Sections()->Item(1)->Footers()->Item(1)->Range()->SetText(bad);
  // SaveAndReopen saves to the same path, so the check below reads the file just written.
  doc = SaveAndReopen(doc);
  ExpectEveryXmlPartWellFormed(path);
  // The cell reads as the four kept characters plus the cell-end marks; the form field and
  // variable have no such marks. The caption and footer are only checked for well-formedness.
  EXPECT_EQ(doc->Tables()->Item(1)->Cell(2, 2)->Range()->Text(), QStringLiteral("发明专利\r\a"));
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("edtName"))->Result(),
            QStringLiteral("发明专利"));
  EXPECT_EQ(doc->Variables()->Item(1)->Value(), QStringLiteral("发明专利"));
}

TEST_F(HostilePackageTest, ForbiddenCharacterReferencesOfADamagedPartAreNotWrittenBack) {
  QByteArray xml = Entry(Sample(), "word/document.xml");
  // The references go into header cell (1,1), while the edit goes to cell (2,1). The damaged cell
  // therefore reaches the file only by being written back on save.
  xml.replace("序号</w:t>", "序&#xFFFF;号&#1;</w:t>");
  // This guards against the replace matching nothing, which would let the test pass without
  // testing anything.
  ASSERT_TRUE(xml.contains("&#xFFFF;"));
  const QString path = Variant({{QStringLiteral("word/document.xml"), xml}});
  DocumentPtr doc = Open(path);
  doc->Tables()->Item(1)->Cell(2, 1)->Range()->SetText(QStringLiteral("改"));
  doc->Save();
  ExpectEveryXmlPartWellFormed(path);
}

// XML 1.0 allows no NUL at all, in any form. Opening must refuse the part as damaged instead of
// reading the text only up to the NUL.
TEST_F(HostilePackageTest, ANulInTheXmlRefusesTheDocumentRatherThanCuttingItsText) {
  const QByteArray xml = Entry(Sample(), "word/document.xml");
  // The three forms are a decimal reference, a hex reference and the raw byte. The raw byte needs
  // the explicit length, since a plain literal would end at the NUL.
  for (const QByteArray& nul : {QByteArray("&#0;"), QByteArray("&#x0000;"), QByteArray("\0", 1)}) {
    QByteArray spoilt = xml;
    spoilt.replace("序号</w:t>", "序" + nul + "号</w:t>");
    ASSERT_NE(spoilt, xml);
    // The hex of each NUL form labels its failure.
    ExpectRefused(Variant({{QStringLiteral("word/document.xml"), spoilt}}), nul.toHex().constData(),
                  NotAWordDocument::Reason::DamagedPart);
  }
}

TEST_F(HostilePackageTest, RelationshipsThatNameNoPartAreRefusedWithoutTouchingTheFile) {
  const QByteArray rels = Entry(Sample(), "word/_rels/document.xml.rels");
  QByteArray noTarget = rels, missingSettings = rels, missingFooter = rels;
  // The first copy keeps the settings relationship but drops its target. The second points it at a
  // part the package lacks, and the third points the footer at a footer9.xml that does not exist.
  noTarget.replace("Target=\"settings.xml\"", "");
  missingSettings.replace("Target=\"settings.xml\"", "Target=\"gone.xml\"");
  missingFooter.replace("Target=\"footer1.xml\"", "Target=\"footer9.xml\"");
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"settings without target",
       Variant({{QStringLiteral("word/_rels/document.xml.rels"), noTarget}})},
      {"settings part missing",
       Variant({{QStringLiteral("word/_rels/document.xml.rels"), missingSettings}})},
      {"footer part missing",
       Variant({{QStringLiteral("word/_rels/document.xml.rels"), missingFooter}})},
      {"custom properties missing",
       Variant({{QStringLiteral("docProps/custom.xml"), QByteArray()}})},
      {"the reported file",
       QStringLiteral(QELM_SOURCE_DIR "/tests/fixtures/settings-without-relationship.docx")},
  };
  // Each case is refused, labelled with its description; the last is a stored fixture file rather
  // than a variant.
  for (const auto& c : cases) ExpectRefused(c.path, c.what);
}

TEST_F(HostilePackageTest, ASettingsPartWithoutRelationshipIsLeftAsideWhenProtecting) {
  const QByteArray rels = Entry(Sample(), "word/_rels/document.xml.rels");
  QByteArray noSettings = rels;
  // This removes the whole rIdSettings element, from its start through its closing "/>" (hence the
  // +2). settings.xml stays in the package, but nothing points to it.
  const qsizetype at = noSettings.indexOf("<Relationship Id=\"rIdSettings\"");
  noSettings.remove(at, noSettings.indexOf("/>", at) + 2 - at);
  const QString path = Variant({{QStringLiteral("word/_rels/document.xml.rels"), noSettings}});
  DocumentPtr doc = Open(path);
  // With no relationship reaching the settings, the document reads as unprotected.
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
  // Protecting must still succeed, and the result must reopen protected and well-formed.
  doc->Protect(wdAllowOnlyFormFields, true, QStringLiteral("pw"), false, false);
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
  ExpectEveryXmlPartWellFormed(path);
}

// The zip with the unpacked size an entry declares replaced, in its local
// header and its directory record alike (as a bomb is made).
QByteArray WithDeclaredSize(QByteArray zip, const QString& entry, quint32 size) {
  // This reads a little-endian 16-bit field.
  auto get16 = [&](qsizetype at) { return int(quint8(zip[at])) | int(quint8(zip[at + 1])) << 8; };
  const struct {
    const char* signature;
    int nameLength, name, size;
  } headers[] = {{"PK\x03\x04", 26, 30, 22}, {"PK\x01\x02", 28, 46, 24}};
  for (const auto& h : headers)
    for (qsizetype at = zip.indexOf(h.signature); at >= 0; at = zip.indexOf(h.signature, at + 4)) {
      if (zip.mid(at + h.name, get16(at + h.nameLength)) != entry.toUtf8()) continue;
      // The size is written little-endian, so 3u << 30 becomes bytes 00 00 00 C0. The CRC and
      // packed size stay as they were, so only the declared size lies.
      for (int k = 0; k < 4; ++k) zip[at + h.size + k] = char((size >> (8 * k)) & 0xFF);
    }
  return zip;
}

// The sample's entries as another zip writer may store them, then `extra`.
QByteArray ZipWith(const Package& sample, const std::vector<std::pair<QString, QByteArray>>& extra,
                   quint32 lastMode = 0100644) {
  zip::Writer writer;
  for (const QString& name : sample.Names()) writer.AddDeflated(name, sample.Entry(name));
  for (std::size_t i = 0; i < extra.size(); ++i) {
    zip::Writer::Options options;
    // Only the last extra entry gets lastMode. The default 0100644 is a regular file; S_IFLNK |
    // 0777 marks a symbolic link whose content is its target path.
    if (i + 1 == extra.size()) options.unixMode = lastMode;
    writer.AddDeflated(extra[i].first, extra[i].second, 6, options);
  }
  return writer.Finish();
}

// Every case adds one entry to an otherwise valid package, and each must be refused at Open for
// its entry name.
TEST_F(HostilePackageTest, EntriesOutsideThePackageLinksTwinsAndShadowsAreRefusedAtOpen) {
  const Package sample = Package::Read(Sample());
  const QByteArray body = sample.Entry(QStringLiteral("word/document.xml"));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"a parent path", ZipWith(sample, {{"../../x", "x"}})},
      {"an absolute name", ZipWith(sample, {{"/abs_x", "x"}})},
      {"a backslash", ZipWith(sample, {{"word\\x.xml", "x"}})},
      {"a link", ZipWith(sample, {{"word/link", "/etc/passwd"}}, S_IFLNK | 0777u)},
      {"a second main part", ZipWith(sample, {{"word/document.xml", body}})},
      {"a twin in other case", ZipWith(sample, {{"Word/Document.xml", body}})},
      {"a folder entry over a part", ZipWith(sample, {{"word/document.xml/", ""}})},
      {"a part standing where a folder is", ZipWith(sample, {{"word/document.xml/x", "x"}})},
  };
  for (const auto& c : cases)
    ExpectRefused(WriteBytes(c.bytes, QStringLiteral("hostile.docx")), c.what,
                  NotAWordDocument::Reason::EntryName);
}

TEST_F(HostilePackageTest, WhatTheWriterSavesWithinTheLimitsOpensAgainAndMoreIsNotSaved) {
  const QString path = Sample();
  Package largest = Package::Read(path);
  // A main part of a million empty paragraphs packs several hundred times:
  // written and read back.
  QByteArray body = largest.Entry(QStringLiteral("word/document.xml"));
  // Each "<w:p/>" is 6 bytes, and integer division keeps the part at or up to 5 bytes under
  // kEntryBytes.
  const QByteArray paragraphs =
      QByteArray("<w:p/>").repeated((docx::PackageLimits::kEntryBytes - body.size()) / 6);
  body.insert(body.indexOf("</w:body>"), paragraphs);
  largest.Put(QStringLiteral("word/document.xml"), body);
  largest.WriteAtomically(path);
  // Reading back the full size shows the reader accepts everything the writer allowed.
  EXPECT_EQ(Package::Read(path).Entry(QStringLiteral("word/document.xml")).size(), body.size());
  const QByteArray saved = Bytes(path);
  // Sixty-four more bytes always pass the limit, since the part was at most 5 bytes under it.
  largest.Put(QStringLiteral("word/document.xml"), body + QByteArray(64, ' '));
  try {
    largest.WriteAtomically(path);
    ADD_FAILURE() << "saved";
  } catch (const TooLargeToSave& e) {
    EXPECT_EQ(e.limit(), docx::PackageLimits::kEntryBytes);
  }
  // The refused save must leave the earlier file byte for byte as it was.
  EXPECT_EQ(Bytes(path), saved);
}

TEST_F(HostilePackageTest, BombsAndOutsizedDocumentsAreRefusedBeforeTheyAreUnpacked) {
  const Package sample = Package::Read(Sample());
  // 300 small entries that each declare 1 MB, below the size where the
  // packing ratio is judged: together more than a document may hold.
  Package many = sample;
  for (int i = 0; i < 300; ++i)
    many.Put(QStringLiteral("word/media/image%1.bin").arg(i), QByteArray::number(i));
  // After zipping, each of the 300 entries is made to declare 1 MiB. That is 300 MiB in all, past
  // the 256 MiB total, though every entry really holds a few bytes.
  QByteArray lyingTotal = many.Zip();
  for (int i = 0; i < 300; ++i)
    lyingTotal =
        WithDeclaredSize(lyingTotal, QStringLiteral("word/media/image%1.bin").arg(i), 1u << 20);
  std::vector<std::pair<QString, QByteArray>> crowded;
  // Ten thousand entries on top of the sample's own pass the 10000-entry limit.
  for (int i = 0; i < 10000; ++i)
    crowded.push_back({QStringLiteral("customXml/item%1.xml").arg(i), "<a/>"});
  QByteArray body = sample.Entry(QStringLiteral("word/document.xml"));
  const qsizetype bodyEnd = body.indexOf("</w:body>");
  auto withBody = [&](const QByteArray& inner) {
    Package p = sample;
    // Copying body first leaves it pristine, so each case inserts into the sample's original body
    // just before </w:body>.
    p.Put(QStringLiteral("word/document.xml"), QByteArray(body).insert(bodyEnd, inner));
    return p.Zip();
  };
  constexpr qint64 kMiB = docx::PackageLimits::kMiB;
  const struct {
    const char* what;
    QByteArray bytes;
    // This is the limit each refusal must report; every case goes past its limit by at least one.
    qint64 limit;
  } cases[] = {
      {"a part declaring 3 GB",
       WithDeclaredSize(sample.Zip(), QStringLiteral("word/document.xml"), 3u << 30), 64 * kMiB},
      {"parts declaring 300 MB", lyingTotal, 256 * kMiB},
      {"10000 entries more", ZipWith(sample, crowded), 10000},
      {"nesting 300 deep",
       withBody(QByteArray("<w:customXml>").repeated(300) +
                QByteArray("</w:customXml>").repeated(300)),
       256},
      {"20001 bookmarks",
       withBody(QByteArray("<w:bookmarkStart w:id=\"1\" w:name=\"b\"/>").repeated(20001)), 20000},
      {"2001 tables", withBody(QByteArray("<w:tbl/>").repeated(2001)), 2000},
      {"50001 rows", withBody("<w:tbl>" + QByteArray("<w:tr/>").repeated(50001) + "</w:tbl>"),
       50000},
  };
  for (const auto& c : cases)
    ExpectRefused(WriteBytes(c.bytes, QStringLiteral("hostile.docx")), c.what,
                  NotAWordDocument::Reason::BeyondLimit, c.limit);
}

TEST_F(HostilePackageTest, APasswordHashAskingForMoreRoundsThanAnyWordProcessorWritesIsRefused) {
  const QByteArray settings = Entry(Sample(), "word/settings.xml");
  // Both spellings of the protection element are covered. The transitional one asks for 2147483647
  // rounds, and the strict one for a count beyond 32 bits.
  const QByteArray transitional =
      "<w:documentProtection w:edit=\"forms\" w:enforcement=\"1\" w:cryptProviderType=\"rsaAES\" "
      "w:cryptAlgorithmClass=\"hash\" w:cryptAlgorithmType=\"typeAny\" w:cryptAlgorithmSid=\"14\" "
      "w:cryptSpinCount=\"2147483647\" w:hash=\"AAAA\" w:salt=\"AAAA\"/>";
  const QByteArray strict =
      "<w:documentProtection w:edit=\"forms\" w:enforcement=\"1\" w:algorithmName=\"SHA-512\" "
      "w:spinCount=\"99999999999\" w:hashValue=\"AAAA\" w:saltValue=\"AAAA\"/>";
  for (const QByteArray& protection : {transitional, strict}) {
    QByteArray hostile = settings;
    // The element goes into the settings just ahead of <w:defaultTabStop.
    hostile.insert(hostile.indexOf("<w:defaultTabStop"), protection);
    const QString path = Variant({{QStringLiteral("word/settings.xml"), hostile}});
    DocumentPtr doc = Open(path);
    EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
    // Unprotect must throw whatever password is given, and the protection must stay as it was.
    EXPECT_THROW(doc->Unprotect(QStringLiteral("5mto8ckb")), UnsupportedProtection);
    EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);
    // Each document is closed before the next Variant overwrites the same file.
    doc->Close();
  }
}

}  // namespace
}  // namespace qelm::word

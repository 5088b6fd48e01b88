// The editor's view of each award type's new nomination against LibreOffice's
// rendering of the same file: the same number of pages, and every label (the
// placeholders a nominator clicks) on the same page. Skips without
// LibreOffice. A page-limited text with pictures in it lies on the same
// pages in both. The pictures of both side by side: editor_screenshots.
#include "editor_fixture.h"

#include "support/libreoffice.h"

#include <QBuffer>
#include <QImage>

namespace qelm::testing {
namespace {

class LibreOfficeViewTest : public EditorFixture {};

TEST_F(LibreOfficeViewTest, ViewShowsThePagesLibreOfficeShows) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  const QStringList awards = templates::BuiltinAwards();
  QStringList paths;
  for (const QString& award : awards) paths << NewNomination(award);
  // All six nominations in one LibreOffice call.
  const std::vector<libreoffice::RenderedPdf> pdfs =
      libreoffice::Render(paths, dir_.filePath(QStringLiteral("pdf")));
  for (qsizetype i = 0; i < awards.size(); ++i) {
    const QString& award = awards[i];
    const libreoffice::RenderedPdf& pdf = pdfs[i];
    const editor::DocumentPicture picture = editor::Nomination::Open(paths[i])->Picture();
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(picture.pages.pages.size(), pdf.pages) << award.toStdString();
    ASSERT_FALSE(picture.looks.labels.isEmpty());
    for (const word::LabelLook& label : picture.looks.labels) {
      const auto shown = pdf.bookmarks.find(label.name.toLower());
      ASSERT_NE(shown, pdf.bookmarks.end())
          << award.toStdString() << " " << label.name.toStdString();
      EXPECT_EQ(picture.pages.PageOf(label.start), shown->second)
          << award.toStdString() << " " << label.name.toStdString();
    }
  }
}

word::RichParagraph Prose(const QString& marker) {
  word::RichParagraph p;
  word::RichInline item;
  item.run.text =
      QStringLiteral("本项目针对重大工程中的关键技术问题开展系统研究，取得创新成果。").repeated(8) +
      marker;
  p.items.append(item);
  return p;
}

word::RichParagraph Picture(int widthPx, int heightPx, double widthPt) {
  QImage image(widthPx, heightPx, QImage::Format_RGB32);
  image.fill(QColor(0x30, 0x60, 0xA0));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  word::RichParagraph p;
  p.centered = true;
  word::RichInline item;
  item.isPicture = true;
  item.picture = {buffer.data(), QStringLiteral("png"), widthPt, widthPt * heightPx / widthPx, {}};
  p.items.append(item);
  return p;
}

// The 1-based page of pdftotext's text on which `marker` stands (0: nowhere).
int PdfPageOf(const QString& text, const QString& marker) {
  const qsizetype at = text.indexOf(marker);
  return at < 0 ? 0 : int(text.left(at).count(u'\f')) + 1;
}

TEST_F(LibreOfficeViewTest, PicturesInAPageLimitedTextLieOnThePagesLibreOfficeShows) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  const QString path = NewNomination(QStringLiteral("FMJ"));
  auto nomination = editor::Nomination::Open(path);
  const editor::EditorPart* part =
      nomination->parts().PartNamed(QStringLiteral("fmjProjectTechnologyInvention"));
  ASSERT_NE(part, nullptr);
  // Pictures of the text's width, tall and flat, between paragraphs ending in markers.
  const word::RichText text = {Prose(QStringLiteral("MARKA")), Picture(400, 300, 440),
                               Prose(QStringLiteral("MARKB")), Prose(QStringLiteral("MARKC")),
                               Picture(400, 120, 440),         Prose(QStringLiteral("MARKD")),
                               Picture(300, 300, 300),         Prose(QStringLiteral("MARKE")),
                               Picture(400, 250, 440),         Prose(QStringLiteral("MARKF"))};
  nomination->WriteText(part->text, text);
  nomination->Save();
  const int start = nomination->TextCellStart(part->text);
  const editor::DocumentPicture picture = nomination->Picture();
  const libreoffice::RenderedPdf pdf =
      libreoffice::Render(path, dir_.filePath(QStringLiteral("pictures")));
  ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
  EXPECT_EQ(picture.pages.pages.size(), pdf.pages);
  int offset = 0;
  for (const word::RichParagraph& p : text) {
    offset += word::RichTextLength({p});
    if (p.items[0].isPicture) continue;
    const QString marker = p.items[0].run.text.right(5);
    // The paragraph's last character: its marker's end.
    EXPECT_EQ(picture.pages.PageOf(start + offset - 2), PdfPageOf(pdf.text, marker))
        << marker.toStdString();
  }
  for (const word::LabelLook& label : picture.looks.labels) {
    const auto shown = pdf.bookmarks.find(label.name.toLower());
    ASSERT_NE(shown, pdf.bookmarks.end()) << label.name.toStdString();
    EXPECT_EQ(picture.pages.PageOf(label.start), shown->second) << label.name.toStdString();
  }
}

}  // namespace
}  // namespace qelm::testing

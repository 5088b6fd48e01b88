// A nomination of each award type filled to its limits (the longest lists the
// tables take, every text at its character limit, the page-limited texts at
// exactly their page limits as the estimator counts them): the estimator puts
// every bookmark on the page LibreOffice shows it on, and counts the same pages.
#include "coded_values.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"
#include "support/libreoffice.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

using json::Value;

// Holds what `qelm pages` prints, with each bookmark's page keyed in lower case so it can be
// matched against the rendered PDF's keys. `pages` stays 0 when the program fails or prints
// nothing.
struct EstimatedPages {
  std::map<QString, int> bookmarks;  // bookmark name (lower case) -> page, as `qelm pages` says
  std::vector<QString> order;        // the names as printed, in document order
  int pages = 0;
};

// Fills a new nomination through `qelm write` as far as its form takes it.
struct MaximalFiller {
  // Caps the length of any value whose CharLimitation is above it.
  static constexpr int kLongestText = 1200;  // what a text without a real limit gets

  QString doc;
  QString workDir;

  // length / size + 1 copies always cover length, even when length is an exact multiple of the
  // filler's size. Length 0 gives one copy cut to an empty string.
  static QString TextOf(int length) {
    static const QString filler = QStringLiteral(
        "本项目针对重大工程中的关键技术问题开展系统研究，取得创新成果，发表论文12篇，授权发明专利8"
        "项。");
    return filler.repeated(length / filler.size() + 1).left(length);
  }

  // Running text in paragraphs of 300 characters.
  static QString ProseOf(int length) {
    // Length 700 gives paragraphs of 300, 300 and 100 joined by CR LF, so the text holds two
    // separators beyond the 700 characters.
    const QString text = TextOf(length);
    QStringList paragraphs;
    for (int i = 0; i < text.size(); i += 300) paragraphs << text.mid(i, 300);
    return paragraphs.join(QStringLiteral("\r\n"));
  }

  // Returns `absent` when the member is missing; a present value is narrowed to int.
  static int Integer(const Value& object, QStringView name, int absent) {
    const Value* v = object.find(name);
    return v ? int(v->toInteger()) : absent;
  }

  // Each call overwrites the same values.json in workDir and then runs `qelm write doc part file`.
  // It returns true only if the file opened and the program exited 0.
  bool Write(const QString& part, const QJsonObject& values) const {
    const QString file = workDir + QStringLiteral("/values.json");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    out.write(QJsonDocument(values).toJson(QJsonDocument::Compact));
    out.close();
    return libreoffice::RunProgram(QStringLiteral(QELM_BINARY), {"write", doc, part, file}) == 0;
  }

  // Every line but the last is name TAB page, and the last line's second field is the total page
  // count. If two names differ only in case, emplace keeps the first page, while `order` still
  // lists both.
  EstimatedPages Pages() const {
    QByteArray out;
    EstimatedPages result;
    if (libreoffice::RunProgram(QStringLiteral(QELM_BINARY), {"pages", doc}, &out) != 0)
      return result;
    QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return result;
    result.pages = lines.takeLast().section(u'\t', 1).toInt();
    for (const QString& line : lines) {
      const QString name = line.section(u'\t', 0, 0);
      result.order.push_back(name);
      result.bookmarks.emplace(name.toLower(), line.section(u'\t', 1).toInt());
    }
    return result;
  }

  // The longest text whose pages, from the part's start bookmark to its end
  // bookmark, stay within MaxPages by the estimator.
  void FillToPageLimit(const QString& name, const Value& part) const {
    // The start and end bookmark names are lowercased to match the keys Pages() gives.
    const Value& detail = *part.find(u"DetailInfo");
    const QString start = detail.find(u"flashStartPage")->find(u"Name")->toString().toLower();
    const QString end = detail.find(u"flashEndPage")->find(u"Name")->toString().toLower();
    // A part with no MaxPages is held to one page.
    const int limit = Integer(part, u"MaxPages", 1);
    // Writes a text of this length and measures it again. The span is inclusive: start on page 3
    // and end on page 4 counts as 2 pages. A missing bookmark counts as not fitting.
    auto fits = [&](int length) {
      EXPECT_TRUE(Write(name, {{"textPagesContent", ProseOf(length)}})) << name.toStdString();
      const EstimatedPages pages = Pages();
      return pages.bookmarks.count(start) && pages.bookmarks.count(end) &&
             pages.bookmarks.at(end) - pages.bookmarks.at(start) + 1 <= limit;
    };
    // Binary search for the largest fitting length, up to 2000 characters per allowed page. It
    // relies on longer texts never taking fewer pages. The middle rounds up so that low always
    // moves: with low 0 and high 1, the middle is 1.
    int low = 0, high = 2000 * limit;
    while (low < high) {
      const int middle = (low + high + 1) / 2;
      if (fits(middle))
        low = middle;
      else
        high = middle - 1;
    }
    // The last probe may have failed and left a longer text in the document, so the winning length
    // is written again.
    fits(low);
  }

  // Page-limited parts go to FillToPageLimit. Otherwise only Text and Label values are written,
  // and one value with Cell_X -1 makes the whole part per-row.
  void FillPart(const QString& name, const Value& part) const {
    const Value& detail = *part.find(u"DetailInfo");
    const QString type = part.find(u"PartType")->toString();
    if (type == "SingleTableFixedRowsPageLimitation") return FillToPageLimit(name, part);
    std::vector<const json::Member*> writable;
    bool perRow = false;
    for (const json::Member& d : detail.members()) {
      const QString valueType = d.value.find(u"Type")->toString();
      if (valueType != "Text" && valueType != "Label") continue;
      writable.push_back(&d);
      perRow = perRow || Integer(d.value, u"Cell_X", 0) == -1;
    }
    // A positive CharLimitation is used up to kLongestText; a zero or missing limit gives 10
    // characters.
    auto length = [](const Value& d) {
      const int limit = Integer(d, u"CharLimitation", 0);
      return limit > 0 ? std::min(limit, kLongestText) : 10;
    };
    // MultiTableFixedRows takes MaxLines entries. A per-row part takes MaxRows, or 2 ×
    // RowNumPerPage − 1 when MaxRows is below 1 or missing: RowNumPerPage 10 gives 19 rows, one
    // short of two full pages. With 0 entries, each value is written once under its own name.
    int entries = 0;
    if (type == "MultiTableFixedRows")
      entries = Integer(part, u"MaxLines", 0);
    else if (perRow) {
      const int maxRows = Integer(part, u"MaxRows", -1);
      entries = maxRows >= 1 ? maxRows : 2 * Integer(part, u"RowNumPerPage", 0) - 1;
    }
    QJsonObject values;
    for (const json::Member* d : writable) {
      const QString text = SampleOfValue(part, *d, TextOf(length(d->value)));
      if (entries) {
        // The entry keys are the value's name with 1..entries appended, such as name1 … name19.
        for (int i = 1; i <= entries; ++i) values.insert(d->name + QString::number(i), text);
      } else {
        // The page-typed text gets paragraphs; every other single value gets one run of text.
        values.insert(d->name, d->name == "textPagesContent" ? ProseOf(length(d->value)) : text);
      }
    }
    EXPECT_TRUE(Write(name, values)) << name.toStdString();
  }

  // Parts are filled in FormsToShowIndex order (object entries only), followed by the
  // FormsToGetInfo names not already listed, so no part is written twice.
  void FillAll(const Value& profile) const {
    QStringList names;
    for (const json::Member& tag : profile.find(u"FormsToShowIndex")->members())
      if (tag.value.isObject()) names << tag.value.find(u"ProfilePartName")->toString();
    for (const Value& name : profile.find(u"FormsToGetInfo")->items())
      if (!names.contains(name.toString())) names << name.toString();
    for (const QString& name : names) FillPart(name, *profile.find(name));
  }
};

// The bookmarks a page limit or a FlashPaper value is counted from.
std::set<QString> FlashBookmarks(const Value& profile) {
  // Collects the lowercased start and end bookmark names from every object part whose DetailInfo
  // is an object. Parts without them add nothing.
  std::set<QString> names;
  for (const json::Member& part : profile.members()) {
    const Value* detail = part.value.isObject() ? part.value.find(u"DetailInfo") : nullptr;
    if (!detail || !detail->isObject()) continue;
    for (QStringView key : {u"flashStartPage", u"flashEndPage"})
      if (const Value* d = detail->find(key); d && d->find(u"Name"))
        names.insert(d->find(u"Name")->toString().toLower());
  }
  return names;
}

class FilledPageAgreement : public ::testing::TestWithParam<const char*> {};

TEST_P(FilledPageAgreement, EstimatorPutsBookmarksOnTheLibreOfficePages) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  const QString award = QString::fromLatin1(GetParam());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(
      libreoffice::RunProgram(QStringLiteral(QELM_BINARY), {"new", award, dir.filePath("doc")}), 0);
  const Value profileDoc = json::Parse(*LoadResourceText(award));
  const Value& profile = *profileDoc.find(u"KVXProfileInfo");
  // `qelm new` is expected to have put 推荐书.docx into the doc directory; values.json goes to the
  // temporary directory itself.
  const MaximalFiller filler{dir.filePath(QStringLiteral("doc/推荐书.docx")), dir.path()};
  filler.FillAll(profile);

  const EstimatedPages estimated = filler.Pages();
  const libreoffice::RenderedPdf shown = libreoffice::Render(filler.doc, dir.filePath("pdf"));
  ASSERT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
  // The estimator must count exactly the pages LibreOffice renders.
  EXPECT_EQ(estimated.pages, shown.pages);

  // The bookmarks that page limits are counted from must exist on both sides and agree exactly.
  for (const QString& name : FlashBookmarks(profile)) {
    ASSERT_TRUE(estimated.bookmarks.count(name)) << name.toStdString();
    const auto lo = shown.bookmarks.find(name);
    ASSERT_NE(lo, shown.bookmarks.end()) << name.toStdString();
    EXPECT_EQ(estimated.bookmarks.at(name), lo->second) << name.toStdString();
  }

  // All other bookmarks are compared only where LibreOffice shows them, and at least 95% must
  // agree. Kept in integers: with 40 compared, 100 × 38 = 3800 ≥ 95 × 40, so up to 2 may disagree.
  int compared = 0;
  QStringList disagreeing;
  for (const QString& name : estimated.order) {
    const auto lo = shown.bookmarks.find(name.toLower());
    if (lo == shown.bookmarks.end()) continue;
    ++compared;
    const int page = estimated.bookmarks.at(name.toLower());
    if (page != lo->second)
      disagreeing << QStringLiteral("%1 (%2 / %3)").arg(name).arg(page).arg(lo->second);
  }
  ASSERT_GT(compared, 0);
  EXPECT_GE(100 * (compared - disagreeing.size()), 95 * compared)
      << "bookmarks on another page (estimator / LibreOffice): "
      << disagreeing.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(SixAwards, FilledPageAgreement,
                         ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qelm::templates

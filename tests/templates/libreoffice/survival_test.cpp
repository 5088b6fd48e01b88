// A nomination of each award type, filled through `qelm write`, still reads
// back every part the same after LibreOffice has opened it and saved it as
// .docx again.
#include "coded_values.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"
#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

using json::Value;

// A short text of the value's own, within its limit.
QString SampleText(const QString& key, int limit) {
  // "值" followed by qHash(key) % 997, a number from 0 to 996, so different keys mostly get
  // different texts. A positive limit cuts the text; a zero or negative limit leaves it whole.
  const QString text = QStringLiteral("值%1").arg(qHash(key) % 997);
  return limit > 0 ? text.left(limit) : text;
}

// The part list that fills every value the user can write: two entries of a
// list or per-entry part, and a two-paragraph text where a page is typed.
QString PartListJson(const QString& partName, const Value& part) {
  // The JSON is built by string formatting with the values inserted as they are. The doubled
  // backslashes in the page-typed text reach the JSON as \r\n escapes, which decode to CR LF.
  const QString type = part.find(u"PartType")->toString();
  QStringList members;
  for (const json::Member& d : part.find(u"DetailInfo")->members()) {
    const QString valueType = d.value.find(u"Type")->toString();
    if (valueType != "Text" && valueType != "Label") continue;
    const int limit = int(d.value.find(u"CharLimitation")->toInteger());
    // MultiTableFixedRows parts, and any value with Cell_X -1, are written as two entries, name1
    // and name2.
    const bool perEntry =
        type == "MultiTableFixedRows" || d.value.find(u"Cell_X")->toInteger() == -1;
    QString text = SampleOfValue(part, d, SampleText(partName + d.name, limit));
    if (d.name == "textPagesContent") text = QStringLiteral("第一段\\r\\n第二段");
    if (perEntry) {
      for (int entry = 1; entry <= 2; ++entry)
        members << QStringLiteral("\"%1%2\": \"%3\"").arg(d.name).arg(entry).arg(text);
    } else {
      members << QStringLiteral("\"%1\": \"%2\"").arg(d.name, text);
    }
  }
  return QStringLiteral("{") + members.join(QStringLiteral(", ")) + QStringLiteral("}");
}

// exitCode stays -1 unless a program run fills it in.
struct Outcome {
  int exitCode = -1;
  QString out;
};

// Runs the qelm binary and returns its exit code together with its standard output decoded as
// UTF-8.
Outcome Qelm(const QStringList& args) {
  QByteArray out;
  const int code = libreoffice::RunProgram(QStringLiteral(QELM_BINARY), args, &out);
  return {code, QString::fromUtf8(out)};
}

class Survival : public ::testing::TestWithParam<const char*> {};

TEST_P(Survival, EveryPartReadsBackTheSameAfterLibreOfficeSavedIt) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  const QString award = QString::fromLatin1(GetParam());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(Qelm({"new", award, dir.filePath("doc")}).exitCode, 0);
  const QString doc = dir.filePath(QStringLiteral("doc/推荐书.docx"));
  const Value profileDoc = json::Parse(*LoadResourceText(award));
  const Value& profile = *profileDoc.find(u"KVXProfileInfo");

  // Only FormsToShowIndex parts are written. The FormsToGetInfo names added below are only read,
  // and they are compared as they stand.
  QStringList written;
  for (const json::Member& tag : profile.find(u"FormsToShowIndex")->members()) {
    if (!tag.value.isObject()) continue;
    const QString name = tag.value.find(u"ProfilePartName")->toString();
    const QString file = dir.filePath(name + ".json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(PartListJson(name, *profile.find(name)).toUtf8());
    out.close();
    ASSERT_EQ(Qelm({"write", doc, name, file}).exitCode, 0) << name.toStdString();
    written << name;
  }
  QStringList parts = written;
  for (const Value& name : profile.find(u"FormsToGetInfo")->items())
    if (!parts.contains(name.toString())) parts << name.toString();

  // Reads every part of the document at `path` and maps each part's name to what `qelm read`
  // prints for it.
  auto readAll = [&](const QString& path) {
    std::map<QString, QString> lists;
    for (const QString& part : parts) {
      const Outcome read = Qelm({"read", path, part});
      EXPECT_EQ(read.exitCode, 0) << part.toStdString();
      lists[part] = read.out;
    }
    return lists;
  };
  const std::map<QString, QString> before = readAll(doc);
  const QString saved = libreoffice::SaveAsDocx(doc, dir.filePath("saved"));
  // SaveAsDocx returns an empty path when LibreOffice produced no file.
  ASSERT_FALSE(saved.isEmpty()) << "LibreOffice did not save the nomination";
  const std::map<QString, QString> after = readAll(saved);
  // Each written part must read back as something other than an empty object, so the comparison
  // below cannot pass on two empty reads.
  for (const QString& part : written)
    EXPECT_NE(before.at(part), QStringLiteral("{}\n")) << part.toStdString();
  // Every part, written or only read, must read back unchanged after LibreOffice's save.
  for (const QString& part : parts)
    EXPECT_EQ(after.at(part), before.at(part)) << part.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SixAwards, Survival,
                         ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qelm::templates

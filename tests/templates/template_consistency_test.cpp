// The six built-in templates against their award profiles: every table, cell,
// bookmark, label, check box and form field that a profile names is in the
// template, in the state a new nomination starts with; list tables hold one
// page of rows; the variables name the award; the document is protected for
// form fields with the free-text sections left open. All of it also after
// LibreOffice has saved the template as .docx again: this file is built into
// both test programs, the LibreOffice one checking the saved copies.
#ifndef QELM_LIBREOFFICE_TESTS
#define QELM_LIBREOFFICE_TESTS 0  // the test program without LibreOffice
#endif

#include "document/label_table.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "word/wd_constants.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/qt_printers.h"
#if QELM_LIBREOFFICE_TESTS
#include "support/libreoffice.h"
#endif

#include <algorithm>
#include <map>
#include <vector>

namespace qelm::templates {
namespace {

using json::Value;
using word::DocumentPtr;
using word::TablePtr;

const QString kPlaceholder = QStringLiteral("[单击录入修改]");

// The labels and check boxes that the submitted copy of each award type clears.
QStringList SubmissionLabels(const QString& award) {
  if (award == "GZJ")
    return {"lbRecommendSuggestions", "lbWorkHistoryPeriod", "lbWorkUnitSuggestion",
            "lbAwardItemName", "bIntellectualName"};
  if (award == "JCJ")
    return {"lbRecommendSuggestions", "bPersonName",     "lbWorkHistoryPeriod",
            "lbWorkUnitSuggestion",   "lbAwardItemName", "bIntellectualName"};
  if (award == "HZJ") return {"lbhzjPersonBasicInfoName", "lbRecommendUnitSuggestion"};
  QStringList labels{
      "lbSummary",       "lbRecommendSuggestions", "RecommendUnit",     "subjectCategoryName1",
      "lbAwardItemName", "lbProjectNumber1",       "lbCompleteManName", "lbCompleteUnitName"};
  if (award != "ZRJ")
    labels << "BenefitNewProfitBefore1"
           << "bIntellectualName";
  return labels;
}

QStringList SubmissionCheckBoxes(const QString& award) {
  if (award == "FMJ" || award == "JBJ" || award == "ZRJ")
    return {"bCheckboxAllow", "bCheckboxFirst", "bCheckboxSecond"};
  return {};
}

QString Str(const Value* v) { return v ? v->toString() : QString(); }
int Int(const Value* v) { return v ? int(v->toInteger()) : 0; }

struct Part {
  QString name;
  const Value* object;
};

// A template as built, or after LibreOffice opened it and saved it as .docx
// again (as a user on Linux does): the system must still find everything.
struct TemplateCase {
  const char* award;
  bool savedByLibreOffice;
};

void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.award << (c.savedByLibreOffice ? " saved by LibreOffice" : "");
}

#if QELM_LIBREOFFICE_TESTS
// Where the template package `award` saved by LibreOffice is kept: in the
// build tree, under the package's digest.
QString CachedCopy(const QString& award) {
  const QByteArray package = BuiltinTemplate(award);
  return QStringLiteral(QELM_TEST_CACHE_DIR "/%1/%2.docx")
      .arg(QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha1).toHex()),
           award);
}

// The template of the award saved by LibreOffice. The templates are converted
// once for all tests and test processes, all six in one LibreOffice call, and
// kept in the build tree. Empty when LibreOffice fails.
QString SavedByLibreOffice(const QString& award) {
  if (QFile::exists(CachedCopy(award))) return CachedCopy(award);
  QDir().mkpath(QStringLiteral(QELM_TEST_CACHE_DIR));
  QTemporaryDir work(QStringLiteral(QELM_TEST_CACHE_DIR "/work-XXXXXX"));
  QStringList sources;
  for (const QString& a : BuiltinAwards()) {
    const QByteArray package = BuiltinTemplate(a);
    QFile file(work.filePath(a + ".docx"));
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size()) return QString();
    sources << file.fileName();
  }
  const QStringList converted = libreoffice::SaveAsDocx(sources, work.filePath("saved"));
  // Another test process may have put its copies in place meanwhile; either serves.
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const QString cached = CachedCopy(QFileInfo(sources[i]).completeBaseName());
    QDir().mkpath(QFileInfo(cached).path());
    if (!converted[i].isEmpty()) QFile::rename(converted[i], cached);
  }
  return QFile::exists(CachedCopy(award)) ? CachedCopy(award) : QString();
}
#endif

class Template : public ::testing::TestWithParam<TemplateCase> {
 protected:
  void SetUp() override {
    award_ = QString::fromLatin1(GetParam().award);
    savedByLibreOffice_ = GetParam().savedByLibreOffice;
    ASSERT_TRUE(dir_.isValid());
    const QByteArray package = BuiltinTemplate(award_);
    ASSERT_FALSE(package.isEmpty()) << "no built-in template";
#if QELM_LIBREOFFICE_TESTS
    if (savedByLibreOffice_) {
      if (!libreoffice::Available())
        GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
      const QString saved = SavedByLibreOffice(award_);
      ASSERT_FALSE(saved.isEmpty()) << "LibreOffice did not save the template";
      path_ = dir_.filePath(award_ + ".docx");
      ASSERT_TRUE(QFile::copy(saved, path_));
    }
#endif
    if (!savedByLibreOffice_) {
      path_ = dir_.filePath(award_ + ".docx");
      QFile file(path_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
      file.close();
    }
    doc_ = word::RunningWord().Documents()->Open(path_);
    const std::optional<QString> text = LoadResourceText(award_);
    ASSERT_TRUE(text.has_value());
    profileDoc_ = json::Parse(*text);
    profile_ = profileDoc_.find(u"KVXProfileInfo");
    ASSERT_NE(profile_, nullptr);
    for (const json::Member& m : profile_->members())
      if (m.value.isObject() && m.value.find(u"PartType")) parts_.push_back({m.name, &m.value});
  }
  void TearDown() override {
    if (doc_) doc_->Close();
  }

  // The part's table as the part engine finds it (entry 1 of a multi-table part).
  TablePtr PartTable(const Value& part) {
    const int index = Int(part.find(u"TableIndex"));
    if (index > 0) return doc_->Tables()->Item(index);
    const QString start = Str(part.at(u"TableRange.RangeStart"));
    const QString end = Str(part.at(u"TableRange.RangeEnd"));
    word::RangePtr range = doc_->Bookmarks()->Item(start)->Range();
    if (!end.isEmpty()) {
      range->SetStart(range->End());
      range->SetEnd(doc_->Bookmarks()->Item(end)->Range()->Start());
    }
    return range->Tables()->Item(1);
  }

  QString award_;
  bool savedByLibreOffice_ = false;
  QTemporaryDir dir_;
  QString path_;
  DocumentPtr doc_;
  Value profileDoc_;
  const Value* profile_ = nullptr;
  std::vector<Part> parts_;
};

// What only the template as it is built must show (LibreOffice writes its own
// paragraph properties when it saves).
class BuiltTemplate : public Template {};

TEST_P(Template, EveryPartTableHasTheCellsItsValuesName) {
  ASSERT_FALSE(parts_.empty());
  for (const Part& part : parts_) {
    SCOPED_TRACE(part.name.toStdString());
    TablePtr table;
    ASSERT_NO_THROW(table = PartTable(*part.object)) << "the part's table is missing";
    ASSERT_TRUE(table);
    const int rows = table->Rows()->Count();
    for (const json::Member& d : part.object->find(u"DetailInfo")->members()) {
      const int x = Int(d.value.find(u"Cell_X")), y = Int(d.value.find(u"Cell_Y"));
      if (y <= 0 || x == 0) continue;
      // A value of the row being processed stands in every data row.
      const QVector<int> wanted = x > 0 ? QVector<int>{x} : QVector<int>{2, rows};
      for (int row : wanted)
        EXPECT_NO_THROW(table->Cell(row, y))
            << d.name.toStdString() << " in cell (" << row << ", " << y << ")";
    }
  }
}

TEST_P(Template, ListTablesHoldOnePageOfRows) {
  int lists = 0;
  for (const Part& part : parts_) {
    if (Str(part.object->find(u"PartType")) != "SingleTableUnFixedRows" ||
        Int(part.object->find(u"MaxRows")) >= 1)
      continue;
    ++lists;
    SCOPED_TRACE(part.name.toStdString());
    const int perPage = Int(part.object->find(u"RowNumPerPage"));
    EXPECT_EQ(perPage, 13);
    EXPECT_EQ(PartTable(*part.object)->Rows()->Count(), perPage);
  }
  if (award_ != "HZJ") {
    EXPECT_GT(lists, 0) << "the award has list tables";
  }
}

TEST_P(Template, EveryBookmarkTheProfileNamesExists) {
  QStringList names;
  for (const json::Member& tag : profile_->find(u"FormsToShowIndex")->members())
    if (tag.value.isObject()) names << Str(tag.value.find(u"Bookmark"));
  for (const Part& part : parts_) {
    if (const Value* range = part.object->find(u"TableRange"))
      for (const json::Member& m : range->members()) names << m.value.toString();
    for (const json::Member& d : part.object->find(u"DetailInfo")->members()) {
      const QString type = Str(d.value.find(u"Type"));
      const Value* name = d.value.find(u"Name");
      if (type == "FlashPaper" || type == "Field") names << Str(name);
      if (type == "CheckBox")
        for (const Value& n : name->items()) names << n.toString();
    }
  }
  names.removeAll(QString());
  names.removeDuplicates();
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names)
    EXPECT_TRUE(doc_->Bookmarks()->Exists(name)) << name.toStdString();
}

TEST_P(Template, LabelsShowThePlaceholderOnSilverAndTheButtonIsRed) {
  QStringList labels = SubmissionLabels(award_);
  for (const Part& part : parts_)
    for (const json::Member& d : part.object->find(u"DetailInfo")->members())
      if (Str(d.value.find(u"Type")) == "Label") {
        const QString control = LabelControl(Str(d.value.find(u"Name")));
        ASSERT_FALSE(control.isEmpty()) << "label " << Str(d.value.find(u"Name")).toStdString();
        labels << control;
      }
  labels.removeDuplicates();
  for (const QString& name : labels) {
    SCOPED_TRACE(name.toStdString());
    std::shared_ptr<word::Control> label;
    ASSERT_NO_THROW(label = doc_->Control(name));
    EXPECT_EQ(label->ControlKind(), word::Control::Kind::Label);
    EXPECT_EQ(label->Caption(), kPlaceholder);
    EXPECT_EQ(label->BackColor(), 0xC0C0C0u);
  }
  std::shared_ptr<word::Control> button;
  ASSERT_NO_THROW(button = doc_->Control("lbCreateKVXD"));
  EXPECT_EQ(button->ControlKind(), word::Control::Kind::Label);
  EXPECT_EQ(button->Caption(), QStringLiteral("单击进行检查保护"));
  EXPECT_EQ(button->BackColor(), 0x0000FFu);
  EXPECT_EQ(
      doc_->Bookmarks()->Item("lbCreateKVXD")->Range()->Information(word::wdActiveEndPageNumber), 1)
      << "the button stands on the title page";
}

TEST_P(Template, CheckBoxesStartUntickedAndEnabled) {
  for (const QString& name : SubmissionCheckBoxes(award_)) {
    SCOPED_TRACE(name.toStdString());
    std::shared_ptr<word::Control> box;
    ASSERT_NO_THROW(box = doc_->Control(name));
    EXPECT_EQ(box->ControlKind(), word::Control::Kind::CheckBox);
    EXPECT_FALSE(box->Value());
    EXPECT_TRUE(box->Enabled());
  }
}

TEST_P(Template, FormFieldsOfTheProfileExistEmpty) {
  for (const Part& part : parts_)
    for (const json::Member& d : part.object->find(u"DetailInfo")->members()) {
      if (Str(d.value.find(u"Type")) != "Field") continue;
      const QString name = Str(d.value.find(u"Name"));
      SCOPED_TRACE(name.toStdString());
      std::shared_ptr<word::FormField> field;
      ASSERT_NO_THROW(field = doc_->FormFields()->Item(name));
      EXPECT_EQ(field->Result().trimmed(), QString()) << "a new nomination's field is empty";
    }
}

TEST_P(Template, VariablesNameTheAwardAndTheYear) {
  EXPECT_EQ(doc_->Variables()->Item("AwardType")->Value(), award_);
  EXPECT_EQ(doc_->Variables()->Item("AwardYear")->Value(), QStringLiteral(QELM_TEMPLATE_YEAR));
}

TEST_P(Template, FooterOfEverySectionCarriesTheVersion) {
  const auto sections = doc_->Sections();
  ASSERT_GE(sections->Count(), 1);
  for (int i = 1; i <= sections->Count(); ++i)
    EXPECT_TRUE(sections->Item(i)
                    ->Footers()
                    ->Item(word::wdHeaderFooterPrimary)
                    ->Range()
                    ->Text()
                    .contains(QStringLiteral("版本：1.000.000")))
        << "section " << i;
}

// A row's least height: its own, or that of the empty spacer cell at its end
// (the space above the spacer's line of 15 pt).
int LeastHeightTwips(pugi::xml_node row) {
  const int own = row.child("w:trPr").child("w:trHeight").attribute("w:val").as_int();
  pugi::xml_node last = row.last_child();
  while (last && std::string(last.name()) != "w:tc") last = last.previous_sibling();
  const pugi::xml_attribute before =
      last.child("w:p").child("w:pPr").child("w:spacing").attribute("w:before");
  return before ? std::max(own, before.as_int() + 300) : own;
}

// Every line has an exact height whatever the fonts: 15 pt for body text and
// table cells, more for larger text. Only the cells of tall rows with a least
// height of their own that hold running text keep single spacing, which the
// paragraphs typed into them take over (the page-limited texts' rows hold
// their least height through a spacer cell, and their lines are exact).
TEST_P(BuiltTemplate, LinesHaveExactHeightsOutsideRunningText) {
  const word::docx::Package package = word::docx::Package::Read(path_);
  pugi::xml_document styles, doc;
  const QByteArray stylesXml = package.Entry("word/styles.xml");
  const QByteArray documentXml = package.Entry("word/document.xml");
  ASSERT_TRUE(styles.load_buffer(stylesXml.constData(), size_t(stylesXml.size())));
  ASSERT_TRUE(doc.load_buffer(documentXml.constData(), size_t(documentXml.size())));
  const pugi::xml_node defaults =
      styles.child("w:styles").child("w:docDefaults").child("w:pPrDefault").child("w:pPr");
  EXPECT_STREQ(defaults.child("w:spacing").attribute("w:lineRule").value(), "exact");
  EXPECT_EQ(defaults.child("w:spacing").attribute("w:line").as_int(), 300);
  int single = 0;
  for (pugi::xpath_node n : doc.select_nodes("//w:pPr/w:spacing[@w:line]")) {
    const pugi::xml_node spacing = n.node();
    if (std::string(spacing.attribute("w:lineRule").value()) == "exact") {
      EXPECT_GE(spacing.attribute("w:line").as_int(), 300);
      continue;
    }
    pugi::xml_node row = spacing;
    while (row && std::string(row.name()) != "w:tr") row = row.parent();
    ASSERT_TRUE(row) << "single spacing outside a table";
    EXPECT_GE(LeastHeightTwips(row), 1134) << "single spacing in a row under 20 mm";
    ++single;
  }
  EXPECT_GT(single, 0) << "no cell of running text";
}

// Where copies of a per-entry table go in, the bookmark's paragraph keeps with
// what follows it; the paragraphs typed before each copy take that over, so a
// copy that does not fit below the one before starts a page together with them.
TEST_P(BuiltTemplate, InsertionPointsOfPerEntryTablesKeepWithTheNextTable) {
  const word::docx::Package package = word::docx::Package::Read(path_);
  pugi::xml_document doc;
  const QByteArray documentXml = package.Entry("word/document.xml");
  ASSERT_TRUE(doc.load_buffer(documentXml.constData(), size_t(documentXml.size())));
  for (const Part& part : parts_) {
    const QString point = Str(part.object->at(u"TableRange.InsertNewTablePoint"));
    if (point.isEmpty()) continue;
    SCOPED_TRACE(point.toStdString());
    const std::string query = "//w:p[w:bookmarkStart/@w:name='" + point.toStdString() + "']";
    const pugi::xml_node paragraph = doc.select_node(query.c_str()).node();
    ASSERT_TRUE(paragraph) << "no paragraph holds the bookmark";
    EXPECT_TRUE(paragraph.child("w:pPr").child("w:keepNext"));
  }
}

// Section of every top-level table, and whether each section is left editable
// by form-field protection, read from the package itself.
struct SectionMap {
  std::vector<bool> editable;     // per section
  std::vector<int> tableSection;  // per table (0-based)
};

SectionMap ReadSections(const QString& path) {
  const word::docx::Package package = word::docx::Package::Read(path);
  const QByteArray xml = package.Entry("word/document.xml");
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
  SectionMap map;
  auto editable = [](pugi::xml_node sectPr) {
    const std::string v = sectPr.child("w:formProt").attribute("w:val").value();
    return sectPr.child("w:formProt") && (v == "false" || v == "0" || v == "off");
  };
  int section = 0;
  for (pugi::xml_node n : doc.child("w:document").child("w:body").children()) {
    if (std::string(n.name()) == "w:tbl") map.tableSection.push_back(section);
    pugi::xml_node sectPr =
        std::string(n.name()) == "w:sectPr" ? n : n.child("w:pPr").child("w:sectPr");
    if (sectPr) {
      map.editable.push_back(editable(sectPr));
      ++section;
    }
  }
  return map;
}

TEST_P(Template, ProtectedForFormsWithTheFreeTextSectionsOpen) {
  EXPECT_EQ(doc_->ProtectionType(), word::wdAllowOnlyFormFields);
  const SectionMap map = ReadSections(path_);
  ASSERT_FALSE(map.editable.empty());
  EXPECT_FALSE(map.editable.front()) << "the title page is protected";
  // The free-text parts without a dialog are typed into the document directly.
  QStringList withDialog;
  for (const Value& name : profile_->find(u"FormsToShow")->items()) withDialog << name.toString();
  int typedDirectly = 0;
  for (const Part& part : parts_) {
    const int index = Int(part.object->find(u"TableIndex"));
    if (index < 1 || index > int(map.tableSection.size())) continue;
    const bool free = !withDialog.contains(part.name) &&
                      part.object->find(u"DetailInfo")->find(u"textPagesContent");
    typedDirectly += free;
    EXPECT_EQ(map.editable[size_t(map.tableSection[size_t(index - 1)])], free)
        << part.name.toStdString()
        << (free ? " is typed into directly" : " is filled through its dialog");
  }
  EXPECT_GT(typedDirectly, 0);
}

// The templates as built, or (in the LibreOffice test program) as saved by LibreOffice.
std::vector<TemplateCase> Cases() {
  std::vector<TemplateCase> cases;
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"})
    cases.push_back({award, bool(QELM_LIBREOFFICE_TESTS)});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<TemplateCase>& info) {
  return std::string(info.param.award) +
         (info.param.savedByLibreOffice ? "_SavedByLibreOffice" : "");
}

INSTANTIATE_TEST_SUITE_P(SixAwards, Template, ::testing::ValuesIn(Cases()), CaseName);
#if !QELM_LIBREOFFICE_TESTS
INSTANTIATE_TEST_SUITE_P(SixAwards, BuiltTemplate, ::testing::ValuesIn(Cases()), CaseName);
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BuiltTemplate);
#endif

}  // namespace
}  // namespace qelm::templates

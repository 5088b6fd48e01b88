// A small nomination shaped like the templates, with a profile of one part of
// each kind (test_profile.json): the basic information (table 1, a form field
// and labels), the award list (table 2, 13 rows), a page-limited text
// (table 3 between bBeforeText and bAfterText), the subject categories
// (table 4), one person table between bBeforePersons and bAfterPersons, and
// the recommending unit's opinion between bBeforeSuggestion and
// bAfterSuggestion with the three award-level check boxes. The host context
// is set up as initiaMain leaves it; every message is recorded.
#pragma once

#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/docx_writer.h"
#include "word/application.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qelm::testing {

inline constexpr std::uint32_t kSilver = 0xC0C0C0;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline const QString kTip = QStringLiteral("[单击录入修改]");

struct NominationShape {
  int pageBreaksInText = 1;  // pages between the bookmarks around the page-limited text
  bool withField = true;     // the form field bProjectName
  // Extra contents of the basic information's table (table 1), when set.
  std::function<void(templates::TableBuilder&)> fillBasic;
};

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {
    HostContext& ctx = Ctx();
    ctx.GlobalRecord.KVXEnterTip = kTip;
    ctx.AwardCode = QStringLiteral("FMJ");
    ctx.ProfileInfoStr = Profile();
    ctx.Registry.Clear();
    RegisterRecommendationClasses(ctx.Registry);
  }
  ~EngineFixture() override {
    for (const QString& path : opened_) {
      try {
        word::RunningWord().Documents()->Open(path)->Close();
      } catch (...) {
      }
    }
  }

  static QString Profile() {
    QFile f(QStringLiteral(QELM_SOURCE_DIR "/tests/document/test_profile.json"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }

  QString BuildNomination(const NominationShape& shape = NominationShape(),
                          const QString& name = "推荐书.docx") {
    using templates::DocxWriter;
    DocxWriter b;
    b.Paragraph().Label("lbCreateKVXD", "单击进行检查保护", kRed);
    auto p = b.Paragraph("项目名称：");
    if (shape.withField) p.TextField("bProjectName", "");
    auto basic = b.Table({1500, 2500, 1500, 2500}, 3);
    basic.Cell(1, 1).Text("推荐单位");
    basic.Cell(1, 2).Label("RecommendUnit", kTip, kSilver);
    basic.Cell(1, 3).Text("关键词");
    if (shape.fillBasic) shape.fillBasic(basic);
    b.Paragraph();
    auto awards = b.Table({2000, 1500, 2500, 1000, 1500}, 13);
    awards.Cell(1, 1).Text("获奖项目名称");
    awards.Cell(2, 1).Label("lbAwardItemName", kTip, kSilver);
    b.Paragraph();
    b.BookmarkStart("bBeforeText");
    b.Paragraph("正文");
    b.BookmarkEnd("bBeforeText");
    b.Table({8000}, 1).Cell(1, 1).Text("第一页");
    for (int i = 0; i < shape.pageBreaksInText; ++i) b.PageBreak();
    b.BookmarkStart("bAfterText");
    b.Paragraph("正文完");
    b.BookmarkEnd("bAfterText");
    auto subjects = b.Table({4000, 4000}, 3);
    subjects.Cell(1, 1).Label("subjectCategoryName1", kTip, kSilver);
    b.Paragraph();
    b.BookmarkStart("bBeforePersons");
    b.Paragraph("主要完成人情况表");
    b.BookmarkEnd("bBeforePersons");
    auto person = b.Table({1500, 2500, 1500, 2500}, 2);
    person.Cell(1, 1).Text("姓名");
    person.Cell(1, 3).Text("性别");
    b.BookmarkStart("bInsertPerson");
    b.BookmarkEnd("bInsertPerson");
    b.Paragraph();
    b.BookmarkStart("bAfterPersons");
    b.Paragraph("推荐单位意见");
    b.BookmarkEnd("bAfterPersons");
    b.BookmarkStart("bBeforeSuggestion");
    b.Paragraph()
        .CheckBox("bCheckboxAllow", false)
        .Text("同意评审结果")
        .CheckBox("bCheckboxFirst", false)
        .Text("一等奖")
        .CheckBox("bCheckboxSecond", false)
        .Text("二等奖");
    b.BookmarkEnd("bBeforeSuggestion");
    b.Table({2000, 6000}, 1).Cell(1, 1).Text("意见");
    b.BookmarkStart("bAfterSuggestion");
    b.Paragraph();
    b.BookmarkEnd("bAfterSuggestion");
    auto labels = b.Paragraph();
    for (const char* label :
         {"lbSummary", "lbRecommendSuggestions", "BenefitNewProfitBefore1", "lbProjectNumber1",
          "lbCompleteManName", "lbCompleteUnitName", "bIntellectualName"})
      labels.Label(label, kTip, kSilver).Text(" ");
    b.Footer("第一版 版本：1.000.000");
    b.Variable("AwardType", "FMJ");
    const QString path = b.Save(dir_.filePath(name));
    opened_ << path;
    return path;
  }

  // A part list's values by name, whatever their order.
  static QMap<QString, QString> AsMap(const PartList& list) {
    QMap<QString, QString> map;
    for (const PartList::Entry& e : list.entries()) map.insert(e.name, e.value);
    return map;
  }

  // The document as the running Word has it open.
  word::DocumentPtr Doc(const QString& path) { return word::RunningWord().Documents()->Open(path); }
  void SetCell(const QString& path, int table, int row, int column, const QString& text) {
    Doc(path)->Tables()->Item(table)->Cell(row, column)->Range()->SetText(text);
  }
  // A cell's text as the engine reads it (without the cell's end and trailing blanks).
  QString CellText(const QString& path, int table, int row, int column) {
    return word::TTableHandler(word::RunningWord(), Doc(path))
        .GetCellText(row, column, Doc(path)->Tables()->Item(table));
  }
  QString Caption(const QString& path, const QString& control) {
    return Doc(path)->Control(control)->Caption();
  }

  std::unique_ptr<TWordRecommendation> Open(const QString& path, int tag = 0,
                                            const QString& award = "FMJ") {
    return CreateRecommendation(award, path, Profile(), tag);
  }

  // The part list a part reads into a plain form.
  PartList Read(const QString& path, const QString& partName, const QString& partType) {
    auto doc = Open(path);
    PartList list;
    PartListForm form;
    InitialOperations().Invoke("Initial" + partType + "InfoFromWord", *doc, Profile(), list,
                               partName, form, RecommendationClassName("FMJ"));
    EXPECT_EQ(form.values(), list);
    doc->Release();
    return list;
  }
  void Save(const QString& path, const QString& partName, const QString& partType,
            const PartList& values, int entries) {
    auto doc = Open(path);
    PartList list;
    PartListForm form;
    form.SetFrmWithStringList(values, partName, entries);
    SaveOperations().Invoke("Save" + partType + "InfoToWord", *doc, Profile(), list, partName, form,
                            RecommendationClassName("FMJ"), 0);
    doc->Release();
  }
  // The result and the data text of a part.
  std::pair<int, QString> Generate(const QString& path, const QString& partName,
                                   const QString& partType) {
    auto doc = Open(path);
    QString json = QStringLiteral("untouched");
    const int result = GenerateOperations().Invoke("Generate" + partType + "JSon", *doc, Profile(),
                                                   partName, RecommendationClassName("FMJ"), json);
    doc->Release();
    return {result, json};
  }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QStringList opened_;
};

}  // namespace qelm::testing

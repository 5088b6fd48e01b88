/*
 * Builds the large FMJ nomination on disk through the same save operations a part's dialog runs on
 * OK. MakeLargeFmjNomination creates the document from the built-in template and starts the host
 * context on it. It then writes the list parts as numbered entries through WritePart and Numbered,
 * and grows two page-limited texts with FillToPageLimit. Each write opens the document anew
 * through CreateRecommendation and releases it afterwards. Every call reads the profile and
 * document path from Ctx(), so InitiaMain must run before any of them.
 */
#include "large_nomination.h"

#include "addin/addin_main.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "templates/builtin_templates.h"

#include <QDir>

namespace qelm::bench {
namespace {

// Grows the text one paragraph per round, writing it and then measuring the pages between the
// part's start and end bookmarks.
void FillToPageLimit(const QString& part) {
  const json::Value profile = json::Parse(Ctx().ProfileInfoStr);
  const json::Value& object = *profile.at(QStringLiteral("KVXProfileInfo.") + part);
  const int maxPages = static_cast<int>(object.at(u"MaxPages")->toInteger());
  const QString first = object.at(u"DetailInfo.flashStartPage.Name")->toString();
  const QString last = object.at(u"DetailInfo.flashEndPage.Name")->toString();
  // Each copy of this unit ends in "\r", so each round adds exactly one paragraph.
  const QString paragraph =
      QString("本项目针对水稻育种中的关键技术问题开展了系统研究。").repeated(8) + "\r";
  for (int paragraphs = 1;; ++paragraphs) {
    PartList text;
    text.setValue("textPagesContent", paragraph.repeated(paragraphs));
    WritePart(part, text);
    // The document is opened again after each write, so the bookmarks' page numbers reflect the
    // text just written.
    auto doc = CreateRecommendation("FMJ", Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
    int firstPage = 0, lastPage = 0;
    doc->GetPagesOfBookmarks(first, last, firstPage, lastPage);
    doc->Release();
    // With MaxPages 3 and bookmarks on pages 10 and 14, the difference is 4 > 3, so the previous
    // count is written back. If one paragraph already overflows, the text is written empty.
    if (lastPage - firstPage > maxPages) {
      text.setValue("textPagesContent", paragraph.repeated(paragraphs - 1));
      WritePart(part, text);
      return;
    }
  }
}

}  // namespace

void WritePart(const QString& part, const PartList& values) {
  const rules::PartModel& model = *rules::ModelOf(Ctx().ProfileInfoStr).Part(part);
  PartListForm form(values, model);
  // The list passed to the save operation starts empty; the values reach it only through the form.
  PartList list;
  auto doc = CreateRecommendation("FMJ", Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
  // A page-limited text is written as a plain fixed-row part.
  const QString type = QString(model.partType).remove("PageLimitation");
  SaveOperations().Invoke("Save" + type + "InfoToWord", *doc, Ctx().ProfileInfoStr, list, part,
                          form, "TFMJRecommendation", 0);
  doc->Release();
}

PartList Numbered(int count, std::initializer_list<std::pair<const char*, const char*>> values) {
  PartList list;
  // Entries are numbered from 1: count 2 with {{"a", "x"}} gives a1=x and a2=x.
  for (int n = 1; n <= count; ++n)
    for (const auto& [key, value] : values)
      list.setValue(key + QString::number(n), QString::fromUtf8(value));
  return list;
}

// Fills a page-limited text until it takes as many pages as it may.
QString MakeLargeFmjNomination(const QString& dir) {
  const QString path = QDir(dir).filePath(templates::NominationFileName());
  templates::CreateNomination("FMJ", path, "2026");
  InitiaMain(dir, templates::NominationFileName(), "FMJ", 2026);
  WritePart("awardInfo", Numbered(25, {{"awardInfoItemName", "水稻新品种选育"},
                                       {"awardInfoItemDate", "2009-10-01"},
                                       {"awardInfoTypeNameExtra", "南宁市科学技术进步奖"},
                                       {"awardInfoRank", "一等奖"},
                                       {"awardInfoUnitExtra", "南宁市人民政府"}}));
  WritePart("techPlanInfo", Numbered(25, {{"techPlanInfoProjectIdentifier", "2010-01"},
                                          {"techPlanInfoProjectName", "计划"},
                                          {"techPlanInfoProjectType", "国家计划"},
                                          {"techPlanInfoIssueUnit", "科技部"}}));
  WritePart("intellectualProperty",
            Numbered(25, {{"intellectualPropertyName", "一种水稻育种方法"},
                          {"intellectualPropertyType", "发明专利权"},
                          {"intellectualPropertyCountry", "中国"},
                          {"intellectualPropertyCode", "ZL200910000000.0"}}));
  WritePart("completePersonInfo",
            Numbered(6, {{"completePersonName", "张三"},
                         {"completePersonSex", "男"},
                         {"completePersonContribution", "主持品种选育与推广。"}}));
  WritePart("completeUnit", Numbered(3, {{"completeUnitName", "广西农业科学院"},
                                         {"completeUnitLocation", "广西"},
                                         {"completeUnitContribution", "承担育种与示范。"}}));
  // The lists are written first, so each text's span is measured with everything written before it
  // in place.
  FillToPageLimit("fmjProjectTechnologyInvention");
  FillToPageLimit("fmjEvaluationAndApplication");
  return path;
}

}  // namespace qelm::bench

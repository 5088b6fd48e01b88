#include "editor/part_map.h"

#include "document/label_table.h"
#include "profile/json/json_reader.h"

#include <QHash>
#include <QMap>

namespace qelm::editor {

namespace {

const QString kSubmitLabel = QStringLiteral("lbCreateKVXD");
const QStringList kAwardPrefixes = {QStringLiteral("fmj"), QStringLiteral("jbj"),
                                    QStringLiteral("zrj"), QStringLiteral("gzj"),
                                    QStringLiteral("jcj"), QStringLiteral("hzj")};

QString Text(const json::Value& object, QStringView path) {
  const json::Value* v = object.at(path);
  return v ? v->toString() : QString();
}

// The label controls a part's values name, with the key each is named by.
QVector<std::pair<QString, QString>> LabelsOf(const json::Value& part) {
  QVector<std::pair<QString, QString>> labels;
  if (const json::Value* details = part.find(u"DetailInfo"))
    for (const json::Member& d : details->members()) {
      if (Text(d.value, u"Type") != QLatin1String("Label")) continue;
      const QString name = Text(d.value, u"Name");
      const QString control = LabelControl(name);
      labels.append({d.name, control.isEmpty() ? name : control});
    }
  return labels;
}

// The cell of the part's one text value, and the bookmarks around it.
TextPlace TextPlaceOf(const json::Value& part) {
  TextPlace place;
  place.table = Text(part, u"TableIndex").toInt();
  place.maxPages = Text(part, u"MaxPages").toInt();
  place.startBookmark = Text(part, u"DetailInfo.flashStartPage.Name");
  place.endBookmark = Text(part, u"DetailInfo.flashEndPage.Name");
  if (const json::Value* details = part.find(u"DetailInfo"))
    for (const json::Member& d : details->members())
      if (Text(d.value, u"Type") == QLatin1String("Text")) {
        place.row = Text(d.value, u"Cell_X").toInt();
        place.column = Text(d.value, u"Cell_Y").toInt();
        break;
      }
  return place;
}

}  // namespace

QString PartCaption(const QString& partName) {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("RecommendEtcInfo"), QStringLiteral("推荐单位及项目信息")},
      {QStringLiteral("projectBasicInfo"), QStringLiteral("项目基本情况")},
      {QStringLiteral("SubjectCategoryInfo"), QStringLiteral("学科分类")},
      {QStringLiteral("ProjectSummary"), QStringLiteral("项目简介")},
      {QStringLiteral("ProjectTechnologyInvention"), QStringLiteral("主要技术发明")},
      {QStringLiteral("ProjectMainCreativity"), QStringLiteral("主要科技创新")},
      {QStringLiteral("ProjectScientificDiscovery"), QStringLiteral("重要科学发现")},
      {QStringLiteral("EvaluationAndApplication"), QStringLiteral("第三方评价和应用情况")},
      {QStringLiteral("PaperAndBook"), QStringLiteral("论文、论著目录")},
      {QStringLiteral("economyBenefit"), QStringLiteral("经济效益")},
      {QStringLiteral("awardInfo"), QStringLiteral("曾获科技奖励情况")},
      {QStringLiteral("techPlanInfo"), QStringLiteral("曾获科技计划、基金资助情况")},
      {QStringLiteral("completePersonInfo"), QStringLiteral("主要完成人情况表")},
      {QStringLiteral("completeUnit"), QStringLiteral("主要完成单位情况表")},
      {QStringLiteral("intellectualProperty"), QStringLiteral("主要知识产权证明目录")},
      {QStringLiteral("projectRecommendUnitSuggestionPart"), QStringLiteral("推荐单位意见")},
      {QStringLiteral("projectRecommendUnitSuggestion"), QStringLiteral("推荐单位意见")},
      {QStringLiteral("personBasicInfo"), QStringLiteral("被推荐人基本情况")},
      {QStringLiteral("PersonBasicInfo"), QStringLiteral("被推荐人基本情况")},
      {QStringLiteral("workHistory"), QStringLiteral("工作简历")},
      {QStringLiteral("PersonMainContributions"), QStringLiteral("主要科学技术成就和贡献")},
      {QStringLiteral("PersonMainScienceDiscoveryEtc"),
       QStringLiteral("主要的科学发现、技术发明或科技创新要点")},
      {QStringLiteral("PersonWorkUnitSuggestion"), QStringLiteral("工作单位意见")},
      {QStringLiteral("PersonRecommendUnitSuggestion"), QStringLiteral("推荐单位意见")},
      {QStringLiteral("ExpertResume"), QStringLiteral("专家简历或组织简介")},
      {QStringLiteral("MainContributions"), QStringLiteral("主要贡献")},
  };
  if (captions.contains(partName)) return captions.value(partName);
  for (const QString& prefix : kAwardPrefixes)
    if (partName.startsWith(prefix) && captions.contains(partName.mid(prefix.size())))
      return captions.value(partName.mid(prefix.size()));
  return partName;
}

PartMap::PartMap(const QString& profileText) {
  const json::Value profile = json::ParseKept(profileText);
  const json::Value* info = profile.find(u"KVXProfileInfo");
  if (!info) return;
  QStringList checked;
  if (const json::Value* parts = info->find(u"FormsToGetInfo"))
    for (const json::Value& p : parts->items()) checked << p.toString();
  checked_ = checked;

  // The checked part that judges a dialog's part: the same part, the part it
  // is the dialog of ("…SuggestionPart" of "…Suggestion"), or the part of the same table.
  auto checkedPartOf = [&](const QString& name, const json::Value* part) {
    if (checked.contains(name)) return name;
    for (const QString& c : checked)
      if (name.startsWith(c)) return c;
    const QString table = part ? Text(*part, u"TableIndex") : QString();
    for (const QString& c : checked)
      if (!table.isEmpty() && Text(*info, QString(c + QStringLiteral(".TableIndex"))) == table)
        return c;
    return QString();
  };

  QStringList covered;
  if (const json::Value* index = info->find(u"FormsToShowIndex")) {
    QMap<int, EditorPart> byTag;
    for (const json::Member& m : index->members()) {
      bool ok = false;
      const int tag = m.name.toInt(&ok);
      if (!ok || tag <= 0) continue;
      EditorPart part;
      part.tag = tag;
      part.partName = Text(m.value, u"ProfilePartName");
      part.anchorBookmark = Text(m.value, u"Bookmark");
      part.caption = PartCaption(part.partName);
      const json::Value* object = info->find(part.partName);
      part.checkedPart = checkedPartOf(part.partName, object);
      if (object)
        for (const auto& label : LabelsOf(*object)) part.labels << label.second;
      // The checked part's keys this dialog fills: its own keys, alone or
      // after the checked part's name (RecommendUnit: projectBasicInfoRecommendUnit).
      if (const json::Value* details = object ? object->find(u"DetailInfo") : nullptr)
        for (const json::Member& d : details->members())
          part.keys << d.name << part.checkedPart + d.name;
      covered << part.checkedPart;
      byTag.insert(tag, part);
    }
    // Labels that a checked part names on behalf of a dialog's part
    // ("projectBasicInfoCompleteMen" opens the dialog whose class or part
    // name holds "CompleteMen").
    for (const QString& c : checked) {
      const json::Value* object = info->find(c);
      if (!object) continue;
      for (const auto& [key, control] : LabelsOf(*object)) {
        const QString stem = key.startsWith(c) ? key.mid(c.size()) : key;
        for (EditorPart& part : byTag) {
          const QString formClass =
              Text(*index, QString(QString::number(part.tag) + QStringLiteral(".FormClass")));
          if (part.labels.contains(control, Qt::CaseInsensitive)) {
            part.keys << key;
            break;
          }
          if (part.partName.contains(stem, Qt::CaseInsensitive) ||
              formClass.contains(stem, Qt::CaseInsensitive)) {
            part.labels << control;
            part.keys << key;
            break;
          }
        }
      }
    }
    for (const EditorPart& part : byTag) parts_.append(part);
  }
  for (const QString& c : checked) {
    if (covered.contains(c)) continue;
    EditorPart part;
    part.partName = c;
    part.checkedPart = c;
    part.caption = PartCaption(c);
    const json::Value* object = info->find(c);
    if (object) {
      // A text between two bookmarks, with a page limit or without, is typed in place.
      part.anchorBookmark = Text(*object, u"DetailInfo.flashStartPage.Name");
      if (!part.anchorBookmark.isEmpty()) part.text = TextPlaceOf(*object);
    }
    parts_.append(part);
  }
}

std::vector<rules::Refusal> PartMap::ReasonsOf(int row,
                                               const std::vector<rules::Refusal>& reasons) const {
  const EditorPart& part = parts_[row];
  QVector<const EditorPart*> sharing;
  for (const EditorPart& p : parts_)
    if (p.tag > 0 && p.checkedPart == part.checkedPart && p.partName != p.checkedPart)
      sharing << &p;
  if (part.tag <= 0 || part.partName == part.checkedPart || sharing.size() < 2) return reasons;
  std::vector<rules::Refusal> mine;
  for (const rules::Refusal& r : reasons) {
    const QString key = r.key;
    bool claimed = false;
    for (const EditorPart* p : sharing) claimed = claimed || p->keys.contains(key);
    if (part.keys.contains(key) || (!claimed && sharing.first() == &part)) mine.push_back(r);
  }
  return mine;
}

const EditorPart* PartMap::PartOfTag(int tag) const {
  for (const EditorPart& p : parts_)
    if (p.tag == tag && tag > 0) return &p;
  return nullptr;
}

const EditorPart* PartMap::PartNamed(const QString& partName) const {
  for (const EditorPart& p : parts_)
    if (p.partName == partName) return &p;
  return nullptr;
}

int PartMap::TagOfLabel(const QString& name, int position,
                        const std::function<int(const QString&)>& bookmarkPosition) const {
  if (name.compare(kSubmitLabel, Qt::CaseInsensitive) == 0) return kSubmitTag;
  for (const EditorPart& p : parts_)
    if (p.tag > 0 && p.labels.contains(name, Qt::CaseInsensitive)) return p.tag;
  int best = 0;
  int bestPosition = -1;
  for (const EditorPart& p : parts_) {
    if (p.tag <= 0 || p.anchorBookmark.isEmpty()) continue;
    const int at = bookmarkPosition(p.anchorBookmark);
    if (at >= 0 && at <= position && at > bestPosition) {
      best = p.tag;
      bestPosition = at;
    }
  }
  return best;
}

}  // namespace qelm::editor

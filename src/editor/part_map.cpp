/*
 * Builds the editor's list of parts from the award model parsed from the profile text. First come
 * the shown forms with a positive tag, gathered in a QMap so they come out in ascending tag order.
 * Then comes one entry for each checked part that no dialog is judged by. Each dialog's part gets
 * the checked part it is judged by, the label controls that open it and the keys it fills, and a
 * second pass hands the checked parts' own labels to dialogs. ReasonsOf splits a shared checked
 * part's refusals among its dialogs. TagOfLabel maps a clicked label to a tag by name, else by the
 * nearest preceding anchor bookmark.
 */
#include "editor/part_map.h"

#include "document/label_table.h"
#include "profile/award_model.h"

#include <QHash>
#include <QMap>

namespace qelm::editor {

namespace {

// Compared ignoring case in TagOfLabel; a click on this label answers kSubmitTag before any part
// is looked at.
const QString kSubmitLabel = QStringLiteral("lbCreateKVXD");
// PartCaption strips one of these prefixes from a name that has no caption of its own; they are
// tried in this order and the first whose remainder has a caption wins.
const QStringList kAwardPrefixes = {QStringLiteral("fmj"), QStringLiteral("jbj"),
                                    QStringLiteral("zrj"), QStringLiteral("gzj"),
                                    QStringLiteral("jcj"), QStringLiteral("hzj")};

// The label controls a part's values name, with the key each is named by.
QVector<std::pair<QString, QString>> LabelsOf(const rules::PartModel& part) {
  // Only descriptors of type Label count, in the order of part.values, with duplicates kept; when
  // LabelControl answers empty the descriptor's own control is used.
  QVector<std::pair<QString, QString>> labels;
  for (const rules::ValueDescriptor& d : part.values) {
    if (d.type != QLatin1String("Label")) continue;
    const QString control = LabelControl(d.control);
    labels.append({d.key, control.isEmpty() ? d.control : control});
  }
  return labels;
}

// Empty when the part has no descriptor for `key`, so callers test the result with isEmpty.
QString ControlOf(const rules::PartModel& part, QStringView key) {
  const rules::ValueDescriptor* d = part.Find(key);
  return d ? d->control : QString();
}

// The cell of the part's one text value, and the bookmarks around it.
TextPlace TextPlaceOf(const rules::PartModel& part) {
  // Only the first Text descriptor sets the cell (cellX as row, cellY as column); with none, row
  // and column stay 0 and valid() is false. A missing bookmark descriptor leaves its bookmark
  // empty.
  TextPlace place;
  place.table = part.tableIndex;
  place.maxPages = part.maxPages;
  place.startBookmark = ControlOf(part, u"flashStartPage");
  place.endBookmark = ControlOf(part, u"flashEndPage");
  for (const rules::ValueDescriptor& d : part.values)
    if (d.type == QLatin1String("Text")) {
      place.row = d.cellX;
      place.column = d.cellY;
      break;
    }
  return place;
}

}  // namespace

// An exact match wins; otherwise the name minus a known prefix is looked up, so a prefixed name
// shares its unprefixed part's caption. A name with no caption either way comes back unchanged.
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
  const rules::AwardModel& model = rules::ModelOf(profileText);
  const QStringList& checked = model.checkedParts;
  checked_ = checked;

  // The checked part that judges a dialog's part: the same part, the part it
  // is the dialog of ("…SuggestionPart" of "…Suggestion"), or the part of the same table.
  auto checkedPartOf = [&](const QString& name, const rules::PartModel* part) {
    // Three tries in order: the exact name, then the first checked part the name starts with, then
    // the first checked part on the same table. A table index of 0 never matches, so a part
    // missing from the model and not matched by name gets an empty checked part.
    if (checked.contains(name)) return name;
    for (const QString& c : checked)
      if (name.startsWith(c)) return c;
    const int table = part ? part->tableIndex : 0;
    for (const QString& c : checked)
      if (const rules::PartModel* other = model.Part(c);
          table != 0 && other && other->tableIndex == table)
        return c;
    return QString();
  };

  QStringList covered;
  QMap<int, EditorPart> byTag;
  for (const rules::ShownForm& form : model.shownForms) {
    // Tag 0 or below is not a dialog and is left out; a repeated tag replaces the earlier entry in
    // byTag.
    if (form.tag <= 0) continue;
    EditorPart part;
    part.tag = form.tag;
    part.partName = form.partName;
    part.anchorBookmark = form.bookmark;
    part.caption = PartCaption(part.partName);
    const rules::PartModel* object = model.Part(part.partName);
    part.checkedPart = checkedPartOf(part.partName, object);
    if (object) {
      for (const auto& label : LabelsOf(*object)) part.labels << label.second;
      // The checked part's keys this dialog fills: its own keys, alone or
      // after the checked part's name (RecommendUnit: projectBasicInfoRecommendUnit).
      for (const rules::ValueDescriptor& d : object->values)
        part.keys << d.key << part.checkedPart + d.key;
    }
    // A checked part judging any dialog is marked covered, so it gets no typed-in-place entry of
    // its own further down.
    covered << part.checkedPart;
    byTag.insert(form.tag, part);
  }
  // Labels that a checked part names on behalf of a dialog's part
  // ("projectBasicInfoCompleteMen" opens the dialog whose class or part
  // name holds "CompleteMen").
  for (const QString& c : checked) {
    const rules::PartModel* object = model.Part(c);
    if (!object) continue;
    for (const auto& [key, control] : LabelsOf(*object)) {
      // A key that does not begin with the checked part's name is matched whole.
      const QString stem = key.startsWith(c) ? key.mid(c.size()) : key;
      // Dialogs are tried in tag order and the first match takes the label: a part already naming
      // the control gains only the key; otherwise a part or form class containing the stem,
      // ignoring case, gains both. A label no dialog matches stays unassigned.
      for (EditorPart& part : byTag) {
        const rules::ShownForm* form = model.Shown(part.tag);
        const QString formClass = form ? form->formClass : QString();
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
  // Dialog parts come first, in ascending tag order; their indexes here are the rows PartsPanel
  // shows and ReasonsOf takes.
  for (const EditorPart& part : byTag) parts_.append(part);
  for (const QString& c : checked) {
    // A checked part no dialog is judged by becomes a part typed into the document, with tag 0 and
    // itself as its checked part.
    if (covered.contains(c)) continue;
    EditorPart part;
    part.partName = c;
    part.checkedPart = c;
    part.caption = PartCaption(c);
    if (const rules::PartModel* object = model.Part(c)) {
      // A text between two bookmarks, with a page limit or without, is typed in place.
      part.anchorBookmark = ControlOf(*object, u"flashStartPage");
      // The text place is only filled when a start bookmark exists; its valid() still needs a
      // table and a Text cell.
      if (!part.anchorBookmark.isEmpty()) part.text = TextPlaceOf(*object);
    }
    parts_.append(part);
  }
}

std::vector<rules::Refusal> PartMap::ReasonsOf(int row,
                                               const std::vector<rules::Refusal>& reasons) const {
  // `row` must index parts_.
  const EditorPart& part = parts_[row];
  // Dialog parts judged by this part's checked part but not named after it, in parts_ order, so
  // sharing.first() has the lowest tag.
  QVector<const EditorPart*> sharing;
  for (const EditorPart& p : parts_)
    if (p.tag > 0 && p.checkedPart == part.checkedPart && p.partName != p.checkedPart)
      sharing << &p;
  // Typed-in-place parts, a dialog that is its own checked part, and a checked part shared by
  // fewer than two such dialogs get every reason unchanged.
  if (part.tag <= 0 || part.partName == part.checkedPart || sharing.size() < 2) return reasons;
  std::vector<rules::Refusal> mine;
  for (const rules::Refusal& r : reasons) {
    const QString key = r.key;
    bool claimed = false;
    for (const EditorPart* p : sharing) claimed = claimed || p->keys.contains(key);
    // Example: two sharing dialogs with keys {A} and {B}: a refusal on A goes to the first, one on
    // B to the second, one on C to the first only. A key claimed by several sharing parts goes to
    // each of them.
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
  // Order of tries: the submit label, then a dialog naming the label, then the dialog whose anchor
  // bookmark is the last at or before `position`.
  if (name.compare(kSubmitLabel, Qt::CaseInsensitive) == 0) return kSubmitTag;
  for (const EditorPart& p : parts_)
    if (p.tag > 0 && p.labels.contains(name, Qt::CaseInsensitive)) return p.tag;
  // Example: anchors at 100 and 250 with position 300 pick the one at 250; with position 50
  // neither qualifies and 0 is returned. Bookmarks answering -1 are skipped, and on equal
  // positions the earlier part is kept.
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

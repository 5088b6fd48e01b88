#include "dialogs/part_profile.h"

#include "profile/json/json_reader.h"

namespace qelm {

namespace {

QString FindIgnoringCase(const json::Value* table, const QString& name) {
  if (!table) return {};
  for (const json::Member& m : table->members())
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return m.value.toString();
  return {};
}

}  // namespace

PartProfile::PartProfile(const QString& profileText, const QString& partName)
    : profile_(json::ParseKept(profileText)) {
  const json::Value* info = profile_.find(u"KVXProfileInfo");
  part_ = info && !partName.isEmpty() ? info->find(partName) : nullptr;
  if (part_ && !part_->isObject()) part_ = nullptr;
  if (part_) model_ = rules::ModelOf(profileText).Part(partName);
}

const json::Value* PartProfile::Table(const char* name) const {
  return part_ ? part_->find(QString::fromLatin1(name)) : nullptr;
}

QString PartProfile::ControlKey(const QString& controlName) const {
  return FindIgnoringCase(Table("ControlMappingTable"), controlName);
}

QString PartProfile::ComboTable(const QString& controlName) const {
  return FindIgnoringCase(Table("TBMappingTable"), controlName);
}

QStringList PartProfile::ControlMapping() const {
  QStringList lines;
  if (const json::Value* table = Table("ControlMappingTable"))
    for (const json::Member& m : table->members()) lines << m.name + u'=' + m.value.toString();
  return lines;
}

const rules::ValueDescriptor* PartProfile::Descriptor(const QString& key) const {
  return model_ ? model_->Find(key) : nullptr;
}

int PartProfile::CharLimitation(const QString& key) const {
  const rules::ValueDescriptor* d = Descriptor(key);
  return d ? d->charLimit : 0;
}
int PartProfile::LineLimitation(const QString& key) const {
  const rules::ValueDescriptor* d = Descriptor(key);
  return d ? d->lineLimit : 0;
}

QString PartProfile::ColumnCaption(const QString& stem) const {
  if (const json::Value* table = Table("LVMappingTable"))
    for (const json::Member& m : table->members())
      if (m.value.toString().compare(stem, Qt::CaseInsensitive) == 0) return m.name;
  return {};
}

QString PartProfile::ColumnStem(const QString& caption) const {
  const json::Value* table = Table("LVMappingTable");
  const json::Value* stem = table ? table->find(caption) : nullptr;
  return stem ? stem->toString() : QString();
}

std::vector<std::pair<QString, QString>> PartProfile::UniqueMapping() const {
  std::vector<std::pair<QString, QString>> out;
  if (const json::Value* table = Table("UniqueMapping"))
    for (const json::Member& m : table->members()) out.emplace_back(m.name, m.value.toString());
  return out;
}

int PartProfile::Integer(const QString& member) const {
  const json::Value* value = part_ ? part_->find(member) : nullptr;
  if (!value) return 0;
  bool ok = false;
  const auto n = value->toInteger(&ok);
  return ok ? static_cast<int>(n) : 0;
}

QString PartProfile::PartType() const {
  const json::Value* value = part_ ? part_->find(u"PartType") : nullptr;
  return value ? value->toString() : QString();
}

}  // namespace qelm

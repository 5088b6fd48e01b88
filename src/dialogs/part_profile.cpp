/*
 * Answers lookups on one part of the profile's model through the part pointer resolved once in the
 * constructor; when that pointer is null, every query returns an empty string, an empty list, zero
 * or null.
 */
#include "dialogs/part_profile.h"

namespace qelm {

namespace {

// The empty table the loops walk when there is no part, so each range-for needs no separate null
// branch.
const rules::NameTable kNoTable;

}  // namespace

// An empty part name skips reading the profile altogether, so ModelOf is not called and nothing
// can throw then.
PartProfile::PartProfile(const QString& profileText, const QString& partName)
    : model_(partName.isEmpty() ? nullptr : rules::ModelOf(profileText).Part(partName)) {}

QString PartProfile::ControlKey(const QString& controlName) const {
  return model_ ? rules::FindIgnoringCase(model_->controlKeys, controlName) : QString();
}

QString PartProfile::ComboTable(const QString& controlName) const {
  return model_ ? rules::FindIgnoringCase(model_->comboTables, controlName) : QString();
}

QStringList PartProfile::ControlMapping() const {
  QStringList lines;
  for (const rules::NamePair& m : model_ ? model_->controlKeys : kNoTable)
    lines << m.name + u'=' + m.value;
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
  for (const rules::NamePair& m : model_ ? model_->columnStems : kNoTable)
    if (m.value.compare(stem, Qt::CaseInsensitive) == 0) return m.name;
  return {};
}

QString PartProfile::ColumnStem(const QString& caption) const {
  for (const rules::NamePair& m : model_ ? model_->columnStems : kNoTable)
    if (m.name == caption) return m.value;
  return {};
}

std::vector<std::pair<QString, QString>> PartProfile::UniqueMapping() const {
  std::vector<std::pair<QString, QString>> out;
  for (const rules::NamePair& m : model_ ? model_->uniqueKeys : kNoTable)
    out.emplace_back(m.name, m.value);
  return out;
}

QString PartProfile::PartType() const { return model_ ? model_->partType : QString(); }

}  // namespace qelm

// The tables of one part of the award profile that the dialogs read: which
// profile key a control holds, which code table fills a drop-down list, the
// limits of a key, the key stem of a list column. Read from the profile's
// typed model (rules::ModelOf). Part, table and key names match exactly;
// control names and column captions as the profile spells them, except where noted.
#pragma once

#include "profile/award_model.h"

#include <QString>
#include <QStringList>

namespace qelm {

class PartProfile {
 public:
  // The part of the profile's model; a missing part gives empty tables.
  // Throws json::ParseError for a profile that is not JSON.
  PartProfile(const QString& profileText, const QString& partName);

  // The key a control holds through ControlMappingTable; the control name
  // matches without regard to letter case. Empty when unmapped.
  QString ControlKey(const QString& controlName) const;
  // The code table of a drop-down list through TBMappingTable (letter case of
  // the control name ignored); empty when none.
  QString ComboTable(const QString& controlName) const;
  // "control=key" entries of ControlMappingTable, in reader order.
  QStringList ControlMapping() const;
  // The rulebook's descriptor of a DetailInfo key; null when the part has none.
  const rules::ValueDescriptor* Descriptor(const QString& key) const;
  // The part's typed model; null when the profile has no such part.
  const rules::PartModel* Model() const { return model_; }
  // CharLimitation / LineLimitation of a DetailInfo key; 0 when absent.
  int CharLimitation(const QString& key) const;
  int LineLimitation(const QString& key) const;
  // The caption of the list column whose key stem is `stem`; empty when none.
  QString ColumnCaption(const QString& stem) const;
  // The key stem of a list column caption; empty when unmapped.
  QString ColumnStem(const QString& caption) const;
  // The members of UniqueMapping (caption, key) in reader order.
  std::vector<std::pair<QString, QString>> UniqueMapping() const;
  QString PartType() const;

 private:
  const rules::PartModel* model_ = nullptr;
};

}  // namespace qelm

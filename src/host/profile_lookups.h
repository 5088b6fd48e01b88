// Lookups in the award profile of the host context, through its typed model
// (rules::ModelOf), so they always see the profile in force. A profile text
// that is no JSON raises json::ParseError.
#pragma once

#include <QString>
#include <QStringList>

namespace qelm {

// The profile text of an award type from the built-in resources; empty when
// the library has no profile of that type.
QString LoadProfileText(const QString& awardCode);

// ProfilePartName of a tag; empty (logged) for a tag above MaxIndex or one the profile does not
// list.
QString GetProfilePartString(int nTag);
// FormUnit and FormClass of a tag: 0, or -1 (both empty) for a tag above
// MaxIndex or one the profile does not list.
int GetSysStrInfoFromTag(int nTag, QString& formUnit, QString& formClass);
// Fills the global record from GlobalParams: 0, or -1 when the profile has
// none (the record is then left as it was).
int InitialGlobalParams();
// "control=key" lines of the part's ControlMappingTable, in reader order.
// Throws rules::UnknownPart when the profile has no such part.
void GetControlMappingList(const QString& strPartName, QStringList& lines);
// The key stem of a list column caption in the part's LVMappingTable. Throws
// rules::UnknownPart when the profile has no such part; empty for an unknown caption.
QString GetLVMappingKey(const QString& strPartName, const QString& caption);

}  // namespace qelm

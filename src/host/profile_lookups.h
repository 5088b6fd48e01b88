// Lookups in the award profile of the host context. Each parses
// Ctx().ProfileInfoStr afresh, so it always sees the profile in force.
#pragma once

#include <QString>
#include <QStringList>

namespace qelm {

// The profile text of an award type from the built-in resources; empty when
// the library has no profile of that type.
QString LoadProfileText(const QString& awardCode);

// ProfilePartName of a tag; empty for a tag above MaxIndex or on failure.
QString GetProfilePartString(int nTag);
// FormUnit and FormClass of a tag: 0, or -1 for a tag above MaxIndex.
int GetSysStrInfoFromTag(int nTag, QString& formUnit, QString& formClass);
// Fills the global record from GlobalParams: 0, or -1 on failure.
int InitialGlobalParams();
// "control=key" lines of the part's ControlMappingTable, in reader order.
// Throws when the part or its table is missing.
void GetControlMappingList(const QString& strPartName, QStringList& lines);
// The key stem of a list column caption in the part's LVMappingTable. Throws
// when the part or its table is missing; empty for an unknown caption.
QString GetLVMappingKey(const QString& strPartName, const QString& caption);
// The integer at objectPath + "." + member; 0 when it cannot be read.
int GetProfileInteger(const QString& objectPath, const QString& member);

}  // namespace qelm

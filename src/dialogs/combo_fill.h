// Drop-down lists filled from the code tables.
#pragma once

#include "profile/code_tables.h"

#include <QString>

class QComboBox;

namespace qelm {

// Replaces the items of the combo box with the list of the code table
// (TJsonDB::GetList with strParentCode; "-1" gives the flat list) and leaves
// nothing selected. Returns GetList's result; on -1 the box is left empty.
int AssignDataToCBB(QComboBox* combo, const TJsonDB& db, const QString& strTableName,
                    const QString& strParentCode = TJsonDB::kFlatList);

}  // namespace qelm

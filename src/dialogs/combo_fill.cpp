/*
 * Fills a combo box from a code table list and leaves no item selected.
 */
#include "dialogs/combo_fill.h"

#include <QComboBox>

namespace qelm {

int AssignDataToCBB(QComboBox* combo, const TJsonDB& db, const QString& strTableName,
                    const QString& strParentCode) {
  QStringList items;
  const int result = db.GetList(strTableName, strParentCode, items);
  combo->clear();
  // The box is cleared before GetList's result is checked, so a -1 leaves it empty.
  if (result != -1) combo->addItems(items);
  combo->setCurrentIndex(-1);
  return result;
}

}  // namespace qelm

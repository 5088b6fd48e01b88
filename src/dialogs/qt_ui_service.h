// The UI service of the desktop: Qt message boxes, the information box
// TFrmInform and dialogs shown with QDialog::exec. A box stays above the
// window that asked and is wide enough for its whole title.
#pragma once

#include "host/ui_service.h"

namespace qelm {

class QtUiService : public UiService {
 public:
  void Message(const QString& text) override;
  bool Question(const QString& text, const QString& caption) override;
  void Information(const QString& caption, const QString& summary, const QString& extra) override;
  int RunModal(QObject* dialog) override;
};

}  // namespace qelm

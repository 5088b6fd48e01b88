// TFrmInform: the modal box that explains a refusal or a failed check with a
// caption, a short summary and a block of extra information. Its layout is
// frm_inform.ui.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class FrmInform;
}

namespace qelm {

class TFrmInform : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmInform(QWidget* parent = nullptr);
  ~TFrmInform() override;

  // Window caption, the summary, and the extra information split into lines
  // at its line breaks.
  void SetShowInfo(const QString& strCaption, const QString& strSummary,
                   const QString& strExtraInfo);

 private:
  std::unique_ptr<::Ui::FrmInform> ui_;
};

}  // namespace qelm

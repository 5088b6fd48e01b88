/*
 * Builds a fixed-size information box with the style's information icon and two texts in tool-tip
 * colours. SetShowInfo fills the caption, the summary and the extra lines, and OK closes the box
 * through accept.
 */
#include "dialogs/frm_inform.h"

#include "dialogs/form_exchange.h"
#include "ui_frm_inform.h"

#include <QStyle>

namespace qelm {

namespace {

// The texts are shown in the colours of a tool tip.
void SetInfoLook(QPlainTextEdit* memo) {
  QPalette palette = memo->palette();
  // Both colours are taken from the memo's own palette, so they follow the current style.
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  memo->setPalette(palette);
}

}  // namespace

TFrmInform::TFrmInform(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::FrmInform>()) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  ui_->setupUi(this);
  // The standard icon is drawn at 40 by 40 pixels.
  ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
  SetInfoLook(ui_->mmoSummary);
  SetInfoLook(ui_->mmoExtraInfo);
  connect(ui_->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmInform::~TFrmInform() = default;

void TFrmInform::SetShowInfo(const QString& strCaption, const QString& strSummary,
                             const QString& strExtraInfo) {
  setWindowTitle(strCaption);
  ui_->mmoSummary->setPlainText(strSummary);
  // Rejoining the split lines with \n gives every line break the same form.
  ui_->mmoExtraInfo->setPlainText(SplitLines(strExtraInfo).join(u'\n'));
}

}  // namespace qelm

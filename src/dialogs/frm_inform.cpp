#include "dialogs/frm_inform.h"

#include "dialogs/form_exchange.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qelm {

namespace {

QPlainTextEdit* InfoMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QLatin1String(name));
  memo->setReadOnly(true);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  memo->setPalette(palette);
  return memo;
}

}  // namespace

TFrmInform::TFrmInform(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmInform"));
  setWindowTitle(QStringLiteral("信息提示"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(422, 289);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 10, 40, 40);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));

  mmoSummary = InfoMemo(this, "mmoSummary");
  mmoSummary->setGeometry(60, 8, 354, 64);

  auto* Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 78, 406, 4);

  GroupBox1 = new QGroupBox(QStringLiteral("额外信息"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 86, 406, 162);
  mmoExtraInfo = InfoMemo(GroupBox1, "mmoExtraInfo");
  auto* groupLayout = new QVBoxLayout(GroupBox1);
  groupLayout->setContentsMargins(6, 4, 6, 6);
  groupLayout->addWidget(mmoExtraInfo);

  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(334, 256, 80, 26);
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmInform::SetShowInfo(const QString& strCaption, const QString& strSummary, const QString& strExtraInfo) {
  setWindowTitle(strCaption);
  mmoSummary->setPlainText(strSummary);
  mmoExtraInfo->setPlainText(SplitLines(strExtraInfo).join(u'\n'));
}

}  // namespace qelm

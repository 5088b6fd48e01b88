#include "dialogs/frm_text_area.h"

#include "dialogs/dialog_checks.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm {

TFrmTextArea::TFrmTextArea(QWidget* owner) : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmTextArea"));
  setWindowTitle(QStringLiteral("推荐书文字填写"));
  resize(640, 520);
  FbCancel = true;

  mmoTextArea = new QPlainTextEdit(this);
  mmoTextArea->setObjectName(QStringLiteral("mmoTextArea"));
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  btnHelp = new QPushButton(QStringLiteral("帮助"), this);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  btnHelp->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mmoTextArea);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(BtnCancel);
  buttons->addWidget(btnHelp);
  layout->addLayout(buttons);

  WatchMemoLimits(mmoTextArea);
  connect(btnOk, &QPushButton::clicked, this, &TFrmTextArea::AcceptAndSave);
  connect(BtnCancel, &QPushButton::clicked, this, &TFrmTextArea::CancelEntry);
}

int TFrmTextArea::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  return RefuseFirstFailure({{IsEmpty(mmoTextArea), "请填写信息"}});
}

}  // namespace qelm

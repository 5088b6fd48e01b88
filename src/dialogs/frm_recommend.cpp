#include "dialogs/frm_recommend.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "host/host_context.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm {

TFrmRecommend::TFrmRecommend(QWidget* owner) : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmRecommend"));
  setWindowTitle(QStringLiteral("部分基本信息填写"));
  resize(620, 300);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  FieldGrid fields(grid, 2);
  cmbRecommendUnit = NewSearchableList(this, "cmbRecommendUnit");
  fields.Add(QStringLiteral("推荐单位："), cmbRecommendUnit, 2);
  cmbNationalEconomy = NewSearchableList(this, "cmbNationalEconomy");
  fields.Add(QStringLiteral("所属国民经济行业："), cmbNationalEconomy, 2);
  cmbSecurityClassification = NewControl<QComboBox>(this, "cmbSecurityClassification");
  fields.Add(QStringLiteral("密    级："), cmbSecurityClassification);
  cmbCanPublic = NewControl<QComboBox>(this, "cmbCanPublic");
  fields.Add(QStringLiteral("可否公布："), cmbCanPublic);
  cmbAwardType = NewControl<QComboBox>(this, "cmbAwardType");
  Label3 = fields.Add(QStringLiteral("奖励类别："), cmbAwardType, 2);
  Label3->setObjectName(QStringLiteral("Label3"));
  DTPStartDate = NewDatePicker(this, "DTPStartDate");
  DTPStartDate->setMinimumDate(QDate(1950, 1, 1));
  fields.Add(QStringLiteral("项目起止时间："), DTPStartDate);
  DTPEndDate = NewDatePicker(this, "DTPEndDate");
  fields.Add(QStringLiteral("项目终止时间："), DTPEndDate);

  GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1");
  GroupBox1->setTitle(QStringLiteral("项目简介（限200字）"));
  mmoprojectBasicInfoIntroduction =
      NewControl<QPlainTextEdit>(GroupBox1, "mmoprojectBasicInfoIntroduction");
  (new QVBoxLayout(GroupBox1))->addWidget(mmoprojectBasicInfoIntroduction);
  GroupBox1->hide();
  layout->addWidget(GroupBox1);
  layout->addStretch();

  actOK = new QAction(QStringLiteral("确定"), this);
  actOK->setObjectName(QStringLiteral("actOK"));
  btnOK = NewButton(this, "btnOK", actOK->text());
  Button1 = NewButton(this, "Button1", QStringLiteral("取消"));
  Button2 = NewButton(this, "Button2", QStringLiteral("帮助"));
  Button2->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  WatchMemoLimits(mmoprojectBasicInfoIntroduction);
  connect(actOK, &QAction::triggered, this, &TFrmRecommend::AcceptAndSave);
  connect(btnOK, &QPushButton::clicked, actOK, &QAction::trigger);
  connect(Button1, &QPushButton::clicked, this, &TFrmRecommend::CancelEntry);
}

void TFrmRecommend::SetAfterWindowShow() {
  for (QComboBox* fixed : {cmbSecurityClassification, cmbCanPublic}) {
    fixed->setCurrentIndex(0);
    fixed->setEnabled(false);
  }
  const bool asked = Ctx().AwardCode == QLatin1String("JBJ");
  Label3->setVisible(asked);
  cmbAwardType->setVisible(asked);
}

int TFrmRecommend::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  return RefuseFirstFailure({
      {Ctx().AwardCode == QLatin1String("JBJ") && !IsListEntry(cmbAwardType), "请填写奖励类别信息",
       cmbAwardType},
      {!IsListEntry(cmbRecommendUnit), "请填写推荐单位信息", cmbRecommendUnit},
      {!IsListEntry(cmbNationalEconomy), "请填写所属国民经济行业信息", cmbNationalEconomy},
      {!IsProperPeriod(DTPStartDate->date(), DTPEndDate->date()),
       "您的项目起止日期有明显错误，请重新填写", DTPStartDate},
  });
}

}  // namespace qelm

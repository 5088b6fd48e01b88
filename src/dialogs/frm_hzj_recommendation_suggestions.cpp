#include "dialogs/frm_hzj_recommendation_suggestions.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm {

TFrmHZJRecommendationSuggestions::TFrmHZJRecommendationSuggestions(QWidget* owner)
    : TKVXSingleFrmInfo(owner) {
  setObjectName(QStringLiteral("FrmHZJRecommendationSuggestions"));
  setWindowTitle(QStringLiteral("推荐单位意见"));
  resize(640, 560);
  auto* layout = new QVBoxLayout(this);

  // Named, so that the controls inside take part in the exchange with the document.
  auto* group = NewControl<QGroupBox>(this, "GroupBox1");
  group->setTitle(QStringLiteral("推荐单位意见"));
  auto* groupLayout = new QVBoxLayout(group);
  auto* grid = new QGridLayout;
  FieldGrid fields(grid, 2);
  fields.Add(QStringLiteral("推荐单位："),
             cbbhzjRecommendUnit = NewSearchableList(group, "cbbhzjRecommendUnit"), 2);
  fields.Add(
      QStringLiteral("通讯地址："),
      edthzjRecommendUnitAddress = NewControl<QLineEdit>(group, "edthzjRecommendUnitAddress"), 2);
  fields.Add(QStringLiteral("邮政编码："), edthzjRecommendUnitZipCode = NewControl<QLineEdit>(
                                               group, "edthzjRecommendUnitZipCode"));
  fields.Add(QStringLiteral("联系人："), edthzjRecommendUnitContactPerson = NewControl<QLineEdit>(
                                             group, "edthzjRecommendUnitContactPerson"));
  fields.Add(QStringLiteral("联系电话："),
             edthzjRecommendUnitPhone = NewControl<QLineEdit>(group, "edthzjRecommendUnitPhone"));
  fields.Add(QStringLiteral("电子信箱："),
             edthzjRecommendUnitEmail = NewControl<QLineEdit>(group, "edthzjRecommendUnitEmail"));
  fields.Add(QStringLiteral("传    真："),
             edthzjRecommendUnitFax = NewControl<QLineEdit>(group, "edthzjRecommendUnitFax"));
  groupLayout->addLayout(grid);
  groupLayout->addWidget(new QLabel(QStringLiteral("推荐意见：（限600字）"), group));
  mmohzjRecommendUnitContent = NewControl<QPlainTextEdit>(group, "mmohzjRecommendUnitContent");
  groupLayout->addWidget(mmohzjRecommendUnitContent);
  layout->addWidget(group);

  btnOk = NewButton(this, "btnOk", QStringLiteral("确定"));
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("取消"));
  AddButtonRow(layout, {btnOk, btnCancel});

  WatchMemoLimits(mmohzjRecommendUnitContent);
  connect(btnOk, &QPushButton::clicked, this, &TFrmHZJRecommendationSuggestions::AcceptAndSave);
  connect(btnCancel, &QPushButton::clicked, this, &TFrmHZJRecommendationSuggestions::CancelEntry);
}

int TFrmHZJRecommendationSuggestions::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  return RefuseFirstFailure({
      {IsEmpty(edthzjRecommendUnitAddress), "请填写通讯地址"},
      {IsEmpty(edthzjRecommendUnitZipCode), "请填写邮政编码"},
      {IsEmpty(edthzjRecommendUnitContactPerson), "请填写联系人"},
      {IsEmpty(edthzjRecommendUnitPhone), "请填写联系电话"},
      {IsEmpty(edthzjRecommendUnitEmail), "请填写电子信箱"},
      {IsEmpty(edthzjRecommendUnitFax), "请填写传真"},
      {!IsListEntry(cbbhzjRecommendUnit), "请填写推荐单位信息", cbbhzjRecommendUnit},
      {IsEmpty(mmohzjRecommendUnitContent), "请填写推荐意见"},
  });
}

}  // namespace qelm

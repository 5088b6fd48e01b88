#include "editor/parts_panel.h"

#include <QHeaderView>

namespace qelm::editor {

namespace {
const QColor kComplete(0x1B, 0x7F, 0x2A);
const QColor kIncomplete(0xB3, 0x5C, 0x00);
const QColor kOver(0xC0, 0x10, 0x10);
}  // namespace

PartsPanel::PartsPanel(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("partsPanel"));
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("推荐书各部分"), QStringLiteral("状态")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setWordWrap(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  // A help line under a part stands for its part.
  auto activate = [this](QTreeWidgetItem* item) {
    Q_EMIT partActivated(indexOfTopLevelItem(item->parent() ? item->parent() : item));
  };
  connect(this, &QTreeWidget::itemClicked, this, activate);
  connect(this, &QTreeWidget::itemActivated, this, activate);
}

void PartsPanel::SetParts(const PartMap& parts) {
  clear();
  parts_ = parts.parts();
  for (const EditorPart& part : parts_) {
    auto* item = new QTreeWidgetItem(this);
    const QString number = part.tag > 0 ? QString::number(part.tag) : QStringLiteral("·");
    item->setText(0, QStringLiteral("%1  %2").arg(number, part.caption));
    item->setToolTip(0, part.tag > 0
                            ? QStringLiteral("单击打开“%1”的填写窗口").arg(part.caption)
                            : QStringLiteral("单击在推荐书中直接填写“%1”").arg(part.caption));
  }
}

QString PartsPanel::Describe(const PartState& state) {
  // A page-limited part shows its pages beside its state.
  const QString pages = state.maxPages > 0
                            ? QStringLiteral(" %1 / %2 页").arg(state.pages).arg(state.maxPages)
                            : QString();
  switch (state.kind) {
    case PartState::Kind::Complete:
      return QStringLiteral("已完成") + pages;
    case PartState::Kind::Incomplete:
      return QStringLiteral("未完成") + pages;
    case PartState::Kind::OverPageLimit:
      return QStringLiteral("超出页数") + pages;
  }
  return {};
}

void PartsPanel::SetStates(const QHash<QString, PartState>& states) {
  for (int row = 0; row < parts_.size() && row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    qDeleteAll(item->takeChildren());
    const QString checked = parts_[row].checkedPart;
    if (checked.isEmpty() || !states.contains(checked)) {
      item->setText(1, QString());
      continue;
    }
    const PartState& state = states.value(checked);
    item->setText(1, Describe(state));
    item->setForeground(1, state.kind == PartState::Kind::Complete     ? kComplete
                           : state.kind == PartState::Kind::Incomplete ? kIncomplete
                                                                       : kOver);
    QString tip =
        state.kind == PartState::Kind::Complete ? QStringLiteral("这一部分已填写完整") : state.help;
    if (state.maxPages > 0)
      tip += QStringLiteral("\n页数：%1 / %2 页").arg(state.pages).arg(state.maxPages);
    item->setToolTip(1, tip);
    if (state.kind != PartState::Kind::Complete && !state.help.isEmpty()) {
      auto* help = new QTreeWidgetItem(item);
      help->setText(0, state.help);
      help->setForeground(0, QColor(0x60, 0x60, 0x60));
      help->setFirstColumnSpanned(true);
      help->setToolTip(0, tip);
    }
  }
  expandAll();
}

QString PartsPanel::StateText(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(1) : QString();
}

}  // namespace qelm::editor

/*
 * Shows the part map as a two-column tree, one top-level row per part in map order, and paints
 * each row's state from check results keyed by checked part name. SetParts must come before
 * SetStates, which does nothing until a map is stored; each SetStates call replaces the previous
 * help lines under a row. A click on a row or on one of its help lines emits the top-level row.
 */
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
    // A child's top-level index would be -1, so the row of its parent is sent.
    Q_EMIT partActivated(indexOfTopLevelItem(item->parent() ? item->parent() : item));
  };
  connect(this, &QTreeWidget::itemClicked, this, activate);
  connect(this, &QTreeWidget::itemActivated, this, activate);
}

void PartsPanel::SetParts(const PartMap& parts) {
  clear();
  // The map is copied so that ReasonsOf can be asked on each later SetStates.
  map_ = parts;
  for (const EditorPart& part : map_->parts()) {
    auto* item = new QTreeWidgetItem(this);
    // Dialog parts are numbered by their tag, parts typed in place get a dot.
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
  // Reached only for a kind outside the three handled above.
  return {};
}

void PartsPanel::SetStates(const QHash<QString, PartState>& states) {
  if (!map_) return;
  const QVector<EditorPart>& parts = map_->parts();
  // Rows beyond the end of either the map or the tree are skipped.
  for (int row = 0; row < parts.size() && row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    // Old help lines are deleted first, so a part that became complete keeps no children.
    qDeleteAll(item->takeChildren());
    const QString checked = parts[row].checkedPart;
    if (checked.isEmpty() || !states.contains(checked)) {
      item->setText(1, QString());
      continue;
    }
    PartState state = states.value(checked);
    // Only an incomplete state with reasons is narrowed; if none of its reasons concern this row,
    // the row shows as complete.
    if (state.kind == PartState::Kind::Incomplete && !state.reasons.empty()) {
      // A part that shares its check with others fails for its own values only.
      state.reasons = map_->ReasonsOf(row, state.reasons);
      if (state.reasons.empty()) state.kind = PartState::Kind::Complete;
    }
    item->setText(1, Describe(state));
    item->setForeground(1, state.kind == PartState::Kind::Complete     ? kComplete
                           : state.kind == PartState::Kind::Incomplete ? kIncomplete
                                                                       : kOver);
    QStringList why;
    for (const rules::Refusal& reason : state.reasons) why << reason.Chinese();
    // A complete part gets a fixed tooltip; any other lists the help line and then each reason on
    // a line of its own. Page counts are appended for limited parts whatever their state.
    QString tip = state.kind == PartState::Kind::Complete
                      ? QStringLiteral("这一部分已填写完整")
                      : (QStringList{state.help} + why).join(u'\n');
    if (state.maxPages > 0)
      tip += QStringLiteral("\n页数：%1 / %2 页").arg(state.pages).arg(state.maxPages);
    item->setToolTip(1, tip);
    if (state.kind == PartState::Kind::Complete) continue;
    // Under the help line, what is missing: which entry, which value.
    for (const QString& line : QStringList{state.help} + why) {
      // An empty help line or reason adds no child.
      if (line.isEmpty()) continue;
      auto* child = new QTreeWidgetItem(item);
      child->setText(0, line);
      child->setForeground(0, QColor(0x60, 0x60, 0x60));
      child->setFirstColumnSpanned(true);
      child->setToolTip(0, tip);
    }
  }
  // Expanded so that what is missing shows without a click.
  expandAll();
}

QString PartsPanel::StateText(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(1) : QString();
}

}  // namespace qelm::editor

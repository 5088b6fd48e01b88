/*
 * Wires the designer form's buttons and recent list to the page's signals, leaving the work to
 * whoever listens, and rebuilds that list from scratch on each SetRecent call.
 */
#include "editor/start_page.h"

#include "editor/new_nomination_form.h"
#include "ui_start_page.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>

namespace qelm::editor {

StartPage::StartPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<::Ui::StartPage>()) {
  ui_->setupUi(this);
  connect(ui_->btnNew, &QPushButton::clicked, this, &StartPage::newRequested);
  connect(ui_->btnOpen, &QPushButton::clicked, this, &StartPage::openRequested);
  connect(ui_->lstRecent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // Items for missing files lack ItemIsEnabled, so activating one emits nothing.
    if (item->flags() & Qt::ItemIsEnabled) Q_EMIT recentChosen(item->data(Qt::UserRole).toString());
  });
}

StartPage::~StartPage() = default;

const NewNominationForm& StartPage::newForm() const { return *ui_->newForm; }

void StartPage::SetRecent(const QStringList& paths) {
  ui_->lstRecent->clear();
  for (const QString& path : paths) {
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), ui_->lstRecent);
    // The path as given travels with the signal; the shown text uses native separators and may
    // carry a suffix, so it is never read back.
    item->setData(Qt::UserRole, path);
    if (!QFileInfo::exists(path)) {
      item->setText(item->text() + QStringLiteral("（已不存在）"));
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
  }
  ui_->lbRecent->setText(paths.isEmpty() ? QStringLiteral("还没有打开过推荐书。")
                                         : QStringLiteral("最近打开的推荐书（双击打开）："));
  ui_->lstRecent->setVisible(!paths.isEmpty());
}

}  // namespace qelm::editor

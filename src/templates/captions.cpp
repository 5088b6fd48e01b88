/*
 * Answers caption lookups from each award's layout, which is read from a Qt resource on first use
 * and then cached. PartCaption walks the layout's blocks in order, remembering the last heading it
 * passed. ValueCaption searches the tables holding the part for the cell bound to a key.
 */
#include "templates/captions.h"

#include "templates/layout.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <mutex>

namespace qelm::templates {

namespace {

// The layout of an award's template, read once; empty for an award without one.
const Layout& LayoutOf(const QString& award) {
  // The mutex guards the cache. Returned references stay valid because std::map never moves its
  // elements on insertion. An award whose resource cannot be opened caches an empty Layout, so the
  // file is not tried again.
  static std::mutex lock;
  static std::map<QString, Layout> layouts;
  const std::lock_guard<std::mutex> guard(lock);
  auto it = layouts.find(award);
  if (it != layouts.end()) return it->second;
  Layout layout;
  QFile file(QStringLiteral(":/layouts/%1.json").arg(award));
  if (file.open(QIODevice::ReadOnly)) layout = ParseLayout(QString::fromUtf8(file.readAll()));
  return layouts.emplace(award, std::move(layout)).first->second;
}

// "一、项目基本情况" without its number.
QString HeadingText(const QString& heading) {
  // Only a leading run of Chinese numerals followed by "、" is removed; a heading without a number
  // is just trimmed.
  static const QRegularExpression number(QStringLiteral("^[一二三四五六七八九十]+、"));
  return QString(heading).remove(number).trimmed();
}

// A table's part may name several parts separated by commas, so "A, B" holds "B".
bool TableHolds(const TableSpec& table, const QString& partName) {
  for (const QString& part : table.part.split(u','))
    if (part.trimmed() == partName) return true;
  return false;
}

}  // namespace

// The result is the last heading before the first table that holds the part, or empty when no
// heading precedes it.
QString PartCaption(const QString& award, const QString& partName) {
  QString heading;
  for (const Block& b : LayoutOf(award).blocks) {
    if (b.kind == Block::Kind::Heading) heading = HeadingText(b.paragraph.text);
    if (b.kind == Block::Kind::Table && TableHolds(b.table, partName)) return heading;
  }
  return {};
}

QString ValueCaption(const QString& award, const QString& partName, const QString& key) {
  for (const Block& b : LayoutOf(award).blocks) {
    if (b.kind != Block::Kind::Table || !TableHolds(b.table, partName)) continue;
    const auto& rows = b.table.rows;
    for (int r = 0; r < rows.size(); ++r) {
      const auto& cells = rows[r].cells;
      for (int c = 0; c < cells.size(); ++c) {
        if (cells[c].value != key) continue;
        // The nearest cell to the left that has no value and non-empty text wins; failing that,
        // the same column index in the rows above, skipping rows too short to have it.
        for (int left = c - 1; left >= 0; --left)
          if (cells[left].value.isEmpty() && !cells[left].text.trimmed().isEmpty())
            return cells[left].text.trimmed();
        for (int up = r - 1; up >= 0; --up)
          if (c < rows[up].cells.size() && rows[up].cells[c].value.isEmpty() &&
              !rows[up].cells[c].text.trimmed().isEmpty())
            return rows[up].cells[c].text.trimmed();
        // The search ends at the first cell bound to the key, even when neither direction finds a
        // caption.
        return {};
      }
    }
  }
  return {};
}

}  // namespace qelm::templates

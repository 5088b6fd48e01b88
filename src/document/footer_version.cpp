/*
 * Builds the footer's next version stamp. It finds the marker, raises the minor piece and carries
 * into the major piece, then appends a fresh patch number from the given source or from a random
 * one.
 */
#include "document/footer_version.h"

#include <QRandomGenerator>
#include <QStringList>

#include <stdexcept>

namespace qelm {

namespace {

const QString& Marker() {
  static const QString marker = QStringLiteral("版本：");
  return marker;
}

int ToNumber(const QString& piece, const char* what) {
  bool ok = false;
  int n = piece.toInt(&ok, 10);
  if (!ok)
    throw std::invalid_argument(std::string("the footer's version has no ") + what + " number");
  return n;
}

}  // namespace

QString NextFooterVersionText(const QString& text, const std::function<int()>& patchSource) {
  const qsizetype at = text.indexOf(Marker());
  if (at < 0) return text + QStringLiteral(" ") + Marker() + QStringLiteral("1.000.000");
  const QString prefix = text.left(at);
  const QStringList pieces = text.mid(at + Marker().size()).split(u'.');
  if (pieces.size() < 3)
    throw std::invalid_argument("the footer's version has fewer than three pieces");
  QString major = pieces[0];
  QString minor;
  // The minor piece is compared as a number, so "000" becomes "1" and 999 becomes "1000". Only
  // 1000 or more resets it to "000" and parses the major piece, so a major piece that is not a
  // number passes through when nothing carries.
  if (int m = ToNumber(pieces[1], "minor"); m < 1000) {
    minor = QString::number(m + 1);
  } else {
    minor = QStringLiteral("000");
    major = QString::number(ToNumber(major, "major") + 1);
  }
  return prefix + QStringLiteral(" ") + Marker() + major + u'.' + minor + u'.' +
         QString::number(patchSource());
}

QString NextFooterVersionText(const QString& text) {
  return NextFooterVersionText(
      text, [] { return static_cast<int>(QRandomGenerator::global()->bounded(999)); });
}

}  // namespace qelm

/*
 * Trims text by code (32 or less) and finds the characters an XML document refuses. StorableWidth
 * decides storability and is shared by the finder and the dropper. Blankness is left to the
 * rulebook's IsBlankText. Positions are counted in UTF-16 units from 1, and codes are shown as
 * four upper-case hex digits.
 */
#include "profile/text_rules.h"

#include "profile/value_rules.h"

namespace qelm {

namespace {
bool IsBlankChar(QChar c) { return c.unicode() <= 32; }

// The number of UTF-16 units of the character at i when it is storable, else 0.
qsizetype StorableWidth(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  // Among the controls below U+0020, only tab, LF, CR, VT and FF can be stored.
  if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ? 1 : 0;
  if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) return 0;
  // A high surrogate is storable only with a low one after it, and then has width 2. The low half
  // of a valid pair is skipped by the caller's step of 2, so a low surrogate reached directly is a
  // lone one.
  if (QChar::isHighSurrogate(c)) return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 0;
  return 1;
}
}  // namespace

QString TrimBlank(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsBlankChar(text[begin])) ++begin;
  while (end > begin && IsBlankChar(text[end - 1])) --end;
  return text.mid(begin, end - begin).toString();
}

QString TrimBlankRight(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && IsBlankChar(text[end - 1])) --end;
  return text.left(end).toString();
}

bool IsBlank(QStringView text) { return rules::IsBlankText(text); }

QString ReplacePrivateUseChars(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    qsizetype width = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      width = 2;
    }
    // A private-use character outside the BMP is a surrogate pair and becomes one blank, so the
    // text can get one unit shorter.
    if (QChar::category(code) == QChar::Other_PrivateUse)
      out += u' ';
    else
      out += text.mid(i, width);
    i += width - 1;
  }
  return out;
}

qsizetype FindUnstorableChar(QStringView text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype width = StorableWidth(text, i);
    if (width == 0) return i;
    i += width;
  }
  return -1;
}

QString DropUnstorableChars(QStringView text) {
  qsizetype first = FindUnstorableChar(text);
  if (first < 0) return text.toString();
  QString out = text.left(first).toString();
  for (qsizetype i = first; i < text.size();) {
    const qsizetype width = StorableWidth(text, i);
    out += text.mid(i, width);
    i += width == 0 ? 1 : width;
  }
  return out;
}

QString DescribeUnstorableChar(QStringView text, qsizetype index) {
  // Only the unit at index is shown, so a surrogate shows its own code. index + 1 counts from 1 in
  // UTF-16 units, so a pair before it counts as two.
  return QStringLiteral("U+%1 at character %2")
      .arg(QString::number(text[index].unicode(), 16).toUpper().rightJustified(4, u'0'))
      .arg(index + 1);
}

QString UnstorableCharMessage(QStringView text, qsizetype index) {
  return QStringLiteral("您填写的内容中第%1个字符（U+%2）无法保存到推荐书中，请删除后再保存")
      .arg(index + 1)
      .arg(QString::number(text[index].unicode(), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace qelm

#include "profile/text_rules.h"

namespace qelm {

namespace {
bool IsBlankChar(QChar c) { return c.unicode() <= 32; }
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

bool IsBlank(QStringView text) {
  for (QChar c : text)
    if (!IsBlankChar(c)) return false;
  return true;
}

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
    if (QChar::category(code) == QChar::Other_PrivateUse)
      out += u' ';
    else
      out += text.mid(i, width);
    i += width - 1;
  }
  return out;
}

}  // namespace qelm

/*
 * Holds the rulebook: what blank means, how data text splits into lines, how numbers and amounts
 * are normalised, and how a typed text is judged for one ValueDescriptor. Judge first refuses
 * characters no document can hold. JudgeDocumentText then checks blankness, the character and line
 * limits and the form of the kind, and fills stored (the normalised text) and data (a JSON value
 * chosen by returnType). Each refusal is a Refusal built by Refuse, and English and Chinese turn
 * it into a message about a key or caption.
 */
#include "profile/value_rules.h"

#include "profile/code_tables.h"
#include "profile/data_judgement.h"
#include "profile/id_verify.h"
#include "profile/text_rules.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace qelm::rules {

// --- text ------------------------------------------------------------------------------------

bool IsBlankChar(char32_t c) {
  // Codes up to U+0020 and U+0085 count directly. Beyond them, the space, line and paragraph
  // separators and format characters count, for example U+00A0 (Zs) and U+200B (Cf).
  if (c <= 0x20 || c == 0x85) return true;
  switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
      return true;
    default:
      return false;
  }
}

namespace {

// The code point at i and its width in UTF-16 units.
char32_t CodeAt(QStringView text, qsizetype i, qsizetype& width) {
  width = 1;
  // A lone surrogate is returned as its own unit with width 1.
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    width = 2;
    return QChar::surrogateToUcs4(text[i], text[i + 1]);
  }
  return text[i].unicode();
}

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

}  // namespace

bool IsBlankText(QStringView text) {
  // CodeAt sets w before the step, so a pair advances by 2. Empty text counts as blank.
  for (qsizetype i = 0, w = 1; i < text.size(); i += w)
    if (!IsBlankChar(CodeAt(text, i, w))) return false;
  return true;
}

QString TrimBlankChars(QStringView text) {
  qsizetype begin = 0, end = text.size(), w = 1;
  while (begin < end && IsBlankChar(CodeAt(text, begin, w))) begin += w;
  while (end > begin) {
    qsizetype start = end - 1;
    // Steps back over a whole pair so that CodeAt reads it as one code point and not as a lone low
    // surrogate.
    if (start > begin && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate()) --start;
    if (!IsBlankChar(CodeAt(text, start, w))) break;
    end = start;
  }
  return text.mid(begin, end - begin).toString();
}

// CR LF counts as one break, and CR, LF, VT and FF each end a line. A final break adds no empty
// line, but inner empty lines stay: "a\n\nb\n" gives a, "" and b. Empty text gives no lines.
QStringList SplitDataLines(QStringView text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (!IsLineBreak(c)) continue;
    lines << text.mid(start, i - start).toString();
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start).toString();
  return lines;
}

qsizetype CharacterCount(const QStringList& lines) {
  qsizetype count = 0;
  // Line breaks do not count, and a character outside the BMP counts as two.
  for (const QString& line : lines) count += line.size();
  return count;
}

QString EscapeHtml(const QString& text) {
  QString out;
  out.reserve(text.size());
  // Only the four characters in the switch are replaced; everything else is copied as it is.
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'"':
        out += QLatin1String("&quot;");
        break;
      case u'&':
        out += QLatin1String("&amp;");
        break;
      case u'<':
        out += QLatin1String("&lt;");
        break;
      case u'>':
        out += QLatin1String("&gt;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString TextToJsonMarkup(const QString& text) {
  auto clean = [](const QString& t) { return EscapeHtml(ReplacePrivateUseChars(t)); };
  const QStringList lines = SplitDataLines(text);
  // Text of one line, or of none, becomes trimmed, escaped text with no paragraph tags, so "a\n"
  // gives "a".
  if (lines.size() < 2) return clean(TrimBlank(text));
  QString out;
  for (const QString& line : lines) {
    QString t = TrimBlank(line);
    // An empty line keeps its place as a paragraph holding one blank: "a\n\nb" gives <p>a</p><p>
    // </p><p>b</p>.
    if (t.isEmpty()) t = QStringLiteral(" ");
    out += QLatin1String("<p>") + clean(t) + QLatin1String("</p>");
  }
  return out;
}

// --- numbers ---------------------------------------------------------------------------------

std::optional<QString> NumberLiteral(QStringView text, bool negative, int decimals) {
  // Accepts digits with at most one point, only when decimals > 0, and a leading minus only when
  // negative is set. Leading zeros are dropped, and a fraction is padded to two digits but not
  // beyond decimals. A zero carries no sign. With (true, 2), " -007.5 " gives "-7.50", "-0.00"
  // gives "0.00", "1." gives "1.00", and ".5" or "1.234" give nothing.
  const QString t = TrimBlankChars(text);
  qsizetype i = 0;
  const bool minus = negative && t.startsWith(u'-');
  if (minus) ++i;
  QString whole, fraction;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    // A second point is not taken here and falls to the refusal below.
    if (c == u'.' && !point && decimals > 0) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      (point ? fraction : whole) += c;
    } else {
      return std::nullopt;
    }
  }
  if (whole.isEmpty() || fraction.size() > decimals) return std::nullopt;
  while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
  if (point)
    while (fraction.size() < 2 && fraction.size() < decimals) fraction += u'0';
  QString literal = whole + (point ? QStringLiteral(".") + fraction : QString());
  const bool zero =
      std::all_of(literal.begin(), literal.end(), [](QChar c) { return c == u'0' || c == u'.'; });
  if (minus && !zero) literal.prepend(u'-');
  return literal;
}

// Drops the trailing zeros of the fraction and a bare point: "7.50" gives "7.5", "12.00" gives
// "12" and "-0.0" gives "0". Text without a point is returned unchanged, zeros included.
QString GeneralNumberText(const QString& literal) {
  if (!literal.contains(u'.')) return literal;
  QString text = literal;
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString SumOfAmounts(const QStringList& amounts) {
  // Whole cents in a 128-bit integer keep the sum exact. Entries that NumberLiteral refuses are
  // skipped, so "1.5", "-0.25" and "x" give 150 - 25 = 125 cents, written "1.25".
  __int128 cents = 0;
  for (const QString& a : amounts) {
    const std::optional<QString> literal = NumberLiteral(a, true, 2);
    if (!literal) continue;
    const bool minus = literal->startsWith(u'-');
    QString digits = minus ? literal->mid(1) : *literal;
    const qsizetype point = digits.indexOf(u'.');
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (point >= 0) digits.truncate(point);
    fraction = fraction.leftJustified(2, u'0');
    __int128 n = 0;
    for (QChar c : digits + fraction) n = n * 10 + (c.unicode() - u'0');
    cents += minus ? -n : n;
  }
  const bool minus = cents < 0;
  if (minus) cents = -cents;
  QString digits;
  do {
    digits.prepend(QChar(u'0' + static_cast<int>(cents % 10)));
    cents /= 10;
  } while (cents > 0);
  // Padding to three digits leaves at least one whole digit: 5 cents give "005", then "0.05". An
  // empty list gives "0".
  digits = digits.rightJustified(3, u'0');
  QString whole = digits.left(digits.size() - 2);
  const QString text = GeneralNumberText(whole + u'.' + digits.right(2));
  return minus ? u'-' + text : text;
}

// --- values ----------------------------------------------------------------------------------

QString KindName(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return QStringLiteral("text");
    case Kind::WholeNumber:
      return QStringLiteral("whole number");
    case Kind::Year:
      return QStringLiteral("year");
    case Kind::Money:
      return QStringLiteral("amount");
    case Kind::Date:
      return QStringLiteral("date");
    case Kind::YesNo:
      return QStringLiteral("yes/no");
    case Kind::CodeText:
      return QStringLiteral("code-table text");
    case Kind::SubjectCategory:
      return QStringLiteral("subject category");
    case Kind::AwardLevel:
      return QStringLiteral("award level");
    case Kind::Computed:
      return QStringLiteral("computed");
  }
  return {};
}

const QStringList& AwardLevels() {
  static const QStringList levels = {QStringLiteral("同意评审结果"), QStringLiteral("一等奖"),
                                     QStringLiteral("二等奖")};
  return levels;
}

std::optional<int> DataCode(const QString& table, const QString& text) {
  const TJsonDB& db = CodeTablesInForce();
  // An empty code means the text is not in the table.
  const QString code = db.GetCodeFromName(table, text);
  if (code.isEmpty()) return std::nullopt;
  bool ok = false;
  const int n = code.toInt(&ok, 10);
  // A numeric code is returned as its value. A code that is not a number gives the text's 1-based
  // place in the list GetLstResult fills.
  if (ok) return n;
  // A code that is no number: its place in the table's code order.
  QStringList texts;
  db.GetLstResult(table, texts);
  const qsizetype place = texts.indexOf(text);
  if (place < 0) return std::nullopt;
  return static_cast<int>(place) + 1;
}

namespace {

bool IsIdentityKey(const QString& key) {
  return key.endsWith(QLatin1String("PersonIdentifier")) ||
         key.endsWith(QLatin1String("BasicInfoIdentifier"));
}

bool IsDate(const QString& text) {
  // The pattern requires zero-padded four, two and two digits. QDate then rejects impossible days
  // such as the 30th of February.
  static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  return form.match(text).hasMatch() &&
         QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The meaning of limit and actual depends on the problem: a limit and a count for the limit
// checks, and for Unstorable, limit holds the character's 1-based position.
Verdict Refuse(const ValueDescriptor& d, const QString& text, Problem problem, qsizetype limit = 0,
               qsizetype actual = 0) {
  Refusal r;
  r.problem = problem;
  r.key = d.key;
  r.value = text;
  r.limit = limit;
  r.actual = actual;
  r.table = d.codeTable;
  Verdict v;
  v.refusal = r;
  return v;
}

}  // namespace

Verdict Judge(const ValueDescriptor& d, const QString& text) {
  // Computed values skip this check so that they reach the Computed refusal below.
  if (const qsizetype bad = FindUnstorableChar(text); bad >= 0 && d.kind != Kind::Computed)
    return Refuse(d, text, Problem::Unstorable, bad + 1);
  return JudgeDocumentText(d, text);
}

Verdict JudgeDocumentText(const ValueDescriptor& d, const QString& text) {
  if (d.kind == Kind::Computed) return Refuse(d, text, Problem::Computed);
  Verdict v;
  // A blank value that is not required is accepted. Data is an empty string for returnType 0, zero
  // for 1 and 3, and false for 5; other return types leave data unset. stored stays unset.
  if (IsBlankText(text)) {
    if (d.required) return Refuse(d, text, Problem::Missing);
    v.blank = true;
    switch (d.returnType) {
      case 0:
        v.data = json::Value(QString());
        break;
      case 1:
        v.data = json::Value(0);
        break;
      case 3:
        v.data = json::Value(0);
        break;
      case 5:
        v.data = json::Value(false);
        break;
      default:
        break;
    }
    return v;
  }
  const QStringList lines = SplitDataLines(text);
  // Both limits are checked on the untrimmed text: characters are UTF-16 units without breaks,
  // lines come from SplitDataLines, and a limit of 0 turns its check off.
  if (const qsizetype count = CharacterCount(lines); d.charLimit > 0 && count > d.charLimit)
    return Refuse(d, text, Problem::TooManyChars, d.charLimit, count);
  if (d.lineLimit > 0 && lines.size() > d.lineLimit)
    return Refuse(d, text, Problem::TooManyLines, d.lineLimit, lines.size());
  const QString trimmed = TrimBlankChars(text);
  v.stored = text;
  switch (d.kind) {
    case Kind::WholeNumber:
    case Kind::Year: {
      const std::optional<QString> n = NumberLiteral(trimmed, false, 0);
      // A year must be exactly four characters after trimming, all digits. A year keeps its text,
      // so "0999" stays, while a whole number is stored without leading zeros, so "007" becomes
      // "7".
      if (d.kind == Kind::Year && !(trimmed.size() == 4 && n))
        return Refuse(d, text, Problem::NotYear);
      bool fits = false;
      const qlonglong value = n ? n->toLongLong(&fits) : 0;
      // A digit string too long for 64 bits fails toLongLong and is refused as no whole number.
      if (!n || !fits) return Refuse(d, text, Problem::NotWholeNumber);
      v.stored = d.kind == Kind::Year ? trimmed : *n;
      if (d.returnType == 1) v.data = json::Value(static_cast<std::int64_t>(value));
      return v;
    }
    case Kind::Money: {
      const std::optional<QString> n = NumberLiteral(trimmed, true, 2);
      if (!n) return Refuse(d, text, Problem::NotAmount);
      v.stored = *n;
      bool whole = false;
      const qlonglong value = n->toLongLong(&whole);
      // A normalised literal without a point becomes an Integer. A literal with a point, or one
      // too long for 64 bits, stays a NumberLiteral so that "12.50" is written back with both
      // decimals.
      v.data =
          whole ? json::Value(static_cast<std::int64_t>(value)) : json::Value::NumberLiteral(*n);
      return v;
    }
    case Kind::Date:
      if (!IsDate(trimmed)) return Refuse(d, text, Problem::NotDate);
      v.stored = trimmed;
      break;
    case Kind::YesNo:
      if (trimmed != QStringLiteral("是") && trimmed != QStringLiteral("否"))
        return Refuse(d, text, Problem::NotYesNo);
      v.stored = trimmed;
      // Data is always set here as a boolean, whatever returnType is.
      v.data = json::Value(trimmed == QStringLiteral("是"));
      return v;
    case Kind::CodeText: {
      const std::optional<int> code = DataCode(d.codeTable, trimmed);
      if (!code) return Refuse(d, text, Problem::UnknownCode);
      v.stored = trimmed;
      // The code becomes data only for returnType 6.
      if (d.returnType == 6) v.data = json::Value(*code);
      return v;
    }
    case Kind::AwardLevel:
      if (!AwardLevels().contains(trimmed)) return Refuse(d, text, Problem::NotAwardLevel);
      v.stored = trimmed;
      break;
    default:
      // Text kinds keep stored untrimmed. Keys that end in an identity suffix must also pass
      // IsValidIdentityNumber.
      if (IsIdentityKey(d.key) && !IsValidIdentityNumber(trimmed))
        return Refuse(d, text, Problem::InvalidIdNumber);
      break;
  }
  // Only dates, award levels and the default kinds reach this line, and only returnType 0 turns
  // them into paragraph markup.
  if (d.returnType == 0) v.data = json::Value(TextToJsonMarkup(v.stored));
  return v;
}

// --- messages --------------------------------------------------------------------------------

namespace {

QString Where(const Refusal& r) {
  // The entry number is appended straight to the key: key Name with entry 2 and a caption gives
  // "Name2 (caption)".
  QString name = r.entry > 0 ? r.key + QString::number(r.entry) : r.key;
  if (!r.caption.isEmpty()) name += QStringLiteral(" (%1)").arg(r.caption);
  return name;
}

// A user sees the value's caption; where none is known, the internal key
// would mean nothing to them, so the message speaks of what they typed.
QString WhereChinese(const Refusal& r) {
  if (r.caption.isEmpty())
    return r.entry > 0 ? QStringLiteral("第%1项填写的内容").arg(r.entry)
                       : QStringLiteral("您填写的内容");
  QString name = r.caption;
  if (r.entry > 0) name = QStringLiteral("第%1项的%2").arg(r.entry).arg(name);
  return QStringLiteral("“%1”").arg(name);
}

QString Hex(const QString& text, qsizetype position) {
  // The position counts from 1. A position outside the text gives an empty code.
  if (position < 1 || position > text.size()) return {};
  return QString::number(text[position - 1].unicode(), 16).toUpper().rightJustified(4, u'0');
}

}  // namespace

QString Refusal::English() const {
  const QString where = Where(*this);
  switch (problem) {
    case Problem::Missing:
      return QStringLiteral("%1 is required but blank").arg(where);
    case Problem::Unstorable:
      // For this problem limit holds the 1-based position of the character, so it fills both the
      // hex code and the position.
      return QStringLiteral("%1 holds U+%2 at character %3, which no document can hold")
          .arg(where, Hex(value, limit))
          .arg(limit);
    case Problem::TooManyChars:
      return QStringLiteral("%1 holds %2 characters, more than its limit of %3 characters")
          .arg(where)
          .arg(actual)
          .arg(limit);
    case Problem::TooManyLines:
      return QStringLiteral("%1 holds %2 lines, more than its limit of %3 lines")
          .arg(where)
          .arg(actual)
          .arg(limit);
    case Problem::NotWholeNumber:
      return QStringLiteral("%1: “%2” is no whole number (digits only)").arg(where, value);
    case Problem::NotYear:
      return QStringLiteral("%1: “%2” is no year (four digits)").arg(where, value);
    case Problem::NotAmount:
      return QStringLiteral(
                 "%1: “%2” is no amount (digits, at most one point and two decimals, a "
                 "leading - for a loss; no exponent, grouping or +)")
          .arg(where, value);
    case Problem::NotDate:
      return QStringLiteral("%1: “%2” is no date (yyyy-mm-dd)").arg(where, value);
    case Problem::NotYesNo:
      return QStringLiteral("%1: “%2” is neither 是 nor 否").arg(where, value);
    case Problem::UnknownCode:
      return QStringLiteral("%1: “%2” is not in the code table %3 (qelm codes %3 lists it)")
          .arg(where, value, table);
    case Problem::NotAwardLevel:
      return QStringLiteral("%1: “%2” is no award level (%3)")
          .arg(where, value, AwardLevels().join(QStringLiteral(", ")));
    case Problem::Computed:
      return QStringLiteral("%1 is a value the document computes: it cannot be written").arg(where);
    case Problem::NotText:
      return QStringLiteral("the value of %1 is not a text").arg(where);
    case Problem::UnknownKey:
      return QStringLiteral("%1 is not a key of the part at that entry (qelm keys lists them)")
          .arg(where);
    case Problem::Unreadable:
      return detail.isEmpty()
                 ? QStringLiteral("%1 cannot be read from the document").arg(where)
                 : QStringLiteral("%1 cannot be read from the document: %2").arg(where, detail);
    case Problem::InvalidIdNumber:
      return QStringLiteral(
                 "%1: “%2” is no valid identity number (15 or 18 characters, region, birth "
                 "date, check character)")
          .arg(where, value);
    case Problem::NoEntries:
      return QStringLiteral("%1 holds no entry").arg(where);
    case Problem::TooManyEntries:
      return QStringLiteral("%1: %2 entries, more than the %3 the part holds")
          .arg(where)
          .arg(actual)
          .arg(limit);
    case Problem::EntryAfterGap:
      return QStringLiteral("%1 is filled, but the row above it is empty").arg(where);
    case Problem::OverPages:
      return QStringLiteral("%1 takes %2 pages, more than its %3")
          .arg(where)
          .arg(actual)
          .arg(limit);
    case Problem::Unopenable:
      return QStringLiteral("the nomination cannot be opened");
  }
  return where;
}

QString Refusal::Chinese() const {
  // Only the UnknownCode message repeats the typed value. The OverPages message names no place,
  // and Unreadable leaves out detail.
  const QString where = WhereChinese(*this);
  switch (problem) {
    case Problem::Missing:
      return QStringLiteral("%1没有填写").arg(where);
    case Problem::Unstorable:
      return QStringLiteral("%1中第%2个字符（U+%3）无法保存到推荐书中，请删除后再保存")
          .arg(where)
          .arg(limit)
          .arg(Hex(value, limit));
    case Problem::TooManyChars:
      return QStringLiteral("%1填写了%2个字，超出%3个字的限制").arg(where).arg(actual).arg(limit);
    case Problem::TooManyLines:
      return QStringLiteral("%1填写了%2行，超出%3行的限制").arg(where).arg(actual).arg(limit);
    case Problem::NotWholeNumber:
      return QStringLiteral("%1应填写整数（只能是数字）").arg(where);
    case Problem::NotYear:
      return QStringLiteral("%1应填写四位数字的年份").arg(where);
    case Problem::NotAmount:
      return QStringLiteral("%1应填写金额（数字，最多两位小数，亏损前加“-”）").arg(where);
    case Problem::NotDate:
      return QStringLiteral("%1应填写日期（年-月-日）").arg(where);
    case Problem::NotYesNo:
      return QStringLiteral("%1只能填写“是”或“否”").arg(where);
    case Problem::UnknownCode:
      return QStringLiteral("%1的“%2”不在可选列表中，请从列表中选择").arg(where, value);
    case Problem::NotAwardLevel:
      return QStringLiteral("%1只能选择%2之一").arg(where, AwardLevels().join(u'、'));
    case Problem::Computed:
      return QStringLiteral("%1由推荐书自动生成，不能填写").arg(where);
    case Problem::NotText:
      return QStringLiteral("%1不是文字").arg(where);
    case Problem::UnknownKey:
      return QStringLiteral("%1不是这一部分的内容").arg(where);
    case Problem::Unreadable:
      return QStringLiteral("%1无法从推荐书中读出").arg(where);
    case Problem::InvalidIdNumber:
      return QStringLiteral("%1的身份证号码不正确").arg(where);
    case Problem::NoEntries:
      return QStringLiteral("%1一项也没有填写").arg(where);
    case Problem::TooManyEntries:
      return QStringLiteral("%1填写了%2项，最多只能填写%3项").arg(where).arg(actual).arg(limit);
    case Problem::EntryAfterGap:
      return QStringLiteral("%1之前有空行，请删除空行").arg(where);
    case Problem::OverPages:
      return QStringLiteral("内容占%1页，超过了%2页的限制").arg(actual).arg(limit);
    case Problem::Unopenable:
      return QStringLiteral("无法打开推荐书");
  }
  return where;
}

}  // namespace qelm::rules

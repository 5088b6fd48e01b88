#include "document/data_items.h"

#include "profile/text_rules.h"

#include <QStringList>

#include <cmath>

namespace qelm {

namespace {

// Lines as the text holds them: CR, LF or CR LF end a line, and so do a
// manual line break (U+000B) and a page or section break (U+000C): to the
// reader of the data each is a paragraph break. A final break starts no new
// line.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c != u'\r' && c != u'\n' && c != u'\v' && c != u'\f') continue;
    lines << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

QString Clean(const QString& text) { return EscapeHtml(ReplacePrivateUseChars(text)); }

}  // namespace

QString EscapeHtml(const QString& text) {
  QString out;
  out.reserve(text.size());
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
  const QStringList lines = SplitLines(text);
  if (lines.size() < 2) return Clean(TrimBlank(text));
  QString out;
  for (const QString& line : lines) {
    QString t = TrimBlank(line);
    if (t.isEmpty()) t = QStringLiteral(" ");
    out += QLatin1String("<p>") + Clean(t) + QLatin1String("</p>");
  }
  return out;
}

std::optional<int> CodeAsInteger(const QString& code) {
  bool ok = false;
  int n = TrimBlank(code).toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return n;
}

std::optional<json::Value> ToDataItem(const QString& value, int returnType) {
  switch (returnType) {
    case kReturnString:
      return json::Value(TextToJsonMarkup(value));
    case kReturnInt: {
      if (IsBlank(value)) return json::Value(0);
      bool ok = false;
      const qlonglong n = TrimBlank(value).toLongLong(&ok, 10);
      if (!ok)
        throw InvalidValue(QStringLiteral("“%1” is not a whole number").arg(value).toStdString());
      return json::Value(static_cast<std::int64_t>(n));
    }
    case kReturnFloat: {
      if (IsBlank(value)) return json::Value(0.0);
      bool ok = false;
      const double d = TrimBlank(value).toDouble(&ok);  // "." whatever the user's locale
      if (!ok || !std::isfinite(d))
        throw InvalidValue(QStringLiteral("“%1” is not a number").arg(value).toStdString());
      return json::Value(d);
    }
    case kReturnBool:
      return json::Value(value == QStringLiteral("是"));
    default:
      return std::nullopt;
  }
}

}  // namespace qelm

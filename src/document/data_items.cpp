#include "document/data_items.h"

#include "profile/text_rules.h"

#include <QRegularExpression>
#include <QStringList>

namespace qelm {

namespace {

// Lines as the text holds them: CR, LF or CR LF end a line, and a final line
// break starts no new line.
QStringList SplitLines(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(lineBreak);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString Clean(const QString& text) { return EscapeHtml(ReplacePrivateUseChars(text)); }

}  // namespace

QString EscapeHtml(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'"': out += QLatin1String("&quot;"); break;
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      default: out += c;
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
    case kReturnString: return json::Value(TextToJsonMarkup(value));
    case kReturnInt: return json::Value(CodeAsInteger(value).value_or(0));
    case kReturnFloat: {
      bool ok = false;
      double d = TrimBlank(value).toDouble(&ok);  // "." whatever the user's locale
      return json::Value(ok ? d : 0.0);
    }
    case kReturnBool: return json::Value(value == QStringLiteral("是"));
    default: return std::nullopt;
  }
}

}  // namespace qelm

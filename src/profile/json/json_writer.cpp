/*
 * Serialises a Value by recursive descent into one growing QString. Write dispatches on the type
 * and WriteString quotes text. The other scalars reuse Value::toString, so a number read as a
 * literal is printed exactly as it was given. An indent of 0 gives compact output, and a positive
 * indent puts each item on its own line. Empty arrays and objects print as [] and {} in both
 * forms.
 */
#include "profile/json/json_writer.h"

#include <QLocale>

#include <cmath>

namespace qelm::json {

namespace {

// Works on single UTF-16 units, so a surrogate pair passes through as its two units.
void WriteString(QString& out, const QString& s) {
  out += u'"';
  for (QChar c : s) {
    switch (c.unicode()) {
      case u'"':
        out += QLatin1String("\\\"");
        break;
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u'\b':
        out += QLatin1String("\\b");
        break;
      case u'\f':
        out += QLatin1String("\\f");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      case u'\r':
        out += QLatin1String("\\r");
        break;
      case u'\t':
        out += QLatin1String("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += u'"';
}

void Write(QString& out, const Value& v, int indent, int level) {
  const bool pretty = indent > 0;
  // Does nothing in compact mode. Otherwise it starts a line indented by lvl*indent blanks, so
  // level 2 with indent 2 gives four blanks.
  auto newline = [&](int lvl) {
    if (!pretty) return;
    out += u'\n';
    out += QString(lvl * indent, u' ');
  };
  switch (v.type()) {
    case Value::Type::String:
      WriteString(out, v.toString());
      return;
    case Value::Type::Array: {
      const auto& items = v.items();
      out += u'[';
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += u',';
        newline(level + 1);
        Write(out, items[i], indent, level + 1);
      }
      // The closing bracket gets its own line at the parent's depth only when there were items.
      if (!items.empty()) newline(level);
      out += u']';
      return;
    }
    case Value::Type::Object: {
      const auto& members = v.members();
      out += u'{';
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) out += u',';
        newline(level + 1);
        WriteString(out, members[i].name);
        out += pretty ? QLatin1String(": ") : QLatin1String(":");
        Write(out, members[i].value, indent, level + 1);
      }
      if (!members.empty()) newline(level);
      out += u'}';
      return;
    }
    case Value::Type::Null:
      out += QLatin1String("null");
      return;
    // Bool, Integer and Double land here, so each is written through toString.
    default:
      out += v.toString();
      return;
  }
}

}  // namespace

QString FormatNumber(double d) {
  if (!std::isfinite(d)) return QStringLiteral("0");
  // QString::number always uses "." as the separator, and the shortest precision is the shortest
  // text that reads back as the same double.
  return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString QuoteString(const QString& text) {
  QString out;
  WriteString(out, text);
  return out;
}

QString WriteCompact(const Value& value) {
  QString out;
  Write(out, value, 0, 0);
  return out;
}

QString WriteIndented(const Value& value) {
  QString out;
  Write(out, value, 2, 0);
  return out;
}

}  // namespace qelm::json

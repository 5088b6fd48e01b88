/*
 * A JSON reader that also accepts unquoted member names, trailing commas and a byte-order mark
 * wherever white space may stand. It keeps numbers that are not 64-bit integers as their literal
 * text. Reader walks the text once with a single position, recursing through ReadValue for objects
 * and arrays up to a fixed depth. It reports every error as a ParseError with the line and column
 * of that position. Parse is the plain entry. ParseKept keeps the latest parsed texts so that a
 * repeated profile is parsed once. MemberNamesInTextOrder runs the reader with a path to recover
 * one object's member names in the order the text gives them.
 */
#include "profile/json/json_reader.h"
#include "profile/json/member_order.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace qelm::json {

// what() carries the line, column and message together, while line_ and column_ keep the position
// apart for callers.
ParseError::ParseError(const QString& message, int line, int column)
    : std::runtime_error(QStringLiteral("JSON error at line %1, column %2: %3")
                             .arg(line)
                             .arg(column)
                             .arg(message)
                             .toStdString()),
      line_(line),
      column_(column) {}

namespace {

// Each object or array level adds one to the depth, so deeply nested text ends in a ParseError
// instead of exhausting the stack.
constexpr int kMaxDepth = 256;

class Reader {
 public:
  explicit Reader(QStringView text) : text_(text) {}

  // While reading, collects the member names of the object at `path`, in
  // the order the text gives them.
  void RecordMembersAt(const QStringList& path, QStringList* names) {
    // Only pointers are kept, so path and names must outlive the ReadDocument call that follows.
    wantedPath_ = &path;
    found_ = names;
  }

  Value ReadDocument() {
    SkipWhiteSpace();
    Value v = ReadValue(0);
    SkipWhiteSpace();
    // Anything but white space after the first value is an error, so two concatenated documents
    // are refused.
    if (pos_ < text_.size()) Fail(QStringLiteral("unexpected text after the value"));
    return v;
  }

 private:
  // Line and column are counted from the start only when a failure happens, so reading pays
  // nothing to track them. A tab or CR counts as one column.
  [[noreturn]] void Fail(const QString& message) const {
    int line = 1, column = 1;
    for (qsizetype i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == u'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ParseError(message, line, column);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  QChar Peek() const { return AtEnd() ? QChar() : text_[pos_]; }

  void SkipWhiteSpace() {
    while (!AtEnd()) {
      char16_t c = text_[pos_].unicode();
      // U+FEFF is skipped anywhere white space is allowed, not only at the start of the text.
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF) {
        ++pos_;
      } else {
        break;
      }
    }
  }

  void Expect(char16_t c) {
    if (Peek() != QChar(c)) Fail(QStringLiteral("expected '%1'").arg(QChar(c)));
    ++pos_;
  }

  Value ReadValue(int depth) {
    if (depth > kMaxDepth) Fail(QStringLiteral("nesting too deep"));
    if (AtEnd()) Fail(QStringLiteral("unexpected end of text"));
    char16_t c = Peek().unicode();
    switch (c) {
      case u'{':
        return ReadObject(depth);
      case u'[':
        return ReadArray(depth);
      case u'"':
        return Value(ReadString());
      default:
        break;
    }
    // A minus sign or a digit always goes to ReadNumber, which fails on malformed text such as
    // "-x".
    if (c == u'-' || (c >= u'0' && c <= u'9')) return ReadNumber();
    if (Match(u"true")) return Value(true);
    if (Match(u"false")) return Value(false);
    if (Match(u"null")) return Value();
    Fail(QStringLiteral("unexpected character '%1'").arg(QChar(c)));
  }

  bool Match(QStringView word) {
    // The word must not run on into a name character, so "nullx" or "true1" is not taken as a
    // literal and ends in the unexpected-character error.
    if (text_.mid(pos_, word.size()) != word) return false;
    qsizetype end = pos_ + word.size();
    if (end < text_.size() && IsNameChar(text_[end])) return false;
    pos_ = end;
    return true;
  }

  static bool IsNameChar(QChar c) {
    char16_t u = c.unicode();
    // Any non-ASCII character that is not white space counts as a name character, so unquoted
    // names may use non-Latin scripts.
    if (u > 0x7F) return !c.isSpace();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'$' || u == u'-' || u == u'.';
  }

  Value ReadObject(int depth) {
    Expect(u'{');
    // Collected as read and sorted once: inserting each member in its place
    // would take time growing with the square of their number.
    std::vector<Member> members;
    // Only the object whose path from the root equals the wanted path records its names; e.g. the
    // path ["TableList"] records the members directly inside TableList, not deeper ones. Arrays
    // add nothing to the path, so an object inside an array under that name matches too.
    const bool record = wantedPath_ && currentPath_ == *wantedPath_;
    SkipWhiteSpace();
    while (true) {
      if (Peek() == u'}') {
        ++pos_;
        return Value::ObjectOf(std::move(members));  // a later duplicate replaces the earlier
      }
      QString name = ReadName();
      SkipWhiteSpace();
      Expect(u':');
      SkipWhiteSpace();
      // A name repeated within the object is recorded only at its first position.
      if (record && !found_->contains(name)) found_->append(name);
      // The path is tracked only while recording is wanted. Each name pushed is popped after its
      // value, so currentPath_ always holds the names that lead to the value being read.
      if (wantedPath_) currentPath_.append(name);
      Value v = ReadValue(depth + 1);
      if (wantedPath_) currentPath_.removeLast();
      members.push_back(Member{0, std::move(name), std::move(v)});
      SkipWhiteSpace();
      if (Peek() == u',') {
        ++pos_;
        SkipWhiteSpace();
        continue;
      }
      if (Peek() != u'}') Fail(QStringLiteral("expected ',' or '}'"));
    }
  }

  QString ReadName() {
    // A quoted name follows the full string rules. An unquoted name is the longest run of name
    // characters and must not be empty.
    if (Peek() == u'"') return ReadString();
    qsizetype start = pos_;
    while (!AtEnd() && IsNameChar(text_[pos_])) ++pos_;
    if (pos_ == start) Fail(QStringLiteral("expected a member name"));
    return text_.mid(start, pos_ - start).toString();
  }

  Value ReadArray(int depth) {
    Expect(u'[');
    Value array = Value::MakeArray();
    SkipWhiteSpace();
    while (true) {
      // A ']' straight after a ',' also closes the array, so a trailing comma is accepted; objects
      // treat '}' the same way.
      if (Peek() == u']') {
        ++pos_;
        return array;
      }
      array.append(ReadValue(depth + 1));
      SkipWhiteSpace();
      if (Peek() == u',') {
        ++pos_;
        SkipWhiteSpace();
        continue;
      }
      if (Peek() != u']') Fail(QStringLiteral("expected ',' or ']'"));
    }
  }

  int HexDigit(char16_t c) const {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  }

  QString ReadString() {
    Expect(u'"');
    QString out;
    while (true) {
      // The characters up to the next quote or escape are taken in one piece;
      // a string without escapes is made at its exact size.
      const qsizetype start = pos_;
      while (!AtEnd() && text_[pos_] != u'"' && text_[pos_] != u'\\') ++pos_;
      if (AtEnd()) Fail(QStringLiteral("unterminated string"));
      const QStringView run = text_.sliced(start, pos_ - start);
      if (text_[pos_++] == u'"') {
        // A string without escapes never touches out. For example, "" gives a null QString, and
        // any other run is copied once.
        if (out.isEmpty()) return run.isEmpty() ? QString() : run.toString();
        out += run;
        // squeeze drops the extra capacity left by the appends.
        out.squeeze();
        return out;
      }
      out += run;
      if (AtEnd()) Fail(QStringLiteral("unterminated string"));
      char16_t e = text_[pos_++].unicode();
      switch (e) {
        case u'"':
          out += u'"';
          break;
        case u'\\':
          out += u'\\';
          break;
        case u'/':
          out += u'/';
          break;
        case u'b':
          out += u'\b';
          break;
        case u'f':
          out += u'\f';
          break;
        case u'n':
          out += u'\n';
          break;
        case u'r':
          out += u'\r';
          break;
        case u't':
          out += u'\t';
          break;
        case u'u': {
          if (pos_ + 4 > text_.size()) Fail(QStringLiteral("incomplete \\u escape"));
          int code = 0;
          for (int i = 0; i < 4; ++i) {
            int d = HexDigit(text_[pos_ + i].unicode());
            if (d < 0) Fail(QStringLiteral("invalid \\u escape"));
            code = code * 16 + d;
          }
          pos_ += 4;
          out += QChar(static_cast<char16_t>(code));
          break;
        }
        default:
          Fail(QStringLiteral("invalid escape '\\%1'").arg(QChar(e)));
      }
    }
  }

  Value ReadNumber() {
    qsizetype start = pos_;
    bool isDouble = false;
    if (Peek() == u'-') ++pos_;
    auto digits = [&] {
      qsizetype s = pos_;
      while (!AtEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9') ++pos_;
      return pos_ > s;
    };
    if (!digits()) Fail(QStringLiteral("invalid number"));
    if (Peek() == u'.') {
      ++pos_;
      isDouble = true;
      if (!digits()) Fail(QStringLiteral("invalid number"));
    }
    if (Peek() == u'e' || Peek() == u'E') {
      ++pos_;
      isDouble = true;
      if (Peek() == u'+' || Peek() == u'-') ++pos_;
      if (!digits()) Fail(QStringLiteral("invalid number"));
    }
    QString literal = text_.mid(start, pos_ - start).toString();
    bool ok = false;
    if (!isDouble) {
      // An integer literal that fits qint64 becomes an integer value: "12" gives 12, while
      // "99999999999999999999" fails toLongLong and falls through to be kept as a literal.
      qint64 n = literal.toLongLong(&ok);
      if (ok) return Value(static_cast<std::int64_t>(n));
    }
    literal.toDouble(&ok);
    if (!ok) Fail(QStringLiteral("number out of range"));
    return Value::NumberLiteral(literal);  // written back as it was read
  }

  QStringView text_;
  const QStringList* wantedPath_ = nullptr;
  QStringList currentPath_;
  QStringList* found_ = nullptr;
  qsizetype pos_ = 0;
};

}  // namespace

// Each call makes its own Reader, so parses share no state.
Value Parse(QStringView text) { return Reader(text).ReadDocument(); }

Value ParseKept(const QString& text) {
  // One slot per award type: a process that verifies nominations of every
  // type in turn parses each profile once.
  constexpr std::size_t kSlots = 8;
  static std::mutex lock;
  static std::deque<std::pair<QString, Value>> kept;  // the latest first
  std::lock_guard<std::mutex> guard(lock);
  auto same = [&](const auto& slot) {
    // The pointer comparison comes first, so an implicitly shared copy of the same string is found
    // without comparing its characters.
    return text.size() == slot.first.size() &&
           (text.constData() == slot.first.constData() || text == slot.first);
  };
  auto found = std::find_if(kept.begin(), kept.end(), same);
  if (found == kept.end()) {
    // Parse runs before the insert, so a ParseError leaves the cache unchanged. A new entry goes
    // in front, and once more than 8 are kept the least recently used is dropped.
    kept.emplace_front(text, Parse(text));
    if (kept.size() > kSlots) kept.pop_back();
    return kept.front().second;
  }
  // A hit is rotated to the front so the deque stays ordered from most to least recently used.
  if (found != kept.begin()) std::rotate(kept.begin(), found, found + 1);
  return kept.front().second;
}

// The names come from a full parse of the text. The parsed value is dropped, and a ParseError
// propagates just as it does from Parse.
QStringList MemberNamesInTextOrder(QStringView text, const QStringList& path) {
  QStringList names;
  Reader reader(text);
  reader.RecordMembersAt(path, &names);
  reader.ReadDocument();
  return names;
}

}  // namespace qelm::json

/*
 * Implements the value model: scalars sit inline in a variant, while arrays and objects sit behind
 * shared pointers that mutableObject and mutableArray copy only when a shared one is about to
 * change. Object members stay sorted in reader order, so find, set and remove each locate a name
 * by binary search through LowerBound, and ObjectOf sorts once and folds duplicates. The
 * conversions read any kind and report failure through ok instead of throwing, while operator[]
 * and the mutators throw TypeError. Containers print through the compact writer, and doubles
 * without a literal print through FormatNumber.
 */
#include "profile/json/json_value.h"

#include "profile/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelm::json {

// Unsigned arithmetic wraps modulo 2^32, and the empty name hashes to 0. Member order follows this
// value, so changing the formula reorders every object that is written out.
std::uint32_t ReaderHash(QStringView name) {
  std::uint32_t h = 0;
  for (QChar c : name) h = h * 129u + c.unicode() - 1640562687u;
  return h;
}

// Higher hashes come first. Equal hashes fall back to the names, so only identical names compare
// equal and the order is total.
bool ReaderOrderLess(std::uint32_t hashA, QStringView a, std::uint32_t hashB, QStringView b) {
  if (hashA != hashB) return hashA > hashB;
  return a.compare(b, Qt::CaseSensitive) < 0;  // ordinal, by UTF-16 code unit
}

namespace {

// A shared empty list lets members() and items() return a reference even when the value holds no
// container.
const std::vector<Member>& EmptyMembers() {
  static const std::vector<Member> empty;
  return empty;
}

const std::vector<Value>& EmptyItems() {
  static const std::vector<Value> empty;
  return empty;
}

// Position of name in a member list kept in reader order: the first member not before it.
std::vector<Member>::const_iterator LowerBound(const std::vector<Member>& members,
                                               std::uint32_t hash, QStringView name) {
  // The list must already be in reader order. The result is also the insertion point that keeps
  // that order.
  return std::lower_bound(
      members.begin(), members.end(), name,
      [hash](const Member& m, QStringView n) { return ReaderOrderLess(m.hash, m.name, hash, n); });
}

}  // namespace

Value Value::MakeObject() {
  Value v;
  v.data_ = std::make_shared<Object>();
  return v;
}

Value Value::ObjectOf(std::vector<Member> members) {
  // Hashes are always recomputed here, so any hash the caller put into a Member is ignored.
  for (Member& m : members) m.hash = ReaderHash(m.name);
  // Stable: members of one name stay in the order given, and the last of them is kept.
  std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
    return ReaderOrderLess(a.hash, a.name, b.hash, b.name);
  });
  Object kept;
  kept.reserve(members.size());
  // After the stable sort, equal names sit next to each other in their given order. Each later one
  // overwrites the kept value, so members a=1, b=2, a=3 end up as a=3 and b.
  for (Member& m : members) {
    if (!kept.empty() && kept.back().hash == m.hash && kept.back().name == m.name)
      kept.back().value = std::move(m.value);
    else
      kept.push_back(std::move(m));
  }
  Value v;
  v.data_ = std::make_shared<Object>(std::move(kept));
  return v;
}

Value Value::NumberLiteral(const QString& literal) {
  Value v;
  v.data_ = Decimal{literal.toDouble(), literal};
  return v;
}

Value Value::MakeArray() {
  Value v;
  v.data_ = std::make_shared<Array>();
  return v;
}

QString Value::toString() const {
  switch (type()) {
    case Type::Null:
      return {};
    case Type::Bool:
      return std::get<bool>(data_) ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Integer:
      return QString::number(std::get<std::int64_t>(data_));
    case Type::Double: {
      const Decimal& d = std::get<Decimal>(data_);
      // A double built from a C++ double has no literal and is formatted by FormatNumber, so
      // Value(0.1) prints as 0.1.
      return d.literal.isEmpty() ? FormatNumber(d.value) : d.literal;
    }
    case Type::String:
      return std::get<QString>(data_);
    case Type::Array:
    case Type::Object:
      return WriteCompact(*this);
  }
  return {};
}

std::int64_t Value::toInteger(bool* ok) const {
  if (ok) *ok = true;
  switch (type()) {
    case Type::Integer:
      return std::get<std::int64_t>(data_);
    case Type::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Double: {
      double d = std::get<Decimal>(data_).value;
      // These bounds lie just inside the int64 range, which keeps the cast defined. NaN,
      // infinities and larger magnitudes fall through to failure. Truncation goes toward zero, so
      // -2.7 gives -2.
      if (std::isfinite(d) && d > -9.2e18 && d < 9.2e18) return static_cast<std::int64_t>(d);
      break;
    }
    case Type::String: {
      bool converted = false;
      // Only base-10 integer text is accepted after trimming white space, so "12.0" fails.
      std::int64_t n = std::get<QString>(data_).trimmed().toLongLong(&converted, 10);
      if (converted) return n;
      break;
    }
    default:
      break;
  }
  if (ok) *ok = false;
  return 0;
}

double Value::toDouble(bool* ok) const {
  if (ok) *ok = true;
  switch (type()) {
    case Type::Integer:
      return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::Double:
      return std::get<Decimal>(data_).value;
    case Type::Bool:
      return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::String: {
      bool converted = false;
      double d = std::get<QString>(data_).trimmed().toDouble(&converted);  // C locale: "." only
      if (converted) return d;
      break;
    }
    default:
      break;
  }
  if (ok) *ok = false;
  return 0.0;
}

bool Value::toBool() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_);
    case Type::Integer:
      return std::get<std::int64_t>(data_) != 0;
    case Type::Double:
      return std::get<Decimal>(data_).value != 0.0;
    case Type::String:
      // Only the exact text true counts; "True" and "1" give false.
      return std::get<QString>(data_) == QLatin1String("true");
    default:
      return false;
  }
}

const Value* Value::find(QStringView name) const {
  if (!isObject()) return nullptr;
  const Object& members = *std::get<std::shared_ptr<Object>>(data_);
  // The hash is computed once and compared before the name, so a hit needs both the hash and the
  // name to be equal.
  std::uint32_t hash = ReaderHash(name);
  auto it = LowerBound(members, hash, name);
  if (it != members.end() && it->hash == hash && it->name == name) return &it->value;
  return nullptr;
}

Value& Value::set(const QString& name, Value value) {
  // This turns null into an empty object, throws on other kinds and unshares a shared list. It has
  // to run before the search, because an iterator into a list that is copied afterwards would be
  // stale.
  Object& members = mutableObject();
  std::uint32_t hash = ReaderHash(name);
  auto cit = LowerBound(members, hash, name);
  // Turns the const iterator into a mutable one through its index.
  auto it = members.begin() + (cit - members.cbegin());
  if (it != members.end() && it->hash == hash && it->name == name) {
    it->value = std::move(value);
    return it->value;
  }
  it = members.insert(it, Member{hash, name, std::move(value)});
  return it->value;
}

bool Value::remove(QStringView name) {
  // Checking first makes a missing name return false without copying a shared list. Only then is
  // the list unshared, and the bound is searched again in the copy.
  if (!isObject() || !find(name)) return false;
  Object& members = mutableObject();
  std::uint32_t hash = ReaderHash(name);
  auto cit = LowerBound(members, hash, name);
  members.erase(members.begin() + (cit - members.cbegin()));
  return true;
}

const std::vector<Member>& Value::members() const {
  if (!isObject()) return EmptyMembers();
  return *std::get<std::shared_ptr<Object>>(data_);
}

const Value* Value::at(QStringView dottedPath) const {
  const Value* v = this;
  qsizetype start = 0;
  while (v) {
    // Every dot splits the path: "a.b.c" finds a, then b inside it, then c. An empty path or an
    // empty segment, as in "a..b", looks up the empty name. A null result at any step ends the
    // walk.
    qsizetype dot = dottedPath.indexOf(u'.', start);
    QStringView segment = dottedPath.mid(start, dot < 0 ? -1 : dot - start);
    v = v->find(segment);
    if (dot < 0) return v;
    start = dot + 1;
  }
  return nullptr;
}

int Value::size() const {
  if (isArray()) return static_cast<int>(std::get<std::shared_ptr<Array>>(data_)->size());
  if (isObject()) return static_cast<int>(std::get<std::shared_ptr<Object>>(data_)->size());
  return 0;
}

const Value& Value::operator[](int index) const {
  const std::vector<Value>& list = items();
  // A non-array has size 0, so any index on it throws.
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw TypeError("JSON array index " + std::to_string(index) + " out of range");
  return list[static_cast<std::size_t>(index)];
}

void Value::append(Value value) { mutableArray().push_back(std::move(value)); }

const std::vector<Value>& Value::items() const {
  if (!isArray()) return EmptyItems();
  return *std::get<std::shared_ptr<Array>>(data_);
}

bool Value::operator==(const Value& other) const {
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Null:
      return true;
    case Type::Bool:
      return std::get<bool>(data_) == std::get<bool>(other.data_);
    case Type::Integer:
      return std::get<std::int64_t>(data_) == std::get<std::int64_t>(other.data_);
    case Type::Double:
      // Only the double is compared, so literals 12.50 and 12.5 are equal. An Integer 1 and a
      // Double 1.0 differ because their types differ.
      return std::get<Decimal>(data_).value == std::get<Decimal>(other.data_).value;
    case Type::String:
      return std::get<QString>(data_) == std::get<QString>(other.data_);
    case Type::Array:
      return items() == other.items();
    case Type::Object: {
      const Object& a = members();
      const Object& b = other.members();
      if (a.size() != b.size()) return false;
      // Both lists are in reader order, so comparing position by position is enough. The hashes
      // follow from the names and are not compared.
      for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
      return true;
    }
  }
  return false;
}

Value::Object& Value::mutableObject() {
  if (isNull()) data_ = std::make_shared<Object>();
  if (!isObject()) throw TypeError("not a JSON object");
  auto& ptr = std::get<std::shared_ptr<Object>>(data_);
  // A use count above 1 means another Value shares the list. Copying it first leaves that other
  // Value unchanged.
  if (ptr.use_count() > 1) ptr = std::make_shared<Object>(*ptr);  // copy on write
  return *ptr;
}

Value::Array& Value::mutableArray() {
  if (isNull()) data_ = std::make_shared<Array>();
  if (!isArray()) throw TypeError("not a JSON array");
  auto& ptr = std::get<std::shared_ptr<Array>>(data_);
  if (ptr.use_count() > 1) ptr = std::make_shared<Array>(*ptr);
  return *ptr;
}

}  // namespace qelm::json

// The JSON value model of the profiles, the code tables and the generated data.
//
// Objects keep their members in reader order: descending by the reader hash of
// the member name, members with equal hashes in ascending ordinal order of their
// names. Every walk over an object (iteration, the writers) sees that order.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace qelm::json {

// (hash * 129 + c - 1640562687) mod 2^32 over the UTF-16 code units of the name.
std::uint32_t ReaderHash(QStringView name);

// True when member a stands before member b in reader order.
bool ReaderOrderLess(std::uint32_t hashA, QStringView a, std::uint32_t hashB, QStringView b);

struct Member;

// A failed conversion or a lookup on a value of the wrong kind.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Value {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Array, Object };

  Value() = default;  // null
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : data_(i) {}
  Value(double d) : data_(Decimal{d, {}}) {}
  Value(const QString& s) : data_(s) {}
  Value(const char* utf8) : data_(QString::fromUtf8(utf8)) {}

  static Value MakeObject();
  static Value MakeArray();
  // An object of members in any order, put into reader order in one sort;
  // of members with the same name the later one stays. The hashes are filled in.
  static Value ObjectOf(std::vector<Member> members);
  // A number kept as its literal (a JSON number text such as 12.50 or
  // 9999999999999999.5): written back exactly as given, read as a double.
  static Value NumberLiteral(const QString& literal);

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Text of a value: a string as it is, a number as its decimal digits, a
  // boolean as true/false, null as the empty text, an object or array as
  // compact JSON.
  QString toString() const;
  // Integer of a value: a number (a double truncated), a boolean as 0/1, a
  // string by its decimal value. Sets *ok (when given) to false and returns 0
  // when there is none.
  std::int64_t toInteger(bool* ok = nullptr) const;
  double toDouble(bool* ok = nullptr) const;
  bool toBool() const;

  // Objects. Lookups on a non-object find nothing.
  const Value* find(QStringView name) const;
  // Adds or replaces a member; turns a null value into an object first.
  Value& set(const QString& name, Value value);
  bool remove(QStringView name);
  // Members in reader order (empty for a non-object).
  const std::vector<Member>& members() const;

  // Dotted path: each segment names an object member; a digit segment names a
  // member spelled with those digits, never an array index. Null when missing.
  const Value* at(QStringView dottedPath) const;

  // Arrays. Size 0 for a non-array.
  int size() const;
  const Value& operator[](int index) const;
  // Appends; turns a null value into an array first.
  void append(Value value);
  const std::vector<Value>& items() const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  using Object = std::vector<Member>;
  using Array = std::vector<Value>;
  Object& mutableObject();
  Array& mutableArray();

  // A double, and the literal it was read from or made of (empty: none).
  struct Decimal {
    double value;
    QString literal;
  };
  std::variant<std::monostate, bool, std::int64_t, Decimal, QString, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      data_;
};

struct Member {
  std::uint32_t hash = 0;
  QString name;
  Value value;
};

}  // namespace qelm::json

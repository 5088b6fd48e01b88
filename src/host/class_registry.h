// Objects created from qualified names built at run time
// ("uFrmAward.TFrmAward", "uWord_file.TFMJRecommendation",
// "uKVXPart.TKVXPartManager") and operations invoked by name.
//
// A factory is registered with the base class it creates and the arguments of
// its constructor; Create finds it by name and by that signature, so that a
// class with several constructors is chosen by its number and kind of
// parameters.
#pragma once

#include <QHash>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace qelm {

// A name the registry or an operation table does not know.
class UnknownNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ClassRegistry {
 public:
  // Factories take their arguments by value: Create<Base>(name, text, 3) finds
  // the factory registered for (QString, int) whatever the references.
  template <class Base, class... Args>
  using Factory = std::function<std::unique_ptr<Base>(std::decay_t<Args>...)>;

  template <class Base, class... Args>
  void Register(const QString& qualifiedName, Factory<Base, Args...> factory) {
    factories_[KeyOf<Base, Args...>(qualifiedName)] = std::move(factory);
  }

  // Registers the constructor Derived(Args...) as a factory of Base.
  template <class Base, class Derived, class... Args>
  void RegisterClass(const QString& qualifiedName) {
    Register<Base, Args...>(
        qualifiedName, Factory<Base, Args...>([](std::decay_t<Args>... args) {
          return std::unique_ptr<Base>(std::make_unique<Derived>(std::move(args)...));
        }));
  }

  template <class Base, class... Args>
  bool Contains(const QString& qualifiedName) const {
    return factories_.contains(KeyOf<Base, Args...>(qualifiedName));
  }
  bool ContainsName(const QString& qualifiedName) const;

  // Creates the object; throws UnknownNameError when no factory of that name
  // and signature is registered.
  template <class Base, class... Args>
  std::unique_ptr<Base> Create(const QString& qualifiedName, Args&&... args) const {
    auto it = factories_.find(KeyOf<Base, Args...>(qualifiedName));
    if (it == factories_.end())
      throw UnknownNameError("no class registered as " + qualifiedName.toStdString());
    return std::any_cast<const Factory<Base, Args...>&>(it.value())(std::forward<Args>(args)...);
  }

  void Clear() { factories_.clear(); }
  int size() const { return static_cast<int>(factories_.size()); }

 private:
  struct Key {
    QString name;
    std::type_index signature;
    bool operator==(const Key& o) const { return name == o.name && signature == o.signature; }
  };
  friend size_t qHash(const Key& k, size_t seed) {
    return qHashMulti(seed, k.name, k.signature.hash_code());
  }

  template <class Base, class... Args>
  static Key KeyOf(const QString& name) {
    return Key{name, std::type_index(typeid(Factory<Base, Args...>))};
  }

  QHash<Key, std::any> factories_;
};

// Operations of class T selected by their names, all of one signature.
template <class T, class Result, class... Args>
class OperationTable {
 public:
  using Operation = std::function<Result(T&, Args...)>;

  OperationTable(std::initializer_list<std::pair<const char*, Operation>> operations) {
    for (const auto& [name, op] : operations) operations_.insert(QString::fromLatin1(name), op);
  }

  bool Contains(const QString& name) const { return operations_.contains(name); }

  // Throws UnknownNameError when no operation has that name.
  Result Invoke(const QString& name, T& object, Args... args) const {
    auto it = operations_.find(name);
    if (it == operations_.end()) throw UnknownNameError("no operation named " + name.toStdString());
    return it.value()(object, std::forward<Args>(args)...);
  }

 private:
  QHash<QString, Operation> operations_;
};

}  // namespace qelm

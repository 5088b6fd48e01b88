/*
 * Checks two name-keyed lookups. A registry builds a derived object from its qualified name and
 * the argument types of one of its constructors. A table calls an operation on an object by the
 * operation's name. Square supplies both: a class with three constructors, and a text result to
 * compare.
 */
#include "host/class_registry.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual QString Describe() const = 0;
};

struct Square : Shape {
  Square() = default;
  explicit Square(int side) : side(side) {}
  Square(const QString& name, int side) : name(name), side(side) {}
  QString Describe() const override { return name + QString::number(side); }
  QString name = QStringLiteral("square");
  int side = 1;
};

TEST(ClassRegistry, CreatesByQualifiedNameAndConstructorSignature) {
  ClassRegistry registry;
  registry.RegisterClass<Shape, Square>(QStringLiteral("uShapes.TSquare"));
  // Registering the same name again with a (QString, int) signature adds a second constructor
  // rather than replacing the first, as the two Create calls below show.
  registry.RegisterClass<Shape, Square, QString, int>(QStringLiteral("uShapes.TSquare"));
  EXPECT_EQ(registry.Create<Shape>(QStringLiteral("uShapes.TSquare"))->Describe(),
            QStringLiteral("square1"));
  const QString name = QStringLiteral("s");
  EXPECT_EQ(registry.Create<Shape>(QStringLiteral("uShapes.TSquare"), name, 3)->Describe(),
            QStringLiteral("s3"));
  EXPECT_TRUE(registry.ContainsName(QStringLiteral("uShapes.TSquare")));
  // Names are exact; an unregistered signature is not found either.
  EXPECT_THROW(registry.Create<Shape>(QStringLiteral("ushapes.TSquare")), UnknownNameError);
  // Square has an int constructor, but only registered signatures are found, so this call throws
  // just as the miscased name does.
  EXPECT_THROW(registry.Create<Shape>(QStringLiteral("uShapes.TSquare"), 4), UnknownNameError);
}

TEST(OperationTable, InvokesByName) {
  // The template arguments give the object type, the result type and the type of the extra
  // argument that every operation takes.
  OperationTable<Square, QString, const QString&> table{
      {"GetNameResult", [](Square& s, const QString& suffix) { return s.name + suffix; }},
      {"GetSideResult", [](Square& s, const QString&) { return QString::number(s.side); }},
  };
  Square square(QStringLiteral("q"), 7);
  EXPECT_EQ(table.Invoke(QStringLiteral("GetNameResult"), square, QStringLiteral("!")),
            QStringLiteral("q!"));
  EXPECT_EQ(table.Invoke(QStringLiteral("GetSideResult"), square, QString()), QStringLiteral("7"));
  EXPECT_FALSE(table.Contains(QStringLiteral("GetFieldResult")));
  EXPECT_THROW(table.Invoke(QStringLiteral("GetFieldResult"), square, QString()), UnknownNameError);
}

}  // namespace
}  // namespace qelm

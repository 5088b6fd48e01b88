// Driving a form as a person does: the visible window of a name, its
// controls by object name, clicks, keys typed one by one (Chinese too), list
// entries chosen, dates picked. Shared by the dialog tests and the editor's
// tests that fill whole nominations.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qelm::testing {

// Values of a form's controls by control name.
using FormValues = std::vector<std::pair<const char*, QString>>;

// The visible top-level widget of that object name, or null.
template <class T = QWidget>
T* Window(const QString& objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == objectName && w->isVisible()) return qobject_cast<T*>(w);
  return nullptr;
}

template <class T = QWidget>
T* Control(QWidget* form, const char* name) {
  T* control = form->findChild<T*>(QLatin1String(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

inline void Click(QWidget* form, const char* button) {
  if (auto* b = Control<QAbstractButton>(form, button)) QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the text as typed key by key (Chinese too).
inline void Type(QWidget* field, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) memo->clear();
  field->setFocus();
  for (QChar ch : text) {
    if (ch == u'\n')
      QTest::keyClick(field, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Chooses the entry of that text as a click in the list does; an empty
// text chooses nothing.
inline void Choose(QComboBox* combo, const QString& text) {
  const int index = text.isEmpty() ? -1 : combo->findText(text);
  if (!text.isEmpty()) {
    EXPECT_GE(index, 0) << combo->objectName().toStdString() << ": " << text.toStdString();
  }
  combo->setCurrentIndex(index);
  if (index >= 0) Q_EMIT combo->activated(index);
}

// Values of the form's controls by control name, set as a person does:
// edits and memos typed, lists chosen from, dates ("yyyy-MM-dd") picked.
inline void FillForm(QWidget* form, const FormValues& values) {
  for (const auto& [name, value] : values) {
    QWidget* control = Control(form, name);
    if (auto* combo = qobject_cast<QComboBox*>(control))
      Choose(combo, value);
    else if (auto* date = qobject_cast<QDateEdit*>(control))
      date->setDate(QDate::fromString(value, Qt::ISODate));
    else if (control)
      Type(control, value);
  }
}

}  // namespace qelm::testing

// The layouts of the entry dialogs and their record editors carry every
// control that the profiles of the six award types bind to their parts: the
// value exchange finds a control by its name only, so a control renamed or
// left out of a .ui file would silently lose its value.
#include "dialog_fixture.h"
#include "dialogs/part_profile.h"
#include "nomination_fills.h"

#include <QSet>

namespace qelm::testing {
namespace {

// The names of a window's widgets, in lower case (the profiles' tables
// name controls without regard to case).
QSet<QString> WidgetNames(const QWidget* window) {
  QSet<QString> names;
  for (const QWidget* w : window->findChildren<QWidget*>()) names << w->objectName().toLower();
  return names;
}

class DialogLayoutsTest : public DialogFixture,
                          public ::testing::WithParamInterface<NominationFill> {};

TEST_P(DialogLayoutsTest, EveryControlTheProfileBindsIsInTheLayout) {
  UseAward(QLatin1String(GetParam().award));
  for (const DialogFill& d : GetParam().dialogs) {
    SCOPED_TRACE(d.window);
    CallMain(TagOf(d.part));
    auto* form = Window<QWidget>(QLatin1String(d.window));
    ASSERT_NE(form, nullptr);
    QSet<QString> names = WidgetNames(form);
    if (d.editor) {
      Click(form, "btnAdd");
      auto* editor = Window<QWidget>(QLatin1String(d.editor));
      ASSERT_NE(editor, nullptr);
      names += WidgetNames(editor);
      editor->close();
    }
    for (const QString& binding : PartProfile(Ctx().ProfileInfoStr, d.part).ControlMapping()) {
      const QString control = binding.section(u'=', 0, 0);
      EXPECT_TRUE(names.contains(control.toLower()))
          << d.part.toStdString() << ": " << control.toStdString();
    }
    form->close();
  }
}

INSTANTIATE_TEST_SUITE_P(, DialogLayoutsTest, ::testing::ValuesIn(EveryNomination()),
                         [](const ::testing::TestParamInfo<NominationFill>& info) {
                           return std::string(info.param.award);
                         });

}  // namespace
}  // namespace qelm::testing

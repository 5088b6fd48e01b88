// Whole nominations filled as a user fills them: every tag of the award type
// opens its dialog, each dialog is filled through its controls and written
// with its OK button; the form fields and check boxes of the document are set
// as the editor sets them, and the free-text pages (typed straight into the
// document) are written as `qelm write` writes them. Then the check passes
// every part, and the data file holds what was entered.
#include "dialog_fixture.h"
#include "dialogs/part_profile.h"
#include "host/profile_lookups.h"
#include "nomination_fills.h"
#include "profile/code_tables.h"
#include "submit/kvx_part.h"
#include "support/qt_printers.h"

#include <QFile>

namespace qelm::testing {
namespace {

const QString kPageText = QStringLiteral("第一段正文。\n第二段正文。");

class NominationThroughDialogsTest : public DialogFixture,
                                     public ::testing::WithParamInterface<NominationFill> {
 protected:
  // Sets the document's form fields and check boxes as the editor does, and
  // the free-text pages as `qelm write` does.
  void FillDocument(const NominationFill& n) {
    auto doc = CreateRecommendation(Ctx().AwardCode, path_, Ctx().ProfileInfoStr, 0);
    for (const auto& [name, text] : n.fields)
      doc->Document()->FormFields()->Item(QLatin1String(name))->SetResult(text);
    for (const QString& name : n.checkBoxes) doc->Document()->Control(name)->SetValue(true);
    doc->Release();
    for (const QString& part : n.pages) {
      PartList text;
      text.setValue(QStringLiteral("textPagesContent"), kPageText);
      WritePart(part, QStringLiteral("SingleTableFixedRows"), text);
    }
  }
  // The data file of the check; every part passes.
  json::Value Check() {
    TKVXPartManager manager(Ctx().ProfileInfoStr);
    const QString file = Ctx().WorkPath + Ctx().AwardCode + QStringLiteral(".json");
    EXPECT_EQ(manager.GenerateJsonFile(file), 0) << Ctx().HelpText.toStdString();
    EXPECT_EQ(Ctx().HelpText, QString());
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return *json::Parse(QString::fromUtf8(f.readAll().mid(3))).at(u"root");
  }

  static int ReturnType(const json::Value& detail) {
    return int(detail.find(u"ReturnType")->toInteger());
  }
  // What the data file holds for a value typed into a control: the code of a
  // coded value, the text otherwise (lines as paragraphs; a number compares
  // by value).
  static QString Expected(const json::Value& detail, const QString& entered) {
    if (ReturnType(detail) == 6)
      return TJsonDB().GetCodeFromName(detail.find(u"TableName")->toString(), entered);
    const QStringList lines = entered.split(u'\n');
    if (lines.size() == 1) return entered;
    return QStringLiteral("<p>") + lines.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>");
  }
  static void ExpectMember(const json::Value& data, const QString& key, const QString& expected,
                           const QString& where) {
    const json::Value* member = data.find(key);
    ASSERT_NE(member, nullptr) << where.toStdString() << " " << key.toStdString();
    if (member->isNumber()) {
      EXPECT_DOUBLE_EQ(member->toDouble(), expected.toDouble())
          << where.toStdString() << " " << key.toStdString() << " " << expected.toStdString();
    } else {
      EXPECT_EQ(member->toString(), expected) << where.toStdString() << " " << key.toStdString();
    }
  }
  // Every typed value of a record against its member of the data: a control
  // bound to a key that the part's data holds compares with the typed text,
  // unless the dialog stores it otherwise (`stored`).
  void ExpectEntry(const DialogFill& d, const json::Value& data, int entry,
                   const FormValues& typed) {
    const QString dataPart = d.dataPart.isEmpty() ? d.part : d.dataPart;
    const QString where = Ctx().AwardCode + u' ' + dataPart + u' ' + QString::number(entry);
    const PartProfile profile(Ctx().ProfileInfoStr, d.part);
    const json::Value partObject = PartObject(dataPart);
    const json::Value& details = *partObject.find(u"DetailInfo");
    QStringList checked;
    for (const Stored& s : d.stored) {
      if (s.entry != entry) continue;
      ExpectMember(data, QLatin1String(s.key), s.data, where);
      checked << QLatin1String(s.key);
    }
    for (const auto& [control, value] : typed) {
      const QString key = profile.ControlKey(QLatin1String(control));
      const json::Value* detail = details.find(key);
      if (!detail || ReturnType(*detail) == -1 || checked.contains(key)) continue;
      ExpectMember(data, key, Expected(*detail, value), where);
      checked << key;
    }
    EXPECT_FALSE(checked.isEmpty()) << where.toStdString() << ": nothing compared";
  }
};

TEST_P(NominationThroughDialogsTest, EveryPartPassesTheCheckWithWhatWasEntered) {
  const NominationFill& n = GetParam();
  UseAward(QLatin1String(n.award));
  QStringList opened;
  for (const DialogFill& d : n.dialogs) {
    SCOPED_TRACE(d.window);
    FillDialog(d, *ui_, [](int tag) { CallMain(tag); });
    if (HasFatalFailure()) return;
    opened << d.part;
  }
  for (int tag = 1;
       tag <= int(PartObject(QStringLiteral("FormsToShowIndex")).find(u"MaxIndex")->toInteger());
       ++tag)
    EXPECT_TRUE(opened.contains(GetProfilePartString(tag))) << "tag " << tag << " left out";
  FillDocument(n);

  const json::Value root = Check();
  for (const DialogFill& d : n.dialogs) {
    const json::Value& data = *root.at(d.dataPart.isEmpty() ? d.part : d.dataPart);
    if (d.records.empty()) {
      ExpectEntry(d, data, -1, d.form);
      continue;
    }
    ASSERT_EQ(data.size(), qsizetype(d.records.size())) << d.part.toStdString();
    for (size_t i = 0; i < d.records.size(); ++i) ExpectEntry(d, data[i], int(i), d.records[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(, NominationThroughDialogsTest, ::testing::ValuesIn(EveryNomination()),
                         [](const ::testing::TestParamInfo<NominationFill>& info) {
                           return std::string(info.param.award);
                         });

}  // namespace
}  // namespace qelm::testing

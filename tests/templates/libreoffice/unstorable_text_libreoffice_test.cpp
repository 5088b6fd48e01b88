// A value holding a character no XML document can hold (a pasted U+FFFF)
// that reaches the part engine past every entry point still leaves a
// nomination LibreOffice opens: the back end drops the character.
#include "addin/addin_main.h"
#include "document/part_form.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "support/libreoffice.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

TEST(UnstorableText, ANominationWrittenWithAPastedNoncharacterStillOpensInLibreOffice) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  const QString doc = dir.filePath(QStringLiteral("推荐书.docx"));
  CreateNomination(QStringLiteral("FMJ"), doc, QStringLiteral("2026"));
  // Sets up the context that Ctx().ProfileInfoStr is read from below, for this directory, file,
  // award and year.
  InitiaMain(dir.path(), QStringLiteral("推荐书.docx"), QStringLiteral("FMJ"), 2026);

  QFile fixture(QStringLiteral(QELM_SOURCE_DIR "/tests/fixtures/noncharacter-value.json"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  PartList values;
  const json::Value object = json::Parse(QString::fromUtf8(fixture.readAll()));
  // Every member of the fixture object is stored as a string value under its own name.
  for (const json::Member& m : object.members()) values.setValue(m.name, m.value.toString());
  // Guards the fixture: the U+FFFF must actually be in the value that goes to the save.
  ASSERT_TRUE(values.value(QStringLiteral("intellectualPropertyType1")).contains(QChar(0xFFFF)));

  const QString partName = QStringLiteral("intellectualProperty");
  // The form is built from the values and the intellectualProperty part model of the loaded
  // profile.
  PartListForm form(values, *rules::ModelOf(Ctx().ProfileInfoStr).Part(partName));
  auto recommendation = CreateRecommendation(QStringLiteral("FMJ"), doc, Ctx().ProfileInfoStr, 0);
  ASSERT_TRUE(recommendation->FResult);
  PartList list;
  // Runs the save operation named by the string, with an empty list, on the recommendation.
  SaveOperations().Invoke(QStringLiteral("SaveSingleTableUnFixedRowsInfoToWord"), *recommendation,
                          Ctx().ProfileInfoStr, list, partName, form,
                          RecommendationClassName(QStringLiteral("FMJ")), 0);
  recommendation->Release();
  word::RunningWord().Documents()->Open(doc)->Close();

  const libreoffice::RenderedPdf pdf = libreoffice::Render(doc, dir.filePath(QStringLiteral("lo")));
  // An empty error means LibreOffice opened and converted the nomination.
  ASSERT_EQ(pdf.error, QString());
  // The rendered text must contain this phrase as well, so the check covers the written table's
  // content and not only the opening.
  EXPECT_TRUE(pdf.text.contains(QStringLiteral("发明专利权"))) << pdf.text.left(2000).toStdString();
}

}  // namespace
}  // namespace qelm::templates

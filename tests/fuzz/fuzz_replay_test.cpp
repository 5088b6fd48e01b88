// Every kept input of the fuzz targets (fuzz/corpus/<target>/ and the inputs
// that once crashed, fuzz/regressions/<target>/) goes through its target as
// the libFuzzer program runs it, so a fault found once cannot come back
// unnoticed in a build without clang; so do the inputs scripts/fuzz makes
// from the built-in templates. A target fails by crashing, by a sanitizer
// finding or by an exception other than its refusals.
#include "fuzz/targets/fuzz_targets.h"
#include "templates/builtin_templates.h"
#include "word/docx/package.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Inputs = std::vector<std::pair<QString, QByteArray>>;  // name, bytes

struct Target {
  const char* name;  // its folder under fuzz/corpus and fuzz/regressions
  int (*run)(const std::uint8_t*, std::size_t);
  Inputs (*builtInputs)();
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

void AddFilesIn(const QString& folder, Inputs& inputs) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
      ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    inputs.emplace_back(file.fileName(), file.readAll());
  }
}

Inputs NoBuiltInputs() { return {}; }

// The templates as files.
Inputs TemplateFiles() {
  Inputs inputs;
  for (const QString& award : qelm::templates::BuiltinAwards())
    inputs.emplace_back(award, qelm::templates::BuiltinTemplate(award));
  return inputs;
}

// The award's index and the main text of its template.
Inputs TemplateMainTexts() {
  Inputs inputs;
  const QStringList awards = qelm::templates::BuiltinAwards();
  for (qsizetype i = 0; i < awards.size(); ++i) {
    const auto package =
        qelm::word::docx::Package::FromBytes(qelm::templates::BuiltinTemplate(awards[i]));
    inputs.emplace_back(awards[i], char(i) + package.Entry(QStringLiteral("word/document.xml")));
  }
  return inputs;
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, KeptInputsAreReadOrRefused) {
  const Target& target = GetParam();
  const QString root = QStringLiteral(QELM_SOURCE_DIR "/fuzz/");
  Inputs inputs;
  AddFilesIn(root + QStringLiteral("corpus/") + QLatin1String(target.name), inputs);
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << target.name;
  AddFilesIn(root + QStringLiteral("regressions/") + QLatin1String(target.name), inputs);
  for (auto& input : target.builtInputs()) inputs.push_back(std::move(input));
  for (const auto& [name, bytes] : inputs) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         std::size_t(bytes.size())),
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzReplay,
    testing::Values(Target{"json_reader", qelm::fuzz::ReadJson, NoBuiltInputs},
                    Target{"docx_loader", qelm::fuzz::LoadDocx, TemplateFiles},
                    Target{"part_reader", qelm::fuzz::ReadParts, TemplateMainTexts},
                    Target{"submission_package", qelm::fuzz::DecodeSubmission, NoBuiltInputs}),
    [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace

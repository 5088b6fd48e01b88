#include "templates/builtin_templates.h"

#include "files/new_file.h"
#include "templates/embedded_templates.h"
#include "word/application.h"
#include "word/docx/package.h"
#include "word/protection/document_protection.h"
#include "word/write_lock.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <stdexcept>

namespace qelm::templates {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The template without its form-field protection, so that the nomination is
// protected anew with the protection password in force now, whatever the
// setting was when the template was built.
word::docx::Package WithoutProtection(const QByteArray& bytes, const QString& path) {
  word::docx::Package package = word::docx::Package::FromBytes(bytes, path);
  const QString settings = QStringLiteral("word/settings.xml");
  const QByteArray xml = package.Entry(settings);
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_full))
    Fail(QStringLiteral("the template's settings are unreadable"));
  doc.document_element().remove_child("w:documentProtection");
  struct Writer : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
      out.append(static_cast<const char*>(data), qsizetype(size));
    }
  } writer;
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  package.Put(settings, writer.out);
  return package;
}

// The title page's caption of the award year, "（20    年度）" in the template,
// shows the year: "（2026年度）". The caption stands before the first table, where
// the text's characters and the positions agree.
void ShowAwardYear(word::Document& doc, const QString& awardYear) {
  const QString year = awardYear.trimmed();
  const QString blank = QStringLiteral("20    ");
  const QString caption = QStringLiteral("（") + blank + QStringLiteral("年度）");
  if (year.isEmpty()) return;
  const int at = doc.Content()->Text().indexOf(caption);
  if (at < 0) return;
  doc.Range(at + 1, at + 1 + int(blank.size()))->SetText(year);
}

}  // namespace

QStringList BuiltinAwards() {
  QStringList awards;
  for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
    awards << QString::fromLatin1(kEmbeddedTemplates[i].award);
  return awards;
}

QByteArray BuiltinTemplate(const QString& award) {
  for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i) {
    const EmbeddedTemplate& t = kEmbeddedTemplates[i];
    if (award == QLatin1String(t.award))
      return QByteArray::fromRawData(reinterpret_cast<const char*>(t.data), qsizetype(t.size));
  }
  return QByteArray();
}

QString NominationFileName() { return QStringLiteral("推荐书.docx"); }

void CreateNomination(const QString& award, const QString& path, const QString& awardYear) {
  const QByteArray package = BuiltinTemplate(award);
  if (package.isEmpty())
    Fail(QStringLiteral("no nomination template for \"%1\" (%2)")
             .arg(award, BuiltinAwards().join(QStringLiteral(", "))));
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath()))
    Fail(QStringLiteral("cannot create the folder %1").arg(target.absolutePath()));

  // Made whole beside its place and then given its name, never over a file
  // that appeared meanwhile: complete or not there. One maker at a time.
  const word::WriteLock lock(target.absoluteFilePath());
  if (QFileInfo::exists(target.absoluteFilePath()))
    Fail(QStringLiteral("%1 exists already; it is left as it is").arg(target.filePath()));
  files::NewFile file(target.absoluteFilePath());
  WithoutProtection(package, target.filePath()).WriteAtomically(file.copy());
  word::DocumentPtr doc = word::RunningWord().Documents()->Open(file.copy());
  try {
    doc->Variables()->Item(QStringLiteral("AwardYear"))->SetValue(awardYear);
    ShowAwardYear(*doc, awardYear);
    word::DocumentProtection(doc).SetFormFieldProtection(1);
    doc->Save();
  } catch (...) {
    doc->Close();
    throw;
  }
  doc->Close();
  file.Place();
}

}  // namespace qelm::templates

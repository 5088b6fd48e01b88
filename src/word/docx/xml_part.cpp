#include "word/docx/xml_part.h"

#include "word/automation_error.h"


namespace qelm::word::docx {

namespace {
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

struct ByteWriter : pugi::xml_writer {
  QByteArray out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};
}  // namespace

XmlPart::XmlPart(QString name, const QByteArray& bytes) : name_(std::move(name)), original_(bytes) {
  pugi::xml_parse_result result = doc_.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions);
  if (!result || !doc_.document_element())
    throw AutomationError(QStringLiteral("the part %1 is not well-formed XML (%2)").arg(name_, QString::fromUtf8(result.description())));
}

QByteArray XmlPart::Bytes() const {
  if (!dirty_) return original_;
  ByteWriter writer;
  for (pugi::xml_node child : doc_.children()) {
    if (child == retired_) continue;
    child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  }
  // A carriage return in text would be read back as a line feed: write it as
  // a character reference (raw output puts none between markup).
  writer.out.replace("\r", "&#13;");
  return writer.out;
}

void XmlPart::Retire(pugi::xml_node node) {
  if (!retired_) retired_ = doc_.append_child("qelm-retired");
  retired_.append_move(node);
  dirty_ = true;
}

bool XmlPart::IsLive(pugi::xml_node node) const {
  if (!node) return false;
  pugi::xml_node root = doc_.document_element();
  for (pugi::xml_node n = node; n; n = n.parent())
    if (n == root) return true;
  return false;
}

}  // namespace qelm::word::docx

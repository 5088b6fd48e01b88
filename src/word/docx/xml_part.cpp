#include "word/docx/xml_part.h"

#include "word/automation_error.h"

namespace qelm::word::docx {

namespace {
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Drops from UTF-8 XML what no XML document may contain and the parser let in
// from a damaged part (a character reference to U+FFFF, a raw surrogate):
// U+FFFE and U+FFFF (EF BF BE/BF) and surrogates (ED A0..BF xx). Controls are
// left out by the writer's format_skip_control_chars already.
void DropNonXmlSequences(QByteArray& bytes) {
  unsigned char* const data = reinterpret_cast<unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  qsizetype out = 0;
  for (qsizetype i = 0; i < size;) {
    if (i + 2 < size &&
        ((data[i] == 0xEF && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF)) ||
         (data[i] == 0xED && data[i + 1] >= 0xA0 && data[i + 1] <= 0xBF))) {
      i += 3;
      continue;
    }
    data[out++] = data[i++];
  }
  bytes.truncate(out);
}

// The offset of a NUL in the XML (a raw zero byte, or a character reference
// &#0; / &#x0;), which no XML document may hold and which would cut the text
// it stands in; -1 when there is none.
qsizetype FindNul(const QByteArray& bytes) {
  const bool utf16 =
      bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0' || bytes.startsWith("\xFF\xFE") ||
                            bytes.startsWith("\xFE\xFF"));
  if (utf16) return -1;  // zero bytes are half a character there; the parser reads it
  if (const qsizetype raw = bytes.indexOf('\0'); raw >= 0) return raw;
  for (qsizetype at = bytes.indexOf("&#"); at >= 0; at = bytes.indexOf("&#", at + 2)) {
    qsizetype i = at + 2;
    const bool hex = i < bytes.size() && (bytes[i] == 'x' || bytes[i] == 'X');
    if (hex) ++i;
    const qsizetype digits = i;
    while (i < bytes.size() && bytes[i] == '0') ++i;
    if (i > digits && i < bytes.size() && bytes[i] == ';') return at;
  }
  return -1;
}

// Stops at the first element nested deeper than the back end follows.
struct DepthCheck : pugi::xml_tree_walker {
  bool for_each(pugi::xml_node&) override { return depth() < XmlPart::kMaxDepth; }
};

struct ByteWriter : pugi::xml_writer {
  QByteArray out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), qsizetype(size));
  }
};
}  // namespace

XmlPart::XmlPart(QString name, QByteArray bytes) : name_(std::move(name)), text_(std::move(bytes)) {
  // Refused rather than cut short: the text after a NUL would be lost unseen.
  if (const qsizetype nul = FindNul(text_); nul >= 0)
    throw DamagedPart(QStringLiteral("the part %1 holds a NUL character at byte %2, which no "
                                     "document may hold")
                          .arg(name_)
                          .arg(nul));
  // Parsed in place: the tree's names and texts point into text_, which is
  // changed by the parse (entities resolved) and never written to again.
  pugi::xml_parse_result result =
      doc_.load_buffer_inplace(text_.data(), size_t(text_.size()), kParseOptions);
  if (!result || !doc_.document_element())
    throw DamagedPart(QStringLiteral("the part %1 is not well-formed XML (%2)")
                          .arg(name_, QString::fromUtf8(result.description())));
  DepthCheck depth;
  if (!doc_.traverse(depth))
    throw DamagedPart(QStringLiteral("the part %1 nests its elements more than %2 deep")
                          .arg(name_)
                          .arg(kMaxDepth),
                      kMaxDepth);
}

namespace {
QByteArray Serialize(const pugi::xml_document& doc, pugi::xml_node skip) {
  ByteWriter writer;
  for (pugi::xml_node child : doc.children()) {
    if (child == skip) continue;
    child.print(writer, "", pugi::format_raw | pugi::format_skip_control_chars,
                pugi::encoding_utf8);
  }
  DropNonXmlSequences(writer.out);
  // A carriage return in text would be read back as a line feed: write it as
  // a character reference (raw output puts none between markup).
  if (writer.out.contains('\r')) writer.out.replace("\r", "&#13;");
  return writer.out;
}
}  // namespace

QByteArray XmlPart::Bytes() const { return Serialize(doc_, retired_); }

bool XmlPart::ContentDiffers(const QByteArray& bytes, const QByteArray& saved) {
  if (!dirty_ || bytes == saved) return false;
  if (!savedCanonicalKnown_) {
    pugi::xml_document tree;
    if (tree.load_buffer(saved.constData(), size_t(saved.size()), kParseOptions))
      savedCanonical_ = Serialize(tree, pugi::xml_node());
    savedCanonicalKnown_ = true;
  }
  return bytes != savedCanonical_;
}

void XmlPart::MarkSaved(const QByteArray& bytes) {
  savedCanonical_ = bytes;
  savedCanonicalKnown_ = true;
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

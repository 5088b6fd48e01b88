/*
 * Converts between GBK bytes and Qt strings through iconv, using a UTF-16LE byte buffer on the Qt
 * side. Each call opens its own conversion descriptor, so calls share no state. When iconv stops
 * at input it cannot convert, the caller adds a replacement (U+FFFD when decoding, '?' when
 * encoding), steps past the bad input and resumes, so all of the input is converted.
 */
#include "profile/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace qelm {

namespace {

// One iconv conversion descriptor for the duration of one call.
class Converter {
 public:
  // iconv_open signals failure with (iconv_t)-1, not null. Throwing here means the destructor
  // never closes an invalid descriptor.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("the system cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; stops at an invalid or incomplete sequence and
  // returns how many input bytes were consumed.
  std::size_t Convert(const char* in, std::size_t inLength, QByteArray& out) {
    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inLength;
    char buffer[4096];
    // When the stack buffer fills, iconv fails with E2BIG. The bytes written so far are appended
    // and the loop goes round with a fresh buffer. Any other error ends the call.
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    // inLeft stops at the start of the sequence iconv refused, so the count tells the caller
    // exactly where the bad input begins.
    return inLength - inLeft;
  }

 private:
  iconv_t cd_;
};

}  // namespace

QString FromGbk(const QByteArray& bytes) {
  Converter converter("UTF-16LE", "GBK");
  QByteArray utf16;
  std::size_t pos = 0;
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  while (pos < size) {
    pos += converter.Convert(bytes.constData() + pos, size - pos, utf16);
    // One byte is replaced and skipped per stop. For 5 input bytes where the third starts an
    // invalid sequence, Convert consumes 2, U+FFFD is appended, pos becomes 3 and conversion
    // resumes there.
    if (pos < size) {
      const char16_t replacement = 0xFFFD;
      utf16.append(reinterpret_cast<const char*>(&replacement), 2);
      ++pos;
    }
  }
  return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

QString FromGbk(const char* bytes) { return bytes ? FromGbk(QByteArray(bytes)) : QString(); }

QByteArray ToGbk(const QString& text, bool* lossless) {
  // The flag is set true first and is only ever cleared afterwards.
  if (lossless) *lossless = true;
  Converter converter("GBK", "UTF-16LE");
  QByteArray out;
  const char* data = reinterpret_cast<const char*>(text.constData());
  // This is the input length in bytes, two per UTF-16 code unit.
  const std::size_t size = static_cast<std::size_t>(text.size()) * 2;
  std::size_t pos = 0;
  while (pos < size) {
    pos += converter.Convert(data + pos, size - pos, out);
    if (pos < size) {
      out.append('?');
      if (lossless) *lossless = false;
      // Skip the whole character: two code units for a surrogate pair.
      QChar c = text[static_cast<qsizetype>(pos / 2)];
      pos += (c.isHighSurrogate() && pos + 4 <= size) ? 4 : 2;
    }
  }
  return out;
}

}  // namespace qelm

// Conversion between UTF-16 text and GBK (code page 936), the 8-bit encoding of
// the exported entry points and of the built-in resources.
#pragma once

#include <QByteArray>
#include <QString>

namespace qelm {

// Decodes GBK bytes. A byte sequence that is not GBK becomes U+FFFD.
QString FromGbk(const QByteArray& bytes);
QString FromGbk(const char* bytes);  // null gives the empty text

// Encodes as GBK. A character that GBK cannot represent becomes '?', the code
// page's default character. *lossless (when given) tells whether none was replaced.
QByteArray ToGbk(const QString& text, bool* lossless = nullptr);

}  // namespace qelm

// Texts of the system's string resources that the dialogs show.
#pragma once

#include <QString>

namespace qelm {

// Resource string 65026: the extra information of the character-limit box,
// three paragraphs separated by LF CR.
inline QString ResourceString65026() {
  return QStringLiteral(
      "对不起，尊敬的用户，出现现在这个提示可能如下原因：\n\r"
      "一、系统在计数时是按照字符数来计算，不仅包括汉字、字母，还包括标点、空格等字符，您是否已经将"
      "这些计算在内？\n\r"
      "二、假如您是先在别的编辑器（如word）上填好再拷贝到本系统中来，或者您是直接从其他来源（如PDF"
      "）拷贝到本系统中来，"
      "那么这些拷贝的文字中可能会包含一些空白字符，这些虽然看不到，但是仍旧在计算范围之内。推荐您先"
      "用word的字数统计工具统计一遍，"
      "当其中显示的\"字符数（计空格）\"这一项的结果未超出字数限制时，再拷贝到填报系统中");
}

}  // namespace qelm

// Word's enumeration values, as the callers of the object model pass them.
#pragma once

namespace qelm::word {

// Document.ProtectionType and Document.Protect(type, ...)
enum WdProtectionType : int {
  wdNoProtection = -1,
  wdAllowOnlyFormFields = 2,
  wdAllowOnlyReading = 3,
};

// Range.Information(type)
enum WdInformation : int {
  wdActiveEndPageNumber = 3,
  wdNumberOfPagesInDocument = 4,
};

// Selection.GoTo(what, which, count, name)
enum WdGoToItem : int { wdGoToPage = 1 };
enum WdGoToDirection : int {
  wdGoToAbsolute = 1,
  wdGoToNext = 2,
};

// Selection.MoveRight(unit)
enum WdUnits : int {
  wdCharacter = 1,
  wdCell = 12,
};

// Document's active pane: View.SeekView
enum WdSeekView : int {
  wdSeekMainDocument = 0,
  wdSeekCurrentPageFooter = 10,
};

// Section.Footers.Item(index)
enum WdHeaderFooterIndex : int {
  wdHeaderFooterPrimary = 1,
  wdHeaderFooterFirstPage = 2,
  wdHeaderFooterEvenPages = 3,
};

// ParagraphFormat.Alignment
enum WdParagraphAlignment : int {
  wdAlignParagraphLeft = 0,
  wdAlignParagraphCenter = 1,
  wdAlignParagraphRight = 2,
  wdAlignParagraphJustify = 3,
};

// FormField.Type
enum WdFieldType : int {
  wdFieldFormTextInput = 70,
  wdFieldFormCheckBox = 71,
};

// Special characters of a story's text as Range.Text shows them.
inline constexpr char16_t kParagraphMark = u'\r';
inline constexpr char16_t kCellEndMark = u'\a';  // Text shows a cell or row end as "\r\a"
inline constexpr char16_t kLineBreak = u'\v';
inline constexpr char16_t kPageBreak = u'\f';  // also a section break

}  // namespace qelm::word

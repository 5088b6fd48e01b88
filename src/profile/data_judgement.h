// The office's judgement of a submitted data file, by the same rulebook the
// nominator's check used to write it (value_rules.h): nothing is copied
// between the two sides.
//
// Entry point for the office: JudgePartData(model, part, data) takes the
// award type's model (ModelOf(profile text), or ModelOf(LoadProfileText(code))
// in the host layer), the part's name as the data file's "root" names it, and
// the part's value as read from the file (json::Parse keeps each number's
// literal, so 16-digit amounts are judged with all their digits). It answers
// every reason the part is not valid data; none when it is.
#pragma once

#include "profile/award_model.h"

#include <vector>

namespace qelm::rules {

std::vector<Refusal> JudgePartData(const AwardModel& model, const QString& partName,
                                   const json::Value& data);

// Judge (value_rules.h) for a text read from a document or a data file,
// whose text carries the marks of pictures and special hyphens as control
// characters: those stay, every other rule holds.
Verdict JudgeDocumentText(const ValueDescriptor& descriptor, const QString& text);

// The text a data string stands for: "<p>" paragraphs as lines, the four
// HTML entities the data writes as their characters.
QString MarkupToText(const QString& markup);

}  // namespace qelm::rules

#pragma once

#include "TopicMastery.h"

#include <DataFolder.h>
#include <Exam32Bank.h>
#include <Language.h>

#include <vector>

// The topics a learner's mastery is shown by: the learning sections of the classic bank
// (category B, as the section menu lists them, each with the questions of its set file), and
// the two kinds of question of today's form's bank.
namespace HistoryTopics {

// A section whose set file cannot be read has no questions; a missing list gives none.
std::vector<Topic> ClassicSections(const DataFolder &data, Language language = Language::Polish);
// "Pytania podstawowe" and "Pytania specjalistyczne" of the bank, category B.
std::vector<Topic> Exam32Kinds(const Exam32Bank &bank);

} // namespace HistoryTopics

#pragma once

// Which of the languages (1 Polish, 2 English, 3 German) the installation carries data for.
// Polish always; another language when its question bank is built into the program.
namespace LanguageData {

bool IsAvailable(int language);

} // namespace LanguageData

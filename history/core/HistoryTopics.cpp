#include "HistoryTopics.h"

#include <AnswerLog.h>
#include <Category.h>
#include <DataFiles.h>
#include <SectionList.h>

namespace HistoryTopics {

std::vector<Topic> ClassicSections(const DataFolder &data, Language language)
{
    const SectionList sections = SectionList::ReadFile(data.SectionListFile(language), Category::B().Code());
    std::vector<Topic> topics;
    for (const SectionList::Section &section : sections.Rows()) {
        Topic topic;
        topic.name = section.caption.isEmpty() ? QStringLiteral("Dział %1").arg(section.number) : section.caption;
        if (!section.fileName.isEmpty()) {
            const std::optional<QStringList> keys = DataFiles::ReadLines(data.LearnSetFile(section.fileName));
            for (const QString &key : keys.value_or(QStringList())) {
                bool isNumber = false;
                const int number = key.trimmed().toInt(&isNumber);
                if (isNumber)
                    topic.questions.push_back({AnswerLog::Classic, number});
            }
        }
        topics.push_back(std::move(topic));
    }
    return topics;
}

std::vector<Topic> Exam32Kinds(const Exam32Bank &bank)
{
    Topic basic{QStringLiteral("Pytania podstawowe"), {}};
    Topic specialist{QStringLiteral("Pytania specjalistyczne"), {}};
    for (const Exam32Question &question : bank.Questions()) {
        if (!question.InCategory(Category::B().Code()))
            continue;
        (question.IsBasic() ? basic : specialist).questions.push_back({bank.Source(), question.number});
    }
    return {basic, specialist};
}

} // namespace HistoryTopics

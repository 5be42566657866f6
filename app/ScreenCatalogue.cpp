#include "ScreenCatalogue.h"

#include "TEgzaminForm.h"
#include "TEgzaminIntroForm.h"
#include "TMenuForm.h"

#include <TEgzamin32Form.h>
#include <TEgzamin32IntroForm.h>
#include <TEgzamin32WynikForm.h>

#include <TNaukaDzialMenuForm.h>
#include <TNaukaForm.h>
#include <TNaukaMenuForm.h>
#include <TPostepyForm.h>

#include <Exam32Draw.h>
#include <Exam32Rules.h>
#include <ExamRules.h>

namespace {

template <class Screen>
ScreenCatalogue::Factory Make()
{
    return [](QWidget *parent, Station &station) -> THeaderClassForm * { return new Screen(parent, station); };
}

// Today's form drawn for readiness, many times over: the bank cut to the category's questions
// once, each with only what the draw reads (number, kind, points), so that a draw neither
// looks through the other categories nor copies texts.
Readiness::Draw ReadinessDraw(const Exam32Bank &bank)
{
    const QString category = QStringLiteral("B");
    auto lean = std::make_shared<std::vector<Exam32Question>>();
    for (const Exam32Question &question : bank.Questions()) {
        if (!question.InCategory(category))
            continue;
        Exam32Question kept;
        kept.number = question.number;
        kept.kind = question.kind;
        kept.points = question.points;
        kept.categories = QStringList{category};
        lean->push_back(std::move(kept));
    }
    return [lean, source = bank.Source(), category](RandomSource &random) {
        std::vector<Readiness::Place> places;
        for (const Exam32DrawnQuestion &drawn : Exam32Draw::Draw(*lean, source, category, random).questions)
            places.push_back({drawn.question.number, drawn.points});
        return places;
    };
}

// "Postępy" judges the exams and draws today's form by the exams' own rules.
ScreenCatalogue::Factory MakeProgress()
{
    return [](QWidget *parent, Station &station) -> THeaderClassForm * {
        ProgressRules rules;
        rules.classicMaxWrong = ExamRules::MostWrongToPass;
        rules.exam32PassPoints = Exam32Rules::PassPoints;
        rules.exam32DrawOf = &ReadinessDraw;
        return new TPostepyForm(parent, station, rules);
    };
}

} // namespace

ScreenCatalogue ScreenCatalogue::Program()
{
    ScreenCatalogue catalogue;
    catalogue.Register(ScreenId::MainMenu, Make<TMenuForm>());
    catalogue.Register(ScreenId::ExamStart, Make<TEgzaminIntroForm>());
    catalogue.Register(ScreenId::Exam, Make<TEgzaminForm>());
    catalogue.Register(ScreenId::LearnMenu, Make<TNaukaMenuForm>());
    catalogue.Register(ScreenId::SectionMenu, Make<TNaukaDzialMenuForm>());
    catalogue.Register(ScreenId::Learn, Make<TNaukaForm>());
    catalogue.Register(ScreenId::Exam32Start, Make<TEgzamin32IntroForm>());
    catalogue.Register(ScreenId::Exam32, Make<TEgzamin32Form>());
    catalogue.Register(ScreenId::Exam32Result, Make<TEgzamin32WynikForm>());
    catalogue.Register(ScreenId::Progress, MakeProgress());
    return catalogue;
}

void ScreenCatalogue::Register(ScreenId id, Factory factory)
{
    m_factories[id] = std::move(factory);
}

bool ScreenCatalogue::Has(ScreenId id) const
{
    return m_factories.count(id) != 0;
}

THeaderClassForm *ScreenCatalogue::Create(ScreenId id, QWidget *parent, Station &station) const
{
    const auto found = m_factories.find(id);
    return found == m_factories.end() ? nullptr : found->second(parent, station);
}

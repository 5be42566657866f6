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

namespace {

template <class Screen>
ScreenCatalogue::Factory Make()
{
    return [](QWidget *parent, Station &station) -> THeaderClassForm * { return new Screen(parent, station); };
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

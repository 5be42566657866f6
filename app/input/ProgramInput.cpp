#include "ProgramInput.h"

#include "MainFormServices.h"
#include "TMainForm.h"

ProgramInput::ProgramInput()
    : m_router(KeyRouter::Program())
    , m_keypad([this](const QByteArray &delivery) { m_router.BytesReceived(delivery); })
{}

void ProgramInput::Wire(MainFormServices &services)
{
    services.keyDown = [this](int key) { m_router.KeyPressed(key); };
    services.keyLegendOfScreen = [this](const QWidget *screen) { return m_router.LegendOf(screen); };
    services.keyLegendOfId = [this](ScreenId id) { return m_router.LegendOf(id); };
    services.openKeypad = [this](TMainForm &main) {
        m_keypad.Open(KeypadSettings::Device(main.Settings().systemFolder));
    };
}

#include "ScreenHost.h"

namespace {

ScreenHost *s_host = nullptr;

} // namespace

ScreenHost *ScreenHost::Instance()
{
    return s_host;
}

ScreenHost::ScreenHost()
{
    s_host = this;
}

ScreenHost::~ScreenHost()
{
    if (s_host == this)
        s_host = nullptr;
}

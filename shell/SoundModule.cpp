// The sound module "vialto-sound": the desktop's WAV player with Qt Multimedia, loaded by
// DesktopSound when the first sound plays. Its one export makes the player.
#include "WavSoundPlayer.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT SoundPlayer *VialtoNewSoundPlayer()
{
    return new WavSoundPlayer([] { QApplication::beep(); });
}

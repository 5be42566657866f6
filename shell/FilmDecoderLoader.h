#pragma once

#include "FilmDecoder.h"

#include <QString>

#include <memory>

// Brings the film module ("vialto-film") into the process with the first film and makes its
// decoders. The module stays loaded for the rest of the run.
namespace FilmDecoderLoader {

// The file name of the module, without the platform's suffix.
inline constexpr const char *ModuleName = "vialto-film";

// Chooses Qt Multimedia's FFmpeg back end unless QT_MEDIA_BACKEND already names one. The
// choice is read once, when the process first touches Qt Multimedia (a sound or a film), so
// the program calls this at start-up; the loader calls it again before the module comes.
void ChooseMediaBackend();

// A new decoder from the module in moduleFolder; nullptr when the module is missing or does
// not give its entry.
std::unique_ptr<FilmDecoder> NewDecoder(const QString &moduleFolder, FilmDecoder::Listener listener);

} // namespace FilmDecoderLoader
